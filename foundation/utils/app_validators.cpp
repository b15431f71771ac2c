/*
 * Builds the app's field validators from a few blocks: required, pattern, range, date, age and
 * start-date checks. Each getter combines these into a new MultiValidator. Messages pair a key
 * with translated text, so callers can read either. make maps a Kind to its getter, and byName and
 * names convert names through the enum's metadata. run, validate, validateKey and isValid build a
 * fresh validator per call and test one text. The clock given at construction drives the age and
 * start-date checks.
 */
#include "foundation/utils/app_validators.h"

#include "foundation/localization/localization.h"
#include "foundation/utils/text_field_registry.h"
#include "foundation/utils/utils.h"

#include <QDebug>
#include <QJSEngine>
#include <QMetaEnum>

#include <functional>
#include <map>

namespace {
// Two digits, dot, two digits, dot, four digits, as in "01.02.1990"; this tests the shape only.
const char* const kDatePattern = R"(^[0-9]{2}[.]{1}[0-9]{2}[.]{1}[0-9]{4}$)";
// Six, three and six digits joined by hyphens, as in "123456-789-012345".
const char* const kPolicyPattern = R"(^[0-9]{6}[-]{1}[0-9]{3}[-]{1}[0-9]{6}$)";
// "8" or "+" and a digit, a blank, three digits in parentheses, then nine characters of digits,
// hyphens or blanks. For example, "+7 (900) 123-4567" ends with " 123-4567", which is nine
// characters.
const char* const kPhonePattern = R"(^(8|\+[1-99])[\ ](\(\d{3}\))[\d\- ]{9}$)";
// Six-three-six digits, optionally followed by "-" or "/" and up to ten digits; nothing else.
const char* const kDmsPolicyPattern = R"(^[0-9]{6}-[0-9]{3}-[0-9]{6}([-/][0-9]{1,10})?$)";

// Reads the pattern as UTF-8, so Cyrillic ranges arrive intact.
FieldValidatorPtr pattern(const char* re, ValidationMessage message) {
    return std::make_shared<PatternValidator>(QRegularExpression(QString::fromUtf8(re)), std::move(message));
}
FieldValidatorPtr multi(QList<FieldValidatorPtr> members) {
    return std::make_shared<MultiValidator>(std::move(members));
}
} // namespace

