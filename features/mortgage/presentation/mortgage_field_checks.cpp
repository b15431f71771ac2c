#include "features/mortgage/presentation/mortgage_field_checks.h"

#include "foundation/localization/localization.h"
#include "foundation/utils/app_validators.h"
#include "foundation/utils/text_field_registry.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

namespace {
ValidationMessage message(const char* key) { return AppValidators::messageOf(QString::fromLatin1(key)); }

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

const QRegularExpression& datePattern() {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{2}[.]{1}[0-9]{2}[.]{1}[0-9]{4}$"));
    return pattern;
}

// A number in (0, max] ("above 0": a height or weight of 0 is no measure).
class PositiveRangeValidator : public TextFieldValidator {
public:
    PositiveRangeValidator(double max, ValidationMessage m) : TextFieldValidator(std::move(m)), m_max(max) {}
    bool isValid(const QString& text) const override {
        const auto n = RangeValidator::parseNumber(text);
        return n && *n > 0 && *n <= m_max;
    }

private:
    double m_max;
};
} // namespace

std::optional<ValidationMessage> MortgageDateOfIssueValidator::validate(const QString& text) const {
    if (text.isEmpty()) return std::nullopt;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 3) return std::nullopt;
    const QDate date(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
    if (!date.isValid()) return std::nullopt;
    return failIf(QDateTime(date, QTime(0, 0)) > m_clock.now().toLocalTime());
}

std::optional<ValidationMessage> MortgageBuildYearValidator::validate(const QString& text) const {
    if (text.isEmpty()) return m_message;
    const int year = wholeNumber(text).value_or(3000);
    const QDate first(year, 1, 1);
    return failIf(!first.isValid() || QDateTime(first, QTime(0, 0)) > m_clock.now().toLocalTime());
}

namespace MortgageApplicationRules {
std::optional<QString> bloodPressure(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("[\\d]+\\/[\\d]+"));
    const QString incorrect = QStringLiteral("incorrect_blood_pressure");
    if (text.isEmpty() || !shape.match(text).hasMatch()) return incorrect;
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2) return incorrect;
    const auto upper = wholeNumber(parts[0]);
    const auto lower = wholeNumber(parts[1]);
    if (!upper || !lower) return incorrect;
    if (*upper < *lower) return QStringLiteral("the_upper_pressure_is_less_than_the_lower");
    if (*upper < 70 || *lower < 50) return QStringLiteral("the_pressure_is_too_low");
    if (*upper > 299 || *lower > 199) return QStringLiteral("the_pressure_is_too_high");
    return std::nullopt;
}

std::optional<QString> area(const QString& text) {
    QString normalized = text;
    normalized.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normalized.toDouble(&ok);
    if (!ok || value < 10 || value > 999) return QStringLiteral("incorrect_property_area");
    return std::nullopt;
}
} // namespace MortgageApplicationRules

namespace MortgageCalculatorChecks {
FieldValidatorPtr required() {
    return std::make_shared<RequiredValidator>(
        ValidationMessage{QStringLiteral("error_empty_field"), QLatin1Char(' ') + translate(QStringLiteral("error_empty_field"))});
}

FieldValidatorPtr agreementDate() {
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
} // namespace MortgageCalculatorChecks

namespace {
using text_field_registry::keyRule;
using text_field_registry::validator;
} // namespace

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
}))
