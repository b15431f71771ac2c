/*
 * Converts the decoded travel DTOs into domain entities, and reads the confirmation answer by
 * hand. Absent optional fields become 0, empty text or false. A sum's amount must be a number
 * inside the qint64 range. Address codes are parsed from text, with 0 when parsing fails.
 * ProductCalcDTO::fromJson walks the object itself, so a field of the wrong type fails with its
 * path prefixed, for example "Answer.QRText".
 */
#include "features/product/data/product_dtos.h"

#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/utils/app_parsing.h"
#include "foundation/utils/utils.h"

#include <QUrl>

#include <cmath>

ProductCountryEntity ProductCountryDTO::toEntity() const {
    // An absent id or code becomes 0 and an absent name becomes empty text; the last field always
    // starts false.
    return ProductCountryEntity{id.value_or(0), short_name.value_or(QString()), code_okcm.value_or(0), false};
}

bool ProductSumDTO::isFor(bool inRussia) const {
    // Only a JSON string equal to "russia" or "abroad" matches. A number, a null or any other text
    // matches neither region, so such a row is never offered.
    return trip_region.is_string() && trip_region.get_string() == (inRussia ? "russia" : "abroad");
}

ProductSumEntity ProductSumDTO::toEntity() const {
    ProductSumEntity e;
    // A null amount yields a default entity with no title and no value. For 1500.75, whole is
    // 1500, the title is built from 1500 and the value keeps 1500.75. NaN and infinities fail the
    // range test, because every comparison with them is false.
    if (amount.is_null()) return e;
    if (!amount.is_number()) json_detail::typeError("number", amount);
    const double value = amount.to_number<double>();
    const double whole = std::trunc(value);
    // Converting a number beyond qint64 is undefined: no sum insured is that large.
    const double limit = std::ldexp(1.0, 63);
    if (!(whole >= -limit && whole < limit)) throw JsonDecodeError({}, "amount out of range");
    e.title = separatorIntNumber(qint64(whole));
    e.value = value;
    return e;
}

namespace {
qint64 integerOf(const std::optional<QString>& text) {
    // For example, " 12 " gives 12, while "4.5", "abc" or an absent text give 0; a bad code is
    // never reported as an error.
    if (!text) return 0;
    bool ok = false;
    const qint64 v = text->trimmed().toLongLong(&ok);
    return ok ? v : 0;
}
} // namespace

ProductAddressEntity ProductAddressDTO::toEntity() const {
    ProductAddressEntity e;
    e.title = value.value_or(QString());
    // Without the data block only the title is filled; the codes stay 0 and the country stays
    // empty.
    if (!data) return e;
    e.fias = integerOf(data->fias_level);
    e.kladr = integerOf(data->kladr_id);
    e.country = data->country.value_or(QString()).toUpper();
    e.region = data->region;
    e.city = data->city;
    e.street = data->street;
    e.house = data->house;
    return e;
}

ProductCalcDTO ProductCalcDTO::fromJson(const json::value& map) {
    if (!map.is_object()) json_detail::typeError("object", map);
    const auto& o = map.get_object();
    ProductCalcDTO dto;
    // "Answer" is optional. When it is present it must be an object, and its type error is
    // rethrown with the prefix "Answer". Each inner field that is absent stays unset.
    if (const auto* answer = presentValue(o, "Answer")) {
        if (!answer->is_object()) {
            try { json_detail::typeError("object", *answer); }
            catch (const JsonDecodeError& e) { throw e.prefixed("Answer"); }
        }
        const auto& a = answer->get_object();
        try {
            if (auto* p = presentValue(a, "URLPayment")) dto.urlPayment = ::fromJson<QString>(*p);
        } catch (const JsonDecodeError& e) { throw e.prefixed("Answer.URLPayment"); }
        try {
            if (auto* p = presentValue(a, "QRText")) dto.qrText = ::fromJson<QString>(*p);
        } catch (const JsonDecodeError& e) { throw e.prefixed("Answer.QRText"); }
    }
    // The flag sits beside "Answer" at the top level, not inside it.
    try {
        if (auto* p = presentValue(o, "email_validation")) dto.emailValidation = ::fromJson<bool>(*p);
    } catch (const JsonDecodeError& e) { throw e.prefixed("email_validation"); }
    return dto;
}

ProductCalcEntity ProductCalcDTO::toEntity() const {
    ProductCalcEntity e;
    e.paymentUrl = urlPayment.value_or(QString());
    // Not checked here: the payment page refuses a link that is no https address when it is opened,
    // and a card payment of the same answer must not fail for it.
    if (qrText) e.qrText = AppParsing::paymentLinkText(*qrText);
    // A missing flag means no e-mail validation is asked for.
    e.emailValidate = emailValidation.value_or(false);
    return e;
}
