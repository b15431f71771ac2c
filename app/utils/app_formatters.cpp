/*
 * Makes the form-field formatters and exposes them to QML by name. Each getter builds a new mask,
 * filter or upper-case formatter. A static name-to-maker table turns a getter name into a fresh
 * shared instance. format and formatText resolve the QML selection, one name or a list, into that
 * chain and run applyFormatters over it. Unknown names are logged and dropped rather than failing
 * the call.
 */
#include "app/utils/app_formatters.h"

#include "app/utils/app_constants.h"

#include <QDebug>
#include <QJSValue>

#include <functional>
#include <map>

namespace {
// Patterns are read as UTF-8 so the Cyrillic letter ranges below keep their characters.
QRegularExpression cls(const char* pattern) { return QRegularExpression(QString::fromUtf8(pattern)); }

MaskTextInputFormatter digits(const QString& mask) {
    // Each '#' in the mask is bound to a single-digit class.
    return MaskTextInputFormatter(mask, {{'#', cls("[0-9]")}});
}
MaskTextInputFormatter lettersOrDigits(int count) {
    // Builds a mask of count '#' slots, each bound to the app's letters-and-digits pattern; count
    // 17 gives the VIN mask.
    return MaskTextInputFormatter(QString(count, '#'), {{'#', AppConstants::regexLettersNumbersWithoutSymbols()}});
}

QList<TextInputFormatterPtr> formattersOf(QVariant selection) {
    // A JS array arrives as a QJSValue; converting it to a variant first lets the list check below
    // recognise it.
    if (selection.metaType() == QMetaType::fromType<QJSValue>()) selection = selection.value<QJSValue>().toVariant();
    QStringList names;
    // A QString can convert to QStringList, so strings are excluded explicitly and "nameFormatter"
    // stays a single name.
    if (selection.canConvert<QStringList>() && selection.typeId() != QMetaType::QString) names = selection.toStringList();
    else names << selection.toString();
    QList<TextInputFormatterPtr> out;
    for (const auto& n : names) {
        auto f = AppFormatters::byName(n);
        // An unknown name is skipped, so ["x", "phoneNumberFormatter"] still applies the phone
        // mask.
        if (!f) qWarning() << "AppFormatters: unknown formatter" << n;
        else out << f;
    }
    return out;
}
} // namespace

MaskTextInputFormatter AppFormatters::birthDateFormatter() {
    // The year starts with 1 or 2; day and month ranges are the validators' job.
    return MaskTextInputFormatter(QStringLiteral("##.##.*###"), {{'#', cls("[0-9]")}, {'*', cls("[1-2]")}});
}
MaskTextInputFormatter AppFormatters::phoneNumberFormatter() {
    return MaskTextInputFormatter(QStringLiteral("+7 (###) ###-####"), {{'#', cls("[0-9]")}}, QString());
}
MaskTextInputFormatter AppFormatters::policyNumberFormatter() { return digits(QStringLiteral("######-###-######")); }
MaskTextInputFormatter AppFormatters::osagoSTSNumberFormatter() { return digits(QStringLiteral("######")); }
MaskTextInputFormatter AppFormatters::osagoPassportRusSeriesFormatter() { return digits(QStringLiteral("####")); }
MaskTextInputFormatter AppFormatters::osagoDepartmentCod() { return digits(QStringLiteral("###-###")); }
MaskTextInputFormatter AppFormatters::osagoForeignPassportSeriesFormatter() { return lettersOrDigits(10); }
MaskTextInputFormatter AppFormatters::osagoBirthCertificateSeriesFormatter() { return digits(QString(9, '#')); }
MaskTextInputFormatter AppFormatters::osagoVinNumberFormatter() { return lettersOrDigits(17); }
MaskTextInputFormatter AppFormatters::osagoEPTSNumberFormatter() { return digits(QString(15, '#')); }
MaskTextInputFormatter AppFormatters::osagoPTSSeriesFormatter() {
    // The series is two digits, then two Latin or Cyrillic letters; Ё and ё are listed separately
    // because they lie outside the А-я range.
    return MaskTextInputFormatter(QStringLiteral("##**"), {{'#', cls("[0-9]")}, {'*', cls("[A-Za-zА-ЯЁа-яё]")}});
}
MaskTextInputFormatter AppFormatters::osagoSTSSeriesFormatter() {
    // This uses the same layout as the PTS series, except that the last two slots also accept
    // digits.
    return MaskTextInputFormatter(QStringLiteral("##**"), {{'#', cls("[0-9]")}, {'*', cls("[0-9A-Za-zА-ЯЁа-яё]")}});
}
MaskTextInputFormatter AppFormatters::daysInYear() { return digits(QStringLiteral("###")); }
FilteringTextInputFormatter AppFormatters::nameFormatter() {
    // This filters rather than masks: letters of both alphabets, space and hyphen pass.
    return FilteringTextInputFormatter(cls("[a-zA-ZА-ЯЁа-яё -]"));
}
AlwaysToUpperCaseFormatter AppFormatters::alwaysToUpperCaseFormatter() { return {}; }

