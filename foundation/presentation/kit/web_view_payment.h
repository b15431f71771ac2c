#pragma once
// The payment page that the purchases share (policies, policy payments, travel): the payment link
// in the in-app web page, watched for the shop's answer.
//
// - A page whose address names a "bank" (the first one or any later one) is a payment in the bank's
//   own app: the page closes and the address, when it is https, goes to the platform's launcher
//   (never to the app's own link handling); a launch that fails is logged.
// - "unsuccessful-payment" in an address's path closes the page.
// - "successful-payment" in an address's path (not the address the page opened with; once per
//   page) returns to the root screen, shows the success banner and runs `successCallback`.
//   "jsessionid" is no sign of success.
// - A link that is no https address, even after that, opens nothing: an error banner instead. So
//   does an empty one (a confirmation that gave no link to pay on).
// After a success (once the page has gone and `successCallback` ran) the home policies are
// reloaded and the rating prompt is offered; the rating prompt also follows a bank hand-off.

#include "foundation/routing/screen_registry.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QUrl>

#include <functional>

class StackRouter;

// Completes when the page is closed.
QCoro::Task<> showWebViewPayment(StackRouter& router, QString link, std::function<void()> successCallback = {});

namespace WebViewPayment {
// The address the page opens: every "http://" of the link becomes "https://".
QUrl address(const QString& link);
// Whether the page opens that link at all: only an https address does (after the above).
bool opens(const QString& link);
PageBuilder builder(QString link, std::function<void()> successCallback);

// What follows every payment, installed with the app's windows: the reload of the home policies
// and the rating prompt (the latter filled by the home tab). Empty: nothing.
using Hook = std::function<void()>;
void setReloadPolicies(Hook hook);
void setReviewAction(Hook hook);
// Runs the installed reload of the home policies (a payment page closed in any way).
void reloadPolicies();
} // namespace WebViewPayment
