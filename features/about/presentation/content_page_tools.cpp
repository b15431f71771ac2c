/*
 * Gives the About and SOS QML pages the app version, the server host, the build's fixed links and
 * an analytics hook. The version and host are read from the service locator once, at construction.
 * The links come from the build settings at each call.
 */
#include "features/about/presentation/content_page_tools.h"

#include "build_settings.h"

#include "libs/base/package_info.h"
#include "foundation/environment/app_config.h"
#include "foundation/environment/app_platform_profile.h"
#include "foundation/di/service_locator.h"
#include "features/analytics/domain/analytics_service.h"

ContentPageTools::ContentPageTools(QObject* parent) : QObject(parent) {
    if (locator().isRegistered<PackageInfo>()) m_version = locator().ref<PackageInfo>().version;
    // This platform's package information has no version: the build's own stands in.
    if (m_version.isEmpty()) m_version = QString::fromUtf8(build_settings::appVersion);
    // Without a registered AppConfig the host stays empty.
    if (locator().isRegistered<AppConfig>()) m_host = locator().ref<AppConfig>().host();
}

bool ContentPageTools::mobile() const { return AppPlatformProfile::isAndroid() || AppPlatformProfile::isIos(); }

QString ContentPageTools::licenseUrl() const { return QString::fromUtf8(build_settings::licenseUrl); }
QString ContentPageTools::siteUrl() const { return QString::fromUtf8(build_settings::siteUrl); }
QString ContentPageTools::accidentHelpUrl() const { return QString::fromUtf8(build_settings::accidentHelpUrl); }

QString ContentPageTools::callCenterLink() const {
    QString number = QString::fromUtf8(build_settings::callCenterPhone);
    // Spaces are dropped so the link is one unbroken number; for example, "+7 495 1" becomes
    // "tel:+74951".
    number.remove(QLatin1Char(' '));
    return QStringLiteral("tel:") + number;
}

void ContentPageTools::sendEvent(const QString& name) const {
    // The service is looked up at each call, so an event sent before analytics is registered is
    // silently dropped.
    if (locator().isRegistered<AnalyticsService>()) locator().get<AnalyticsService>()->sendEvent(name);
}

#include "moc_content_page_tools.cpp"
