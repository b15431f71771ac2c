/*
 * Builds the travel and mortgage field checks from the shared validator kinds. Each public builder
 * wraps its members, in order, in a MultiValidator. The date lists start from a required, a date
 * and a pattern member; the contract dates add rules whose messages name the nearest allowed date.
 * Each rule written here first asks isValidDate and passes a text that is no date, so an empty or
 * malformed text is reported only by the earlier members. At the end, named builders are
 * registered so forms can ask for a check by a "ProductValidators::" name.
 */
#include "features/product/domain/product_validators.h"

#include "foundation/localization/localization.h"
#include "foundation/utils/app_validators.h"
#include "foundation/utils/text_field_registry.h"
#include "foundation/utils/utils.h"
#include "features/product/domain/product_utils.h"

namespace {
// The bare shape of "dd.MM.yyyy", anchored at both ends: two digits, a point, two digits, a point,
// four digits. Impossible days or months still fit the shape, so DateValidator has to judge them.
const char* const kDatePattern = "^[0-9]{2}[.]{1}[0-9]{2}[.]{1}[0-9]{4}$";
// Accepts an "8", or a plus with one digit, then a space, three digits in brackets, and then
// exactly nine digits, dashes or spaces up to the end.
const char* const kPhonePattern = R"(^(8|\+[1-99])[\ ](\(\d{3}\))[\d\- ]{9}$)";

// Every message key goes through AppValidators::messageOf, so the key and the translated text
// reach the field together.
ValidationMessage message(const char* key) { return AppValidators::messageOf(QString::fromLatin1(key)); }

// Each call makes a new RequiredValidator, so no two checks share a member object.
FieldValidatorPtr required() { return std::make_shared<RequiredValidator>(message("error_empty_field")); }

// The pattern is compiled once per call, and `key` becomes the failure message.
FieldValidatorPtr pattern(const QString& re, const char* key) {
    return std::make_shared<PatternValidator>(QRegularExpression(re), message(key));
}

// The members keep the order they are listed in.
FieldValidatorPtr multi(QList<FieldValidatorPtr> members) { return std::make_shared<MultiValidator>(std::move(members)); }

// "<nearest_possible_date> <date>", trimmed (no date: the words alone).
ValidationMessage nearest(const QString& date) {
    // The key stays "nearest_possible_date" whatever the date. Trimming drops the space left
    // behind when `date` is empty, which happens when the start date does not parse.
    return {QStringLiteral("nearest_possible_date"),
            (translate(QStringLiteral("nearest_possible_date")) + QLatin1Char(' ') + date).trimmed()};
}
} // namespace

bool ProductValidators::isValidDate(const QString& text) {
    // required, strict date, date pattern
    if (text.isEmpty()) return false;
    // Apart from the empty test, the strict parse alone decides the result, so what it accepts
    // defines a date for every rule below.
    return parseStrictDate(text).isValid();
}

std::optional<ValidationMessage> BirthdayValidator::validate(const QString& text) const {
    if (!ProductValidators::isValidDate(text)) return std::nullopt;
    // daysTo(today) is negative only when the birth date is later than today, so today itself
    // passes.
    return failIf(parseStrictDate(text).daysTo(m_clock.today()) < 0);
}

std::optional<ValidationMessage> ContractStartDateValidator::validate(const QString& text) const {
    if (!ProductValidators::isValidDate(text)) return std::nullopt;
    // A start today gives 0 and tomorrow gives 1, and both fail. The day after tomorrow gives 2
    // and is the first that passes. A past start gives a negative count and fails.
    return failIf(m_clock.today().daysTo(parseStrictDate(text)) < minDays);
}

std::optional<ValidationMessage> ProductMoreStartDaysToDateValidator::validate(const QString& text) const {
    if (!ProductValidators::isValidDate(text)) return std::nullopt;
    // The limit is recomputed from the clock on every run. The limit day itself passes, and only a
    // later day fails.
    return failIf(parseStrictDate(text) > ProductUtils::sixMonthsFrom(m_clock.today()));
}

