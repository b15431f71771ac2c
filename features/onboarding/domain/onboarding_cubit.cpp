/*
 * Keeps the load as one snapshot in the state and mirrors its pages into the list model.
 * loadOnboarding first emits a waiting snapshot, awaits the repository through runCall, then emits
 * either the pages or the error, both with ConnectionState::done. publish, the base cubit's hook,
 * refills the model from the current snapshot, so QML reads pages only through the model.
 */
#include "features/onboarding/domain/onboarding_cubit.h"

#include "foundation/domain/holder_call.h"

OnboardingCubit::OnboardingCubit(std::shared_ptr<OnboardingRepository> repository, OnboardingState initial,
                                 QObject* parent)
    : Cubit(std::move(initial), parent), m_repository(std::move(repository)) {}

// The returned task is not kept; the result reaches QML only through the state.
void OnboardingCubit::getOnboarding(const QString& lang) { loadOnboarding(lang); }

QCoro::Task<> OnboardingCubit::loadOnboarding(QString lang) {
    emitState({OnboardingSnapshot::waiting()});
    auto call = runCall(this, QStringLiteral("OnboardingRepository.getOnboarding"), m_repository->getOnboarding(lang));
    auto r = co_await call;
    // A dropped result emits no final state for this call.
    if (r.dropped()) co_return;
    if (r.value) emitState({OnboardingSnapshot::withData(ConnectionState::done, std::move(*r.value))});
    else emitState({OnboardingSnapshot::withError(ConnectionState::done, std::move(*r.error))});
}

bool OnboardingCubit::loading() const { return state().onboaringList && state().onboaringList->isWaiting(); }

void OnboardingCubit::publish(const OnboardingState&) {
    const auto& snapshot = state().onboaringList;
    // Without a snapshot or without data the model is set to an empty list.
    m_pages.setItems(snapshot && snapshot->data ? *snapshot->data : QList<OnboardingEntity>());
}

OnboardingEntity OnboardingCubit::pageAt(int index) const {
    return index >= 0 && index < m_pages.items().size() ? m_pages.at(index) : OnboardingEntity{};
}

bool OnboardingCubit::nothingToShow() const {
    const auto& snapshot = state().onboaringList;
    // No snapshot yet reads false, and so does a snapshot holding neither an error nor data.
    if (!snapshot) return false;
    if (snapshot->error) return true;
    return snapshot->data && snapshot->data->isEmpty();
}

#include "moc_onboarding_cubit.cpp"
