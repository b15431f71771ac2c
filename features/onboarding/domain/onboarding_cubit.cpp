#include "features/onboarding/domain/onboarding_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"

OnboardingCubit::OnboardingCubit(std::shared_ptr<OnboardingRepository> repository, OnboardingState initial,
                                 QObject* parent)
    : Cubit(std::move(initial), parent), m_repository(std::move(repository)) {}

void OnboardingCubit::getOnboarding(const QString& lang) { loadOnboarding(lang); }

QCoro::Task<> OnboardingCubit::loadOnboarding(QString lang) {
    auto alive = this->alive();
    emitState({OnboardingSnapshot::waiting()});
    std::optional<QList<OnboardingEntity>> list;
    std::optional<ErrorModel> error;
    try {
        auto request = m_repository->getOnboarding(lang);
        list = co_await request;
    } catch (...) {
        logFailedCall(QStringLiteral("OnboardingRepository.getOnboarding"), std::current_exception());
        error = mapToErrorModel(std::current_exception());
    }
    if (!alive) co_return;
    if (list) emitState({OnboardingSnapshot::withData(ConnectionState::done, std::move(*list))});
    else emitState({OnboardingSnapshot::withError(ConnectionState::done, std::move(*error))});
}

bool OnboardingCubit::loading() const { return state().onboaringList && state().onboaringList->isWaiting(); }

void OnboardingCubit::publish(const OnboardingState&) {
    const auto& snapshot = state().onboaringList;
    m_pages.setItems(snapshot && snapshot->data ? *snapshot->data : QList<OnboardingEntity>());
}

OnboardingEntity OnboardingCubit::pageAt(int index) const {
    return index >= 0 && index < m_pages.items().size() ? m_pages.at(index) : OnboardingEntity{};
}

bool OnboardingCubit::nothingToShow() const {
    const auto& snapshot = state().onboaringList;
    if (!snapshot) return false;
    if (snapshot->error) return true;
    return snapshot->data && snapshot->data->isEmpty();
}

#include "moc_onboarding_cubit.cpp"
