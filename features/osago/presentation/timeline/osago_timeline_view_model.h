#pragma once
// Everything the OSAGO timeline page decides, without QML: what it shows for the drafts' state
// (items, button, payment method, locks), what its taps open, the calculation and payment it
// starts, and how back-office errors are reported. The page only draws these values.

#include "app/utils/clock.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/timeline/osago_timeline_rules.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class RoutePage;
class StackRouter;

class OSAGOTimelineViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the timeline route")
    Q_PROPERTY(OSAGODraftCubit* drafts READ drafts CONSTANT)
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    Q_PROPERTY(QVariantList items READ itemsVariant NOTIFY changed)
    Q_PROPERTY(bool stepsLocked READ stepsLocked NOTIFY changed)
    Q_PROPERTY(bool showPaymentMethod READ showPaymentMethod NOTIFY changed)
    Q_PROPERTY(QVariantList paymentOptions READ paymentOptions NOTIFY changed)
    Q_PROPERTY(int selectedPaymentOption READ selectedPaymentOption NOTIFY changed)
    Q_PROPERTY(QVariantMap button READ buttonVariant NOTIFY changed)
    Q_PROPERTY(bool implyLeading READ implyLeading NOTIFY changed)
    Q_PROPERTY(bool scrollToEnd READ scrollToEnd NOTIFY changed)
    Q_PROPERTY(QString draftId READ draftId NOTIFY changed)
public:
    OSAGOTimelineViewModel(OSAGODraftCubit& drafts, StackRouter& router, int index, Clock& clock = Clock::system(),
                           QObject* parent = nullptr);

    // The page that shows this timeline. Once set, errors are reported only while that page is
    // the top page of its router: another timeline opened above it reports them.
    void setPage(RoutePage* page);

    // What the page does once when it is built: the draft at `index` becomes current, the
    // near-start rule runs, and the draft is kept as the opening draft of this page. The page is
    // bound to that draft from then on. An index outside the list opens nothing: the page then
    // shows no draft and its buttons do nothing.
    void open();

    OSAGODraftCubit* drafts() const { return m_drafts.data(); }
    // The page's own draft (a default one when it has none or it was removed).
    OSAGODraftEntity currentDraft() const;
    const OSAGODraftEntity& openingDraft() const { return m_opening; }
    QList<OSAGOTimeline::Item> items() const;
    OSAGOTimeline::BottomButton button() const;
    bool errorShown() const { return m_errorShown; }

    bool waiting() const;
    QVariantList itemsVariant() const;
    bool stepsLocked() const;
    bool showPaymentMethod() const;
    QVariantList paymentOptions() const;
    int selectedPaymentOption() const;
    QVariantMap buttonVariant() const;
    bool implyLeading() const;
    bool scrollToEnd() const;
    // The draft the page shows (the remove row removes it); empty when it shows none.
    QString draftId() const { return m_draftId; }

    // The bottom button: continue, calculate or pay (see OSAGOTimeline::bottomButton).
    Q_INVOKABLE void pressButton();
    // A tap on a nameplate of an item; locked steps and plates without a target do nothing.
    Q_INVOKABLE void tapNameplate(int item, int plate);
    // The system back: the loading ends, the page closes.
    Q_INVOKABLE void back();
    // The back arrow, before the bar closes the page: the loading ends.
    Q_INVOKABLE void leaving();
    // The payment-method picker's choice (the option's text).
    Q_INVOKABLE void choosePaymentMethod(const QString& chosenValue);
    // The consent line under "calculate": the insurer's document on personal data.
    Q_INVOKABLE void openPrivacyPolicy();

    // Asks the back office to confirm, then opens the e-mail code screen or the payment page.
    QCoro::Task<> confirmationHandler();
    // The payment page for a stored link; success removes the draft it was opened for.
    void openPaymentPage(const QString& link);

signals:
    void changed();

private:
    // Makes the page's draft the holder's current one, for the operations that act on it.
    bool makeCurrent();
    void onState();
    bool onTop() const;
    void pay(const OSAGODraftEntity& draft);
    void push(const PageRouteInfo& route);
    void runConfirmationHandler();

    QPointer<OSAGODraftCubit> m_drafts;
    QPointer<StackRouter> m_router;
    int m_index;
    Clock& m_clock;
    OSAGODraftEntity m_opening;
    QString m_draftId;
    QPointer<RoutePage> m_page;
    bool m_hasPage = false;
    // An error is shown once; the next run of this page's draft may show its own.
    bool m_errorShown = false;
};
