#pragma once
// Input formatters: pure edit filters. A field keeps its last formatted text and, on every edit,
// passes (that text, the edited text with its cursor) through its formatters in order; the result
// becomes the field's text and cursor. No formatter keeps state of its own.

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <memory>

struct TextEditValue {
    QString text;
    int cursor = -1; // -1: at the end of the text
    bool operator==(const TextEditValue&) const = default;
    int cursorOrEnd() const { return cursor < 0 || cursor > text.size() ? int(text.size()) : cursor; }
};

class TextInputFormatter {
public:
    virtual ~TextInputFormatter() = default;
    virtual TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue) const = 0;
};
using TextInputFormatterPtr = std::shared_ptr<const TextInputFormatter>;

// Runs the formatters in list order, each given the field's old value and the previous result.
TextEditValue applyFormatters(const QList<TextInputFormatterPtr>& formatters, const TextEditValue& oldValue,
                              const TextEditValue& newValue);

// A mask of placeholders and literals. A placeholder position takes one character of its class;
// literals are inserted by the formatter, only ahead of a typed character (an empty field stays
// empty); nothing goes beyond the mask. Typed or pasted characters equal to the literal at their
// position are taken as that literal, so a pasted formatted value keeps its shape.
class MaskTextInputFormatter : public TextInputFormatter {
public:
    using Filter = QHash<QChar, QRegularExpression>;
    MaskTextInputFormatter(QString mask, Filter filter, QString initialText = {});

    const QString& mask() const { return m_mask; }
    const QString& initialText() const { return m_initialText; }
    bool isPlaceholder(int maskIndex) const;
    bool accepts(int maskIndex, QChar c) const;

    // The characters typed into the placeholders of a text in this mask's form.
    QString unmaskedText(const QString& masked) const;
    // Formats any text from scratch, as if it were pasted into an empty field.
    QString maskText(const QString& text) const;

    TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue) const override;

private:
    bool conforms(const QString& text) const;
    TextEditValue layOut(const QString& raw, qsizetype cursorRaw) const;

    QString m_mask;
    Filter m_filter;
    QString m_initialText;
};

// Keeps only the characters that match one-character class; the cursor follows the kept text.
class FilteringTextInputFormatter : public TextInputFormatter {
public:
    explicit FilteringTextInputFormatter(QRegularExpression allow) : m_allow(std::move(allow)) {}
    TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue) const override;

private:
    QRegularExpression m_allow;
};

// Keeps at most `maxLength` characters: a longer edit is cut at that length (a paste keeps its start).
class LengthLimitingTextInputFormatter : public TextInputFormatter {
public:
    explicit LengthLimitingTextInputFormatter(int maxLength) : m_maxLength(maxLength) {}
    TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue) const override;

private:
    int m_maxLength;
};

// Upper-cases the edited text; placed ahead of a mask so the mask sees capitals.
class AlwaysToUpperCaseFormatter : public TextInputFormatter {
public:
    TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue) const override;
};

// A decimal keyboard may type a comma (the Russian separator): it is read as the decimal point the
// checks and the back office expect. Same length, so the cursor stays.
class DecimalPointFormatter : public TextInputFormatter {
public:
    TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue) const override;
};

// The "words" capitalisation of a field: a letter the edit puts at the start of a word (the text's
// start or after a blank) is upper-cased; the rest of the text is left as it is.
class CapitalizeWordsFormatter : public TextInputFormatter {
public:
    TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue) const override;
};

// Does a one-character text match a class expression?
bool matchesOneCharacter(const QRegularExpression& cls, QChar c);
