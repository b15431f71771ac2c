#include "features/onboarding/data/onboarding_network_repository.h"

#include "app/data/network/response_body.h"
#include "features/onboarding/data/onboarding_dto.h"

QCoro::Task<QList<OnboardingEntity>> OnboardingNetworkRepository::getOnboarding(QString lang) {
    auto request = m_api->fetchOnboarding(lang);
    const HttpResponse response = co_await request;
    QList<OnboardingEntity> out;
    for (const auto& dto : fromJson<QList<OnboardingDto>>(dataOf(response))) out.append(dto.toEntity(m_baseUrl));
    co_return out;
}
