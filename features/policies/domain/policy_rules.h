#pragma once
// What the policy card and details decide from a policy alone, apart from any drawing.

#include "features/policies/domain/policy_entity.h"

#include <QDateTime>
#include <QUrl>

#include <optional>

namespace PolicyRules {

// Both the sum and the date of the next instalment are known.
bool hasNextPayment(const PolicyEntity& policy);

// May the policy document be offered: the begin date ("dd.MM.yyyy", UTC) lies at most a year of
// the current year's length back (a future date counts); an unreadable date never.
bool checkDate(const QString& beginDate, const QDateTime& now);

// The card's button: shown at all, and its label key while no request runs for this policy.
bool cardShowsButton(const PolicyEntity& policy, bool isProlong, bool isShowPaymentButton);
QString cardButtonKey(const PolicyEntity& policy);
// The details notice's texts.
QString noticeTextKey(const PolicyEntity& policy);
QString noticeButtonKey(const PolicyEntity& policy);
// The details notice is shown with a next payment, or while the offer stands and no prolongation
// screen opened from the details has been closed.
bool showsNotice(const PolicyEntity& policy, bool needProlongInfo, bool prolongScreenNotClosed);

// The policy document's address: the link resolved once against the server's base URL, kept
// only when it is https on the server's own host. The same address is checked and opened.
std::optional<QUrl> documentUrl(const QString& policyDownloadUrl, const QUrl& baseUrl);

} // namespace PolicyRules