AppValidators::AppValidators(const Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

// Both engine pointers are unused; each call builds a new instance with no arguments.
AppValidators* AppValidators::create(QQmlEngine*, QJSEngine*) {
    return new AppValidators(); // owned by the engine
}

// A process-wide instance for C++ callers. It is a different object from any instance QML gets
// through create.
AppValidators& appValidators() {
    static AppValidators* shared = new AppValidators(); // lives for the process
    return *shared;
}

// The key is what validateKey returns; the translated text is what validate returns.
ValidationMessage AppValidators::messageOf(const QString& key) { return {key, translate(key)}; }

// ---- building blocks ----

FieldValidatorPtr AppValidators::required() const {
    // Unlike messageOf, the translated text gets a leading blank.
    return std::make_shared<RequiredValidator>(
        ValidationMessage{QStringLiteral("error_empty_field"), QLatin1Char(' ') + translate(QStringLiteral("error_empty_field"))});
}

// The pattern is used as given, with no anchors added, so a pattern without "^" may match anywhere
// in the text.
FieldValidatorPtr AppValidators::requiredAndPattern(const QString& re, const QString& key) const {
    return multi({required(), std::make_shared<PatternValidator>(QRegularExpression(re), messageOf(key))});
}

// The minimum is a double, so 3.5 is kept as given; the maximum is whole.
FieldValidatorPtr AppValidators::requiredAndRange(double min, qint64 max, const QString& key) const {
    return multi({required(), std::make_shared<::RangeValidator>(min, max, messageOf(key))});
}

QList<FieldValidatorPtr> AppValidators::dateMembers(const ValidationMessage& message) const {
    // The DateValidator and the pattern share one message, so both failures show the same text and
    // key.
    return {std::make_shared<DateValidator>(message), required(), pattern(kDatePattern, message)};
}

// ---- getters ----

FieldValidatorPtr AppValidators::emptyFieldValidator() const { return required(); }
// Only the required check; any non-empty text passes.
FieldValidatorPtr AppValidators::passwordValidator() const { return multi({required()}); }
FieldValidatorPtr AppValidators::phoneValidator() const {
    return requiredAndPattern(QString::fromUtf8(kPhonePattern), QStringLiteral("invalid_phone_number"));
}
FieldValidatorPtr AppValidators::emailValidator() const {
    return multi({required(), std::make_shared<TrimEmailValidator>(messageOf(QStringLiteral("invalid_email")))});
}
FieldValidatorPtr AppValidators::dateOfBirthValidator() const {
    return multi(dateMembers(messageOf(QStringLiteral("validator_birthday"))));
}
// The caller's message serves as both key and text, so validateKey returns that message itself.
FieldValidatorPtr AppValidators::dateOfBirthErrorTextValidator(const QString& message) const {
    return multi(dateMembers({message, message}));
}
FieldValidatorPtr AppValidators::dateOfBirthAndAgeValidator() const {
    auto members = dateMembers(messageOf(QStringLiteral("validator_birthday")));
    // The age check comes after the date checks and reads today from the clock.
    members << std::make_shared<AgeValidator>(messageOf(QStringLiteral("insured_invalid_age")), m_clock);
    return multi(members);
}
FieldValidatorPtr AppValidators::dateStartPolicyValidator() const {
    auto members = dateMembers(messageOf(QStringLiteral("invalid_insurance_period_start_date")));
    // The date is fixed when this getter runs, not at each validation. If the helper gives no
    // date, trimmed drops the trailing blank and leaves the phrase alone.
    const QString nearest = (translate(QStringLiteral("nearest_possible_date")) + QLatin1Char(' ')
                             + incrementDayFormatDateNow(m_clock).value_or(QString())).trimmed();
    members << std::make_shared<::DateStartPolicyValidator>(ValidationMessage{QStringLiteral("nearest_possible_date"), nearest},
                                                          m_clock);
    members << std::make_shared<DateStartPolicyMoreDaysValidator>(
        messageOf(QStringLiteral("error_date_start_policy_more_days")), m_clock);
    return multi(members);
}
FieldValidatorPtr AppValidators::dmsPolicyNumberValidator() const {
    // Accepts "123456-789-012345" and also "123456-789-012345/7".
    return requiredAndPattern(QString::fromUtf8(kDmsPolicyPattern), QStringLiteral("invalid_policy"));
}
FieldValidatorPtr AppValidators::policyNumberValidator() const {
    return requiredAndPattern(QString::fromUtf8(kPolicyPattern), QStringLiteral("enter_policy"));
}
FieldValidatorPtr AppValidators::contractNumberValidator() const {
    return requiredAndPattern(QString::fromUtf8(kPolicyPattern), QStringLiteral("invalid_number_of_contract"));
}
// The caller's message serves as both key and text of the hyphen check.
FieldValidatorPtr AppValidators::nameValid(const QString& message) const {
    // The name must not end with a hyphen.
    return multi({required(), pattern("[^-]$", {message, message})});
}
FieldValidatorPtr AppValidators::latinFullName() const {
    // Only "$" anchors this pattern, so it tests just the last character. For example, "ab c"
    // passes and "abc1" fails.
    return requiredAndPattern(QStringLiteral("[A-Za-z]$"), QStringLiteral("invalid_latin_full_name"));
}
FieldValidatorPtr AppValidators::osagoVUNumberRus() const {
    return requiredAndPattern(QStringLiteral("^[0-9]{6}$"), QStringLiteral("invalid_vu_rus_number"));
}
FieldValidatorPtr AppValidators::osagoVUSeriesRus() const {
    return requiredAndPattern(QStringLiteral("^[0-9]{4}$"), QStringLiteral("invalid_vu_rus_series"));
}
FieldValidatorPtr AppValidators::osagoPassportRusNumber() const {
    return requiredAndPattern(QStringLiteral("^[0-9]{6}$"), QStringLiteral("invalid_passport_rus_number"));
}
FieldValidatorPtr AppValidators::osagoPassportRusSeries() const {
    return requiredAndPattern(QStringLiteral("^[0-9]{4}$"), QStringLiteral("invalid_passport_rus_series"));
}
FieldValidatorPtr AppValidators::osagoForeignPassportNumber() const {
    // One to ten Latin or Cyrillic letters or digits; the series check below uses the same rule.
    return requiredAndPattern(QStringLiteral("^[0-9A-Za-zА-ЯЁа-яё]{1,10}$"), QStringLiteral("invalid_foreign_passport_number"));
}
FieldValidatorPtr AppValidators::osagoForeignPassportSeries() const {
    return requiredAndPattern(QStringLiteral("^[0-9A-Za-zА-ЯЁа-яё]{1,10}$"), QStringLiteral("invalid_foreign_passport_series"));
}
FieldValidatorPtr AppValidators::osagoBirthCertificateNumber() const {
    return requiredAndPattern(QStringLiteral("^[0-9]{6}$"), QStringLiteral("invalid_birth_certificate_number"));
}
FieldValidatorPtr AppValidators::osagoBirthCertificateSeries() const {
    // Four to nine digits; nine matches the number of slots in the series formatter.
    return requiredAndPattern(QStringLiteral("^[0-9]{4,9}$"), QStringLiteral("invalid_birth_certificate_series"));
}
FieldValidatorPtr AppValidators::departmentCod() const {
    return requiredAndPattern(QStringLiteral("^[0-9]{3}-[0-9]{3}$"), QStringLiteral("invalid_department_cod"));
}
FieldValidatorPtr AppValidators::osagoVinNumberValidator() const {
    // Two patterns in this order: the last character must be a Latin letter or digit, then the
    // whole text must be exactly 17 of them. Each pattern has its own message.
    return multi({required(), pattern("[0-9A-Za-z]$", messageOf(QStringLiteral("invalid_number_vin_second"))),
                  pattern("^[0-9A-Za-z]{17}$", messageOf(QStringLiteral("invalid_number_vin_one")))});
}
FieldValidatorPtr AppValidators::osagoEPTSNumberValidator() const {
    return requiredAndPattern(QStringLiteral("^[0-9]{15}$"), QStringLiteral("invalid_number_e_pts"));
}
FieldValidatorPtr AppValidators::osagoPTSNumberValidator() const {
    return requiredAndPattern(QStringLiteral("^[0-9]{6}$"), QStringLiteral("invalid_number_pts"));
}
FieldValidatorPtr AppValidators::osagoSTSNumberValidator() const {
    return requiredAndPattern(QStringLiteral("^[0-9]{6}$"), QStringLiteral("invalid_number_sts"));
}
FieldValidatorPtr AppValidators::osagoPTSSeriesValidator() const {
    // Two digits followed by two letters, as in "12AB". The STS check below also allows digits in
    // the last two, as in "1234".
    return requiredAndPattern(QStringLiteral("^([0-9]{2}[A-Za-zА-ЯЁа-яё]{2})$"), QStringLiteral("invalid_series_pts"));
}
FieldValidatorPtr AppValidators::osagoSTSSeriesValidator() const {
    return requiredAndPattern(QStringLiteral("^([0-9]{2}[0-9A-Za-zА-ЯЁа-яё]{2})$"), QStringLiteral("invalid_series_sts"));
}
// 0 to 999; the other range getters differ only in bounds and message key.
FieldValidatorPtr AppValidators::rangeValidator() const { return requiredAndRange(0, 999, QStringLiteral("invalid_value")); }
FieldValidatorPtr AppValidators::rangePowerEngineValidator() const {
    return requiredAndRange(20, 999, QStringLiteral("invalid_range_h_p"));
}
FieldValidatorPtr AppValidators::rangeMassValidator() const { return requiredAndRange(3.5, 100, QStringLiteral("invalid_mas")); }
FieldValidatorPtr AppValidators::rangePlacesValidator() const {
    return requiredAndRange(5, 110, QStringLiteral("invalid_places"));
}
// A MultiValidator with no members.
FieldValidatorPtr AppValidators::noValidate() const { return multi({}); }

// ---- by kind (QML) ----

namespace {
QMetaEnum kinds() { return QMetaEnum::fromType<AppValidators::Kind>(); }
} // namespace

// Only two kinds read the message; every other kind ignores it.
FieldValidatorPtr AppValidators::make(Kind kind, const QString& message) const {
    switch (kind) {
    case EmptyFieldValidator: return emptyFieldValidator();
    case PasswordValidator: return passwordValidator();
    case PhoneValidator: return phoneValidator();
    case EmailValidator: return emailValidator();
    case DateOfBirthValidator: return dateOfBirthValidator();
    case DateOfBirthErrorTextValidator: return dateOfBirthErrorTextValidator(message);
    case DateOfBirthAndAgeValidator: return dateOfBirthAndAgeValidator();
    case DateStartPolicyValidator: return dateStartPolicyValidator();
    case DmsPolicyNumberValidator: return dmsPolicyNumberValidator();
    case PolicyNumberValidator: return policyNumberValidator();
    case ContractNumberValidator: return contractNumberValidator();
    case NameValid: return nameValid(message);
    case LatinFullName: return latinFullName();
    case OsagoVUNumberRus: return osagoVUNumberRus();
    case OsagoVUSeriesRus: return osagoVUSeriesRus();
    case OsagoPassportRusNumber: return osagoPassportRusNumber();
    case OsagoPassportRusSeries: return osagoPassportRusSeries();
    case OsagoForeignPassportNumber: return osagoForeignPassportNumber();
    case OsagoForeignPassportSeries: return osagoForeignPassportSeries();
    case OsagoBirthCertificateNumber: return osagoBirthCertificateNumber();
    case OsagoBirthCertificateSeries: return osagoBirthCertificateSeries();
    case DepartmentCod: return departmentCod();
    case OsagoVinNumberValidator: return osagoVinNumberValidator();
    case OsagoEPTSNumberValidator: return osagoEPTSNumberValidator();
    case OsagoPTSNumberValidator: return osagoPTSNumberValidator();
    case OsagoSTSNumberValidator: return osagoSTSNumberValidator();
    case OsagoPTSSeriesValidator: return osagoPTSSeriesValidator();
    case OsagoSTSSeriesValidator: return osagoSTSSeriesValidator();
    case RangeValidator: return rangeValidator();
    case RangePowerEngineValidator: return rangePowerEngineValidator();
    case RangeMassValidator: return rangeMassValidator();
    case RangePlacesValidator: return rangePlacesValidator();
    case NoValidate: return noValidate();
    }
    // Reached only for an int cast to Kind that lies outside the enum.
    return nullptr;
}

// Capitalises the first letter to find the enum key. For example, "phoneValidator" becomes
// "PhoneValidator".
FieldValidatorPtr AppValidators::byName(const QString& name, const QString& message) const {
    if (name.isEmpty()) return nullptr;
    bool ok = false;
    const int kind = kinds().keyToValue((name.left(1).toUpper() + name.mid(1)).toLatin1(), &ok);
    return ok ? make(Kind(kind), message) : nullptr;
}

// Lists the names in enum order, with the first letter lowercased, so each one round-trips through
// byName.
QStringList AppValidators::names() {
    QStringList out;
    for (int i = 0; i < kinds().keyCount(); ++i) {
        const QString key = QString::fromLatin1(kinds().key(i));
        out << key.left(1).toLower() + key.mid(1);
    }
    return out;
}

std::optional<ValidationMessage> AppValidators::run(Kind kind, const QString& text, const QString& message) const {
    auto v = make(kind, message);
    // An unknown kind logs a warning and counts as passing. For example, isValid with Kind(999)
    // returns true, and validate returns "".
    if (!v) {
        qWarning() << "AppValidators: unknown validator" << kind;
        return std::nullopt;
    }
    // nullopt means the text passed; otherwise it carries the failing message.
    return v->validate(text);
}

QString AppValidators::validate(Kind kind, const QString& text, const QString& message) const {
    const auto failure = run(kind, text, message);
    return failure ? failure->text : QString();
}

QString AppValidators::validateKey(Kind kind, const QString& text, const QString& message) const {
    const auto failure = run(kind, text, message);
    return failure ? failure->key : QString();
}

bool AppValidators::isValid(Kind kind, const QString& text, const QString& message) const {
    return !run(kind, text, message).has_value();
}

// The immediately invoked lambda adds one registry entry per validator name, keyed
// "AppValidators::" plus the name. Each entry builds its validator from the shared appValidators
// instance, with "message" as the message for the kinds that take one. Only the checks of each
// registry validator are kept.
MARLEVO_TEXT_FIELD([] {
    text_field_registry::Entries out;
    for (const QString& name : AppValidators::names()) {
        auto make = [name] { return appValidators().byName(name, QStringLiteral("message")); };
        out.checks << text_field_registry::validator(QStringLiteral("AppValidators::") + name, make).checks;
    }
    return out;
}())

#include "moc_app_validators.cpp"
