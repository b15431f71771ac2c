/*
 * Makes pure decisions from a policy and the given inputs: whether a next instalment exists,
 * whether the document may be offered by its date, which keys the card and the notice use, and the
 * document's address. In every key choice the next payment comes first; otherwise status 1 selects
 * the prolong texts and any other status selects the buy or expired ones.
 */
#include "features/policies/domain/policy_rules.h"

#include "libs/base/url_policy.h"

#include <QTimeZone>

namespace PolicyRules {

bool hasNextPayment(const PolicyEntity& policy) { return !policy.paymentSum.isEmpty() && !policy.paymentDate.isEmpty(); }

bool checkDate(const QString& beginDate, const QDateTime& now) {
    const QDate begin = QDate::fromString(beginDate, QStringLiteral("dd.MM.yyyy"));
    if (!begin.isValid()) return false;
    const QDateTime beginUtc(begin, QTime(0, 0), QTimeZone::utc());
    const QDateTime nowUtc = now.toUTC();
    const int daysInYear = QDate::isLeapYear(nowUtc.date().year()) ? 366 : 365;
    // Milliseconds become whole days by truncation: a begin date 365 days and 23 hours back gives
    // 365 and still passes in a common year, while a future begin date gives a negative count and
    // passes too.
    const qint64 elapsedDays = beginUtc.msecsTo(nowUtc) / 86400000; // truncated toward zero
    return elapsedDays <= daysInYear;
}

bool cardShowsButton(const PolicyEntity& policy, bool isProlong, bool isShowPaymentButton) {
    return isShowPaymentButton && (hasNextPayment(policy) || (policy.prolong && isProlong));
}

QString cardButtonKey(const PolicyEntity& policy) {
    if (hasNextPayment(policy)) return QStringLiteral("pay");
    return policy.status == 1 ? QStringLiteral("prolong") : QStringLiteral("buy");
}

QString noticeTextKey(const PolicyEntity& policy) {
    if (hasNextPayment(policy)) return QStringLiteral("make_payment_before");
    return policy.status == 1 ? QStringLiteral("policy_expires_extend_it") : QStringLiteral("policy_expired");
}

QString noticeButtonKey(const PolicyEntity& policy) {
    if (hasNextPayment(policy)) return QStringLiteral("make_a_payment");
    return policy.status == 1 ? QStringLiteral("prolong") : QStringLiteral("buy");
}

bool showsNotice(const PolicyEntity& policy, bool needProlongInfo, bool prolongScreenNotClosed) {
    return hasNextPayment(policy) || (needProlongInfo && prolongScreenNotClosed);
}

std::optional<QUrl> documentUrl(const QString& policyDownloadUrl, const QUrl& baseUrl) {
    if (policyDownloadUrl.isEmpty()) return std::nullopt;
    // StrictMode marks a malformed link invalid instead of repairing it, so such a link yields
    // none.
    const QUrl link(policyDownloadUrl, QUrl::StrictMode);
    if (!link.isValid()) return std::nullopt;
    const QUrl resolved = baseUrl.resolved(link);
    if (!UrlPolicy::isSecureWebOn(resolved, baseUrl)) return std::nullopt;
    return resolved;
}

} // namespace PolicyRules
