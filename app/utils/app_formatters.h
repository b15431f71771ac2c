#pragma once
// The input formatters of the app's form fields. Every getter returns a new formatter; the form
// chooses which goes on which field. QML reaches them by name through the AppFormatters singleton:
//
//   TextField {
//       property string formattedText: ""
//       onTextEdited: {
//           const r = AppFormatters.format(["alwaysToUpperCaseFormatter", "osagoVinNumberFormatter"],
//                                          formattedText, text, cursorPosition)
//           formattedText = r.text; text = r.text; cursorPosition = r.cursor
//       }
//   }

#include "app/utils/text_input_formatters.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AppFormatters : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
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
    static AlwaysToUpperCaseFormatter alwaysToUpperCaseFormatter();

    // A new formatter by getter name; null for an unknown name.
    static TextInputFormatterPtr byName(const QString& name);
    static QStringList names();

    // formatters: one getter name or a list of them, applied in order. Returns {text, cursor}.
    Q_INVOKABLE QVariantMap format(const QVariant& formatters, const QString& oldText, const QString& newText,
                                   int cursor = -1) const;
    // Formats a prefilled value as if it were pasted into the empty field.
    Q_INVOKABLE QString formatText(const QVariant& formatters, const QString& text) const;
    // The text a field starts with ("" for the phone mask; empty for the others).
    Q_INVOKABLE QString initialText(const QString& name) const;
    // The mask text of a mask formatter (empty for the others), e.g. for a placeholder hint.
    Q_INVOKABLE QString mask(const QString& name) const;
};
