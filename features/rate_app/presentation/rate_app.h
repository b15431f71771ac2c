#pragma once
// The rating question: the checks (counted on the home screen, uncounted after a payment) and the
// sheet they show, which cannot be closed by a tap outside it.

#include "features/rate_app/domain/rate_app_review.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class RateAppCubit;
class WriteAppealCubit;
class ModalHandle;
struct AppealEntity;

namespace RateApp {
// Shows the sheet; the handle completes when it closes.
ModalHandle* showRateApp();
// Sets the services, and the sheet as what the app-wide checks show.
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
