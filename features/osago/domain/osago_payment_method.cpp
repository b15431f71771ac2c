/*
 * Builds the two payment options and maps between option row, option text and stored code.
 * Matching uses the text in the active language, so options() and methodForChoice must share the
 * card key.
 */
#include "features/osago/domain/osago_payment_method.h"

#include "foundation/localization/localization.h"

namespace OSAGOPaymentMethods {
QList<AppealTypePickerEntity> options() {
    AppealTypePickerEntity sbp;
    sbp.iconValue = QStringLiteral("res/assets/svg/ic_spb.svg");
    sbp.value = translate(QStringLiteral("osago_payment_1"));
    AppealTypePickerEntity card;
    card.iconValue = QStringLiteral("res/assets/svg/ic_card_online.svg");
    card.value = translate(QStringLiteral("osago_payment_2"));
    return {sbp, card};
}

int selectedIndex(const QString& paymentMethod) { return paymentMethod == OSAGOPaymentMethod::card ? 1 : 0; }

QString methodForChoice(const QString& chosenValue) {
    // Any other text, an empty one included, falls back to the fast-payment code.
    return chosenValue == translate(QStringLiteral("osago_payment_2")) ? OSAGOPaymentMethod::card : OSAGOPaymentMethod::sbp;
}
} // namespace OSAGOPaymentMethods
