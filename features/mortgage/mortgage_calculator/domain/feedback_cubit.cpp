/*
 * Sends the calculation request through IMortageCalc and turns its outcome into the state: loading
 * first, then complete, or error with the failure's message.
 */
#include "features/mortgage/mortgage_calculator/domain/feedback_cubit.h"

#include "foundation/domain/holder_call.h"

FeedbackCubit::FeedbackCubit(std::shared_ptr<IMortageCalc> calc, QObject* parent)
    : Cubit(FeedbackState{}, parent), m_calc(std::move(calc)) {}

QCoro::Task<> FeedbackCubit::sendFeedback(MortgageCalculatorFeedbackFormEntity entity) {
    if (state().kind == FeedbackState::FeedbackLoading) co_return;
    emitState(FeedbackState{FeedbackState::FeedbackLoading, {}});
    auto call = runCall(this, QStringLiteral("IMortageCalc.sendFeedback"), m_calc->sendFeedback(std::move(entity)));
    auto r = co_await call;
    // A call that runCall reports as dropped emits nothing further.
    if (r.dropped()) co_return;
    if (r.error) emitState(FeedbackState{FeedbackState::FeedbackError, r.error->message});
    else emitState(FeedbackState{FeedbackState::FeedbackComplete, {}});
}
