#pragma once

#include "foundation/domain/cubit.h"
#include "foundation/domain/value_list_model.h"
#include "features/onboarding/domain/onboarding_repository.h"
#include "features/onboarding/domain/onboarding_state.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

// The introduction pages. Made by the app-wide providers when the onboarding screen first asks
// for it, which start the load for the interface language at once.
class OnboardingCubit : public CUBIT_BASE(Cubit<OnboardingState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app-wide providers")
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    // The loaded pages (OnboardingEntity roles; none while nothing was loaded).
    Q_PROPERTY(ValueListModelBase* pages READ pagesModel CONSTANT)
    Q_PROPERTY(bool nothingToShow READ nothingToShow NOTIFY stateChanged)
public:
    explicit OnboardingCubit(std::shared_ptr<OnboardingRepository> repository, OnboardingState initial = {},
                             QObject* parent = nullptr);

    // Starts the load; the caller does not wait.
    Q_INVOKABLE void getOnboarding(const QString& lang);
    QCoro::Task<> loadOnboarding(QString lang);

    bool loading() const;
    ValueListModelBase* pagesModel() { return &m_pages; }
    // The page at that position; an empty one outside the list.
    Q_INVOKABLE OnboardingEntity pageAt(int index) const;
    // The load ended without pages to show: an error, or an empty list.
    bool nothingToShow() const;

protected:
    void publish(const OnboardingState& previous) override;

private:
    std::shared_ptr<OnboardingRepository> m_repository;
    ValueListModel<OnboardingEntity> m_pages;
};
