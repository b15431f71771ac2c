/*
 * Builds the server's request body for each of the three preliminary prices from an insurance
 * record and the shared PrecalculationArgs, and reads the price reply they all share. Every
 * builder strips blanks from the insured sum and copies the loan agreement fields. Property and
 * health also split the questionnaire into parallel id and answer-code lists; title carries no
 * questions. Reply values are turned into text by textForm, so numbers keep the server's spelling.
 */
#include "features/mortgage/mortgage_calculator/data/mortgage_precalculation_dtos.h"

#include <charconv>
#include <cmath>

namespace {
// Only the plain space is removed: "1 500 000" is sent as "1500000", while other whitespace, such
// as a non-breaking space, stays.
QString withoutBlanks(QString sum) { return sum.remove(QLatin1Char(' ')); }

// Every value other than male, GenderType::none included, gives "female"; the health body relies
// on this when there is no co-borrower.
QString genderCode(GenderType g) { return g == GenderType::male ? QStringLiteral("male") : QStringLiteral("female"); }

// Appends without clearing, one id and one answer code per question, so position i of both lists
// belongs to the same question.
void putQuestions(const QList<MortgageQuestionEntity>& questions, QList<QString>& ids, QList<QString>& codes) {
    for (const auto& q : questions) {
        ids << q.id;
        codes << q.answerCode();
    }
}

// A reply value as text: strings as they are, numbers as the server wrote them (a whole double
// keeps its ".0"), null as nothing.
std::optional<QString> textForm(const json::value* v) {
    if (!v || v->is_null()) return std::nullopt;
    switch (v->kind()) {
    case json::kind::string: return fromStd(v->get_string());
    case json::kind::int64: return QString::number(v->get_int64());
    case json::kind::uint64: return QString::number(v->get_uint64());
    case json::kind::bool_: return v->get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case json::kind::double_: {
        const double d = v->get_double();
        // Whole values below 1e15 print as an integer plus ".0", so 1500.0 gives "1500.0".
        // Fractions, infinities and larger values take std::to_chars' shortest round-trip form:
        // 1500.5 gives "1500.5" and 1e15 gives "1e+15".
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 1e15)
            return QString::number(static_cast<long long>(d)) + QStringLiteral(".0");
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, d);
        return QString::fromLatin1(buf, res.ptr - buf);
    }
    // Arrays and objects come back as their serialized JSON text.
    default: return serializeJson(*v);
    }
}

QString sumText(const json::value* v) {
    const std::optional<QString> t = textForm(v);
    // A missing key, a JSON null and the string "null" all leave the sum empty.
    return (!t || *t == QStringLiteral("null")) ? QString() : *t;
}

bool optionalBool(const json::object& o, const char* key) {
    const json::value* v = presentValue(o, key);
    // A key that presentValue does not report reads as false; a value that does not decode as bool
    // rethrows with the key as prefix.
    if (!v) return false;
    try { return fromJson<bool>(*v); }
    catch (const JsonDecodeError& e) { throw e.prefixed(key); }
}
} // namespace

PropertyInsurancePrecalculationDto toPrecalculationDto(const PropertyInsuranceEntity& record, const PrecalculationArgs& args) {
    PropertyInsurancePrecalculationDto d;
    d.realty_type = serverCode(record.type);
    d.insured_sum = withoutBlanks(args.insuredSum);
    d.is_wood_elements = record.hasWoodenElements;
    d.city_id = args.cityKladr;
    d.tariff_type = serverCode(record.tariffType);
    d.ipotek_date = args.loanAgreementDate;
    d.ipotek_percent = args.loanAgreementPercent;
    d.build_year_before_1981 = record.buildYearBefore1981.value_or(false);
    d.no_loan_agreement = args.loanAgreementNotConcluded;
    putQuestions(args.questions, d.quest_id, d.quest_val);
    d.build_year = record.yearOfBuilding;
    return d;
}

HealthInsurancePrecalculationDto toPrecalculationDto(const HealthInsuranceEntity& record, const PrecalculationArgs& args) {
    HealthInsurancePrecalculationDto d;
    d.person_birthday = record.birthDate;
    d.person_weight = record.weight;
    d.person_height = record.height;
    d.person_gender = genderCode(record.gender);
    d.insured_sum = withoutBlanks(args.insuredSum);
    d.insurance_coborrower = record.coborrower.has_value();
    // Without a co-borrower the gender is "female" and the other co-borrower fields stay absent,
    // which goes as null.
    d.coborrower_gender = genderCode(record.coborrower ? record.coborrower->gender : GenderType::none);
    if (record.coborrower) {
        const CoborrowerEntity& c = *record.coborrower;
        d.coborrower_height = c.height;
        d.coborrower_weight = c.weight;
        d.coborrower_birthday = c.birthdate;
        d.coborrower_danger_activity = c.dangerActivity;
        d.percentage_of_participation = c.percentage;
    }
    d.person_danger_activity = record.dangerActivity;
    d.ipotek_percent = args.loanAgreementPercent;
    d.ipotek_date = args.loanAgreementDate;
    d.city_of_the_agreement = args.loanAgreementCityKladr;
    d.arterial_pressure = record.bloodPressure;
    d.no_loan_agreement = args.loanAgreementNotConcluded;
    putQuestions(args.questions, d.quest_id, d.quest_val);
    return d;
}

TitleInsurancePrecalculationDto toPrecalculationDto(const TitleInsuranceEntity& record, const PrecalculationArgs& args) {
    TitleInsurancePrecalculationDto d;
    d.count_deals = record.numberOfTransactions;
    d.insured_sum = withoutBlanks(args.insuredSum);
    d.city_id = args.cityKladr;
    d.ipotek_percent = args.loanAgreementPercent;
    d.ipotek_date = args.loanAgreementDate;
    d.city_of_the_agreement = args.loanAgreementCityKladr;
    d.no_loan_agreement = args.loanAgreementNotConcluded;
    return d;
}

PrecalculationResultEntity PrecalculationResultEntity::fromReply(const json::value& data) {
    if (!data.is_object()) json_detail::typeError("object", data);
    const json::object& o = data.get_object();
    PrecalculationResultEntity r;
    r.sum = sumText(o.if_contains("sum"));
    // The flag is true only when its text parses as the integer 1: 1 and " 1" give true, while 0,
    // true and 1.0 (read as "1.0") give false. An absent or null flag leaves false.
    if (const std::optional<QString> flag = textForm(o.if_contains("online_draw_up"))) {
        bool ok = false;
        const qlonglong n = flag->trimmed().toLongLong(&ok);
        r.onlineDrawUp = ok && n == 1;
    }
    r.needMedical = optionalBool(o, "need_medical");
    r.propertyInspection = optionalBool(o, "property_inspection");
    r.sumCoborrower = sumText(o.if_contains("sum_coborrower"));
    if (const json::value* kid = presentValue(o, "kid")) {
        try { r.kid = fromJson<QString>(*kid); }
        catch (const JsonDecodeError& e) { throw e.prefixed("kid"); }
    }
    return r;
}
