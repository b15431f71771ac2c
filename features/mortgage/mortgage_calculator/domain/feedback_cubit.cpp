#include "features/mortgage/mortgage_calculator/domain/feedback_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"

FeedbackCubit::FeedbackCubit(std::shared_ptr<IMortageCalc> calc, QObject* parent)
    : Cubit(FeedbackState{}, parent), m_calc(std::move(calc)) {}

QCoro::Task<> FeedbackCubit::sendFeedback(MortgageCalculatorFeedbackFormEntity entity) {
    if (state().kind == FeedbackState::FeedbackLoading) co_return;
    auto alive = this->alive();
    emitState(FeedbackState{FeedbackState::FeedbackLoading, {}});
    FeedbackState outcome{FeedbackState::FeedbackComplete, {}};
    try {
        auto call = m_calc->sendFeedback(std::move(entity));
        co_await call;
    } catch (...) {
        logFailedCall(QStringLiteral("IMortageCalc.sendFeedback"), std::current_exception());
        outcome = FeedbackState{FeedbackState::FeedbackError, mapToErrorModel(std::current_exception()).message};
    }
    if (!alive) co_return;
    emitState(std::move(outcome));
}
