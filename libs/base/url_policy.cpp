/*
 * Decides which URLs count as web, as secure, as openable outside the app, or as a payment's
 * return. Schemes and hosts are compared without regard to case. A missing port counts as 443 for
 * https and 80 otherwise, so an explicit default port matches an omitted one. The payment return
 * origins are read once from the build settings.
 */
#include "libs/base/url_policy.h"

#include "build_settings.h"

#include <QStringList>

namespace UrlPolicy {
namespace {
bool schemeIs(const QUrl& url, QLatin1String scheme) { return url.scheme().compare(scheme, Qt::CaseInsensitive) == 0; }

// The insurer's pages a payment may return to: each configured "host" or "host:port" served over
// https (port 443 unless named).
const QList<QUrl>& paymentReturnOrigins() {
    static const QList<QUrl> origins = [] {
        QList<QUrl> out;
        for (const QString& entry : QString::fromUtf8(build_settings::paymentReturnHosts).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QUrl origin(QStringLiteral("https://") + entry.trimmed(), QUrl::StrictMode);
            if (origin.isValid() && !origin.host().isEmpty()) out << origin;
        }
        return out;
    }();
    return origins;
}
} // namespace

bool isSecureWeb(const QUrl& url) { return url.isValid() && schemeIs(url, QLatin1String("https")) && !url.host().isEmpty(); }

bool mayOpenExternally(const QUrl& url) {
    if (isSecureWeb(url)) return true;
    if (!url.isValid()) return false;
    // tel and mailto links need a non-empty path, the number or the address, so "tel:" alone is
    // refused.
    return (schemeIs(url, QLatin1String("tel")) || schemeIs(url, QLatin1String("mailto"))) && !url.path().isEmpty();
}

bool isWeb(const QUrl& url) {
    return url.isValid() && (schemeIs(url, QLatin1String("http")) || schemeIs(url, QLatin1String("https")));
}

bool isWebAddressText(const QString& text) {
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

int portOf(const QUrl& url) { return url.port(schemeIs(url, QLatin1String("https")) ? 443 : 80); }

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && portOf(a) == portOf(b);
}

bool isSecureWebOn(const QUrl& url, const QUrl& base) {
    // A URL with user info is refused even on the right host and port; only url's scheme must be
    // https, while base's is not checked.
    return isSecureWeb(url) && url.host().compare(base.host(), Qt::CaseInsensitive) == 0 && url.userInfo().isEmpty()
        && portOf(url) == portOf(base);
}

bool isAppLink(const QUrl& url) { return schemeIs(url, QLatin1String("marlevo")); }

bool isPaymentReturnFrom(const QUrl& address, const QUrl& openedWith) {
    if (!address.isValid() || address.host().isEmpty()) return false;
    // The page that opened the payment is tried first, then each configured origin.
    if (sameOrigin(address, openedWith)) return true;
    for (const QUrl& origin : paymentReturnOrigins())
        if (sameOrigin(address, origin)) return true;
    return false;
}

} // namespace UrlPolicy
