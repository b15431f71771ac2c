#pragma once
// The question a cabinet login asks when the policy's consent is not yet recorded: the consent
// text with "accept" and "cancel". Only "accept" lets the login send the consent.

#include <QUrl>
#include <qcoro/qcorotask.h>

namespace DmsConsentDialog {
QUrl url();
// Shows the dialog; true only when the customer accepted.
QCoro::Task<bool> ask();
} // namespace DmsConsentDialog
