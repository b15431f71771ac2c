#pragma once
// The back office's payment page of one mortgage contract in the in-app web page, watched with the
// shop's answers the other purchases use: "unsuccessful-payment" closes the page,
// "successful-payment" (once, never the address it opened with) closes it and reports the payment.
// The check step decides what follows, so a success does not leave the flow here.

#include "foundation/routing/screen_registry.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace MortgagePaymentPage {
// Only an https address with a host is a payment page.
bool opens(const QString& link);
PageBuilder builder(QUrl address, std::function<void()> onPaid);
} // namespace MortgagePaymentPage
