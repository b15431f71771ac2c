#pragma once
// The payment-method choice of the timeline: two options (fast payment system, then bank card)
// and the mapping between the chosen option and the draft's payment method code.

#include "features/osago/domain/appeal_type_picker_entity.h"
#include "features/osago/domain/osago_payment_entity.h"

#include <QList>

namespace OSAGOPaymentMethods {
// Icon and translated text of each option, fast payment system first.
QList<AppealTypePickerEntity> options();
// The option shown for a stored code: the card for "cTypePaySberbank", otherwise the first.
int selectedIndex(const QString& paymentMethod);
// The code to store for a chosen option text: the card when it is the card option's text.
QString methodForChoice(const QString& chosenValue);
} // namespace OSAGOPaymentMethods
