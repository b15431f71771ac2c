/*
 * Holds the field checks of the mortgage steps, in three forms. `TextFieldValidator` subclasses
 * return a `ValidationMessage`. Key rules return a translation key, or `nullopt` when the text
 * passes. The calculator checks are factories that chain `required` with the validators each field
 * needs inside a `MultiValidator`. At the end, a text-field registry exposes each check under its
 * qualified name. Clock-based validators use the system clock there, while the date rules of the
 * steps are pinned to a fixed day.
 */
#include "features/mortgage/presentation/mortgage_field_checks.h"

#include "foundation/localization/localization.h"
#include "foundation/utils/app_validators.h"
#include "foundation/utils/text_field_registry.h"
#include "foundation/utils/utils.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

namespace {
// Builds the message from a translation key by way of `AppValidators`.
ValidationMessage message(const char* key) { return AppValidators::messageOf(QString::fromLatin1(key)); }

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // `toInt` fails on an empty string, on decimals and on blanks around the number, so each of
    // these becomes `nullopt`.
    return ok ? std::optional<int>(value) : std::nullopt;
}

const QRegularExpression& datePattern() {
    // Matches only the dd.mm.yyyy shape; whether the date exists is left to `DateValidator`.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{2}[.]{1}[0-9]{2}[.]{1}[0-9]{4}$"));
    return pattern;
}

// A number in (0, max] ("above 0": a height or weight of 0 is no measure).
class PositiveRangeValidator : public TextFieldValidator {
public:
    PositiveRangeValidator(double max, ValidationMessage m) : TextFieldValidator(std::move(m)), m_max(max) {}
    bool isValid(const QString& text) const override {
        const auto n = RangeValidator::parseNumber(text);
        // A text that does not parse is refused, like 0 and anything above the maximum; with max
        // 300, "300" passes and "301" fails.
        return n && *n > 0 && *n <= m_max;
    }

private:
    double m_max;
};
} // namespace

std::optional<ValidationMessage> MortgageDateOfIssueValidator::validate(const QString& text) const {
    // Text that is empty, not three dot-separated parts, or not a real date (for example
    // "31.02.2020") passes this check; only a date after the current local time fails.
    if (text.isEmpty()) return std::nullopt;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 3) return std::nullopt;
    const QDate date(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
    if (!date.isValid()) return std::nullopt;
    // The date is compared at midnight, so today's date is never later than now and passes.
    return failIf(QDateTime(date, QTime(0, 0)) > m_clock.now().toLocalTime());
}

std::optional<ValidationMessage> MortgageBuildYearValidator::validate(const QString& text) const {
    // An empty year fails with this validator's own message.
    if (text.isEmpty()) return m_message;
    // A text that is not a whole number reads as year 3000, which fails because it lies after the
    // clock's present.
    const int year = wholeNumber(text).value_or(3000);
    const QDate first(year, 1, 1);
    // The year passes up to and including the current one, because January 1 of the current year
    // is never after now.
    return failIf(!first.isValid() || QDateTime(first, QTime(0, 0)) > m_clock.now().toLocalTime());
}

namespace MortgageApplicationRules {
std::optional<QString> bloodPressure(const QString& text) {
    // The pattern is not anchored and only requires digits, a slash and digits somewhere; the
    // split and the parsing below do the exact check.
    static const QRegularExpression shape(QStringLiteral("[\\d]+\\/[\\d]+"));
    const QString incorrect = QStringLiteral("incorrect_blood_pressure");
    if (text.isEmpty() || !shape.match(text).hasMatch()) return incorrect;
    const QStringList parts = text.split(QLatin1Char('/'));
    // "120/80/60" matches the pattern but splits into three parts and is refused.
    if (parts.size() != 2) return incorrect;
    const auto upper = wholeNumber(parts[0]);
    const auto lower = wholeNumber(parts[1]);
    if (!upper || !lower) return incorrect;
    // The order sets which message wins. For example, "60/40" has upper ≥ lower and then fails
    // with "too low"; "80/120" fails first because the upper value is the smaller one.
    if (*upper < *lower) return QStringLiteral("the_upper_pressure_is_less_than_the_lower");
    if (*upper < 70 || *lower < 50) return QStringLiteral("the_pressure_is_too_low");
    if (*upper > 299 || *lower > 199) return QStringLiteral("the_pressure_is_too_high");
    return std::nullopt;
}

std::optional<QString> area(const QString& text) {
    QString normalized = text;
    // A decimal comma is accepted, so "45,5" reads as 45.5; the accepted range is 10 to 999
    // inclusive.
    normalized.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normalized.toDouble(&ok);
    if (!ok || value < 10 || value > 999) return QStringLiteral("incorrect_property_area");
    return std::nullopt;
}
} // namespace MortgageApplicationRules

