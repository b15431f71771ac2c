#pragma once

#include "app/domain/cubit.h"
#include "features/onboarding/domain/onboarding_repository.h"
#include "features/onboarding/domain/onboarding_state.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The introduction pages. Made by the app-wide providers when the onboarding screen first asks
// for it, which start the load for the interface language at once.
class OnboardingCubit : public Cubit<OnboardingState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app-wide providers")
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(QVariantList pages READ pages NOTIFY stateChanged)
    Q_PROPERTY(bool nothingToShow READ nothingToShow NOTIFY stateChanged)
public:
    explicit OnboardingCubit(std::shared_ptr<OnboardingRepository> repository, OnboardingState initial = {},
                             QObject* parent = nullptr);

    // Starts the load; the caller does not wait.
    Q_INVOKABLE void getOnboarding(const QString& lang);
    QCoro::Task<> loadOnboarding(QString lang);

    bool loading() const;
    // The loaded pages as QML maps (none while nothing was loaded).
    QVariantList pages() const;
    // The load ended without pages to show: an error, or an empty list.
    bool nothingToShow() const;

private:
    std::shared_ptr<OnboardingRepository> m_repository;
};
