/*
 * Sends each cabinet operation through DmsApi and reads its answer with a static reader, so the
 * readers can be used without a transport. Every reader first requires an object body, then checks
 * the operation's "error" flag, and only then decodes the answer's DTOs. A refusal becomes an
 * AppException carrying the operation's translated message and the HTTP status. fetchPolicy waits,
 * then combines three answers, and the memo, VZR and URL calls turn failures into an empty value,
 * a single AppException, or false.
 */
#include "features/dms/data/dms_network_repository.h"

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/localization/localization.h"
#include "foundation/utils/decoder_registry.h"
#include "libs/base/url_policy.h"
#include "libs/talker_service/talker_service.h"

#include <stdexcept>

namespace {
// The answer's body as an object: none raises InvalidResponseException, another JSON kind a type error.
const json::object& bodyObject(const HttpResponse& response) {
    // A missing or null body fails differently from a body of the wrong type. Callers can tell "no
    // answer" from "wrong shape".
    if (response.data.is_null()) throw InvalidResponseException();
    if (!response.data.is_object()) json_detail::typeError("object", response.data);
    return response.data.get_object();
}

// A key read as a plain true or false: absent or another kind fails with a type error.
bool plainBool(const json::object& o, const char* key) {
    const json::value* p = o.if_contains(key);
    if (!p) throw JsonDecodeError(key, "expected bool, got nothing");
    if (!p->is_bool()) {
        try {
            json_detail::typeError("bool", *p);
        } catch (const JsonDecodeError& e) {
            throw e.prefixed(key);
        }
    }
    return p->get_bool();
}

// This check is lenient: an absent or non-boolean "error" does not count as a refusal. plainBool
// is the strict version.
bool errorIsTrue(const json::object& o) {
    const json::value* p = o.if_contains("error");
    return p && p->is_bool() && p->get_bool();
}

// A value's text form: a text as it is, anything else as JSON; absent and null give nothing.
std::optional<QString> textForm(const json::object& o, const char* key) {
    // A number or an object is returned as its serialized JSON text and is not rejected.
    const json::value* p = presentValue(o, key);
    if (!p) return std::nullopt;
    if (p->is_string()) return fromStd(p->get_string());
    return serializeJson(*p);
}

// The key is looked up through translation, so the message follows the interface language. The
// status code is carried with it.
AppException refused(const HttpResponse& response, const char* key) {
    return AppException::withMessage(translate(QString::fromLatin1(key)), response.statusCode);
}
} // namespace

// "available" must be a real boolean. An answer whose "available" is false is refused with the
// not-available message, so this never returns false.
bool DmsNetworkRepository::readAvailable(const HttpResponse& response) {
    if (plainBool(bodyObject(response), "available")) return true;
    throw refused(response, "dms_lk_not_available");
}

DmsAuthDataEntity DmsNetworkRepository::readAgreementCheck(const HttpResponse& response) {
    const json::object& body = bodyObject(response);
    // This check is strict: an answer without a boolean "error" fails with a type error before any
    // decoding.
    if (plainBool(body, "error")) throw refused(response, "exc_dms_policy_not_found");
    return DmsAuthDataDto::fromJson(body).toEntity();
}

bool DmsNetworkRepository::readConsent(const HttpResponse& response) {
    const json::object& body = bodyObject(response);
    // The server's "explain" becomes the message as-is; no status code is attached here.
    if (errorIsTrue(body)) {
        AppException::Fields f;
        f.message = textForm(body, "explain");
        throw AppException(std::move(f));
    }
    return true;
}

