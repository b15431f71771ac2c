/*
 * Implements the policy repository on top of PoliciesApi. Each coroutine copies m_api, awaits one
 * request and hands the response to a static reader. The reader takes the body, picks out the part
 * that holds the answer and passes it to the DTO readers, whose errors come out with a path such
 * as data[2] or data.Answer. checkAvailableUrl alone turns failures into a result; in every other
 * call, request and decoding errors reach the caller.
 */
#include "features/policies/data/policies_network_repository.h"

#include "foundation/data/exceptions/failed_call_log.h"

#include "foundation/data/network/response_body.h"
#include "foundation/utils/decoder_registry.h"
#include "features/policies/data/policies_dtos.h"
#include "features/policies/data/policies_json.h"
#include "features/policies/data/policies_prolong_dtos.h"

using namespace policies_json;

QList<PolicyEntity> PoliciesNetworkRepository::readPolicies(const HttpResponse& response) {
    const json::object& body = requireObject(bodyOf(response));
    const json::value* data = body.if_contains("data");
    // Here an absent "data" is an error, unlike the optional keys elsewhere. A null "data" is
    // present, so it fails the array check below as a type error.
    if (!data) throw JsonDecodeError("data", "missing");
    if (!data->is_array()) within("data", [&] { json_detail::typeError("array", *data); });
    QList<PolicyEntity> out;
    std::size_t i = 0;
    for (const json::value& item : data->get_array()) {
        // The index is counted per element, so a bad third element is reported under "data[2]".
        // One bad element fails the whole list.
        out << within("data[" + std::to_string(i++) + "]", [&] { return PolicyDto::fromJson(item).toEntity(); });
    }
    return out;
}

PoliciesPaymentEntity PoliciesNetworkRepository::readAgrConfirm(const HttpResponse& response) {
    const json::object& body = requireObject(bodyOf(response));
    const json::object* data = objectAt(body, "data");
    // Answer is optional here; without it the top-level body is read as the payment answer.
    const json::value* answer = data ? presentValue(*data, "Answer") : nullptr;
    QString code;
    // The error code is read from data.Error.Code when present and is otherwise left empty. It is
    // set on the entity only after the payment is read, so it applies to either branch.
    if (data) {
        within("data", [&] {
            if (const json::object* error = objectAt(*data, "Error"))
                code = within("Error", [&] { return textOrEmpty(*error, "Code"); });
        });
    }
    PoliciesPaymentEntity e = answer ? within("data.Answer", [&] { return PoliciesPaymentDTO::fromJson(*answer).toEntity(); })
                                     : PoliciesPaymentDTO::fromJson(body).toEntity();
    e.errorCode = code;
    return e;
}

PoliciesPaymentEntity PoliciesNetworkRepository::readAgrPayment(const HttpResponse& response) {
    const json::object& body = requireObject(bodyOf(response));
    const json::object* data = objectAt(body, "data");
    // Unlike readAgrConfirm, this requires both data and data.Answer and has no fallback to the
    // body.
    if (!data) throw JsonDecodeError("data", "missing");
    const json::value* answer = presentValue(*data, "Answer");
    if (!answer) throw JsonDecodeError("data.Answer", "missing");
    return within("data.Answer", [&] { return PoliciesPaymentDTO::fromJson(*answer).toEntity(); });
}

QString PoliciesNetworkRepository::readReport(const HttpResponse& response) {
    // An absent or null message gives an empty text, not an error.
    return textOrEmpty(requireObject(bodyOf(response)), "message");
}

MARLEVO_DECODER(decoder_registry::answer("PoliciesNetworkRepository::readPolicies", &PoliciesNetworkRepository::readPolicies,
                                         {"PolicyDto", "PolicyPayment"}))
MARLEVO_DECODER(decoder_registry::answer("PoliciesNetworkRepository::readAgrConfirm", &PoliciesNetworkRepository::readAgrConfirm,
                                         {"PoliciesPaymentDTO"}))
MARLEVO_DECODER(decoder_registry::answer("PoliciesNetworkRepository::readAgrPayment", &PoliciesNetworkRepository::readAgrPayment,
                                         {"PoliciesPaymentDTO"}))
MARLEVO_DECODER(decoder_registry::answer("PoliciesNetworkRepository::readReport", &PoliciesNetworkRepository::readReport))

json::object PoliciesNetworkRepository::changesBody(const QString& fixed, const PolicyEntity& policy,
                                                    const UserEntity& user) {
    // contractName takes the policy's number, not its name. fixed is passed through unchanged.
    json::object o;
    o["contractName"] = policy.number.toStdString();
    o["fullName"] = user.getFullName().toStdString();
    o["email"] = user.email.toStdString();
    o["phone"] = user.phoneNumber.toStdString();
    o["fixed"] = fixed.toStdString();
    return o;
}

QCoro::Task<QList<PolicyEntity>> PoliciesNetworkRepository::fetchPoliciesList(std::shared_ptr<CancelToken> cancel) {
    // The local copy of the shared pointer keeps the API alive in the coroutine frame across the
    // suspension.
    auto api = m_api;
    const HttpResponse response = co_await api->fetchPoliciesList(std::move(cancel));
    co_return readPolicies(response);
}

QCoro::Task<PoliciesProlongEntity> PoliciesNetworkRepository::prolongPolicy(bool isRepeat, PolicyEntity policy) {
    auto api = m_api;
    const HttpResponse response = co_await api->prolongPolicyResponse(policy, isRepeat);
    // The policy is held by value, so it is still valid after the await; its productType picks the
    // reader and its object text becomes the vehicle.
    co_return readProlongAnswer(bodyOf(response), policy);
}

QCoro::Task<PoliciesPaymentEntity> PoliciesNetworkRepository::fetchAgrConfirm(PolicyConfirmRequestModel model) {
    auto api = m_api;
    json::value body = model.toJson();
    const HttpResponse response = co_await api->fetchAgrConfirm(std::move(body));
    co_return readAgrConfirm(response);
}

QCoro::Task<PoliciesPaymentEntity> PoliciesNetworkRepository::getAgrPayment(PolicyAgrPaymentModel model) {
    auto api = m_api;
    json::value body = model.toJson();
    const HttpResponse response = co_await api->fetchAgrPayment(std::move(body));
    co_return readAgrPayment(response);
}

QCoro::Task<bool> PoliciesNetworkRepository::makeChanges(QString fixed, PolicyEntity policy, UserEntity user) {
    auto api = m_api;
    json::value body = changesBody(fixed, policy, user);
    // The response is not read: the result is true whenever the request does not throw.
    co_await api->makeChanges(std::move(body));
    co_return true;
}

QCoro::Task<QString> PoliciesNetworkRepository::sendReport(PolicyReportRequestModel model) {
    auto api = m_api;
    json::value body = model.toJson();
    const HttpResponse response = co_await api->fetchResponseReport(std::move(body));
    co_return readReport(response);
}

QCoro::Task<bool> PoliciesNetworkRepository::checkAvailableUrl(QString url) {
    auto api = m_api;
    try {
        // Any exception, whatever its type, is logged and turned into false.
        co_await api->checkAvailableUrl(std::move(url));
        co_return true;
    } catch (...) {
        // "Not available" is the answer the customer sees; the log keeps why.
        logFailedCall(QStringLiteral("PoliciesRepository.checkAvailableUrl"), std::current_exception());
        co_return false;
    }
}
