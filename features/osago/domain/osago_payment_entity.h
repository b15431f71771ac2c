#pragma once
// The result of the purchase confirmation: the card payment page, the fast-payment link, or the
// back office's demand for the e-mail code first.

#include "libs/base/json_codec.h"
#include "features/osago/domain/osago_text_form.h"

#include <optional>

// Payment method codes kept in the draft and sent as "type_pay".
namespace OSAGOPaymentMethod {
inline const QString sbp = QStringLiteral("cTypePaySBPElplat"); // fast payment system, the default
inline const QString card = QStringLiteral("cTypePaySberbank");
} // namespace OSAGOPaymentMethod

struct OSAGOPaymentEntity {
    std::optional<QString> paymentUrl;
    std::optional<QString> qrText; // already percent-decoded
    std::optional<bool> emailValidate;

    bool operator==(const OSAGOPaymentEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOPaymentEntity, (), (paymentUrl, qrText, emailValidate))
OSAGO_NAMED_TEXT_FORM(OSAGOPaymentEntity)
