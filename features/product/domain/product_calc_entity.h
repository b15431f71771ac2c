#pragma once
// The money side of a travel purchase as the back office answered it: contract, preliminary and
// final premium (texts as the server wrote them), the card payment page and the fast-payment link.
// `emailValidate` (the server wants the e-mail code) is an answer of the moment: never stored.

#include "libs/base/json_codec.h"

#include <QMetaType>

#include <optional>

struct ProductCalcEntity {
    QString subjId;
    QString contractId;
    QString preliminaryPrice;
    QString finalPrice;
    QString paymentUrl;
    QString qrText;
    std::optional<bool> emailValidate; // not stored
    bool operator==(const ProductCalcEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductCalcEntity, (), (subjId, contractId, preliminaryPrice, finalPrice, paymentUrl, qrText))
Q_DECLARE_METATYPE(ProductCalcEntity)
