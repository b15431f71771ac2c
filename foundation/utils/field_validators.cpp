/*
 * Each validator returns a failure message or nothing. Text-field validators pass empty text and
 * leave emptiness to RequiredValidator. A MultiValidator combines validators and stops at the
 * first failure. The age and policy-start rules compare against the clock's today and pass any
 * text that is not a strict date.
 */
#include "foundation/utils/field_validators.h"

#include "foundation/utils/utils.h"

std::optional<ValidationMessage> RequiredValidator::validate(const QString& text) const {
    return failIf(text.isEmpty());
}

std::optional<ValidationMessage> TextFieldValidator::validate(const QString& text) const {
    // Empty text is never this validator's failure; pair it with RequiredValidator when the field
    // must be filled.
    if (text.isEmpty()) return std::nullopt;
    return failIf(!isValid(text));
}

// Rewrites each unescaped '$' outside a character class to \z, so a pattern ending in '$' no
// longer matches before a final newline: "12\n" fails ^\d+$ once rewritten.
QRegularExpression PatternValidator::endOnly(const QRegularExpression& pattern) {
    const QString source = pattern.pattern();
    QString out;
    out.reserve(source.size() + 4);
    bool escaped = false;
    bool inClass = false;
    for (QChar c : source) {
        if (escaped) {
            out += c;
            escaped = false;
        } else if (c == QLatin1Char('\\')) {
            out += c;
            escaped = true;
        } else if (inClass) {
            out += c;
            if (c == QLatin1Char(']')) inClass = false;
        } else if (c == QLatin1Char('[')) {
            out += c;
            inClass = true;
        } else if (c == QLatin1Char('$')) {
            out += QStringLiteral("\\z");
        } else {
            out += c;
        }
    }
    return QRegularExpression(out, pattern.patternOptions());
}

bool PatternValidator::isValid(const QString& text) const {
    return m_pattern.match(text).hasMatch();
}

bool DateValidator::isValid(const QString& text) const {
    return parseStrictDate(text).isValid();
}

std::optional<double> RangeValidator::parseNumber(const QString& text) {
    static const QRegularExpression re(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

bool RangeValidator::isValid(const QString& text) const {
    const auto v = parseNumber(text);
    // Both bounds are inclusive: with min 1 and max 100, "1" and "100" pass and "100.5" fails.
    return v && m_min <= *v && *v <= double(m_max);
}

// The address form of the e-mail standard: dot-atom or quoted local part, a domain of at least two labels.
const QString& TrimEmailValidator::pattern() {
    static const QString p = QStringLiteral(
        R"re(^((([a-z]|\d|[!#\$%&'\*\+\-\/=\?\^_`{\|}~]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])+(\.([a-z]|\d|[!#\$%&'\*\+\-\/=\?\^_`{\|}~]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])+)*)|((\x22)((((\x20|\x09)*(\x0d\x0a))?(\x20|\x09)+)?(([\x01-\x08\x0b\x0c\x0e-\x1f\x7f]|\x21|[\x23-\x5b]|[\x5d-\x7e]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])|(\\([\x01-\x09\x0b\x0c\x0d-\x7f]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}]))))*(((\x20|\x09)*(\x0d\x0a))?(\x20|\x09)+)?(\x22)))@((([a-z]|\d|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])|(([a-z]|\d|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])([a-z]|\d|-|\.|_|~|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])*([a-z]|\d|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])))\.)+(([a-z]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])|(([a-z]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])([a-z]|\d|-|\.|_|~|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])*([a-z]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])))$)re");
    return p;
}

TrimEmailValidator::TrimEmailValidator(ValidationMessage message)
    : TextFieldValidator(std::move(message)), m_pattern(pattern(), QRegularExpression::CaseInsensitiveOption) {}

// Only the match trims: a text of blanks is not empty, so it reaches this check and fails.
bool TrimEmailValidator::isValid(const QString& text) const {
    return m_pattern.match(text.trimmed()).hasMatch();
}

std::optional<ValidationMessage> MultiValidator::validate(const QString& text) const {
    for (const auto& member : m_members) {
        // Null members are skipped; the first failing member's message is returned, so member
        // order decides which message shows.
        if (!member) continue;
        if (auto failure = member->validate(text)) return failure;
    }
    return std::nullopt;
}

std::optional<ValidationMessage> AgeValidator::validate(const QString& text) const {
    const QDate birth = parseStrictDate(text);
    if (!birth.isValid()) return std::nullopt;
    // Fails when the age from birth to the clock's today is below 18.
    return failIf(calculateAge(birth, m_clock.today()) < 18);
}

// Whole calendar days: a daylight-saving change between today and the date costs no day.
std::optional<ValidationMessage> DateStartPolicyValidator::validate(const QString& text) const {
    const QDate start = parseStrictDate(text);
    if (!start.isValid()) return std::nullopt;
    // daysTo counts forward: with minDays 1, today itself (0) fails and tomorrow (1) passes.
    return failIf(m_clock.today().daysTo(start) < minDays);
}

std::optional<ValidationMessage> DateStartPolicyMoreDaysValidator::validate(const QString& text) const {
    const QDate start = parseStrictDate(text);
    if (!start.isValid()) return std::nullopt;
    // With maxDays 30, a start 31 days ahead fails; past dates give negative counts and pass.
    return failIf(m_clock.today().daysTo(start) > maxDays);
}
