#pragma once
// The bills page's holder: the bills of the login's insured object and the payment link of one
// bill. Made by the page, closed with it.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_repository.h"
#include "features/dms/domain/dms_service_data_entity.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

struct DmsServiceState {
    // The payment page's address as text.
    std::optional<AsyncSnapshot<QString, ErrorModel>> dmsPaymentUri;
    std::optional<AsyncSnapshot<QList<DmsServiceDataEntity>, ErrorModel>> dmsServiceData;
    std::optional<bool> consentAccepted;
    bool operator==(const DmsServiceState&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsServiceState, (), (dmsPaymentUri, dmsServiceData, consentAccepted))

class DmsServiceCubit : public CUBIT_BASE(Cubit<DmsServiceState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the bills page")
    Q_PROPERTY(bool paymentLinkWaiting READ paymentLinkWaiting NOTIFY stateChanged)
public:
    DmsServiceCubit(std::shared_ptr<DMSRepository> repository, DmsAuthGlobalCubit& session, QObject* parent = nullptr);

    QCoro::Task<> fetchServices();
    Q_INVOKABLE void startFetchServices();
    QCoro::Task<> fetchDmsLinkPayment(QString docIsn);
    Q_INVOKABLE void startFetchDmsLinkPayment(const QString& docIsn);
    // The franchise terms were accepted on this page.
    void setConsentAccepted();

    bool paymentLinkWaiting() const { return state().dmsPaymentUri && state().dmsPaymentUri->isWaiting(); }
    DmsAuthGlobalCubit& session() const { return m_session; }

private:
    std::shared_ptr<DMSRepository> m_repository;
    DmsAuthGlobalCubit& m_session;
};
