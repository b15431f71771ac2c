/*
 * Builds the JSON bodies of the confirmation, payment and report requests from their models,
 * writing each field as a string under the server's key.
 */
#include "features/policies/domain/policies_request_models.h"

namespace {
// toStdString gives the UTF-8 bytes of the QString.
json::value text(const QString& s) { return json::value(s.toStdString()); }
} // namespace

json::object PolicyConfirmRequestModel::toJson() const {
    json::object o;
    o["product"] = text(product);
    o["type_pay"] = text(typePay);
    o["email"] = text(email);
    o["contract_id"] = text(contractId);
    // An absent or empty email_valid_code is left out of the body entirely, not sent as an empty
    // string.
    if (emailValidCode && !emailValidCode->isEmpty()) o["email_valid_code"] = text(*emailValidCode);
    return o;
}

json::object PolicyAgrPaymentModel::toJson() const {
    json::object o;
    o["contract_id"] = text(contractId);
    o["product"] = text(product);
    o["type_pay"] = text(typePay);
    return o;
}

json::object PolicyReportRequestModel::toJson() const {
    json::object o;
    o["policy_number"] = text(policyNumber);
    o["date"] = text(date);
    o["insurant"] = text(insurant);
    o["name"] = text(name);
    o["phone"] = text(phone);
    o["mail"] = text(mail);
    o["description"] = text(description);
    return o;
}