namespace {
template <class F>
std::function<TextInputFormatterPtr()> maker(F getter) {
    // Each call runs the getter again and moves its result into a new shared object of the
    // getter's return type, so no two fields share formatter state.
    return [getter] { return std::make_shared<decltype(getter())>(getter()); };
}
const std::map<QString, std::function<TextInputFormatterPtr()>>& registry() {
    // std::map keeps the names sorted, so names() lists them alphabetically rather than in this
    // order.
    static const std::map<QString, std::function<TextInputFormatterPtr()>> r = {
        {"birthDateFormatter", maker(&AppFormatters::birthDateFormatter)},
        {"phoneNumberFormatter", maker(&AppFormatters::phoneNumberFormatter)},
        {"policyNumberFormatter", maker(&AppFormatters::policyNumberFormatter)},
        {"osagoSTSNumberFormatter", maker(&AppFormatters::osagoSTSNumberFormatter)},
        {"osagoPassportRusSeriesFormatter", maker(&AppFormatters::osagoPassportRusSeriesFormatter)},
        {"osagoDepartmentCod", maker(&AppFormatters::osagoDepartmentCod)},
        {"osagoForeignPassportSeriesFormatter", maker(&AppFormatters::osagoForeignPassportSeriesFormatter)},
        {"osagoBirthCertificateSeriesFormatter", maker(&AppFormatters::osagoBirthCertificateSeriesFormatter)},
        {"osagoVinNumberFormatter", maker(&AppFormatters::osagoVinNumberFormatter)},
        {"osagoEPTSNumberFormatter", maker(&AppFormatters::osagoEPTSNumberFormatter)},
        {"osagoPTSSeriesFormatter", maker(&AppFormatters::osagoPTSSeriesFormatter)},
        {"osagoSTSSeriesFormatter", maker(&AppFormatters::osagoSTSSeriesFormatter)},
        {"daysInYear", maker(&AppFormatters::daysInYear)},
        {"nameFormatter", maker(&AppFormatters::nameFormatter)},
        {"alwaysToUpperCaseFormatter", maker(&AppFormatters::alwaysToUpperCaseFormatter)},
    };
    return r;
}
} // namespace

TextInputFormatterPtr AppFormatters::byName(const QString& name) {
    auto it = registry().find(name);
    // The found maker is called, so every lookup builds a new formatter.
    return it == registry().end() ? nullptr : it->second();
}

QStringList AppFormatters::names() {
    QStringList out;
    for (const auto& [name, _] : registry()) out << name;
    return out;
}

QVariantMap AppFormatters::format(const QVariant& formatters, const QString& oldText, const QString& newText,
                                  int cursor) const {
    const auto value = applyFormatters(formattersOf(formatters), {oldText, -1}, {newText, cursor});
    return {{QStringLiteral("text"), value.text}, {QStringLiteral("cursor"), value.cursorOrEnd()}};
}

QString AppFormatters::formatText(const QVariant& formatters, const QString& text) const {
    // The text is run as an edit from an empty value to the whole text with cursor -1, as if it
    // were pasted into an empty field.
    return applyFormatters(formattersOf(formatters), {}, {text, -1}).text;
}

QString AppFormatters::initialText(const QString& name) const {
    auto f = byName(name);
    // Only mask formatters have an initial text. For a filter, an upper-case or an unknown name,
    // the cast gives null and the result is an empty string.
    auto* m = dynamic_cast<const MaskTextInputFormatter*>(f.get());
    return m ? m->initialText() : QString();
}

QString AppFormatters::mask(const QString& name) const {
    auto f = byName(name);
    auto* m = dynamic_cast<const MaskTextInputFormatter*>(f.get());
    // As with initialText, a formatter that is not a mask, or an unknown name, gives an empty
    // string.
    return m ? m->mask() : QString();
}

#include "moc_app_formatters.cpp"
