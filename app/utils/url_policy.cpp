/*
 * Decides which addresses may leave the app: https with a non-empty host always passes, and tel or
 * mailto pass only when their path, the number or address, is non-empty.
 */
#include "app/utils/url_policy.h"

namespace UrlPolicy {

bool isSecureWeb(const QUrl& url) {
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && !url.host().isEmpty();
}

bool mayOpenExternally(const QUrl& url) {
    if (isSecureWeb(url)) return true;
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("tel") || scheme == QLatin1String("mailto")) && !url.path().isEmpty();
}

} // namespace UrlPolicy
