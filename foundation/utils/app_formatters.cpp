/*
 * Builds the app's input formatters and applies them by Kind. Each getter returns a new mask,
 * filter or case formatter. make maps a Kind to its getter, and byName and names convert between
 * getter names and Kind keys through the enum's metadata. format and formatText turn a list of
 * Kind ints into formatters and run them in order through applyFormatters. The block at the end
 * lists every getter name for the text field registry.
 */
#include "foundation/utils/app_formatters.h"

#include "foundation/utils/app_constants.h"
#include "foundation/utils/text_field_registry.h"

#include <QDebug>
#include <QMetaEnum>

#include <functional>
#include <map>

namespace {
// Reads the pattern as UTF-8, so the Cyrillic ranges in the classes arrive intact.
QRegularExpression cls(const char* pattern) { return QRegularExpression(QString::fromUtf8(pattern)); }

// Every '#' slot of the mask takes one digit 0-9.
MaskTextInputFormatter digits(const QString& mask) {
    return MaskTextInputFormatter(mask, {{'#', cls("[0-9]")}});
}
// A mask of count '#' slots, each taking one letter or digit; for example, 17 gives seventeen
// slots.
MaskTextInputFormatter lettersOrDigits(int count) {
    return MaskTextInputFormatter(QString(count, '#'), {{'#', AppConstants::regexLettersNumbersWithoutSymbols()}});
}

// A kind that make does not know, such as an int outside the enum, is logged and skipped, so the
// remaining formatters still run.
QList<TextInputFormatterPtr> formattersOf(const QList<int>& kinds) {
    QList<TextInputFormatterPtr> out;
    for (int kind : kinds) {
        auto f = AppFormatters::make(AppFormatters::Kind(kind));
        if (!f) qWarning() << "AppFormatters: unknown formatter" << kind;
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
// QString(9, '#') gives nine digit slots, the same as writing the mask out.
MaskTextInputFormatter AppFormatters::osagoBirthCertificateSeriesFormatter() { return digits(QString(9, '#')); }
MaskTextInputFormatter AppFormatters::osagoVinNumberFormatter() { return lettersOrDigits(17); }
MaskTextInputFormatter AppFormatters::osagoEPTSNumberFormatter() { return digits(QString(15, '#')); }
MaskTextInputFormatter AppFormatters::osagoPTSSeriesFormatter() {
    // Two digit slots followed by two letter slots; the STS variant below also accepts digits in
    // the last two.
    return MaskTextInputFormatter(QStringLiteral("##**"), {{'#', cls("[0-9]")}, {'*', cls("[A-Za-zА-ЯЁа-яё]")}});
}
MaskTextInputFormatter AppFormatters::osagoSTSSeriesFormatter() {
    return MaskTextInputFormatter(QStringLiteral("##**"), {{'#', cls("[0-9]")}, {'*', cls("[0-9A-Za-zА-ЯЁа-яё]")}});
}
MaskTextInputFormatter AppFormatters::daysInYear() { return digits(QStringLiteral("###")); }
FilteringTextInputFormatter AppFormatters::nameFormatter() {
    // Keeps only Latin and Cyrillic letters, blanks and hyphens; the hyphen is last in the class,
    // so it is literal.
    return FilteringTextInputFormatter(cls("[a-zA-ZА-ЯЁа-яё -]"));
}
AlwaysToUpperCaseFormatter AppFormatters::alwaysToUpperCaseFormatter() { return {}; }
DecimalPointFormatter AppFormatters::decimalPointFormatter() { return {}; }

namespace {
// decltype does not call the getter; it only names the concrete formatter class, so the getter
// runs once and its result becomes a shared pointer to the base.
template <class F>
TextInputFormatterPtr made(F getter) {
    return std::make_shared<decltype(getter())>(getter());
}
QMetaEnum kinds() { return QMetaEnum::fromType<AppFormatters::Kind>(); }
} // namespace

// Each enumerator has a case; the trailing null is for an int cast to Kind that lies outside the
// enum.
TextInputFormatterPtr AppFormatters::make(Kind kind) {
    switch (kind) {
    case BirthDateFormatter: return made(&AppFormatters::birthDateFormatter);
    case PhoneNumberFormatter: return made(&AppFormatters::phoneNumberFormatter);
    case PolicyNumberFormatter: return made(&AppFormatters::policyNumberFormatter);
    case OsagoSTSNumberFormatter: return made(&AppFormatters::osagoSTSNumberFormatter);
    case OsagoPassportRusSeriesFormatter: return made(&AppFormatters::osagoPassportRusSeriesFormatter);
    case OsagoDepartmentCod: return made(&AppFormatters::osagoDepartmentCod);
    case OsagoForeignPassportSeriesFormatter: return made(&AppFormatters::osagoForeignPassportSeriesFormatter);
    case OsagoBirthCertificateSeriesFormatter: return made(&AppFormatters::osagoBirthCertificateSeriesFormatter);
    case OsagoVinNumberFormatter: return made(&AppFormatters::osagoVinNumberFormatter);
    case OsagoEPTSNumberFormatter: return made(&AppFormatters::osagoEPTSNumberFormatter);
    case OsagoPTSSeriesFormatter: return made(&AppFormatters::osagoPTSSeriesFormatter);
    case OsagoSTSSeriesFormatter: return made(&AppFormatters::osagoSTSSeriesFormatter);
    case DaysInYear: return made(&AppFormatters::daysInYear);
    case NameFormatter: return made(&AppFormatters::nameFormatter);
    case AlwaysToUpperCaseFormatter: return made(&AppFormatters::alwaysToUpperCaseFormatter);
    case DecimalPointFormatter: return made(&AppFormatters::decimalPointFormatter);
    }
    return nullptr;
}

// Maps a getter name to its enum key by capitalising the first letter. For example,
// "nameFormatter" becomes "NameFormatter", which has value 13. A name with non-Latin-1 characters
// finds no key.
TextInputFormatterPtr AppFormatters::byName(const QString& name) {
    if (name.isEmpty()) return nullptr;
    bool ok = false;
    const int kind = kinds().keyToValue((name.left(1).toUpper() + name.mid(1)).toLatin1(), &ok);
    return ok ? make(Kind(kind)) : nullptr;
}

// Lists the names in enum order, with the first letter lowercased, so each one round-trips through
// byName.
QStringList AppFormatters::names() {
    QStringList out;
    for (int i = 0; i < kinds().keyCount(); ++i) {
        const QString key = QString::fromLatin1(kinds().key(i));
        out << key.left(1).toLower() + key.mid(1);
    }
    return out;
}

FormattedText AppFormatters::format(const QList<int>& kinds, const QString& oldText, const QString& newText,
                                    int cursor, bool words) const {
    QList<TextInputFormatterPtr> formatters = formattersOf(kinds);
    // Added last, so word capitalisation sees text the other formatters have already formatted.
    if (words) formatters << std::make_shared<CapitalizeWordsFormatter>();
    const auto value = applyFormatters(formatters, {oldText, -1}, {newText, cursor});
    return {value.text, value.cursorOrEnd()};
}

// Runs the same chain as format, but never adds word capitalisation and drops the cursor.
QString AppFormatters::formatText(const QList<int>& kinds, const QString& text) const {
    return applyFormatters(formattersOf(kinds), {}, {text, -1}).text;
}

QString AppFormatters::initialText(Kind kind) const {
    // A Kind outside the enum gives a null pointer, and dynamic_cast of null is null, so the
    // result is empty here as well.
    auto f = make(kind);
    auto* m = dynamic_cast<const MaskTextInputFormatter*>(f.get());
    return m ? m->initialText() : QString();
}

QString AppFormatters::mask(Kind kind) const {
    auto f = make(kind);
    auto* m = dynamic_cast<const MaskTextInputFormatter*>(f.get());
    return m ? m->mask() : QString();
}

// The immediately invoked lambda builds one formatter entry per getter name, keyed
// "AppFormatters::" plus the name. Each entry captures its own copy of the name and makes a fresh
// one-element list through byName whenever it is called.
MARLEVO_TEXT_FIELD([] {
    text_field_registry::Entries out;
    for (const QString& name : AppFormatters::names())
        out.formatters << text_field_registry::Formatter{QStringLiteral("AppFormatters::") + name,
                                                         [name] { return QList<TextInputFormatterPtr>{AppFormatters::byName(name)}; }};
    return out;
}())

#include "moc_app_formatters.cpp"
