#pragma once
// Route wrappers of the policy details, the change request, its accepted page and the
// insured-event report. Each makes its page's holders in the page's scope.

#include "foundation/routing/screen_registry.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace PolicyScreens {
// A page of this folder in the resources.
QUrl screen(const char* file);
ScreenBinding detail();
ScreenBinding makeChanges();
ScreenBinding report();
ScreenBinding accepted();
} // namespace PolicyScreens

// The accepted page's only way on: back to the root page (its button and the system back).
class PolicyAcceptedActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
public:
    using QObject::QObject;
    // Every page above the root goes, so no way back leads to the change request again.
    Q_INVOKABLE void toRoot(QObject* router);
};

class Clock;

// Prolongation, the e-mail code of its payment and the next payment (policy_prolong_screens.cpp).
namespace PolicyScreens {
// A new prolongation holder starting from the state of the one handed over (which stays as it is),
// repeating at once while the back office calculates, and a payment holder.
ScreenBinding prolong();
ScreenBinding confirmationOfPurchase();
ScreenBinding nextPayment();

// The waits of the repeats (tests run them on virtual time); null: the system clock.
void setClock(Clock* clock);
} // namespace PolicyScreens