QString DmsNetworkRepository::readToken(const HttpResponse& response) {
    const json::object& body = bodyObject(response);
    // On success a missing token comes back as the text "null", not as an empty string.
    if (!plainBool(body, "error")) return textForm(body, "token").value_or(QStringLiteral("null"));
    AppException::Fields f;
    f.code = response.statusCode;
    const auto explain = textForm(body, "explain");
    // The message is chosen in this order: the server's "message" if present, otherwise the
    // birthday message when "explain" contains "0302", otherwise "explain" itself. With no
    // "explain", value_or gives "null", which has no "0302", so the message stays empty.
    if (auto message = textForm(body, "message"))
        f.message = message;
    else if (explain.value_or(QStringLiteral("null")).contains(QLatin1String("0302")))
        f.message = translate(QStringLiteral("exc_birthday_is_not_valid"));
    else
        f.message = explain;
    throw AppException(std::move(f));
}

DmsPolicyDto DmsNetworkRepository::readAgreementData(const HttpResponse& response) {
    const json::object& body = bodyObject(response);
    if (errorIsTrue(body)) throw refused(response, "exc_get_dms_agreement_error");
    return DmsPolicyDto::fromJson(body);
}

DmsPolicyDto DmsNetworkRepository::readPolicyData(const HttpResponse& response) {
    const json::object& body = bodyObject(response);
    if (errorIsTrue(body)) throw refused(response, "exc_get_dms_policy_error");
    return DmsPolicyDto::fromJson(body);
}

// A refusal is not an error here; it yields an empty memo.
DmsPolicyDto DmsNetworkRepository::readMedNote(const HttpResponse& response) {
    DmsPolicyDto memo;
    const json::object& body = bodyObject(response);
    // The whole body is still decoded, so a bad value under any policy key throws, even though
    // only the path is kept.
    if (!errorIsTrue(body)) memo.values.pathMedNote = DmsPolicyDto::fromJson(body).values.pathMedNote;
    return memo;
}

QList<DmsServiceDataEntity> DmsNetworkRepository::readServiceData(const HttpResponse& response) {
    const json::object& body = bodyObject(response);
    // This refusal is thrown before the try below, so it keeps its own message and is not turned
    // into the conversion error.
    if (errorIsTrue(body)) throw refused(response, "exc_get_services_error");
    QList<DmsServiceDataEntity> bills;
    // Any failure inside this block, such as a wrong JSON type or a bad bill or service, is
    // replaced by the accounts-conversion refusal. A missing "services" or "BillList" gives an
    // empty list instead.
    try {
        const json::value* services = presentValue(body, "services");
        if (!services) return bills;
        if (!services->is_object()) json_detail::typeError("object", *services);
        const json::object& lists = services->get_object();
        const json::value* billList = presentValue(lists, "BillList");
        if (!billList) return bills;
        if (!billList->is_array()) json_detail::typeError("array", *billList);
        QList<DmsServDataEntity> all;
        if (const json::value* servList = presentValue(lists, "ServList")) {
            if (!servList->is_array()) json_detail::typeError("array", *servList);
            for (const json::value& item : servList->get_array()) all.append(DmsServDataDTO::fromJson(item).toEntity());
        }
        // Each bill scans every service, so the work grows with bills times services. A service
        // whose number matches no bill is dropped, and two bills with the same number each receive
        // a copy of the same services.
        for (const json::value& item : billList->get_array()) {
            const DmsServiceDataDTO bill = DmsServiceDataDTO::fromJson(item);
            // Joined by the text forms of the numbers: a bill without one takes the services without one.
            const QString number = toText(bill.billNo);
            QList<DmsServDataEntity> own;
            for (const DmsServDataEntity& s : all)
                if (toText(s.billNo) == number) own.append(s);
            bills.append(bill.toEntity(std::move(own)));
        }
    } catch (...) {
        throw refused(response, "exc_error_converting_accounts");
    }
    return bills;
}

