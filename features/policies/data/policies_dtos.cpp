/*
 * Turns one element of the policy list and the payment answer from JSON into DTOs whose fields
 * stay optional, then flattens them into entities. fromJson reads each key through the strict
 * policies_json helpers: an absent or null key leaves the field empty, while a value of the wrong
 * JSON type throws an error that names the key. toEntity then fills every empty field with zero,
 * false or an empty text.
 */
#include "features/policies/data/policies_dtos.h"

#include "foundation/utils/app_parsing.h"
#include "features/policies/data/policies_json.h"

using namespace policies_json;

PolicyPayment PolicyPayment::fromJson(const json::value& v) {
    const json::object& o = requireObject(v);
    return PolicyPayment{textAt(o, "payment_sum"), textAt(o, "payment_date")};
}

PolicyDto PolicyDto::fromJson(const json::value& v) {
    const json::object& o = requireObject(v);
    PolicyDto d;
    // Each read can throw; the first wrongly typed key aborts the whole element, and the fields
    // set before it are lost with it.
    d.id = valueAt<qint64>(o, "id");
    d.category = textAt(o, "category");
    d.product = textAt(o, "product");
    d.type = textAt(o, "type");
    d.number = textAt(o, "number");
    d.name = textAt(o, "name");
    d.status = valueAt<qint64>(o, "status");
    d.timeAlert = valueAt<qint64>(o, "timeAlert");
    d.daysToEnd = valueAt<qint64>(o, "daysToEnd");
    d.prolong = valueAt<bool>(o, "prolong");
    d.timeEnd = valueAt<qint64>(o, "timeEnd");
    d.user = textAt(o, "user");
    d.object = textAt(o, "object");
    d.beginDate = textAt(o, "beginDate");
    d.endDate = textAt(o, "endDate");
    d.policyDownloadUrl = textAt(o, "policyDownloadUrl");
    // A payment error is reported with "payment" ahead of its own key. A missing payment object
    // leaves the optional empty rather than holding empty fields.
    if (const json::value* p = presentValue(o, "payment"))
        d.payment = within("payment", [&] { return PolicyPayment::fromJson(*p); });
    return d;
}

PolicyEntity PolicyDto::toEntity() const {
    PolicyEntity e;
    e.id = id.value_or(0);
    e.category = category.value_or(QString());
    e.product = product.value_or(QString());
    // The product type is worked out from the optional text itself, before the empty-text default
    // is applied, so policyProductType also sees the absent case.
    e.productType = policyProductType(product);
    e.type = type.value_or(QString());
    e.number = number.value_or(QString());
    e.name = name.value_or(QString());
    e.status = status.value_or(0);
    e.timeAlert = timeAlert.value_or(0);
    e.daysToEnd = daysToEnd.value_or(0);
    e.timeEnd = timeEnd.value_or(0);
    e.user = user.value_or(QString());
    e.object = object.value_or(QString());
    e.beginDate = beginDate.value_or(QString());
    e.endDate = endDate.value_or(QString());
    e.policyDownloadUrl = policyDownloadUrl.value_or(QString());
    e.prolong = prolong.value_or(false);
    // With no payment object, paymentSum and paymentDate keep the entity's defaults.
    if (payment) {
        e.paymentSum = payment->paymentSum.value_or(QString());
        e.paymentDate = payment->paymentDate.value_or(QString());
    }
    return e;
}

PoliciesPaymentDTO PoliciesPaymentDTO::fromJson(const json::value& v) {
    const json::object& o = requireObject(v);
    return PoliciesPaymentDTO{textAt(o, "URLPayment"), textAt(o, "QRText"), valueAt<bool>(o, "email_validation")};
}

PoliciesPaymentEntity PoliciesPaymentDTO::toEntity() const {
    PoliciesPaymentEntity e;
    e.urlPayment = urlPayment;
    // Only a present QRText is decoded; urlPayment is copied as the optional it is, with no
    // default applied.
    if (qrText) e.qrText = AppParsing::paymentLinkText(*qrText);
    e.emailValidate = emailValidation.value_or(false);
    return e;
}
