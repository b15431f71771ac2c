#pragma once
// The rating question: the checks (counted on the home screen, uncounted after a payment) and the
// sheet they show, which cannot be closed by a tap outside it.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class AnalyticsService;
class IAppSecureStorage;
class RateAppCubit;
class SupportRepository;
class WriteAppealCubit;
class ModalHandle;
class RateAppChecks;
struct AppealEntity;

namespace RateApp {
// Where the checks and the sheet find their services, asked at each use: the app's services are
// made anew when start-up is retried. Each may answer null (then that part does nothing).
struct Services {
    std::function<std::shared_ptr<IAppSecureStorage>()> storage;
    std::function<std::shared_ptr<AnalyticsService>()> analytics;
    std::function<std::shared_ptr<SupportRepository>()> support;
};
void setServices(Services services);
// Fire and forget; the app-wide checks over the services' storage and the system clock.
void reviewPositiveAction();
void reviewPositiveActionWithoutCounter();
// Shows the sheet; the handle completes when it closes.
ModalHandle* showRateApp();
// The checks the two calls above use (tests put their own storage, clock and sheet in).
void setChecks(std::shared_ptr<RateAppChecks> checks);
// Sets the services and hands the uncounted check to the payment pages that ask for a rating
// (cabinet bills, policies).
void install(Services services);
} // namespace RateApp

// The sheet's state and actions.
class RateAppSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its sheet")
    Q_PROPERTY(Face face READ face NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString comment READ comment NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
public:
    enum Face { Stars, Review, Progress, Complete };
    Q_ENUM(Face)
    using EventSink = std::function<void(const QString&)>;
    RateAppSheetModel(std::shared_ptr<WriteAppealCubit> appeals, EventSink events, QObject* parent = nullptr);
    ~RateAppSheetModel() override;

    Face face() const;
    QString email() const { return m_email; }
    QString comment() const { return m_comment; }
    // A valid e-mail and a comment.
    bool canSend() const;

    // Star `stars` (1 to 5) tapped.
    Q_INVOKABLE void rate(int stars);
    Q_INVOKABLE void setEmail(const QString& email);
    Q_INVOKABLE void setComment(const QString& comment);
    Q_INVOKABLE void send();

signals:
    void changed();
    // The sheet closes (a high rating).
    void closeRequested();

private:
    // Sends the review and shows its outcome on the sheet, if the sheet is still there.
    static QCoro::Task<> sendReview(QPointer<RateAppSheetModel> self, std::shared_ptr<WriteAppealCubit> appeals,
                                    AppealEntity appeal);

    std::unique_ptr<RateAppCubit> m_cubit;
    std::shared_ptr<WriteAppealCubit> m_appeals;
    EventSink m_events;
    QString m_email;
    QString m_comment;
};
