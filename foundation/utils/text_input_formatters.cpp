#include "foundation/utils/text_input_formatters.h"

#include <algorithm>

bool matchesOneCharacter(const QRegularExpression& cls, QChar c) {
    const auto m = cls.match(QString(c));
    return m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == 1;
}

TextEditValue applyFormatters(const QList<TextInputFormatterPtr>& formatters, const TextEditValue& oldValue,
                              const TextEditValue& newValue) {
    TextEditValue value = newValue;
    for (const auto& f : formatters)
        if (f) value = f->formatEditUpdate(oldValue, value);
    return value;
}

// ---- mask ---------------------------------------------------------------------------------

MaskTextInputFormatter::MaskTextInputFormatter(QString mask, Filter filter, QString initialText)
    : m_mask(std::move(mask)), m_filter(std::move(filter)), m_initialText(std::move(initialText)) {}

bool MaskTextInputFormatter::isPlaceholder(int maskIndex) const {
    return maskIndex >= 0 && maskIndex < m_mask.size() && m_filter.contains(m_mask[maskIndex]);
}

bool MaskTextInputFormatter::accepts(int maskIndex, QChar c) const {
    if (!isPlaceholder(maskIndex)) return false;
    return matchesOneCharacter(m_filter.value(m_mask[maskIndex]), c);
}

QString MaskTextInputFormatter::unmaskedText(const QString& masked) const {
    QString raw;
    const int n = int(std::min(masked.size(), m_mask.size()));
    for (int i = 0; i < n; ++i)
        if (isPlaceholder(i)) raw += masked[i];
    return raw;
}

bool MaskTextInputFormatter::conforms(const QString& text) const {
    if (text.size() > m_mask.size()) return false;
    for (int i = 0; i < text.size(); ++i) {
        if (isPlaceholder(i) ? !accepts(i, text[i]) : text[i] != m_mask[i]) return false;
    }
    return true;
}

// Places raw characters into the placeholders in order. A character that does not fit its
// placeholder (one shifted there by an edit before it) is dropped. Literals appear only between
// placed characters. The cursor goes right after the cursorRaw-th raw character.
TextEditValue MaskTextInputFormatter::layOut(const QString& raw, qsizetype cursorRaw) const {
    QString out;
    qsizetype ri = 0;
    int placedEnd = 0;
    int cursor = -1;
    int firstPlaceholder = -1;
    for (int mi = 0; mi < m_mask.size() && ri < raw.size(); ++mi) {
        if (!isPlaceholder(mi)) {
            out += m_mask[mi];
            continue;
        }
        if (firstPlaceholder < 0) firstPlaceholder = mi;
        while (ri < raw.size() && !accepts(mi, raw[ri])) ++ri;
        if (ri >= raw.size()) break;
        out += raw[ri];
        ++ri;
        placedEnd = int(out.size());
        if (ri <= cursorRaw) cursor = placedEnd;
    }
    out.truncate(placedEnd); // no trailing literals without a character after them
    if (cursor < 0) cursor = out.isEmpty() ? 0 : std::max(0, firstPlaceholder);
    return {out, std::min(cursor, int(out.size()))};
}

QString MaskTextInputFormatter::maskText(const QString& text) const {
    return formatEditUpdate({}, {text, -1}).text;
}

