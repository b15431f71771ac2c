#pragma once
// The one rule for addresses the app hands on: every opener asks here, so a page, a picture
// download, the store button, a tapped link, a request and a redirect all follow the same
// https/tel/mailto rules. No other code compares schemes (tests/utils/tst_url_policy.cpp reads the
// sources for one).

#include <QString>
#include <QUrl>

namespace UrlPolicy {
// An https address with a host: what the web view loads, pictures are downloaded from and the
// store button opens.
bool isSecureWeb(const QUrl& url);
// What may be handed to the platform from a link: https pages, the dialler ("tel:") and the mail
// client ("mailto:") with something to call or write to.
bool mayOpenExternally(const QUrl& url);

// An http or https address: what the HTTP client sends requests to and follows redirects to, and
// what a picture is downloaded from rather than read locally.
bool isWeb(const QUrl& url);
// A text that is a whole http or https address ("http://", "https://", any letter case) rather
// than a path on the server.
bool isWebAddressText(const QString& text);
// The port an address reaches: its own, else its scheme's (443 for https, 80 otherwise).
int portOf(const QUrl& url);
// Scheme, host and port alike (letter case aside).
bool sameOrigin(const QUrl& a, const QUrl& b);
// An https address on `base`'s host and port, without user information: a document of that server.
bool isSecureWebOn(const QUrl& url, const QUrl& base);
// An address of the app's own links ("marlevo://...").
bool isAppLink(const QUrl& url);
// A payment page's return address: from the origin (scheme, host, port) the page was opened on,
// or from one of the insurer's hosts the build names (MARLEVO_PAYMENT_RETURN_HOSTS: "host" or
// "host:port", served over https, port 443 unless named).
bool isPaymentReturnFrom(const QUrl& address, const QUrl& openedWith);
} // namespace UrlPolicy
