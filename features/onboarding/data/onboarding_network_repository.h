#pragma once

#include "features/onboarding/data/onboarding_api.h"
#include "features/onboarding/domain/onboarding_repository.h"

#include <memory>

class OnboardingNetworkRepository : public OnboardingRepository {
public:
    // `baseUrl`: root of the personal-account server, where the page pictures are kept.
    OnboardingNetworkRepository(std::shared_ptr<OnboardingApi> api, QString baseUrl)
        : m_api(std::move(api)), m_baseUrl(std::move(baseUrl)) {}
    QCoro::Task<QList<OnboardingEntity>> getOnboarding(QString lang) override;
    // The pages under "data", their pictures on `baseUrl`.
    static QList<OnboardingEntity> readOnboarding(const HttpResponse& response, const QString& baseUrl);

private:
    std::shared_ptr<OnboardingApi> m_api;
    QString m_baseUrl;
};