TextEditValue MaskTextInputFormatter::formatEditUpdate(const TextEditValue& oldValue,
                                                       const TextEditValue& newValue) const {
    // A field whose text was set from outside is not in mask form: format its new text afresh.
    const QString o = conforms(oldValue.text) ? oldValue.text : QString();
    const QString& n = newValue.text;
    const int c = newValue.cursorOrEnd();

    // The edit: old [p, o.size()-s) replaced by new [p, n.size()-s). The unchanged tail lies after
    // the cursor, which settles where repeated characters make the diff ambiguous.
    qsizetype s = 0;
    while (s < o.size() && s < n.size() - c && o[o.size() - 1 - s] == n[n.size() - 1 - s]) ++s;
    qsizetype p = 0;
    const qsizetype maxP = std::min(o.size(), n.size()) - s;
    while (p < maxP && o[p] == n[p]) ++p;
    const QString inserted = n.mid(p, n.size() - s - p);

    auto rawBefore = [&](qsizetype pos) {
        qsizetype count = 0;
        for (int i = 0; i < pos && i < m_mask.size(); ++i)
            if (isPlaceholder(i)) ++count;
        return count;
    };
    const QString oldRaw = unmaskedText(o);
    qsizetype rs = rawBefore(p);
    const qsizetype re = rawBefore(o.size() - s);
    // Deleting only literals (backspace over "-") removes the character before them instead.
    if (inserted.isEmpty() && o.size() - s > p && rs == re && rs > 0) --rs;

    QString accepted;
    int mp = int(p);
    for (QChar ch : inserted) {
        bool literal = false;
        while (mp < m_mask.size() && !isPlaceholder(mp)) {
            if (ch == m_mask[mp]) { ++mp; literal = true; break; }
            ++mp;
        }
        if (literal) continue;
        if (mp >= m_mask.size()) break;
        if (accepts(mp, ch)) {
            accepted += ch;
            ++mp;
        }
    }

    const QString raw = oldRaw.left(rs) + accepted + oldRaw.mid(re);
    return layOut(raw, rs + accepted.size());
}

// ---- allow-list filter ----------------------------------------------------------------------

TextEditValue FilteringTextInputFormatter::formatEditUpdate(const TextEditValue&, const TextEditValue& newValue) const {
    const int c = newValue.cursorOrEnd();
    TextEditValue out;
    out.cursor = 0;
    for (int i = 0; i < newValue.text.size(); ++i) {
        if (!matchesOneCharacter(m_allow, newValue.text[i])) continue;
        out.text += newValue.text[i];
        if (i < c) ++out.cursor;
    }
    return out;
}

// ---- length limit ------------------------------------------------------------------------------

TextEditValue LengthLimitingTextInputFormatter::formatEditUpdate(const TextEditValue&, const TextEditValue& newValue) const {
    if (m_maxLength < 0 || newValue.text.size() <= m_maxLength) return newValue;
    TextEditValue out{newValue.text.left(m_maxLength), newValue.cursor};
    if (out.cursor > out.text.size()) out.cursor = int(out.text.size());
    return out;
}

// ---- upper case ---------------------------------------------------------------------------------

TextEditValue CapitalizeWordsFormatter::formatEditUpdate(const TextEditValue& oldValue,
                                                         const TextEditValue& newValue) const {
    const QString& before = oldValue.text;
    QString text = newValue.text;
    // The edited span: what lies between the parts the edit left as they were.
    qsizetype start = 0;
    while (start < before.size() && start < text.size() && before[start] == text[start]) ++start;
    qsizetype end = text.size();
    for (qsizetype b = before.size(); end > start && b > start && before[b - 1] == text[end - 1]; --b) --end;
    for (qsizetype i = start; i < end; ++i)
        if (text[i].isLower() && (i == 0 || text[i - 1].isSpace())) text[i] = text[i].toUpper();
    return {text, newValue.cursor};
}

TextEditValue DecimalPointFormatter::formatEditUpdate(const TextEditValue&, const TextEditValue& newValue) const {
    QString text = newValue.text;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // The length stays; a cursor handed in past the end is kept inside the text.
    return {text, std::min(newValue.cursor, int(text.size()))};
}

TextEditValue AlwaysToUpperCaseFormatter::formatEditUpdate(const TextEditValue&, const TextEditValue& newValue) const {
    TextEditValue out{newValue.text.toUpper(), newValue.cursor};
    if (out.cursor > out.text.size()) out.cursor = int(out.text.size());
    return out;
}
