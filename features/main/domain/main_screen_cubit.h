#pragma once
// The home tab's policies. One instance for the run, made at the end of registration with both
// sessions and the cabinet data. This part loads the account's policies and groups them; the
// medical card, the session listeners and the load time-outs arrive with the home tab.

#include "app/data/exceptions/error_model.h"
#include "app/domain/async_snapshot.h"
#include "app/domain/cubit.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "features/policies/domain/policies_repository.h"

#include <boost/describe.hpp>

#include <memory>

// One group of the home lists: "activePolices", "policiesByAutumn" or "archivePolices".
struct PolicyGroup {
    QString key;
    QList<PolicyEntity> policies;
    bool operator==(const PolicyGroup&) const = default;
};
BOOST_DESCRIBE_STRUCT(PolicyGroup, (), (key, policies))

struct MainScreenState {
    AsyncSnapshot<bool, ErrorModel> mainScreenState;
    // The account's policies in arrival order (never the medical card).
    QList<PolicyEntity> allPolicies;
    // The groups in their order; no group at all before the first load.
    QList<PolicyGroup> mapPolicies;
    std::optional<PolicyEntity> dmsPolicy;
    bool operator==(const MainScreenState&) const = default;
};
BOOST_DESCRIBE_STRUCT(MainScreenState, (), (mainScreenState, allPolicies, mapPolicies, dmsPolicy))

class MainScreenCubit : public CUBIT_BASE(Cubit<MainScreenState>) {
    Q_OBJECT
public:
    MainScreenCubit(std::shared_ptr<PoliciesRepository> repository, DmsAuthGlobalCubit& dmsSession,
                    DmsLkGlobalCubit& dmsData, AuthGlobalCubit& session, QObject* parent = nullptr)
        : Cubit(MainScreenState{}, parent), m_repository(std::move(repository)), m_dmsSession(dmsSession),
          m_dmsData(dmsData), m_session(session) {}

    // One load at a time; completes when it has ended (its failure is kept in the state). A
    // refused token (401/403) logs the account out; any other failure leaves the session as it is.
    QCoro::Task<> fetchAllPolicies();
    Q_INVOKABLE void reload();
    // The policy no longer offers a prolongation.
    void updateStatusProlong(const PolicyEntity& policy);

    // The groups of the given policies, the medical card (when given) heading the active one.
    static QList<PolicyGroup> groupPolicies(const QList<PolicyEntity>& policies, const std::optional<PolicyEntity>& dmsPolicy,
                                            bool isReset = false);
    // Products by code text; within one product the newer begin date first, unreadable dates last.
    static bool policyBefore(const PolicyEntity& a, const PolicyEntity& b);

protected:
    std::shared_ptr<PoliciesRepository> m_repository;
    DmsAuthGlobalCubit& m_dmsSession;
    DmsLkGlobalCubit& m_dmsData;
    AuthGlobalCubit& m_session;
};