namespace RegistrationDataRules {
QDate readDate(const QString& text) { return parseStrictDate(text); }

std::optional<QString> startOfPolicy(const QString& text, const QDate& today) {
    const QDate start = readDate(text);
    if (!start.isValid()) return QStringLiteral("invalid_date");
    // Today counts, whatever the hour; so does the 60th day from today.
    if (start < today || start > today.addDays(60)) return QStringLiteral("wrong_start_of_policy_date");
    return std::nullopt;
}

std::optional<QString> loanAgreementDate(const QString& text, const QDate& today) {
    const QDate date = readDate(text);
    if (!date.isValid()) return QStringLiteral("invalid_date");
    // Only later dates are limited, up to 14 days ahead; any past date passes.
    if (date > today.addDays(14)) return QStringLiteral("wrong_start_of_loan_agreement_date");
    return std::nullopt;
}

std::optional<QString> endOfPolicy(const QString& text) {
    // Only an empty text or a date that `parseStrictDate` rejects fails here.
    if (text.isEmpty()) return QStringLiteral("error_empty_field");
    if (!readDate(text).isValid()) return QStringLiteral("invalid_date");
    return std::nullopt;
}

std::optional<QString> loanAgreementNumber(const QString& text) {
    // Allows digits, Cyrillic and Latin letters, "-", "/" and "_"; because of `*`, an empty number
    // passes.
    static const QRegularExpression allowed(QStringLiteral("^[0-9А-ЯЁа-яёA-Za-z\\-/_]*$"));
    if (!allowed.match(text).hasMatch()) return QStringLiteral("invalid_loan_agreement_number");
    return std::nullopt;
}
} // namespace RegistrationDataRules

namespace InsuranceObjectDataRules {
std::optional<QString> cladrAddress(const QString& text, const std::optional<ProductAddressEntity>& entity,
                                    const QString& cladr) {
    if (text.isEmpty()) return QStringLiteral("error_empty_field");
    qsizetype digits = 0;
    // Only the digits of the KLADR code are counted, so other characters in it neither help nor
    // fail.
    for (QChar c : cladr) digits += c.isDigit() ? 1 : 0;
    // For example, a picked exact hint whose code has 13 digits passes, while a typed address with
    // no entity fails.
    if (!entity || !entity->isExact() || digits < 8) return QStringLiteral("kladr_error");
    return std::nullopt;
}
} // namespace InsuranceObjectDataRules

namespace MortgageCalculatorChecks {
FieldValidatorPtr required() {
    return std::make_shared<RequiredValidator>(
        ValidationMessage{QStringLiteral("error_empty_field"), QLatin1Char(' ') + translate(QStringLiteral("error_empty_field"))});
}

FieldValidatorPtr agreementDate() {
    // Both the date check and the pattern check must pass, so "1.2.2020" fails the pattern even
    // though it is a real date.
    return std::make_shared<MultiValidator>(QList<FieldValidatorPtr>{
        required(), std::make_shared<DateValidator>(message("invalid_date")),
        std::make_shared<PatternValidator>(datePattern(), message("invalid_date"))});
}

FieldValidatorPtr birthDate(const Clock& clock) {
    return std::make_shared<MultiValidator>(QList<FieldValidatorPtr>{
        std::make_shared<DateValidator>(message("validator_birthday")), required(),
        std::make_shared<PatternValidator>(datePattern(), message("validator_birthday")),
        std::make_shared<AgeValidator>(message("insured_invalid_age"), clock)});
}

FieldValidatorPtr height() {
    return std::make_shared<MultiValidator>(
        QList<FieldValidatorPtr>{required(), std::make_shared<PositiveRangeValidator>(300, message("invalid_value"))});
}

FieldValidatorPtr weight() {
    return std::make_shared<MultiValidator>(QList<FieldValidatorPtr>{
        required(), std::make_shared<PatternValidator>(QRegularExpression(QStringLiteral("^[1-9][0-9]*$")), message("invalid_value")),
        std::make_shared<PositiveRangeValidator>(200, message("invalid_value"))});
}

FieldValidatorPtr percent() {
    return std::make_shared<MultiValidator>(
        QList<FieldValidatorPtr>{required(), std::make_shared<RangeValidator>(0, 100, message("invalid_value"))});
}

FieldValidatorPtr fullName() {
    return std::make_shared<MultiValidator>(QList<FieldValidatorPtr>{
        required(), std::make_shared<PatternValidator>(QRegularExpression(QStringLiteral("[А-Яа-я]$")),
                                                       message("invalid_cyrillic_full_name"))});
}

FieldValidatorPtr email() {
    return std::make_shared<MultiValidator>(
        QList<FieldValidatorPtr>{required(), std::make_shared<TrimEmailValidator>(message("invalid_email"))});
}

FieldValidatorPtr phone() {
    // The number starts with 8 or "+" and one character, then a space, three digits in parentheses
    // and nine characters of digits, hyphens or spaces.
    return std::make_shared<MultiValidator>(QList<FieldValidatorPtr>{
        required(), std::make_shared<PatternValidator>(QRegularExpression(QStringLiteral("^(8|\\+[1-99])[\\ ](\\(\\d{3}\\))[\\d\\- ]{9}$")),
                                                       message("invalid_phone_number"))});
}
} // namespace MortgageCalculatorChecks