std::optional<ValidationMessage> ContractEndDateValidator::validate(const QString& text) const {
    // Without a valid start the rule passes, so the end is judged only once the other field holds
    // a date.
    if (!ProductValidators::isValidDate(text) || !ProductValidators::isValidDate(m_startDate)) return std::nullopt;
    // An end on the start day gives 0 and fails. The next day gives 1 and passes.
    return failIf(parseStrictDate(m_startDate).daysTo(parseStrictDate(text)) < 1);
}

std::optional<ValidationMessage> ProductMoreEndDaysToDateValidator::validate(const QString& text) const {
    if (!ProductValidators::isValidDate(text) || !ProductValidators::isValidDate(m_startDate)) return std::nullopt;
    // The start plus 364 days passes, and the start plus 365 days fails.
    return failIf(parseStrictDate(m_startDate).daysTo(parseStrictDate(text)) > maxDays);
}

QList<FieldValidatorPtr> ProductValidators::dateMembers(const QString& key) const {
    // The date and pattern members share the message made from `key`. The required member keeps
    // its empty-field message.
    const ValidationMessage m = AppValidators::messageOf(key);
    return {required(), std::make_shared<DateValidator>(m), std::make_shared<PatternValidator>(
                                                                QRegularExpression(QString::fromLatin1(kDatePattern)), m)};
}

QList<FieldValidatorPtr> ProductValidators::dateMaskMembers() const {
    // The placeholder test follows the required test and reuses the empty-field message, so an
    // untouched mask reads as an empty field. The placeholder is translated when the list is
    // built.
    return {required(),
            std::make_shared<DateMaskValidator>(message("error_empty_field"), translate(QStringLiteral("enter_date.full"))),
            std::make_shared<DateValidator>(message("invalid_date")), pattern(QString::fromLatin1(kDatePattern), "invalid_date")};
}

FieldValidatorPtr ProductValidators::empty() const { return required(); }

FieldValidatorPtr ProductValidators::noValidate() const { return multi({}); }

FieldValidatorPtr ProductValidators::phone() const {
    return multi({required(), pattern(QString::fromUtf8(kPhonePattern), "invalid_phone_number")});
}

FieldValidatorPtr ProductValidators::email() const {
    return multi({required(), std::make_shared<TrimEmailValidator>(message("invalid_email"))});
}

FieldValidatorPtr ProductValidators::date() const { return multi(dateMembers(QStringLiteral("invalid_date"))); }

FieldValidatorPtr ProductValidators::dateMask() const { return multi(dateMaskMembers()); }

FieldValidatorPtr ProductValidators::birthday() const {
    auto members = dateMembers(QStringLiteral("invalid_date"));
    // The future-date rule comes after the date trio, so a malformed text reaches only the trio's
    // messages.
    members << std::make_shared<BirthdayValidator>(message("invalid_date"), m_clock);
    return multi(members);
}

FieldValidatorPtr ProductValidators::age() const {
    auto members = dateMembers(QStringLiteral("invalid_date"));
    members << std::make_shared<AgeValidator>(message("invalid_age"), m_clock);
    return multi(members);
}

FieldValidatorPtr ProductValidators::departmentCode() const {
    // Three digits, a dash, three digits.
    return multi({required(), pattern(QStringLiteral("[\\d]{3}[-][\\d]{3}"), "invalid_product.department_cod")});
}

FieldValidatorPtr ProductValidators::series(bool russianPassport) const {
    // Both passport kinds share the "invalid_product.series" message, so only the pattern changes
    // with the passport.
    return multi({required(), pattern(russianPassport ? QStringLiteral("[\\d]{4}")
                                                      : QStringLiteral("^[0-9А-ЯЁа-яёA-Za-z]{1,10}$"),
                                      "invalid_product.series")});
}

FieldValidatorPtr ProductValidators::number(bool russianPassport) const {
    return multi({required(), pattern(russianPassport ? QStringLiteral("[\\d]{6}") : QStringLiteral("^[\\d]{1,12}$"),
                                      "invalid_product.number")});
}

