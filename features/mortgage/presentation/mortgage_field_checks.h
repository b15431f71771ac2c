#pragma once
// The field checks of the mortgage forms that are the mortgage's own (the shared ones are
// AppValidators and ProductValidators): the calculator's, the application step's and the issue
// date of the personal-data step.

#include "libs/base/clock.h"
#include "foundation/utils/field_validators.h"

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

// The calculator's fields.
namespace MortgageCalculatorChecks {
FieldValidatorPtr required();
// "dd.MM.yyyy", an existing day.
FieldValidatorPtr agreementDate();
FieldValidatorPtr birthDate(const Clock& clock);
FieldValidatorPtr height();
FieldValidatorPtr weight();
FieldValidatorPtr percent();
} // namespace MortgageCalculatorChecks
