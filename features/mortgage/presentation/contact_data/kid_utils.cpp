/*
 * Builds and opens the address of the KID document for a life-and-health price, and makes the
 * caption of the insurance-combination rules. The address is the host, a fixed folder and the file
 * name as one encoded segment, or empty when the name or the host is refused. `checkAndOpenUrl`
 * turns an empty address, or a failed open, into an error banner.
 */
#include "features/mortgage/presentation/contact_data/kid_utils.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/utils/detach.h"
#include "libs/base/url_policy.h"
#include "build_settings.h"

#include <QUrl>

QString KidUtils::documentUrl(const QString& host, const QString& kid) {
    if (kid.isEmpty()) return {};
    // For example, "a/b.pdf" or "..x" returns empty before the host is looked at.
    for (const char* refused : {"/", "\\", "..", "?", "#"})
        if (kid.contains(QLatin1String(refused))) return {};
    const QUrl root(host, QUrl::StrictMode);
    if (!UrlPolicy::isSecureWeb(root) || root.hasQuery() || root.hasFragment()) return {};
    QString base = root.toString(QUrl::FullyEncoded);
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base + QStringLiteral("/storage/kid/tmp/") + QString::fromLatin1(QUrl::toPercentEncoding(kid));
}

QString KidUtils::documentUrl(const QString& kid) { return documentUrl(QString::fromUtf8(build_settings::kidHost), kid); }

void KidUtils::checkAndOpenUrl(const QString& kid) {
    const QString url = documentUrl(kid);
    if (url.isEmpty()) {
        OverlayService::instance().showError(translate(QStringLiteral("exc_something_went_wrong")));
        return;
    }
    // The open runs detached; only a failure shows a banner, and it is a different message from
    // the one for a refused name.
    detach(RoutingUtils::openDocument(url), [](std::exception_ptr) {
        OverlayService::instance().showError(translate(QStringLiteral("exc_checking_net")));
    });
}

// For example, "docs_Rules-part-final.pdf" keeps "Rules-part-final.pdf" after the first "_" and
// splits it into three pieces, giving "Rules <dated> final". Note that the first "_" of the whole
// address is used, host included.
QString KidUtils::rulesCaption(const QString& url, const QString& dated) {
    if (url.isEmpty()) return {};
    const qsizetype underscore = url.indexOf(QLatin1Char('_'));
    const QString name = underscore < 0 ? url : url.mid(underscore + 1);
    // `split` yields at least one piece, so `first` and `last` always exist; with no "-" both are
    // the same piece.
    const QStringList pieces = name.split(QLatin1Char('-'));
    QString last = pieces.last();
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) last = last.left(dot);
    return pieces.first() + QLatin1Char(' ') + dated + QLatin1Char(' ') + last;
}
