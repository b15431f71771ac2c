#pragma once
// What joins a form field's text input to the text its owner holds. The owner writes `text` (by a
// binding or an assignment): the input shows it as it is, and nothing comes back. Any other change
// of the input's text is the user's: typed or pasted, and just as well written whole by assistive
// technology, autofill or voice input, which set the text without an edit signal. Such a change is
// formatted once (the `formatters` kinds, word capitals, the date mode), shown, and reported with
// edited(text); `text` follows it without ending a binding the owner keeps on it.
//
//   FieldTextLink { id: link; input: input; formatters: root.formatters; onEdited: v => root.edited(v) }
//   property alias text: link.text

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class FieldTextLink : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The text input item (a TextInput or TextField): its `text` and `cursorPosition`.
    Q_PROPERTY(QObject* input READ input WRITE setInput NOTIFY inputChanged)
    // AppFormatters.Kind values, applied in order to each change of the user's.
    Q_PROPERTY(QList<int> formatters READ formatters WRITE setFormatters NOTIFY rulesChanged)
    // Upper-cases the first letter of every word the user changes.
    Q_PROPERTY(bool capitalizeWords READ capitalizeWords WRITE setCapitalizeWords NOTIFY rulesChanged)
    // Puts the digits over the day, month and year letters, the caret after the last digit.
    Q_PROPERTY(bool dateMask READ dateMask WRITE setDateMask NOTIFY rulesChanged)
public:
    explicit FieldTextLink(QObject* parent = nullptr) : QObject(parent) {}

    const QString& text() const { return m_text; }
    // The owner's text: shown as it is, not formatted, not reported.
    void setText(const QString& text);

    QObject* input() const { return m_input; }
    void setInput(QObject* input);

    const QList<int>& formatters() const { return m_formatters; }
    void setFormatters(const QList<int>& kinds);
    bool capitalizeWords() const { return m_words; }
    void setCapitalizeWords(bool on);
    bool dateMask() const { return m_dateMask; }
    void setDateMask(bool on);

signals:
    void textChanged();
    void inputChanged();
    void rulesChanged();
    // The user's change, after the formatting.
    void edited(const QString& text);

private slots:
    void inputTextChanged();

private:
    QString shown() const;
    // Writes the input's text without taking it as the user's; what the input kept.
    QString show(const QString& text);

    QString m_text;
    QPointer<QObject> m_input;
    QMetaObject::Connection m_watch;
    QList<int> m_formatters;
    bool m_words = false;
    bool m_dateMask = false;
    bool m_showing = false;
};