QUrl DmsNetworkRepository::readPaymentLink(const HttpResponse& response) {
    const json::object& body = bodyObject(response);
    if (errorIsTrue(body)) throw refused(response, "exc_get_link_payment");
    const DmsPaymentDto payment = DmsPaymentDto::fromJson(body);
    // No address is no payment page: refused like an answer with "error".
    const QUrl url(payment.paymentUrl.value_or(QString()).trimmed());
    // Surrounding spaces are trimmed first. A relative path such as "/pay", or an address without
    // a host, is refused.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) throw refused(response, "exc_get_link_payment");
    return url;
}

// A refusal returns false instead of throwing; only a missing or non-object body throws.
bool DmsNetworkRepository::readVzrCreated(const HttpResponse& response) { return !errorIsTrue(bodyObject(response)); }

MARLEVO_DECODER(decoder_registry::answer("DmsNetworkRepository::readAvailable", &DmsNetworkRepository::readAvailable))
MARLEVO_DECODER(decoder_registry::answer("DmsNetworkRepository::readAgreementCheck", &DmsNetworkRepository::readAgreementCheck,
                                         {"DmsAuthDataDto"}))
MARLEVO_DECODER(decoder_registry::answer("DmsNetworkRepository::readConsent", &DmsNetworkRepository::readConsent))
MARLEVO_DECODER(decoder_registry::answer("DmsNetworkRepository::readToken", &DmsNetworkRepository::readToken))
MARLEVO_DECODER(decoder_registry::answer("DmsNetworkRepository::readAgreementData", &DmsNetworkRepository::readAgreementData))
MARLEVO_DECODER(decoder_registry::answer("DmsNetworkRepository::readPolicyData", &DmsNetworkRepository::readPolicyData))
MARLEVO_DECODER(decoder_registry::answer("DmsNetworkRepository::readMedNote", &DmsNetworkRepository::readMedNote))
MARLEVO_DECODER(decoder_registry::answer("DmsNetworkRepository::readServiceData", &DmsNetworkRepository::readServiceData,
                                         {"DmsServiceDataDTO", "DmsServDataDTO"}))
MARLEVO_DECODER(decoder_registry::answer("DmsNetworkRepository::readPaymentLink", &DmsNetworkRepository::readPaymentLink,
                                         {"DmsPaymentDto"}))
MARLEVO_DECODER(decoder_registry::answer("DmsNetworkRepository::readVzrCreated", &DmsNetworkRepository::readVzrCreated))

QCoro::Task<bool> DmsNetworkRepository::isAvailable() {
    // Each wrapper starts its request, awaits it, and hands the response to the matching reader.
    // Transport failures pass through unchanged.
    auto request = m_api->checkServiceAvailability();
    const HttpResponse response = co_await request;
    co_return readAvailable(response);
}

QCoro::Task<DmsAuthDataEntity> DmsNetworkRepository::checkAgreement(QString policyNumber) {
    auto request = m_api->checkAgreement(std::move(policyNumber));
    const HttpResponse response = co_await request;
    co_return readAgreementCheck(response);
}

QCoro::Task<bool> DmsNetworkRepository::setConfirmedConsent(DmsAuthDataEntity entity) {
    auto request = m_api->setConfirmedConsent(std::move(entity));
    const HttpResponse response = co_await request;
    co_return readConsent(response);
}

QCoro::Task<QString> DmsNetworkRepository::auth(DmsAuthDataEntity entity) {
    auto request = m_api->auth(std::move(entity));
    const HttpResponse response = co_await request;
    co_return readToken(response);
}

QCoro::Task<DmsPolicyDto> DmsNetworkRepository::fetchAgreementData(QString medObjIsn) {
    auto request = m_api->fetchAgreementData(std::move(medObjIsn));
    const HttpResponse response = co_await request;
    co_return readAgreementData(response);
}

QCoro::Task<DmsPolicyDto> DmsNetworkRepository::fetchPolicyData(QString medObjIsn) {
    auto request = m_api->fetchPolicyData(std::move(medObjIsn));
    const HttpResponse response = co_await request;
    co_return readPolicyData(response);
}

