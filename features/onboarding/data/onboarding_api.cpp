/*
 * Sends GET "/api/v1/onboards" with the language as "lang" and returns the raw answer.
 */
#include "features/onboarding/data/onboarding_api.h"

QCoro::Task<HttpResponse> OnboardingApi::fetchOnboarding(QString lang) {
    QueryItems query{{QStringLiteral("lang"), lang}};
    auto request = m_client.get(QStringLiteral("/api/v1") + QStringLiteral("/onboards"), query);
    co_return co_await request;
}
