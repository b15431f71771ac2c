/*
 * Fixes every value the info pages read at construction: the version, from the package information
 * or else the build setting, and the host from the config. The addresses and numbers come from
 * build settings. sendEvent passes event names to an optional sink.
 */
#include "foundation/presentation/content_page_tools.h"

#include "build_settings.h"

#include "libs/base/package_info.h"
#include "foundation/environment/app_config.h"
#include "foundation/environment/app_platform_profile.h"

ContentPageTools::ContentPageTools(const PackageInfo* package, const AppConfig* config, EventSink events, QObject* parent)
    : QObject(parent), m_events(std::move(events)) {
    // A null package leaves the version empty, so the fallback below applies.
    if (package) m_version = package->version;
    // This platform's package information has no version: the build's own stands in.
    if (m_version.isEmpty()) m_version = QString::fromUtf8(build_settings::appVersion);
    // A null config leaves the host empty.
    if (config) m_host = config->host();
}

bool ContentPageTools::mobile() const { return AppPlatformProfile::isAndroid() || AppPlatformProfile::isIos(); }

QString ContentPageTools::licenseUrl() const { return QString::fromUtf8(build_settings::licenseUrl); }
QString ContentPageTools::siteUrl() const { return QString::fromUtf8(build_settings::siteUrl); }
QString ContentPageTools::accidentHelpUrl() const { return QString::fromUtf8(build_settings::accidentHelpUrl); }

QString ContentPageTools::callCenterLink() const {
    QString number = QString::fromUtf8(build_settings::callCenterPhone);
    // Only spaces are removed, so "12 34" gives "tel:1234".
    number.remove(QLatin1Char(' '));
    return QStringLiteral("tel:") + number;
}

void ContentPageTools::sendEvent(const QString& name) const {
    // Without a sink, the event is dropped.
    if (m_events) m_events(name);
}

#include "moc_content_page_tools.cpp"
