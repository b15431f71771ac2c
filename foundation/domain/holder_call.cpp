/*
 * Decides whether a finished call's answer still reaches its holder, and logs and maps failures
 * through the shared error helpers.
 */
#include "foundation/domain/holder_call.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/domain/cubit.h"

namespace holder_call_detail {

HolderGuard::HolderGuard(QObject* holder) : m_holder(holder), m_cubit(qobject_cast<CubitBase*>(holder)) {}

bool HolderGuard::alive() const {
    if (!m_holder) return false;
    // A plain QObject holder counts as alive while it exists; a state holder must also be open.
    return !m_cubit || !m_cubit->isClosed();
}

void logFailure(const QString& call, std::exception_ptr failure) { logFailedCall(call, failure); }

ErrorModel mapFailure(std::exception_ptr failure) { return mapToErrorModel(failure); }

bool settle(CallOutcome& outcome, const HolderGuard& guard, const Generation& generation) {
    if (!guard.alive() || generation.movedOn()) {
        outcome.isDropped = true;
        // A dropped answer carries no mapped error, though failure stays set and was already
        // logged.
        outcome.error.reset();
        return false;
    }
    if (outcome.failure) outcome.error = mapFailure(outcome.failure);
    return true;
}

} // namespace holder_call_detail
