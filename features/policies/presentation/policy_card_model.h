#pragma once
// One policy card: every text and visibility the card shows, decided here from the policy, and
// its prolong-or-pay button. The button shares the list's PolicyCubit with the other cards (the
// home tab and a group's full list may both show the same policy): its spinner follows the
// requests of its own policy, and a tap reacts once to the answer of the request it started: a
// message of the back office is shown and the offer withdrawn on the home list, an answer without
// one opens the prolongation, a failure shows its message. While a request for the policy runs, a
// tap on any of its cards starts no other.

#include "features/policies/domain/policy_cubit.h"
#include "features/policies/domain/policy_entity.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AuthGlobalCubit;
class MainScreenCubit;
class StackRouter;
struct UserEntity;

// What the screen around a card lends it; any of them may be absent (no button then acts on it).
struct PolicyScreenLinks {
    QPointer<PolicyCubit> policyCubit;
    QPointer<StackRouter> router;
    QPointer<MainScreenCubit> mainScreen;
    QPointer<AuthGlobalCubit> session;

    // The logged-in user, or an empty one.
    UserEntity userOrEmpty() const;
};

class PolicyCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that lists the policy")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString holder READ holder CONSTANT)
    Q_PROPERTY(QString numberText READ numberText CONSTANT)
    Q_PROPERTY(QString endText READ endText NOTIFY textsChanged)
    Q_PROPERTY(QString plateText READ plateText NOTIFY textsChanged)
    Q_PROPERTY(bool showsForward READ showsForward CONSTANT)
    Q_PROPERTY(bool showsProgress READ showsProgress CONSTANT)
    Q_PROPERTY(double progress READ progress CONSTANT)
    // Design units: the bar leaves room for the button unless the card never has one.
    Q_PROPERTY(double progressWidth READ progressWidth CONSTANT)
    Q_PROPERTY(bool showsButton READ showsButton CONSTANT)
    Q_PROPERTY(bool buttonWaiting READ buttonWaiting NOTIFY buttonWaitingChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY textsChanged)
    Q_PROPERTY(bool tappable READ tappable CONSTANT)
public:
    struct Options {
        bool isProlong = true;
        bool isShowIcForward = true;
        bool isShowPaymentButton = true;
    };

    // `now`: the moment the card is made; the end date and the bar are fixed from then on.
    PolicyCardModel(PolicyEntity policy, Options options, PolicyScreenLinks links, QDateTime now,
                    std::function<void()> onTapItem = {}, QObject* parent = nullptr);

    // The card's decisions on their own.
    static QString plateKey(const PolicyEntity& policy);            // "" for no plate
    static QString plateText(const PolicyEntity& policy);
    static QString endText(const PolicyEntity& policy, const QString& languageCode);
    static double progressOf(const PolicyEntity& policy, const QDateTime& now);
    static bool showsProgress(const PolicyEntity& policy) { return policy.status == 1; }

    const PolicyEntity& policy() const { return m_policy; }
    QString title() const { return m_policy.title(); }
    QString holder() const;
    QString numberText() const { return QStringLiteral("№ ") + m_policy.number; }
    QString endText() const;
    QString plateText() const { return plateText(m_policy); }
    bool showsForward() const { return m_options.isShowIcForward; }
    bool showsProgress() const { return showsProgress(m_policy); }
    double progress() const { return m_progress; }
    double progressWidth() const { return m_options.isShowPaymentButton ? 192 : 311; }
    bool showsButton() const;
    bool buttonWaiting() const;
    QString buttonText() const;
    bool tappable() const { return bool(m_onTapItem); }

    // The button: the next payment's page, or a prolongation request for this policy.
    Q_INVOKABLE void tapButton();
    // Anywhere else on the card.
    Q_INVOKABLE void tap();

signals:
    void textsChanged();
    void buttonWaitingChanged();

private:
    void onPolicyState();

    PolicyEntity m_policy;
    Options m_options;
    PolicyScreenLinks m_links;
    std::function<void()> m_onTapItem;
    QString m_languageCode;
    double m_progress = 0;
    bool m_waiting = false;
};

// The reaction of a policy's screens to a prolongation answer of that policy: a message is shown
// and the offer withdrawn on the home list; an answer without one opens the prolongation page
// (the task completes when that page has closed); a failure shows its message.
namespace PolicyProlongReaction {
enum class Outcome { none, message, opened, failed };
// Decides on the holder's current state for the policy; starts the navigation when it opens.
Outcome react(const PolicyScreenLinks& links, PolicyCubit& cubit, const PolicyEntity& policy,
              std::function<void()> onProlongClosed = {});
// Asks the links' holder for the policy's prolongation and reacts once to that answer.
QCoro::Task<> prolong(PolicyScreenLinks links, PolicyEntity policy);
} // namespace PolicyProlongReaction
