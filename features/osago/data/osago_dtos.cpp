/*
 * Reads the nested OSAGO answers by hand and turns the DTOs into entities. The helpers share one
 * pattern: find a key with presentValue, check its JSON type, and when reading fails catch the
 * JsonDecodeError and rethrow it prefixed with the key. Each enclosing level adds its own prefix
 * in the same way, so an error names its path through the answer.
 */
#include "features/osago/data/osago_dtos.h"

#include "foundation/utils/app_parsing.h"

#include <QByteArray>

// Trims first, so " 42 " gives 42; an empty, fractional, non-numeric or overflowing text gives
// nullopt, e.g. "12.5" or "abc".
std::optional<qint64> parseDecimalInteger(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    bool ok = false;
    const qint64 n = text->trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Without data only value is set; kladrId becomes nullopt when it is not a plain integer.
OSAGOHintsEntity OSAGOHintsDTO::toEntity() const {
    OSAGOHintsEntity e;
    e.value = value;
    if (data) {
        e.country = data->country;
        e.kladrId = parseDecimalInteger(data->kladrId);
        e.fiasId = data->fiasId;
        e.fiasLevel = data->fiasLevel;
        e.addressStreet = data->streetWithType;
    }
    return e;
}

const json::object* osagoObjectAt(const json::object& parent, std::string_view key) {
    const json::value* v = presentValue(parent, key);
    if (!v) return nullptr;
    if (!v->is_object()) {
        // typeError raises the decode error, which is caught right away to put the key in front of
        // it.
        try { json_detail::typeError("object", *v); }
        catch (const JsonDecodeError& e) { throw e.prefixed(std::string(key)); }
    }
    return &v->get_object();
}

// A null parent gives nullopt, so callers can chain lookups through absent levels without checks.
std::optional<QString> osagoTextAt(const json::object* parent, std::string_view key) {
    if (!parent) return std::nullopt;
    const json::value* v = presentValue(*parent, key);
    if (!v) return std::nullopt;
    try { return fromJson<QString>(*v); }
    catch (const JsonDecodeError& e) { throw e.prefixed(std::string(key)); }
}

namespace {
// Every caller here passes "data" as the label.
const json::object& requireObject(const json::value& v, const char* what) {
    if (!v.is_object()) {
        try { json_detail::typeError("object", v); }
        catch (const JsonDecodeError& e) { throw e.prefixed(what); }
    }
    return v.get_object();
}

// Unlike osagoObjectAt, an absent or null key fails as "missing" under that key.
const json::object& requireObjectAt(const json::object& parent, std::string_view key) {
    const json::object* o = osagoObjectAt(parent, key);
    if (!o) throw JsonDecodeError(std::string(key), "missing");
    return *o;
}
} // namespace

OSAGOSubjEditDTO OSAGOSubjEditDTO::fromJson(const json::value& data) {
    const json::object& root = requireObject(data, "data");
    // A missing Answer fails under the key "Answer"; for Subject, the catch below adds "Answer" in
    // front of "Subject".
    const json::object& answer = requireObjectAt(root, "Answer");
    const json::object* subject = nullptr;
    try { subject = &requireObjectAt(answer, "Subject"); }
    catch (const JsonDecodeError& e) { throw e.prefixed("Answer"); }
    OSAGOSubjEditDTO dto;
    // subject cannot be null here, since requireObjectAt would have thrown; only SubjectId may be
    // absent.
    try { dto.subjectId = osagoTextAt(subject, "SubjectId"); }
    catch (const JsonDecodeError& e) { throw e.prefixed("Answer.Subject"); }
    return dto;
}

OSAGOAgrCalcDTO OSAGOAgrCalcDTO::fromJson(const json::value& data) {
    const json::object& root = requireObject(data, "data");
    OSAGOAgrCalcDTO dto;
    try {
        const json::object* answer = osagoObjectAt(root, "Answer");
        // Without Answer the DTO comes back empty instead of failing.
        if (!answer) return dto;
        // Contract or Calc may each be missing; osagoTextAt then leaves their fields absent.
        const json::object* contract = osagoObjectAt(*answer, "Contract");
        const json::object* calc = osagoObjectAt(*answer, "Calc");
        dto.contractId = osagoTextAt(contract, "ContractId");
        dto.premiumSum = osagoTextAt(calc, "PremiumSum");
        dto.osagoPrem = osagoTextAt(calc, "OsagoPrem");
    } catch (const JsonDecodeError& e) { throw e.prefixed("Answer"); }
    return dto;
}

OSAGOPaymentDTO OSAGOPaymentDTO::fromJson(const json::value& answerValue) {
    const json::object& root = requireObject(answerValue, "data");
    OSAGOPaymentDTO dto;
    try {
        const json::object* answer = osagoObjectAt(root, "Answer");
        // answer may be null here, and both fields then stay absent.
        dto.urlPayment = osagoTextAt(answer, "URLPayment");
        dto.qrText = osagoTextAt(answer, "QRText");
    } catch (const JsonDecodeError& e) { throw e.prefixed("Answer"); }
    // email_validation sits at the root beside Answer, not inside it; when present it must be a
    // JSON bool.
    if (const json::value* v = presentValue(root, "email_validation")) {
        try { dto.emailValidation = ::fromJson<bool>(*v); }
        catch (const JsonDecodeError& e) { throw e.prefixed("email_validation"); }
    }
    return dto;
}

OSAGOPaymentEntity OSAGOPaymentDTO::toEntity() const {
    OSAGOPaymentEntity e;
    e.paymentUrl = urlPayment;
    // Only a present qrText is decoded.
    if (qrText) e.qrText = AppParsing::paymentLinkText(*qrText);
    e.emailValidate = emailValidation;
    return e;
}