FieldValidatorPtr ProductValidators::exactAddress(const std::optional<ProductAddressEntity>& address) const {
    return multi({required(), std::make_shared<ExactAddressValidator>(message("kladr_error"), address)});
}

FieldValidatorPtr ProductValidators::contractStartDate() const {
    auto members = dateMaskMembers();
    // Both nearest dates are fixed when the check is built: today plus minDays, and today plus 6
    // months. The rules themselves read today on every run, so after midnight the named dates lag
    // behind the rules.
    members << std::make_shared<ContractStartDateValidator>(
        nearest(ProductUtils::incrementDayToDateTime(ContractStartDateValidator::minDays, std::nullopt, m_clock)), m_clock);
    // The named limit comes from the same six-month shift that the rule compares against.
    members << std::make_shared<ProductMoreStartDaysToDateValidator>(
        nearest(ProductUtils::incrementMonthToDateTime(m_clock)), m_clock);
    return multi(members);
}

FieldValidatorPtr ProductValidators::contractEndDate(const QString& startDate) const {
    auto members = dateMaskMembers();
    // The nearest date is the start plus one day. If the start does not parse,
    // incrementDayToDateTime returns empty and the message holds the words alone.
    members << std::make_shared<ContractEndDateValidator>(nearest(ProductUtils::incrementDayToDateTime(1, startDate)),
                                                          startDate);
    // The count passed is 364 + 1 = 365, so the message counts the days of the longest contract
    // with both ends included.
    const QString tooLong = Localization::instance().plural(QStringLiteral("error_end_date_more_days"),
                                                            ProductMoreEndDaysToDateValidator::maxDays + 1);
    members << std::make_shared<ProductMoreEndDaysToDateValidator>(
        ValidationMessage{QStringLiteral("error_end_date_more_days"), tooLong}, startDate);
    return multi(members);
}

namespace {
// The checks a form builds, one by one.
text_field_registry::Entries productCheck(const char* name, FieldValidatorPtr (ProductValidators::*make)() const) {
    // A member named "phone" is registered as "ProductValidators::phone". Each build calls the
    // member on a new instance that uses the default clock.
    return text_field_registry::validator(QStringLiteral("ProductValidators::") + QLatin1String(name),
                                          [make] { return (ProductValidators().*make)(); });
}
} // namespace

// Builders that take an argument are registered once per fixed argument: series and number as
// "russian" and "foreign", and the address with no pick. The end date is registered as a comparing
// check that receives the start field's text.
MARLEVO_TEXT_FIELD(text_field_registry::join({
    productCheck("empty", &ProductValidators::empty),
    productCheck("phone", &ProductValidators::phone),
    productCheck("email", &ProductValidators::email),
    productCheck("date", &ProductValidators::date),
    productCheck("dateMask", &ProductValidators::dateMask),
    productCheck("birthday", &ProductValidators::birthday),
    productCheck("age", &ProductValidators::age),
    productCheck("departmentCode", &ProductValidators::departmentCode),
    productCheck("contractStartDate", &ProductValidators::contractStartDate),
    text_field_registry::validator(QStringLiteral("ProductValidators::series russian"),
                                   [] { return ProductValidators().series(true); }),
    text_field_registry::validator(QStringLiteral("ProductValidators::series foreign"),
                                   [] { return ProductValidators().series(false); }),
    text_field_registry::validator(QStringLiteral("ProductValidators::number russian"),
                                   [] { return ProductValidators().number(true); }),
    text_field_registry::validator(QStringLiteral("ProductValidators::number foreign"),
                                   [] { return ProductValidators().number(false); }),
    // The address field's own text; the pick it checks too is none here.
    text_field_registry::validator(QStringLiteral("ProductValidators::exactAddress"),
                                   [] { return ProductValidators().exactAddress(std::nullopt); }),
    // The end date against the start typed into the other field.
    text_field_registry::comparingValidator(QStringLiteral("ProductValidators::contractEndDate"),
                                            [](const QString& start) { return ProductValidators().contractEndDate(start); }),
}))
