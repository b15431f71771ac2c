/*
 * Collects the formatters and field checks that providers register during static initialization,
 * merges them once on first read into name-sorted lists, and finds entries by binary search. The
 * helper constructors wrap validators and key rules into checks whose run throws std::logic_error
 * when a promise is broken; the answers themselves are discarded.
 */
#include "foundation/utils/text_field_registry.h"

#include <QtGlobal>

#include <algorithm>
#include <memory>

namespace text_field_registry {
namespace {
// A function-local static, so Registrar objects in other translation units can push into it during
// static initialization whatever their initialization order.
std::vector<std::function<Entries()>>& providers() {
    static std::vector<std::function<Entries()>> all;
    return all;
}

const Entries& all() {
    // Built on the first call, after the registrars ran; duplicate names end the process through
    // qFatal, found as neighbours once sorted.
    static const Entries entries = [] {
        Entries out;
        for (const auto& provide : providers()) {
            Entries e = provide();
            out.formatters << e.formatters;
            out.checks << e.checks;
        }
        std::sort(out.formatters.begin(), out.formatters.end(),
                  [](const Formatter& a, const Formatter& b) { return a.name < b.name; });
        std::sort(out.checks.begin(), out.checks.end(), [](const Check& a, const Check& b) { return a.name < b.name; });
        for (qsizetype i = 1; i < out.formatters.size(); ++i)
            if (out.formatters[i].name == out.formatters[i - 1].name)
                qFatal("Two formatters are registered as %s", qPrintable(out.formatters[i].name));
        for (qsizetype i = 1; i < out.checks.size(); ++i)
            if (out.checks[i].name == out.checks[i - 1].name)
                qFatal("Two field checks are registered as %s", qPrintable(out.checks[i].name));
        return out;
    }();
    return entries;
}
} // namespace

const QList<Formatter>& formatters() { return all().formatters; }
const QList<Check>& checks() { return all().checks; }

namespace {
template <class Entry>
const Entry* byName(const QList<Entry>& sorted, const QString& name) {
    // Relies on the lists being sorted by name, as all() leaves them; lower_bound gives the first
    // entry not less than the name, which counts only if equal.
    const auto it = std::lower_bound(sorted.cbegin(), sorted.cend(), name,
                                     [](const Entry& e, const QString& n) { return e.name < n; });
    return it != sorted.cend() && it->name == name ? &*it : nullptr;
}
} // namespace

const Formatter* findFormatter(const QString& name) { return byName(formatters(), name); }
const Check* findCheck(const QString& name) { return byName(checks(), name); }

Entries formatter(QString name, std::function<QList<TextInputFormatterPtr>()> make) {
    return Entries{{Formatter{std::move(name), std::move(make)}}, {}};
}

Entries check(QString name, std::function<void(const QString& text, const QString& other)> run) {
    return Entries{{}, {Check{std::move(name), std::move(run)}}};
}

Entries validator(QString name, std::function<FieldValidatorPtr()> make) {
    // The validator is shared by the lambda's copies and made lazily on the first run; when make
    // answers null, the run throws and the next run tries make again.
    auto made = std::make_shared<FieldValidatorPtr>();
    return check(std::move(name), [make = std::move(make), made](const QString& text, const QString&) {
        if (!*made) *made = make();
        if (!*made) throw std::logic_error("a registered validator was not made");
        (void)(*made)->validate(text);
    });
}

Entries keyRule(QString name, std::function<std::optional<QString>(const QString& text)> rule) {
    return check(std::move(name), [rule = std::move(rule)](const QString& text, const QString&) {
        const std::optional<QString> key = rule(text);
        // A present but empty key counts as a broken rule; an absent answer passes without a
        // check.
        if (key && key->isEmpty()) throw std::logic_error("a rule answered an empty message key");
    });
}

Entries comparingValidator(QString name, std::function<FieldValidatorPtr(const QString& other)> make) {
    return check(std::move(name), [make = std::move(make)](const QString& text, const QString& other) {
        const FieldValidatorPtr v = make(other);
        if (!v) throw std::logic_error("a registered validator was not made");
        (void)v->validate(text);
    });
}

Entries join(const QList<Entries>& parts) {
    Entries out;
    for (const Entries& e : parts) {
        out.formatters << e.formatters;
        out.checks << e.checks;
    }
    return out;
}

Registrar::Registrar(std::function<Entries()> provider) { providers().push_back(std::move(provider)); }

} // namespace text_field_registry
