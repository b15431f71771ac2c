#pragma once
// The bills page's glue: which face shows (spinner, empty page, franchise consent, bill list), the
// bills as the list draws them, the listeners (bills error, payment link, the consent's answer)
// and the payment page with its return-address watcher. A payment that reaches the shop's success
// page closes the page, says so, and loads the bills and the bills-tile count again.

#include "features/dms/domain/dms_service_data_entity.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class DmsAuthGlobalCubit;
class DmsLkGlobalCubit;
class DmsServiceCubit;
class StackRouter;
struct DmsServiceState;

class ServiceLauncherViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the bills page")
    Q_PROPERTY(Face face READ face NOTIFY changed)
    Q_PROPERTY(bool consentWaiting READ consentWaiting NOTIFY changed)
    Q_PROPERTY(bool paymentLinkWaiting READ paymentLinkWaiting NOTIFY changed)
    // [{title, amount, payable, status, hospName, services: [{name, price}], total, documentTitle,
    //   documentSubtitle}], in the answer's order.
    Q_PROPERTY(QVariantList bills READ bills NOTIFY changed)
public:
    enum class Face { Loading, Empty, Consent, List };
    Q_ENUM(Face)

    ServiceLauncherViewModel(DmsServiceCubit& cubit, DmsAuthGlobalCubit& session, DmsLkGlobalCubit& cabinet,
                             StackRouter* router, QObject* parent = nullptr);
    ~ServiceLauncherViewModel() override;

    Face face() const;
    bool consentWaiting() const;
    bool paymentLinkWaiting() const;
    QVariantList bills() const;

    Q_INVOKABLE void pay(int index);
    Q_INVOKABLE void acceptConsent();
    Q_INVOKABLE void openBillDocument(int index);
    Q_INVOKABLE void openFranchiseTerms();

    // The status line of a bill: the status text, a line break, a blank and the formatted date.
    static QString statusText(const DmsServiceDataEntity& bill, const QString& languageCode);
    // "1500 rub." from an amount.
    static QString amountText(const std::optional<QString>& amount);

    // What runs after a paid bill besides the reloads (the rate-the-app question, when built).
    static void setAfterPayment(std::function<void()> hook);

signals:
    void changed();

private:
    void onState();
    void onSessionState();
    void openPayment(const QString& address);
    void paymentSucceeded();
    QList<DmsServiceDataEntity> billList() const;

    QPointer<DmsServiceCubit> m_cubit;
    QPointer<DmsAuthGlobalCubit> m_session;
    QPointer<DmsLkGlobalCubit> m_cabinet;
    QPointer<StackRouter> m_router;
    std::unique_ptr<DmsServiceState> m_last;
};
