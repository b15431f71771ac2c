#pragma once
// The field checks of the travel and mortgage forms. Every member builds a new check with its
// messages translated now; the date rules take "today" from the clock each time they run, but the
// limits their messages name are worked out when the check is built.
//
// Decisions beyond the letter of the forms: a foreign passport's series (1 to 10 letters or digits)
// and number (1 to 12 digits) must match as a whole, not just hold one such character somewhere.

#include "libs/base/clock.h"
#include "foundation/utils/field_validators.h"
#include "features/product/domain/product_address_entity.h"

#include <optional>

// Fails on the untouched date placeholder ("enter_date.full"), which counts as an empty field.
class DateMaskValidator : public FieldValidator {
public:
    DateMaskValidator(ValidationMessage message, QString placeholder)
        : FieldValidator(std::move(message)), m_placeholder(std::move(placeholder)) {}
    std::optional<ValidationMessage> validate(const QString& text) const override { return failIf(text == m_placeholder); }

private:
    QString m_placeholder;
};

// The date checks below pass a text that is no valid date: the date members before them report it.

// Fails for a birth date after today.
class BirthdayValidator : public FieldValidator {
public:
    BirthdayValidator(ValidationMessage message, const Clock& clock) : FieldValidator(std::move(message)), m_clock(clock) {}
    std::optional<ValidationMessage> validate(const QString& text) const override;

private:
    const Clock& m_clock;
};

// Fails for a contract start fewer than 2 days after today.
class ContractStartDateValidator : public FieldValidator {
public:
    static constexpr int minDays = 2;
    ContractStartDateValidator(ValidationMessage message, const Clock& clock)
        : FieldValidator(std::move(message)), m_clock(clock) {}
    std::optional<ValidationMessage> validate(const QString& text) const override;

private:
    const Clock& m_clock;
};

// Fails for a contract start after today plus 6 months (the calendar running on past month ends).
class ProductMoreStartDaysToDateValidator : public FieldValidator {
public:
    ProductMoreStartDaysToDateValidator(ValidationMessage message, const Clock& clock)
        : FieldValidator(std::move(message)), m_clock(clock) {}
    std::optional<ValidationMessage> validate(const QString& text) const override;

private:
    const Clock& m_clock;
};

// Fails for an end on or before the start (the start's own text; no valid start: passes).
class ContractEndDateValidator : public FieldValidator {
public:
    ContractEndDateValidator(ValidationMessage message, QString startDate)
        : FieldValidator(std::move(message)), m_startDate(std::move(startDate)) {}
    std::optional<ValidationMessage> validate(const QString& text) const override;

private:
    QString m_startDate;
};

// Fails for an end more than 364 days after the start: at most 365 days counting both ends.
class ProductMoreEndDaysToDateValidator : public FieldValidator {
public:
    static constexpr int maxDays = 364;
    ProductMoreEndDaysToDateValidator(ValidationMessage message, QString startDate)
        : FieldValidator(std::move(message)), m_startDate(std::move(startDate)) {}
    std::optional<ValidationMessage> validate(const QString& text) const override;

private:
    QString m_startDate;
};

// Ignores the text: passes when the chosen address names region, city, street and house.
class ExactAddressValidator : public FieldValidator {
public:
    ExactAddressValidator(ValidationMessage message, std::optional<ProductAddressEntity> address)
        : FieldValidator(std::move(message)), m_address(std::move(address)) {}
    std::optional<ValidationMessage> validate(const QString&) const override {
        return failIf(!m_address || !m_address->isExact());
    }

private:
    std::optional<ProductAddressEntity> m_address;
};

class ProductValidators {
public:
    explicit ProductValidators(const Clock& clock = Clock::system()) : m_clock(clock) {}

    FieldValidatorPtr empty() const;
    FieldValidatorPtr noValidate() const;
    FieldValidatorPtr phone() const;
    FieldValidatorPtr email() const;
    FieldValidatorPtr date() const;
    FieldValidatorPtr dateMask() const;
    FieldValidatorPtr birthday() const;
    FieldValidatorPtr age() const;
    FieldValidatorPtr departmentCode() const;
    FieldValidatorPtr series(bool russianPassport) const;
    FieldValidatorPtr number(bool russianPassport) const;
    FieldValidatorPtr exactAddress(const std::optional<ProductAddressEntity>& address) const;
    FieldValidatorPtr contractStartDate() const;
    FieldValidatorPtr contractEndDate(const QString& startDate) const;

    // The whole `date` list passes the text (used by the date rules to step aside).
    static bool isValidDate(const QString& text);

private:
    QList<FieldValidatorPtr> dateMembers(const QString& key) const;
    QList<FieldValidatorPtr> dateMaskMembers() const;

    const Clock& m_clock;
};
