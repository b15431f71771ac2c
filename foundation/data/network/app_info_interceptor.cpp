/*
 * Stamps every outgoing request with the app's version, build number and package name, replacing
 * any earlier values.
 */
#include "foundation/data/network/app_info_interceptor.h"

void AppInfoInterceptor::onRequest(HttpRequest& request) {
    request.headers.set(QStringLiteral("appVersion"), m_packageInfo.version);
    request.headers.set(QStringLiteral("buildNumber"), m_packageInfo.buildNumber);
    request.headers.set(QStringLiteral("packageName"), m_packageInfo.packageName);
}
