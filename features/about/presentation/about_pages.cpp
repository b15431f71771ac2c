// Page builders of the About and SOS pages.
#include "features/about/presentation/about_pages.h"

#include "foundation/di/service_locator.h"
#include "foundation/environment/app_config.h"
#include "foundation/routing/page_scope.h"
#include "libs/base/package_info.h"
#include "features/about/presentation/content_page_tools.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/auth_scenarios/presentation/account_page_tools.h"

namespace {
ScreenBinding page(const char* file) {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/about/presentation/") + QString::fromLatin1(file)),
            [](PageBuildContext& ctx) {
                auto* tools = AboutPages::contentPageTools(&ctx.scope);
                return QVariantMap{{QStringLiteral("tools"), keepInCpp(tools)}};
            }};
}
} // namespace

namespace AboutPages {
ScreenBinding about() { return page("AboutScreen.qml"); }
ScreenBinding sos() { return page("SosScreen.qml"); }

ContentPageTools* contentPageTools(QObject* parent) {
    const PackageInfo* package = locator().isRegistered<PackageInfo>() ? &locator().ref<PackageInfo>() : nullptr;
    const AppConfig* config = locator().isRegistered<AppConfig>() ? &locator().ref<AppConfig>() : nullptr;
    auto analytics = locator().isRegistered<AnalyticsService>() ? locator().get<AnalyticsService>() : nullptr;
    return new ContentPageTools(package, config, std::move(analytics), parent);
}
} // namespace AboutPages
