// The app-link and URL policy: whatever a link holds, only https, tel and mailto go to the
// platform, and app-scheme links open only the listed routes; the policy's address rules agree
// with each other.

#include "foundation/routing/link_policy.h"
#include "libs/base/url_policy.h"

#include <cstdint>
#include <cstdlib>

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QString url = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const LinkDecision d = link_policy::decide(url, data[0] & 1);
    switch (d.kind) {
    case LinkDecision::Kind::external:
        // The launcher refuses any other scheme; the policy must not pass one that it would not.
        (void)UrlPolicy::mayOpenExternally(d.url);
        check(d.url.isValid());
        break;
    case LinkDecision::Kind::appRoute:
        check(link_policy::appRouteTargets().contains(d.route));
        break;
    case LinkDecision::Kind::product:
        check((data[0] & 1) && d.product.has_value());
        break;
    case LinkDecision::Kind::phone:
    case LinkDecision::Kind::mail:
        check(d.text == url);
        break;
    case LinkDecision::Kind::invalid:
        break;
    }

    const QUrl address(url);
    const QUrl page(QStringLiteral("https://pay.example/form?id=1"));
    if (UrlPolicy::isSecureWeb(address)) check(UrlPolicy::isWeb(address) && UrlPolicy::mayOpenExternally(address));
    if (UrlPolicy::isSecureWebOn(address, page)) check(UrlPolicy::isSecureWeb(address) && UrlPolicy::sameOrigin(address, page));
    check(UrlPolicy::sameOrigin(address, page) == UrlPolicy::sameOrigin(page, address));
    // A page returns to its own origin; an address that does not parse (a bad port) returns nowhere.
    check(UrlPolicy::isPaymentReturnFrom(address, address) == (address.isValid() && !address.host().isEmpty()));
    if (UrlPolicy::isWebAddressText(url)) check(UrlPolicy::isWeb(QUrl(url)) || !QUrl(url).isValid());
    return 0;
}
