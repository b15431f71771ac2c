#include "features/osago/data/osago_dtos.h"

#include <QByteArray>
#include <QStringDecoder>

std::optional<qint64> parseDecimalInteger(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    bool ok = false;
    const qint64 n = text->trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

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
        try { json_detail::typeError("object", *v); }
        catch (const JsonDecodeError& e) { throw e.prefixed(std::string(key)); }
    }
    return &v->get_object();
}

std::optional<QString> osagoTextAt(const json::object* parent, std::string_view key) {
    if (!parent) return std::nullopt;
    const json::value* v = presentValue(*parent, key);
    if (!v) return std::nullopt;
    try { return fromJson<QString>(*v); }
    catch (const JsonDecodeError& e) { throw e.prefixed(std::string(key)); }
}

namespace {
const json::object& requireObject(const json::value& v, const char* what) {
    if (!v.is_object()) {
        try { json_detail::typeError("object", v); }
        catch (const JsonDecodeError& e) { throw e.prefixed(what); }
    }
    return v.get_object();
}

const json::object& requireObjectAt(const json::object& parent, std::string_view key) {
    const json::object* o = osagoObjectAt(parent, key);
    if (!o) throw JsonDecodeError(std::string(key), "missing");
    return *o;
}
} // namespace

OSAGOSubjEditDTO OSAGOSubjEditDTO::fromJson(const json::value& data) {
    const json::object& root = requireObject(data, "data");
    const json::object& answer = requireObjectAt(root, "Answer");
    const json::object* subject = nullptr;
    try { subject = &requireObjectAt(answer, "Subject"); }
    catch (const JsonDecodeError& e) { throw e.prefixed("Answer"); }
    OSAGOSubjEditDTO dto;
    try { dto.subjectId = osagoTextAt(subject, "SubjectId"); }
    catch (const JsonDecodeError& e) { throw e.prefixed("Answer.Subject"); }
    return dto;
}

OSAGOAgrCalcDTO OSAGOAgrCalcDTO::fromJson(const json::value& data) {
    const json::object& root = requireObject(data, "data");
    OSAGOAgrCalcDTO dto;
    try {
        const json::object* answer = osagoObjectAt(root, "Answer");
        if (!answer) return dto;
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
        dto.urlPayment = osagoTextAt(answer, "URLPayment");
        dto.qrText = osagoTextAt(answer, "QRText");
    } catch (const JsonDecodeError& e) { throw e.prefixed("Answer"); }
    if (const json::value* v = presentValue(root, "email_validation")) {
        try { dto.emailValidation = ::fromJson<bool>(*v); }
        catch (const JsonDecodeError& e) { throw e.prefixed("email_validation"); }
    }
    return dto;
}

OSAGOPaymentEntity OSAGOPaymentDTO::toEntity() const {
    OSAGOPaymentEntity e;
    e.paymentUrl = urlPayment;
    if (qrText) e.qrText = decodeUriComponent(*qrText);
    e.emailValidate = emailValidation;
    return e;
}

QString decodeUriComponent(const QString& text) {
    if (!text.contains(QLatin1Char('%'))) return text;
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c != '%') { out.append(c); continue; }
        if (i + 2 >= utf8.size())
            throw JsonDecodeError("QRText", "malformed percent-encoding");
        const int hi = hexValue(utf8[i + 1]);
        const int lo = hexValue(utf8[i + 2]);
        if (hi < 0 || lo < 0) throw JsonDecodeError("QRText", "malformed percent-encoding");
        out.append(char(hi * 16 + lo));
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(out);
    if (decoder.hasError()) throw JsonDecodeError("QRText", "percent-encoding is not UTF-8");
    return decoded;
}
