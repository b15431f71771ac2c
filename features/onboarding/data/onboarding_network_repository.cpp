/*
 * Fetches the onboarding answer through OnboardingApi and reads it into entities. readOnboarding
 * is static, so the decoder registry can run it on sample answers with a sample base URL.
 */
#include "features/onboarding/data/onboarding_network_repository.h"

#include "foundation/data/network/response_body.h"
#include "foundation/utils/decoder_registry.h"
#include "features/onboarding/data/onboarding_dto.h"

QList<OnboardingEntity> OnboardingNetworkRepository::readOnboarding(const HttpResponse& response, const QString& baseUrl) {
    return entitiesUnderData<OnboardingDto>(response, baseUrl);
}
// Registered under the parser's name and the "OnboardingDto" type.
MARLEVO_DECODER(decoder_registry::answer(
    "OnboardingNetworkRepository::readOnboarding",
    [](const HttpResponse& r) { return OnboardingNetworkRepository::readOnboarding(r, decoder_registry::sampleBaseUrl()); }, {"OnboardingDto"}))

QCoro::Task<QList<OnboardingEntity>> OnboardingNetworkRepository::getOnboarding(QString lang) {
    auto request = m_api->fetchOnboarding(lang);
    // The stored base URL is used for parsing, so picture addresses point at the configured
    // server.
    const HttpResponse response = co_await request;
    co_return readOnboarding(response, m_baseUrl);
}
