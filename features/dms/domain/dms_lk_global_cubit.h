#pragma once
// The medical cabinet's data once logged in, app-wide (the cabinet screen, the home card, the
// clinics list): the merged policy, the travel-policy offer and its order, the bills-tile count,
// and the flag of the cabinet screen's one silent retry. Not persisted.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_repository.h"
#include "features/dms/domain/policy_dms_entity.h"

#include <boost/describe.hpp>

#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

struct DmsLkGlobalState {
    using Snapshot = AsyncSnapshot<bool, ErrorModel>;
    std::optional<Snapshot> dmsLkSnapshot;
    std::optional<PolicyDmsEntity> policyDmsEntity;
    std::optional<bool> isVzrAvailable;
    std::optional<Snapshot> isDmsVzrCreate;
    // True until the cabinet screen has made its silent second request.
    bool isFirstError = true;
    std::optional<int> countUnpaidServices;
    bool operator==(const DmsLkGlobalState&) const = default;
};
BOOST_DESCRIBE_STRUCT(DmsLkGlobalState, (),
                      (dmsLkSnapshot, policyDmsEntity, isVzrAvailable, isDmsVzrCreate, isFirstError, countUnpaidServices))

class DmsLkGlobalCubit : public CUBIT_BASE(Cubit<DmsLkGlobalState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The cabinet data is app-wide")
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasPolicy READ hasPolicy NOTIFY stateChanged)
    Q_PROPERTY(bool isVzrAvailable READ isVzrAvailable NOTIFY stateChanged)
    Q_PROPERTY(bool vzrOrderWaiting READ vzrOrderWaiting NOTIFY stateChanged)
    // -1 without a count (no badge).
    Q_PROPERTY(int countUnpaidServices READ countUnpaidServicesOrNone NOTIFY stateChanged)
    // The details page's policy fields; empty while unknown.
    Q_PROPERTY(QString policyFullName READ policyFullName NOTIFY stateChanged)
    Q_PROPERTY(QString policyDateEnd READ policyDateEnd NOTIFY stateChanged)
    Q_PROPERTY(QString policyClientName READ policyClientName NOTIFY stateChanged)
public:
    DmsLkGlobalCubit(std::shared_ptr<DMSRepository> repository, DmsAuthGlobalCubit& session, QObject* parent = nullptr);

    // Loads the cabinet data unless it is held or loading; never fails (failures go into the state).
    QCoro::Task<> fetchData();
    Q_INVOKABLE void startFetchData();
    // The number of unpaid bills (status 1 or 2); nothing when there are none or the request fails.
    QCoro::Task<std::optional<int>> checkingUnpaidPolicies();
    // Asks for the bills again and shows the new count (after a payment).
    QCoro::Task<> refreshUnpaidCount();
    QCoro::Task<> createDmsVzr(QString latinName);
    Q_INVOKABLE void startCreateDmsVzr(const QString& latinName);
    Q_INVOKABLE void updateCountError();
    Q_INVOKABLE void logOut();
    QCoro::Task<bool> checkAvailableUrl(QString link);

    DmsAuthGlobalCubit& session() const { return m_session; }
    bool loading() const { return state().dmsLkSnapshot && state().dmsLkSnapshot->isWaiting(); }
    bool hasPolicy() const { return state().policyDmsEntity.has_value(); }
    bool isVzrAvailable() const { return state().isVzrAvailable == true; }
    bool vzrOrderWaiting() const { return state().isDmsVzrCreate && state().isDmsVzrCreate->isWaiting(); }
    int countUnpaidServicesOrNone() const { return state().countUnpaidServices.value_or(-1); }
    QString policyFullName() const { return policyField(&PolicyDmsEntity::fullName); }
    QString policyDateEnd() const { return policyField(&PolicyDmsEntity::policeDateEnd); }
    QString policyClientName() const { return policyField(&PolicyDmsEntity::clientName); }
    // The policy's group (the clinics list sends it); empty while no policy is held.
    QString groupIsn() const {
        return state().policyDmsEntity ? state().policyDmsEntity->groupIsn.value_or(QString()) : QString();
    }

private:
    QString policyField(std::optional<QString> PolicyDmsEntity::*field) const {
        return state().policyDmsEntity ? ((*state().policyDmsEntity).*field).value_or(QString()) : QString();
    }

    std::shared_ptr<DMSRepository> m_repository;
    DmsAuthGlobalCubit& m_session;
    // Moves on at every log-out: answers of requests started before it are dropped.
    quint64 m_generation = 0;
};
