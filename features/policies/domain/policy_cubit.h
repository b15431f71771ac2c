#pragma once
// The prolongation of a policy: the first request, the repeats while the back office calculates,
// and the check of the policy document. Several policy cards share one holder; each reacts only to
// `currentPolicyID`.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "libs/base/clock.h"
#include "features/policies/domain/policies_repository.h"

#include <boost/describe.hpp>

#include <chrono>
#include <memory>

using PolicyProlongSnapshot = AsyncSnapshot<PoliciesProlongEntity, ErrorModel>;

struct PolicyState {
    PolicyProlongSnapshot policyProlong;
    std::optional<qint64> currentPolicyID;
    // The failure of a repeated request (or of the repeats taking too long).
    std::optional<ErrorModel> error;
    bool operator==(const PolicyState&) const = default;
};
BOOST_DESCRIBE_STRUCT(PolicyState, (), (policyProlong, currentPolicyID, error))

class PolicyCubit : public CUBIT_BASE(Cubit<PolicyState>) {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds repeatInterval{5};
    // The back office gets this long to finish; then the screen shows an error with a retry.
    static constexpr std::chrono::minutes repeatLimit{3};

    PolicyCubit(std::shared_ptr<PoliciesRepository> repository, Clock& clock, PolicyState initial = {},
                QObject* parent = nullptr);

    QCoro::Task<> fetchProlong(PolicyEntity policy);
    // A prolongation request for the policy runs: a press of any of its prolong buttons (the cards,
    // the details' notice) asks nothing more until its answer.
    bool prolongRunsFor(qint64 policyId) const {
        return state().policyProlong.isWaiting() && state().currentPolicyID == policyId;
    }
    // Asks again every 5 seconds while the answer held says the back office is calculating;
    // stops when the holder closes, with the final answer, with a failure or at the limit.
    QCoro::Task<> repeatProlong(PolicyEntity policy);
    // Clears the error of the repeats and starts them again.
    QCoro::Task<> retryProlong(PolicyEntity policy);
    // True when a HEAD on the URL succeeds; never fails, changes no state.
    QCoro::Task<bool> checkAvailableUrl(QString url);
    // Whether the error is the end of the repeats at their limit (the screen offers a retry then).
    static bool isRepeatTimeout(const ErrorModel& error);

private:
    std::shared_ptr<PoliciesRepository> m_repository;
    Clock& m_clock;
    // A newer repeat loop ends the older one.
    quint64 m_repeatRun = 0;
};
