/*
 * Builds the back office's request bodies from the calculator's shared state and reads its
 * replies. Absent optional records read as empty texts through the orEmpty helpers, so fromState
 * never throws. The reply readers walk nested objects with objectAt and textAt, which carry a
 * dotted path so that a type error is rethrown naming where it happened. fillCommon writes the
 * keys both contract calculations share before each product adds its own.
 */
#include "features/mortgage/data/mortgage_contract_dtos.h"

#include "foundation/utils/app_parsing.h"

namespace {
// A plain field of an optional record, or an empty string when the record is absent.
template <class T>
QString orEmpty(const std::optional<T>& record, QString T::*field) {
    return record ? (*record).*field : QString();
}

// For optional fields: empty both when the record is absent and when the field is unset.
template <class T>
QString orEmpty(const std::optional<T>& record, std::optional<QString> T::*field) {
    return record ? ((*record).*field).value_or(QString()) : QString();
}

// A nested object of the reply, or nullptr when the key is missing or null.
const json::object* objectAt(const json::object* in, std::string_view key, std::string& path) {
    // A missing parent gives nullptr, so a chain of lookups can go on without checks in between.
    if (!in) return nullptr;
    const json::value* v = presentValue(*in, key);
    // The key joins the path before the presence check, so errors further down name the full
    // location, e.g. "data" becomes "data.Answer".
    path += path.empty() ? std::string(key) : "." + std::string(key);
    if (!v) return nullptr;
    if (!v->is_object()) {
        // The JsonDecodeError thrown for the wrong type is rethrown with the path to this key in
        // front.
        try { json_detail::typeError("object", *v); }
        catch (const JsonDecodeError& e) { throw e.prefixed(path); }
    }
    return &v->get_object();
}

// Unlike objectAt, it leaves the path unchanged and builds a location only for a type error, e.g.
// "data.Answer.Calc.PremiumSum".
std::optional<QString> textAt(const json::object* in, std::string_view key, const std::string& path) {
    if (!in) return std::nullopt;
    const json::value* v = presentValue(*in, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        const std::string where = path.empty() ? std::string(key) : path + "." + std::string(key);
        try { json_detail::typeError("string", *v); }
        catch (const JsonDecodeError& e) { throw e.prefixed(where); }
    }
    return fromStd(v->get_string());
}

QString withoutSpaces(QString text) {
    // Drops both the plain space and the no-break space, e.g. "1 500 000" becomes "1500000".
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x00A0));
    return text;
}
} // namespace

QString aisProductCode(AisMortgageProducts product) {
    // Every value other than property, that is lifeAndHealth, maps to the second code.
    return product == AisMortgageProducts::property ? QStringLiteral("AgrSberIpotek") : QStringLiteral("AgrSberNs");
}

SubjEditDto SubjEditDto::fromState(const MortgageCommonDataState& state, AisMortgageProducts product) {
    const auto& p = state.personalInfo;
    using P = MortgagePersonalInfoEntity;
    SubjEditDto d;
    d.address = orEmpty(p, &P::registrationAddress);
    d.address_birth = orEmpty(p, &P::placeOfBirth);
    d.address_fact = orEmpty(p, &P::actualAddress);
    d.address_kladr = orEmpty(p, &P::registrationAddressKladr);
    d.address_kladr_fact = orEmpty(p, &P::actualAddressKladr);
    d.birthday = orEmpty(p, &P::birthDate);
    d.doc_date = orEmpty(p, &P::dateOfIssue);
    d.doc_issued_by = orEmpty(p, &P::issuedBy);
    d.doc_issued_code = orEmpty(p, &P::departmentCod);
    d.doc_number = orEmpty(p, &P::number);
    d.doc_series = orEmpty(p, &P::series);
    d.email = orEmpty(state.contactInfo, &ContactDataEntity::email);
    // The three parts are joined by single spaces that stay even when a part is missing, e.g. no
    // patronymic gives "Last First ".
    d.full_name = orEmpty(p, &P::lastName) + QLatin1Char(' ') + orEmpty(p, &P::firstName) + QLatin1Char(' ')
        + orEmpty(p, &P::patronymic);
    d.inn = orEmpty(p, &P::inn);
    d.phone = orEmpty(state.contactInfo, &ContactDataEntity::phone);
    d.product = aisProductCode(product);
    // The first letter of "мужской" / "женский".
    if (p && p->sex == GenderType::male) d.sex = QStringLiteral("м");
    else if (p && p->sex == GenderType::female) d.sex = QStringLiteral("ж");
    // sex stays empty when there is no personal record or the gender is neither of the two.
    d.snils = orEmpty(p, &P::snils);
    return d;
}

QString agrCreditText(const std::optional<RegistrationDataEntity>& registration) {
    QString number = orEmpty(registration, &RegistrationDataEntity::loanAgreementNumber);
    // Only a present record gets the placeholder; an absent one gives an empty number and date, so
    // the text is just " от ".
    if (registration && number.isEmpty()) number = QString::fromLatin1(RegistrationDataEntity::kNoLoanAgreementNumber);
    return number + QStringLiteral(" от ") + orEmpty(registration, &RegistrationDataEntity::startingDateOfLoanAgreement);
}

