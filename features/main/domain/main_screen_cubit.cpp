#include "features/main/domain/main_screen_cubit.h"

#include "app/data/exceptions/failed_call_log.h"
#include "app/data/exceptions/map_to_error_model.h"
#include "app/data/network/http_error.h"
#include "app/utils/detach.h"

#include <algorithm>

namespace {
using Snapshot = AsyncSnapshot<bool, ErrorModel>;

QString groupOf(qint64 status) {
    if (status == 1 || status == 9) return QStringLiteral("activePolices");
    if (status == 2) return QStringLiteral("policiesByAutumn");
    return QStringLiteral("archivePolices");
}

bool refusedToken(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const HttpError& e) {
        return e.statusCode() == 401 || e.statusCode() == 403;
    } catch (...) {
        return false;
    }
}
} // namespace

QList<PolicyGroup> MainScreenCubit::groupPolicies(const QList<PolicyEntity>& policies,
                                                  const std::optional<PolicyEntity>& dmsPolicy, bool isReset) {
    QList<PolicyGroup> groups{{QStringLiteral("activePolices"), {}},
                              {QStringLiteral("policiesByAutumn"), {}},
                              {QStringLiteral("archivePolices"), {}}};
    if (dmsPolicy) groups[0].policies << *dmsPolicy;
    if (isReset) return groups;
    const qsizetype headed = dmsPolicy ? 1 : 0;
    for (const PolicyEntity& p : policies) {
        const QString key = groupOf(p.status);
        for (auto& g : groups)
            if (g.key == key) g.policies << p;
    }
    for (auto& g : groups) {
        const auto from = g.policies.begin() + (g.key == groups[0].key ? headed : 0);
        std::stable_sort(from, g.policies.end(), &MainScreenCubit::policyBefore);
    }
    return groups;
}

bool MainScreenCubit::policyBefore(const PolicyEntity& a, const PolicyEntity& b) {
    if (a.product != b.product) return a.product < b.product;
    const QDate da = QDate::fromString(a.beginDate, QStringLiteral("dd.MM.yyyy"));
    const QDate db = QDate::fromString(b.beginDate, QStringLiteral("dd.MM.yyyy"));
    if (da.isValid() != db.isValid()) return da.isValid();
    if (!da.isValid()) return false;
    return db < da;
}

QCoro::Task<> MainScreenCubit::fetchAllPolicies() {
    if (state().mainScreenState.isWaiting()) co_return;
    auto alive = this->alive();
    auto repository = m_repository;
    emitState({Snapshot::waiting(), {}, state().mapPolicies, state().dmsPolicy});
    if (m_session.loggedIn()) {
        std::optional<QList<PolicyEntity>> list;
        std::exception_ptr error;
        try {
            auto request = repository->fetchPoliciesList();
            list = co_await request;
        } catch (...) {
            error = std::current_exception();
            logFailedCall(QStringLiteral("PoliciesRepository.fetchPoliciesList"), error);
        }
        if (!alive) co_return;
        if (list) {
            emitState({state().mainScreenState, state().allPolicies + *list, state().mapPolicies, state().dmsPolicy});
        } else {
            if (refusedToken(error)) detach(m_session.logOut());
            emitState({Snapshot::withError(ConnectionState::done, mapToErrorModel(error)), state().allPolicies,
                       state().mapPolicies, state().dmsPolicy});
        }
    }
    emitState({Snapshot::withData(ConnectionState::done, true), state().allPolicies,
               groupPolicies(state().allPolicies, state().dmsPolicy), state().dmsPolicy});
}

void MainScreenCubit::reload() { detach(fetchAllPolicies()); }

void MainScreenCubit::updateStatusProlong(const PolicyEntity& policy) {
    emitState({Snapshot::waiting(), state().allPolicies, state().mapPolicies, state().dmsPolicy});
    QList<PolicyEntity> list = state().allPolicies;
    list.removeIf([&](const PolicyEntity& p) { return p.id == policy.id; });
    PolicyEntity copy = policy;
    copy.prolong = false;
    list << copy;
    emitState({state().mainScreenState, list, state().mapPolicies, state().dmsPolicy});
    emitState({Snapshot::withData(ConnectionState::done, true), list, groupPolicies(list, state().dmsPolicy), state().dmsPolicy});
}

#include "moc_main_screen_cubit.cpp"
