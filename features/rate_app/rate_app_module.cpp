#include "features/rate_app/rate_app_module.h"

#include "features/analytics/domain/analytics_service.h"
#include "features/rate_app/domain/rate_app_review.h"
#include "features/rate_app/presentation/rate_app.h"
#include "features/support/domain/support_repository.h"
#include "foundation/data/storage/i_app_secure_storage.h"
#include "foundation/di/service_locator.h"
#include "foundation/presentation/kit/web_view_payment.h"

namespace {
// Asked at each use: the services are made anew when start-up is retried.
template <class T>
std::shared_ptr<T> registered() {
    return locator().find<T>();
}

// The rating checks read the app's services and ask with the rating sheet; a paid policy asks for
// a rating (the uncounted check).
void installAppHooks() {
    RateApp::install({&registered<IAppSecureStorage>, &registered<AnalyticsService>, &registered<SupportRepository>});
    WebViewPayment::setReviewAction([] { RateApp::reviewPositiveActionWithoutCounter(); });
}
} // namespace

const FeatureModule rateAppModule{
    .name = "rate_app",
    .installAppHooks = installAppHooks,
};