// Both transport and decoding failures are caught, so this task never fails; a failure gives an
// empty memo.
QCoro::Task<DmsPolicyDto> DmsNetworkRepository::getMedNoteEntity(QString medObjIsn) {
    DmsPolicyDto memo;
    try {
        auto request = m_api->getMedNote(std::move(medObjIsn));
        const HttpResponse response = co_await request;
        memo = readMedNote(response);
    } catch (...) {
        // The memo is optional: the policy loads without it, the log keeps the failure.
        logFailedCall(QStringLiteral("DMSRepository.getMedNote"), std::current_exception());
        memo = DmsPolicyDto{};
    }
    co_return memo;
}

QCoro::Task<PolicyDmsEntity> DmsNetworkRepository::fetchPolicy(QString medObjIsn) {
    // The delay of policyDelay (500 ms) comes before the first request.
    auto pause = m_clock.sleep(policyDelay);
    co_await pause;
    // The three requests run one after another, not at once. A failure of the agreement or policy
    // request ends the whole fetch, while the memo cannot fail it.
    auto agreementRequest = fetchAgreementData(medObjIsn);
    const DmsPolicyDto agreement = co_await agreementRequest;
    auto policyRequest = fetchPolicyData(medObjIsn);
    const DmsPolicyDto policy = co_await policyRequest;
    auto memoRequest = getMedNoteEntity(medObjIsn);
    const DmsPolicyDto memo = co_await memoRequest;
    // A later answer's value wins: policy data, then agreement data, then the memo.
    co_return PolicyDmsEntity{}.fromDto(policy).fromDto(agreement).fromDto(memo);
}

QCoro::Task<QList<DmsServiceDataEntity>> DmsNetworkRepository::fetchServiceData(QString medObjIsn) {
    auto request = m_api->fetchServiceData(std::move(medObjIsn));
    const HttpResponse response = co_await request;
    co_return readServiceData(response);
}

QCoro::Task<QUrl> DmsNetworkRepository::fetchDmsLinkPayment(QString docIsn) {
    auto request = m_api->fetchDmsLinkPayment(std::move(docIsn));
    const HttpResponse response = co_await request;
    co_return readPaymentLink(response);
}

QCoro::Task<bool> DmsNetworkRepository::createDmsVzr(QString medObjIsn, QString latinName) {
    // The failure is stored and thrown after the handler. Any kind of failure, from the transport
    // or the body, ends as the one VZR error.
    std::exception_ptr failure;
    try {
        auto request = m_api->createDmsVzr(std::move(medObjIsn), std::move(latinName));
        const HttpResponse response = co_await request;
        co_return readVzrCreated(response);
    } catch (...) {
        failure = std::current_exception();
    }
    AppException::Fields f;
    // The original failure's description is kept in the error field, and the user sees the
    // translated VZR message.
    f.error = toStd(TalkerService::describe(failure));
    f.message = translate(QStringLiteral("exc_create_vzr"));
    throw AppException(std::move(f));
}

QCoro::Task<bool> DmsNetworkRepository::checkAvailableUrl(QString url) {
    // Only an https document is asked for; anything else is not available.
    const QUrl target(url.trimmed());
    // An address that is not secure web is answered false at once, with no request sent.
    if (!UrlPolicy::isSecureWeb(target)) co_return false;
    bool ok = false;
    try {
        auto request = m_api->checkAvailableUrl(target.toString(QUrl::FullyEncoded));
        // Availability means only that the HEAD call did not throw; the answer's status is not
        // read here.
        co_await request;
        ok = true;
    } catch (...) {
        logFailedCall(QStringLiteral("DMSRepository.checkAvailableUrl"), std::current_exception());
        ok = false;
    }
    co_return ok;
}

QCoro::Task<QList<DmsInfoEntity>> DmsNetworkRepository::fetchDmsInfo() {
    throw std::logic_error("fetchDmsInfo is served by DmsRepositoryMock");
    co_return {};
}
