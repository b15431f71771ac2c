#pragma once
// The home tab's policies, app-wide for the run. It follows the account and the cabinet sessions,
// loads the cabinet data (turned into the medical card) and then the account's policies, each
// within 20 s on its clock, and groups everything for the home lists. Not persisted.
//
// One load at a time. A change of either session ends the running load (its request is aborted
// and nothing it receives later is added); a time-out aborts the policy request too. Only a
// refused token (401/403, the answer's status) ends a session: the account's on the policy list,
// the cabinet's on its data. Every other failure and a time-out are shown and the sessions stay;
// cabinet data that did not come is kept as `dmsLoadError` until a load brings it or the cabinet
// session ends, a policy list that did not come as `policiesLoadError` until a load brings it or
// the account changes.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/data/network/cancel_token.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "libs/base/clock.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "features/policies/domain/policies_repository.h"

#include <boost/describe.hpp>

#include <chrono>
#include <memory>
#include <optional>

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
    // The groups in their order; no group at all before the first load. A load of the same list
    // keeps them until it ends (the home tab goes on showing them); a load of another list (a guest
    // who logs in, another account, an account back after a log-out) empties them: loaders again.
    QList<PolicyGroup> mapPolicies;
    std::optional<PolicyEntity> dmsPolicy;
    // The cabinet is open but the last load could not get its data (a failure other than a refused
    // token, or the time limit): the home tab offers to load it again or to leave the cabinet. Kept
    // out of the text form below.
    std::optional<ErrorModel> dmsLoadError;
    // The same for the account's policy list: the home tab offers to load it again. Kept out of the
    // text form too.
    std::optional<ErrorModel> policiesLoadError;
    bool operator==(const MainScreenState&) const = default;

    // The group under `key`, empty when absent.
    QList<PolicyEntity> group(const QString& key) const;
    // The group is present (after a load) and empty.
    bool groupPresentAndEmpty(const QString& key) const;
    // "MainScreenState(mainScreenState: ..., allPolicies: ..., mapPolicies: ..., dmsPolicy: ...)"
    QString text() const;
};
BOOST_DESCRIBE_STRUCT(MainScreenState, (), (mainScreenState, allPolicies, mapPolicies, dmsPolicy))

namespace main_groups {
inline const QString active = QStringLiteral("activePolices");
inline const QString autumn = QStringLiteral("policiesByAutumn");
inline const QString archive = QStringLiteral("archivePolices");
} // namespace main_groups

class MainScreenCubit : public CUBIT_BASE(Cubit<MainScreenState>) {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
public:
    static constexpr std::chrono::milliseconds loadLimit{20000};
    // The link of the medical card when the flavour has no scheme of its own.
    static constexpr const char* fallbackScheme = "marlevo://app/";

    // `appScheme`: the flavour's link scheme (empty: the fallback one).
    MainScreenCubit(AuthGlobalCubit& session, DmsAuthGlobalCubit& dmsSession, DmsLkGlobalCubit& dmsData,
                    std::shared_ptr<PoliciesRepository> repository, Clock& clock = Clock::system(),
                    QString appScheme = {}, QObject* parent = nullptr);
    ~MainScreenCubit() override;

    // One load at a time; completes when it has ended (its failure is kept in the state).
    QCoro::Task<> fetchAllPolicies();
    Q_INVOKABLE void reload();
    // The policy no longer offers a prolongation.
    void updateStatusProlong(const PolicyEntity& policy);

    bool loading() const { return m_running; }

    // The groups of the current state (the medical card heading the active one unless isResetDms;
    // nothing but the card when isReset).
    QList<PolicyGroup> getMapPolicies(bool isReset = false, bool isResetDms = false) const;
    // The groups of the given policies, the medical card (when given) heading the active one.
    static QList<PolicyGroup> groupPolicies(const QList<PolicyEntity>& policies, const std::optional<PolicyEntity>& dmsPolicy,
                                            bool isReset = false);
    // Negative when a comes first: products by code text; within one product the newer begin date
    // first; unreadable dates after readable ones.
    static int comparePolicies(const PolicyEntity& a, const PolicyEntity& b);
    static bool policyBefore(const PolicyEntity& a, const PolicyEntity& b) { return comparePolicies(a, b) < 0; }
    // The synthetic card of the cabinet from the current cabinet states.
    PolicyEntity medicalCard() const;
    // The cabinet refused its data as unauthorised: the answer's status was 401 or 403.
    static bool refusedAsUnauthorised(const ErrorModel& error);
    // The cabinet data the home card is made from.
    DmsLkGlobalCubit& cabinetData() const { return m_dmsData; }

protected:
    void onClose() override;

private:
    void onAccountState();
    void onCabinetState();
    // Ends the running load: its request is aborted and whatever it receives later is dropped.
    void endRunningLoad();
    // `listFailed`: the error is the policy list's, kept until a load brings the list.
    void emitDone(std::optional<ErrorModel> error, bool listFailed = false);
    QString accountKey() const;
    QString cabinetKey() const;

    AuthGlobalCubit& m_session;
    DmsAuthGlobalCubit& m_dmsSession;
    DmsLkGlobalCubit& m_dmsData;
    std::shared_ptr<PoliciesRepository> m_repository;
    Clock& m_clock;
    QString m_appScheme;

    QMetaObject::Connection m_authSubscription;
    QMetaObject::Connection m_dmsAuthSubscription;
    std::optional<AuthGlobalState> m_lastAuth;
    std::optional<DmsAuthGlobalState> m_lastDmsAuth;
    // Whose data the running load fetches: a change ends it.
    QString m_accountKey;
    // The account whose policies the list holds.
    QString m_listedFor;
    // The account whose groups are shown (empty: a guest's); none before the first groups. A load
    // for another account empties them, so the home tab shows its loaders again.
    std::optional<QString> m_shownFor;
    // The account whose list the kept failure is about.
    QString m_failedFor;
    QString m_cabinetKey;

    bool m_running = false;
    quint64 m_generation = 0;
    std::shared_ptr<CancelToken> m_cancel;
};