namespace {
// The keys both contract requests share, in their order.
template <class Dto>
void fillCommon(Dto& d, const MortgageCommonDataState& state) {
    d.starting_date = orEmpty(state.registrationData, &RegistrationDataEntity::startOfPolicy);
    d.ending_date = orEmpty(state.registrationData, &RegistrationDataEntity::endOfPolicy);
    d.subject_id = state.subjId.value_or(QString());
    d.agr_credit = agrCreditText(state.registrationData);
    // Without a loan agreement the sum goes as "0", not as an empty text.
    d.credit_sum = state.loanAgreement ? withoutSpaces(state.loanAgreement->loanAmount) : QStringLiteral("0");
    d.bank_info = orEmpty(state.bank, &BankEntity::name);
    // original_city is not in the shared head but both derived bodies declare it, which is why
    // this is a template over the body type.
    d.original_city = orEmpty(state.city, &CityEntity::kladr);
}
} // namespace

PropertyAgrCalcDto PropertyAgrCalcDto::fromState(const MortgageCommonDataState& state) {
    PropertyAgrCalcDto d;
    fillCommon(d, state);
    const auto& r = state.propertyInsurance;
    using R = PropertyInsuranceEntity;
    d.area = orEmpty(r, &R::area);
    d.build_year = orEmpty(r, &R::yearOfBuilding);
    d.address = orEmpty(r, &R::cladrAddress);
    d.address_kladr = orEmpty(r, &R::cladr);
    d.address_egrn = orEmpty(r, &R::egrn);
    return d;
}

HealthAgrCalcDto HealthAgrCalcDto::fromState(const MortgageCommonDataState& state) {
    HealthAgrCalcDto d;
    fillCommon(d, state);
    // The insured person is the policyholder, so this repeats the subject id that fillCommon
    // filled.
    d.subject_id_insured = d.subject_id;
    const auto& r = state.healthInsurance;
    using R = HealthInsuranceEntity;
    d.height = orEmpty(r, &R::height);
    d.weight = orEmpty(r, &R::weight);
    d.arterial_pressure = orEmpty(r, &R::bloodPressure);
    return d;
}

ResponseAgrCalcDto ResponseAgrCalcDto::fromReply(const json::value& data) {
    // A data part that is not an object throws with the location "data".
    if (!data.is_object()) {
        try { json_detail::typeError("object", data); }
        catch (const JsonDecodeError& e) { throw e.prefixed("data"); }
    }
    const json::object* root = &data.get_object();
    ResponseAgrCalcDto out;
    // A refusal of online conclusion: only its flag, no sums and no contract.
    if (auto refusal = textAt(root, "online_draw_up", "data")) {
        out.OnlineDrawUp = refusal;
        // The contract id is set to an empty text rather than left unset, so callers see an id
        // that is present but empty.
        out.ContractId = QString();
        return out;
    }
    // path becomes "data.Answer"; calcPath and contractPath copy it so that each of the two
    // siblings extends from there.
    std::string path = "data";
    const json::object* answer = objectAt(root, "Answer", path);
    std::string calcPath = path;
    // A missing Answer or Calc gives nullptr and then unset fields, not an error.
    const json::object* calc = objectAt(answer, "Calc", calcPath);
    out.PremiumSum = textAt(calc, "PremiumSum", calcPath);
    out.PremiumSumRur = textAt(calc, "PremiumSumRur", calcPath);
    out.OnlineDrawUp = textAt(calc, "OnlineDrawUp", calcPath);
    std::string contractPath = path;
    const json::object* contract = objectAt(answer, "Contract", contractPath);
    out.ContractId = textAt(contract, "ContractId", contractPath);
    return out;
}

ConfirmPaymentEntity ConfirmPaymentEntity::fromReply(const json::value& body) {
    // This type error carries no location prefix, unlike the one in fromReply above.
    if (!body.is_object()) json_detail::typeError("object", body);
    const json::object& o = body.get_object();
    // An email_validation of true wins over everything else: the entity carries no links, only the
    // request for a code.
    if (const json::value* v = presentValue(o, "email_validation"); v && v->is_bool() && v->get_bool())
        return ConfirmPaymentEntity{QString(), true};
    // path starts empty, so locations read "data", then "data.Answer".
    std::string path;
    const json::object* data = objectAt(&o, "data", path);
    const json::object* answer = objectAt(data, "Answer", path);
    const QString url = textAt(answer, "URLPayment", path).value_or(QString());
    const std::optional<QString> qr = textAt(answer, "QRText", path);
    // The QR text goes through AppParsing::paymentLinkText only when it is present.
    const QString qrText = qr ? AppParsing::paymentLinkText(*qr) : QString();
    // Only both links empty is an error, reported at "data.Answer.URLPayment" since path is
    // "data.Answer" here.
    if (url.isEmpty() && qrText.isEmpty()) throw JsonDecodeError(path + ".URLPayment", "no payment page in the answer");
    // Neither link is checked here: the payment page refuses the one it is opened on when it is no
    // https address, and a payment by the other method must not fail for it.
    return ConfirmPaymentEntity{url, false, qrText};
}

QString ConfirmPaymentEntity::linkFor(ProductPaymentType method) const {
    // The choice between the two links is left to paymentLinkFor.
    return paymentLinkFor(method, paymentPageUrl, qrText);
}
