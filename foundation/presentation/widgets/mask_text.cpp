/*
 * Produces the text a masked field displays. build lays the typed characters over the mask,
 * highlighted marks every character a search term covers, and styled joins the two into
 * font-tagged runs, starting a new run at each switch between grey and black.
 */
#include "foundation/presentation/widgets/mask_text.h"

namespace mask_text {
QString build(const QString& mask, const QString& typed) {
    QString out;
    out.reserve(std::max(mask.size(), typed.size()));
    // Typed characters replace mask characters by position, separators included: mask "xx-x" with
    // typed "123" gives "123x".
    for (qsizetype i = 0; i < mask.size(); ++i) out += i < typed.size() ? typed.at(i) : mask.at(i);
    if (typed.size() > mask.size()) out += typed.mid(mask.size());
    return out;
}

QList<bool> highlighted(const QString& text, const QStringList& terms) {
    QList<bool> flags(text.size(), false);
    for (const QString& term : terms) {
        if (term.isEmpty()) continue;
        // Searching again from at + 1 also finds overlapping matches: "aa" in "aaa" marks all
        // three characters.
        for (qsizetype at = text.indexOf(term, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(term, at + 1, Qt::CaseInsensitive))
            for (qsizetype i = at; i < at + term.size(); ++i) flags[i] = true;
    }
    return flags;
}

QString styled(const QString& mask, const QString& typed, const QStringList& terms, const QColor& grey, const QColor& black) {
    const QString text = build(mask, typed);
    const QList<bool> flags = highlighted(text, terms);
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool grey_ = flags[i];
        qsizetype j = i;
        while (j < text.size() && flags[j] == grey_) ++j;
        // Each run is HTML-escaped on its own, so typed characters such as "<" cannot open a tag.
        out += QStringLiteral("<font color=\"%1\">%2</font>")
                   .arg((grey_ ? grey : black).name(), text.mid(i, j - i).toHtmlEscaped());
        i = j;
    }
    return out;
}
} // namespace mask_text

#include "moc_mask_text.cpp"
