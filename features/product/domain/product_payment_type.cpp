/*
 * Gives each payment method its translated label, its field value and its icon, picks the link a
 * confirmation is paid on, and reads a method from its sent code. Label, value and icon test for
 * fast payment and give the card choice otherwise.
 */
#include "features/product/domain/product_payment_type.h"

#include "foundation/localization/localization.h"
#include "libs/base/json_codec.h"
#include "generated/app_assets.h"

QString paymentText(ProductPaymentType type) {
    return translate(type == ProductPaymentType::cTypePaySBPElplat ? QStringLiteral("payment_texts.pay_with_sbp")
                                                                   : QStringLiteral("payment_texts.by_card_online"));
}

QString paymentTextValue(ProductPaymentType type) {
    return translate(type == ProductPaymentType::cTypePaySBPElplat ? QStringLiteral("payment_values.pay_with_sbp")
                                                                   : QStringLiteral("payment_values.by_card_online"));
}

SvgGenImage icon(ProductPaymentType type) {
    return type == ProductPaymentType::cTypePaySBPElplat ? assets::svg::icProductPaymentSbp
                                                         : assets::svg::icProductPaymentCard;
}

QString paymentLinkFor(ProductPaymentType method, const QString& paymentUrl, const QString& qrText) {
    const bool card = method == ProductPaymentType::cTypePaySberbank;
    // Example: with card, paymentUrl "" and qrText "x", the chosen link is empty, so "x" comes
    // back. With both empty the result is "".
    const QString& chosen = card ? paymentUrl : qrText;
    return chosen.isEmpty() ? (card ? qrText : paymentUrl) : chosen;
}

// An unknown or empty code throws nothing: the empty answer of enumFromName becomes fast payment.
ProductPaymentType paymentTypeOf(const QString& code) {
    return enumFromName<ProductPaymentType>(code).value_or(ProductPaymentType::cTypePaySBPElplat);
}
