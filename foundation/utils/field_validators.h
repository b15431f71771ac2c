#pragma once
// Form-field validators: called with the field's text, each answers nothing (valid) or its message.
// A message carries its translation key and the text shown, translated when the validator was
// built. A caller's own (already translated) message is both its key and its text.

#include "libs/base/clock.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <memory>
#include <optional>

struct ValidationMessage {
    QString key;
    QString text;
    bool operator==(const ValidationMessage&) const = default;
};

class FieldValidator {
public:
    explicit FieldValidator(ValidationMessage message = {}) : m_message(std::move(message)) {}
    virtual ~FieldValidator() = default;
    virtual std::optional<ValidationMessage> validate(const QString& text) const = 0;
    const ValidationMessage& message() const { return m_message; }

protected:
    std::optional<ValidationMessage> failIf(bool invalid) const {
        return invalid ? std::optional<ValidationMessage>(m_message) : std::nullopt;
    }
    ValidationMessage m_message;
};
using FieldValidatorPtr = std::shared_ptr<const FieldValidator>;

// Fails on an empty text only.
class RequiredValidator : public FieldValidator {
public:
    using FieldValidator::FieldValidator;
    std::optional<ValidationMessage> validate(const QString& text) const override;
};

// A member that checks non-empty texts only (an empty one is the required member's business).
class TextFieldValidator : public FieldValidator {
public:
    using FieldValidator::FieldValidator;
    std::optional<ValidationMessage> validate(const QString& text) const override;
    virtual bool isValid(const QString& text) const = 0;
};

// Passes when the expression is found anywhere in the text; its anchors decide the rest.
class PatternValidator : public TextFieldValidator {
public:
    // "$" means the very end of the text, as in single-line patterns elsewhere: PCRE would also let
    // it match before a final line break, so "123456\n" would pass a six-digit pattern.
    PatternValidator(QRegularExpression pattern, ValidationMessage message)
        : TextFieldValidator(std::move(message)), m_pattern(endOnly(pattern)) {}
    bool isValid(const QString& text) const override;
    // The same pattern with every "$" anchor (outside classes, unescaped) written as "\z".
    static QRegularExpression endOnly(const QRegularExpression& pattern);

private:
    QRegularExpression m_pattern;
};

// Passes a text that parses strictly as "dd.MM.yyyy" with an existing day.
class DateValidator : public TextFieldValidator {
public:
    using TextFieldValidator::TextFieldValidator;
    bool isValid(const QString& text) const override;
};

// Passes a number (integer or decimal with a full stop) within [min, max].
class RangeValidator : public TextFieldValidator {
public:
    RangeValidator(double min, qint64 max, ValidationMessage message)
        : TextFieldValidator(std::move(message)), m_min(min), m_max(max) {}
    bool isValid(const QString& text) const override;
    static std::optional<double> parseNumber(const QString& text);

private:
    double m_min;
    qint64 m_max;
};

// The address, without surrounding white space, matches the e-mail pattern (case-insensitive).
class TrimEmailValidator : public TextFieldValidator {
public:
    explicit TrimEmailValidator(ValidationMessage message);
    bool isValid(const QString& text) const override;
    static const QString& pattern();

private:
    QRegularExpression m_pattern;
};

// Calls its members in order and answers the first failure.
class MultiValidator : public FieldValidator {
public:
    explicit MultiValidator(QList<FieldValidatorPtr> members) : m_members(std::move(members)) {}
    std::optional<ValidationMessage> validate(const QString& text) const override;
    const QList<FieldValidatorPtr>& members() const { return m_members; }

private:
    QList<FieldValidatorPtr> m_members;
};

// The following ones see every text. A text that is no valid date is left to the date members
// placed before them (they answer nothing for it).

// Fails under 18 full years at today.
class AgeValidator : public FieldValidator {
public:
    AgeValidator(ValidationMessage message, const Clock& clock = Clock::system())
        : FieldValidator(std::move(message)), m_clock(clock) {}
    std::optional<ValidationMessage> validate(const QString& text) const override;

private:
    const Clock& m_clock;
};

// Fails for a policy start fewer than 4 calendar days after today.
class DateStartPolicyValidator : public FieldValidator {
public:
    static constexpr int minDays = 4;
    DateStartPolicyValidator(ValidationMessage message, const Clock& clock = Clock::system())
        : FieldValidator(std::move(message)), m_clock(clock) {}
    std::optional<ValidationMessage> validate(const QString& text) const override;

private:
    const Clock& m_clock;
};

// Fails for a policy start more than 60 calendar days after today.
class DateStartPolicyMoreDaysValidator : public FieldValidator {
public:
    static constexpr int maxDays = 60;
    DateStartPolicyMoreDaysValidator(ValidationMessage message, const Clock& clock = Clock::system())
        : FieldValidator(std::move(message)), m_clock(clock) {}
    std::optional<ValidationMessage> validate(const QString& text) const override;

private:
    const Clock& m_clock;
};

// Accepts everything.
class NoValidator : public FieldValidator {
public:
    std::optional<ValidationMessage> validate(const QString&) const override { return std::nullopt; }
};
