/*
 * Decides, once per payment page, whether the page's return address reports a failed or a
 * successful payment. The constructor stores the opening address in normalised form, and
 * pageStarted compares each later address against it in the same form. An address is tested only
 * while the outcome is still pending, only if it differs from the opening address, and only if
 * UrlPolicy accepts it as a return from that origin. It is then searched, through matchedPart, for
 * failure markers and then for success markers. The first hit fixes the outcome and emits the
 * matching signal.
 */
#include "libs/app_web_view/payment_return_watcher.h"

#include "libs/base/url_policy.h"

#include <QRegularExpression>

namespace {
// The same page however it is spelt: "https://pay.example:443/form/" is "https://pay.example/form".
QUrl normalised(const QUrl& url) {
    QUrl out = url.adjusted(QUrl::StripTrailingSlash | QUrl::RemoveFragment | QUrl::NormalizePathSegments);
    // An explicit port equal to what UrlPolicy::portOf gives for the port-less address is dropped,
    // so both spellings of the opening address compare equal in pageStarted.
    if (out.port() != -1 && out.port() == UrlPolicy::portOf(out.adjusted(QUrl::RemovePort))) out.setPort(-1);
    return out;
}
} // namespace

PaymentReturnWatcher::PaymentReturnWatcher(QUrl openedWith, Rules rules, QObject* parent)
    : QObject(parent), m_openedWith(normalised(openedWith)), m_rules(std::move(rules)) {}

QString PaymentReturnWatcher::matchedPart(const QUrl& address, bool pathOnly) {
    // Without pathOnly the whole address, query and all, is searched.
    if (!pathOnly) return address.toString();
    // Fully decoded, so a percent-encoded marker in the path still matches its plain spelling.
    QString path = address.path(QUrl::FullyDecoded);
    // ";jsessionid=..." is a session parameter of a path segment, not part of the page's name.
    static const QRegularExpression session(QStringLiteral(";jsessionid=[^/]*"), QRegularExpression::CaseInsensitiveOption);
    // Every occurrence is removed: "/pay/ok;jsessionid=ABC/done" becomes "/pay/ok/done".
    return path.remove(session);
}

void PaymentReturnWatcher::pageStarted(const QString& address) {
    // After a decision every later address is ignored, so failed or succeeded is emitted at most
    // once per watcher.
    if (m_outcome != Outcome::pending) return;
    const QUrl url(address);
    if (normalised(url) == m_openedWith) return;
    if (!UrlPolicy::isPaymentReturnFrom(url, m_openedWith)) return;
    const QString part = matchedPart(url, m_rules.pathOnly);
    for (const QString& marker : std::as_const(m_rules.failure)) {
        if (part.contains(marker, m_rules.markerCase)) {
            m_outcome = Outcome::failed;
            emit failed();
            return;
        }
    }
    for (const QString& marker : std::as_const(m_rules.success)) {
        if (part.contains(marker, m_rules.markerCase)) {
            m_outcome = Outcome::succeeded;
            emit succeeded();
            return;
        }
    }
}

#include "moc_payment_return_watcher.cpp"
