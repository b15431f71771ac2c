#pragma once
// Every input formatter and every field check of the app's forms, for the fuzz target that types
// into them (tests/fuzz/fuzz_text_fields.cpp). Forms join next to their code with
// MARLEVO_TEXT_FIELD; a provider runs once, when the lists are first read, so it may use what other
// sources set up.
//
//   MARLEVO_TEXT_FIELD(text_field_registry::formatter("ProductFormatters::snils", [] {
//       return QList<TextInputFormatterPtr>{ProductFormatters::snils()};
//   }))

#include "foundation/utils/field_validators.h"
#include "foundation/utils/text_input_formatters.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <map>
#include <stdexcept>

namespace text_field_registry {

// A field's formatters, applied in order on every edit.
struct Formatter {
    QString name;
    std::function<QList<TextInputFormatterPtr>()> make;
};

// A check of a field's text; `other` is the text of the field it is compared with (a start date),
// for the checks that have one. A broken promise of the check throws std::logic_error.
struct Check {
    QString name;
    std::function<void(const QString& text, const QString& other)> run;
};

struct Entries {
    QList<Formatter> formatters;
    QList<Check> checks;
};

// By name, each list sorted.
const QList<Formatter>& formatters();
const QList<Check>& checks();
// The entry of that name, or null.
const Formatter* findFormatter(const QString& name);
const Check* findCheck(const QString& name);

Entries formatter(QString name, std::function<QList<TextInputFormatterPtr>()> make);
Entries check(QString name, std::function<void(const QString& text, const QString& other)> run);
// A validator's check: it runs on the text and answers nothing or its message. Made once, on its
// first run (validators keep no state).
Entries validator(QString name, std::function<FieldValidatorPtr()> make);
// A rule that answers the translation key of its message, or nothing when the text passes.
Entries keyRule(QString name, std::function<std::optional<QString>(const QString& text)> rule);
// One made anew for each run from the text of the field it compares with.
Entries comparingValidator(QString name, std::function<FieldValidatorPtr(const QString& other)> make);

// The entries of several registrations as one.
Entries join(const QList<Entries>& parts);

struct Registrar {
    explicit Registrar(std::function<Entries()> provider);
};

} // namespace text_field_registry

#define MARLEVO_TEXT_FIELD_JOIN2(a, b) a##b
#define MARLEVO_TEXT_FIELD_JOIN(a, b) MARLEVO_TEXT_FIELD_JOIN2(a, b)
#define MARLEVO_TEXT_FIELD(...)                                                                                        \
    namespace {                                                                                                        \
    const text_field_registry::Registrar MARLEVO_TEXT_FIELD_JOIN(marlevoTextField, __LINE__){[] { return __VA_ARGS__; }}; \
    }