namespace {
using text_field_registry::keyRule;
using text_field_registry::validator;

QDate fuzzedToday() { return QDate(2026, 1, 15); }
} // namespace

// Each entry pairs a name with a factory or a key rule, and the factories build a fresh validator
// on each call.
MARLEVO_TEXT_FIELD(text_field_registry::join({
    validator(QStringLiteral("MortgageDateOfIssueValidator"),
              [] { return std::make_shared<MortgageDateOfIssueValidator>(message("date_of_issue_must_be_no_later_than_today"),
                                                                         Clock::system()); }),
    validator(QStringLiteral("MortgageBuildYearValidator"),
              [] { return std::make_shared<MortgageBuildYearValidator>(message("build_year_later_than_current_year"),
                                                                       Clock::system()); }),
    keyRule(QStringLiteral("MortgageApplicationRules::bloodPressure"), &MortgageApplicationRules::bloodPressure),
    keyRule(QStringLiteral("MortgageApplicationRules::area"), &MortgageApplicationRules::area),
    validator(QStringLiteral("MortgageCalculatorChecks::agreementDate"), &MortgageCalculatorChecks::agreementDate),
    validator(QStringLiteral("MortgageCalculatorChecks::birthDate"), [] { return MortgageCalculatorChecks::birthDate(Clock::system()); }),
    validator(QStringLiteral("MortgageCalculatorChecks::height"), &MortgageCalculatorChecks::height),
    validator(QStringLiteral("MortgageCalculatorChecks::weight"), &MortgageCalculatorChecks::weight),
    validator(QStringLiteral("MortgageCalculatorChecks::percent"), &MortgageCalculatorChecks::percent),
    validator(QStringLiteral("MortgageCalculatorChecks::required"), &MortgageCalculatorChecks::required),
    validator(QStringLiteral("MortgageCalculatorChecks::fullName"), &MortgageCalculatorChecks::fullName),
    validator(QStringLiteral("MortgageCalculatorChecks::email"), &MortgageCalculatorChecks::email),
    validator(QStringLiteral("MortgageCalculatorChecks::phone"), &MortgageCalculatorChecks::phone),
    // The steps' dates are checked against a fixed day, so that a finding replays.
    keyRule(QStringLiteral("RegistrationDataRules::startOfPolicy"),
            [](const QString& text) { return RegistrationDataRules::startOfPolicy(text, fuzzedToday()); }),
    keyRule(QStringLiteral("RegistrationDataRules::loanAgreementDate"),
            [](const QString& text) { return RegistrationDataRules::loanAgreementDate(text, fuzzedToday()); }),
    keyRule(QStringLiteral("RegistrationDataRules::endOfPolicy"), &RegistrationDataRules::endOfPolicy),
    keyRule(QStringLiteral("RegistrationDataRules::loanAgreementNumber"), &RegistrationDataRules::loanAgreementNumber),
    keyRule(QStringLiteral("InsuranceObjectDataRules::cladrAddress"), [](const QString& text) {
        // With no entity, any non-empty text fails with `kladr_error` and an empty text fails with
        // `error_empty_field`; the fixed code only affects the digit count.
        return InsuranceObjectDataRules::cladrAddress(text, std::nullopt, QStringLiteral("7700000000000"));
    }),
}))
