#pragma once
// The one rule for addresses the app hands on: every opener asks here, so a page, a picture
// download, the store button and a tapped link all follow the same https/tel/mailto rules.

#include <QUrl>

namespace UrlPolicy {
// An https address with a host: what the web view loads, pictures are downloaded from and the
// store button opens.
bool isSecureWeb(const QUrl& url);
// What may be handed to the platform from a link: https pages, the dialler ("tel:") and the mail
// client ("mailto:") with something to call or write to.
bool mayOpenExternally(const QUrl& url);
} // namespace UrlPolicy
