/*
 * Implements the person-form rules: the owner copied from the insured person, phones moved between
 * stored digits and the mask, and document date checks. Dates are read as trimmed "dd.MM.yyyy",
 * and a text that does not parse makes its check pass.
 */
#include "features/osago/domain/osago_person_rules.h"

#include "foundation/utils/utils.h"

namespace {
// The format is strict: "1.2.2000" is invalid because "dd" and "MM" need two digits.
QDate dateOf(const QString& text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy")); }

QString digitsOf(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128) out += c;
    return out;
}
} // namespace

OSAGOOwnerEntity osagoOwnerCopyOf(const OSAGOInsuredEntity& insured) {
    OSAGOOwnerEntity owner;
    owner.document = insured.document;
    owner.lastname = insured.lastname;
    owner.name = insured.name;
    owner.patronymic = insured.patronymic;
    owner.birthdate = insured.birthdate;
    owner.passportNumber = insured.passportNumber;
    owner.passportSeries = insured.passportSeries;
    owner.issuedBY = insured.issuedBY;
    owner.dateIssuedBY = insured.dateIssuedBY;
    owner.address = insured.address;
    owner.activeGender = insured.activeGender;
    owner.gender = insured.gender;
    owner.citizenship = insured.citizenship;
    return owner;
}

bool osagoOwnerIsCopyOf(const std::optional<OSAGOOwnerEntity>& owner, const std::optional<OSAGOInsuredEntity>& insured) {
    if (!owner || !insured) return false;
    // The whole entity is compared, so a subject id or codes set later stop it counting as a copy.
    return *owner == osagoOwnerCopyOf(*insured);
}

QString osagoStoredPhone(const QString& typed) { return digitsOf(typed); }

QString osagoMaskedPhone(const std::optional<QString>& phone) {
    if (!phone) return {};
    const QString digits = digitsOf(*phone);
    // "8 900 123 45 67" gives "89001234567", eleven digits starting with 8, which go to
    // formatNumberPhone unchanged.
    if (digits.size() == 11 && (digits.startsWith(QLatin1Char('7')) || digits.startsWith(QLatin1Char('8'))))
        return formatNumberPhone(digits);
    // "9001234567" becomes "79001234567" before formatting.
    if (digits.size() == 10) return formatNumberPhone(QLatin1Char('7') + digits);
    return {};
}

QString osagoIssueDateError(const QString& issued, const QString& birthdate, const QDate& today) {
    const QDate date = dateOf(issued);
    if (!date.isValid()) return {};
    // The future check runs first, and only one key is returned; an issue date on the birth day
    // itself passes.
    if (date > today) return QStringLiteral("validator_date_of_issue_future");
    const QDate birth = dateOf(birthdate);
    if (birth.isValid() && date < birth) return QStringLiteral("validator_date_of_issue_before_birth");
    return {};
}

QString osagoLicenceDatesError(const QString& firstIssued, const QString& currentIssued) {
    const QDate first = dateOf(firstIssued);
    const QDate current = dateOf(currentIssued);
    // Equal dates pass, and the check is skipped unless both texts parse.
    if (first.isValid() && current.isValid() && first > current) return QStringLiteral("validator_first_licence_after_current");
    return {};
}
