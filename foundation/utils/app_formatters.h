#pragma once
// The input formatters of the app's form fields. Every getter returns a new formatter; the form
// chooses which goes on which field. QML names them by the Kind enum (the getter's name with a
// capital), so a typo fails when the file is compiled, not at run time:
//
//   AppTextField { formatters: [AppFormatters.AlwaysToUpperCaseFormatter, AppFormatters.OsagoVinNumberFormatter] }
//
// The kit's fields call format() on each edit: r = AppFormatters.format(kinds, old, text, cursor).

#include "foundation/utils/text_input_formatters.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// A formatted edit: the text and where the cursor goes.
struct FormattedText {
    Q_GADGET
    QML_VALUE_TYPE(formattedText)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(int cursor MEMBER cursor)
public:
    QString text;
    int cursor = 0;
    bool operator==(const FormattedText&) const = default;
};

class AppFormatters : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Kind {
        BirthDateFormatter,
        PhoneNumberFormatter,
        PolicyNumberFormatter,
        OsagoSTSNumberFormatter,
        OsagoPassportRusSeriesFormatter,
        OsagoDepartmentCod,
        OsagoForeignPassportSeriesFormatter,
        OsagoBirthCertificateSeriesFormatter,
        OsagoVinNumberFormatter,
        OsagoEPTSNumberFormatter,
        OsagoPTSSeriesFormatter,
        OsagoSTSSeriesFormatter,
        DaysInYear,
        NameFormatter,
        AlwaysToUpperCaseFormatter,
        DecimalPointFormatter,
    };
    Q_ENUM(Kind)

    explicit AppFormatters(QObject* parent = nullptr) : QObject(parent) {}

    static MaskTextInputFormatter birthDateFormatter();
    static MaskTextInputFormatter phoneNumberFormatter();
    static MaskTextInputFormatter policyNumberFormatter();
    static MaskTextInputFormatter osagoSTSNumberFormatter();
    static MaskTextInputFormatter osagoPassportRusSeriesFormatter();
    static MaskTextInputFormatter osagoDepartmentCod();
    static MaskTextInputFormatter osagoForeignPassportSeriesFormatter();
    static MaskTextInputFormatter osagoBirthCertificateSeriesFormatter();
    static MaskTextInputFormatter osagoVinNumberFormatter();
    static MaskTextInputFormatter osagoEPTSNumberFormatter();
    static MaskTextInputFormatter osagoPTSSeriesFormatter();
    static MaskTextInputFormatter osagoSTSSeriesFormatter();
    static MaskTextInputFormatter daysInYear();
    static FilteringTextInputFormatter nameFormatter();
    static ::AlwaysToUpperCaseFormatter alwaysToUpperCaseFormatter();
    // The fields with the decimal keyboard: a typed comma is the decimal point.
    static ::DecimalPointFormatter decimalPointFormatter();

    // A new formatter of that kind (null for a value outside the enum).
    static TextInputFormatterPtr make(Kind kind);
    // C++ and tests: by getter name ("nameFormatter"); null for an unknown name.
    static TextInputFormatterPtr byName(const QString& name);
    static QStringList names();

    // kinds: Kind values, applied in order; with `words` (a field's "words" capitalisation) a
    // CapitalizeWordsFormatter runs after them.
    Q_INVOKABLE FormattedText format(const QList<int>& kinds, const QString& oldText, const QString& newText,
                                     int cursor = -1, bool words = false) const;
    // Formats a prefilled value as if it were pasted into the empty field.
    Q_INVOKABLE QString formatText(const QList<int>& kinds, const QString& text) const;
    // The text a field starts with ("" for the phone mask; empty for the others).
    Q_INVOKABLE QString initialText(AppFormatters::Kind kind) const;
    // The mask text of a mask formatter (empty for the others), e.g. for a placeholder hint.
    Q_INVOKABLE QString mask(AppFormatters::Kind kind) const;
};
