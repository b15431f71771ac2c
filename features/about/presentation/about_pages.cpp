// Page builders of the About and SOS pages.
#include "features/about/presentation/about_pages.h"

#include "foundation/di/service_locator.h"
#include "foundation/environment/app_config.h"
#include "foundation/presentation/content_page_tools.h"
#include "foundation/presentation/keep_in_cpp.h"
#include "foundation/routing/page_scope.h"
#include "libs/base/package_info.h"
#include "features/analytics/domain/analytics_service.h"

namespace {
// Both pages share one binding: a QML file under the feature's qrc folder, and a builder that
// gives each page a new tools object parented to that page's scope.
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
    // Each service is optional: an unregistered PackageInfo or AppConfig becomes a null pointer.
    const PackageInfo* package = locator().isRegistered<PackageInfo>() ? &locator().ref<PackageInfo>() : nullptr;
    const AppConfig* config = locator().isRegistered<AppConfig>() ? &locator().ref<AppConfig>() : nullptr;
    ContentPageTools::EventSink events;
    // Without AnalyticsService the event sink stays empty.
    if (locator().isRegistered<AnalyticsService>()) {
        auto analytics = locator().get<AnalyticsService>();
        // The sink captures the service fetched here once, so it does not ask the locator again at
        // each event.
        events = [analytics](const QString& name) { analytics->sendEvent(name); };
    }
    return new ContentPageTools(package, config, std::move(events), parent);
}
} // namespace AboutPages
