#pragma once
// The field checks of the mortgage forms that are the mortgage's own (the shared ones are
// AppValidators and ProductValidators): the calculator's and its results page's, the application
// steps' and the issue date of the personal-data step.

#include "libs/base/clock.h"
#include "features/product/domain/product_address_entity.h"
#include "foundation/utils/field_validators.h"

#include <QDate>
#include <QString>

#include <optional>

// Valid when the date (local midnight) is not later than now; a missing text or one that is no date
// passes (the date checks before it report those).
class MortgageDateOfIssueValidator : public FieldValidator {
public:
    MortgageDateOfIssueValidator(ValidationMessage message, const Clock& clock)
        : FieldValidator(std::move(message)), m_clock(clock) {}
    std::optional<ValidationMessage> validate(const QString& text) const override;

private:
    const Clock& m_clock;
};

// Valid for a present year whose 1 January (local time) is not after now; a text that is no whole
// number counts as the year 3000.
class MortgageBuildYearValidator : public FieldValidator {
public:
    MortgageBuildYearValidator(ValidationMessage message, Clock& clock) : FieldValidator(std::move(message)), m_clock(clock) {}
    std::optional<ValidationMessage> validate(const QString& text) const override;

private:
    Clock& m_clock;
};

namespace MortgageApplicationRules {
// The message keys; nothing when valid.
std::optional<QString> bloodPressure(const QString& text);
std::optional<QString> area(const QString& text);
} // namespace MortgageApplicationRules

// The registration data step's fields.
namespace RegistrationDataRules {
// A typed "dd.MM.yyyy" date; invalid for anything else (the empty mask's placeholder included).
QDate readDate(const QString& text);
// The message keys of the checks; nothing when valid. `today` is the local calendar date.
std::optional<QString> startOfPolicy(const QString& text, const QDate& today);
std::optional<QString> loanAgreementDate(const QString& text, const QDate& today);
std::optional<QString> endOfPolicy(const QString& text);
std::optional<QString> loanAgreementNumber(const QString& text);
} // namespace RegistrationDataRules

// The insured-object step's address.
namespace InsuranceObjectDataRules {
// The message key of the KLADR address check: filled, then an address down to the house whose
// KLADR code has at least the eight digits of the city code.
std::optional<QString> cladrAddress(const QString& text, const std::optional<ProductAddressEntity>& entity,
                                    const QString& cladr);
} // namespace InsuranceObjectDataRules

// The calculator's fields, and its results page's contact form.
namespace MortgageCalculatorChecks {
FieldValidatorPtr required();
// "dd.MM.yyyy", an existing day.
FieldValidatorPtr agreementDate();
FieldValidatorPtr birthDate(const Clock& clock);
FieldValidatorPtr height();
FieldValidatorPtr weight();
FieldValidatorPtr percent();
// Ends with a Cyrillic letter from А to я.
FieldValidatorPtr fullName();
FieldValidatorPtr email();
// "8 (999) 123-45-67" or "+7 (999) 123-45-67".
FieldValidatorPtr phone();
} // namespace MortgageCalculatorChecks
