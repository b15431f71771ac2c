/*
 * Reads the repository's source files and gives offset helpers to tests that check the code's
 * text. codeOnly blanks out comments and literals with spaces while keeping newlines, so an offset
 * found in the masked text is also an offset in the original text and can go straight to lineOf.
 * matching() then pairs brackets without counting the ones inside strings. The root folder and the
 * app's folders come from macros set by the build.
 */
#include "tests/support/source_scan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>

namespace source_scan {

QString root() { return QStringLiteral(MARLEVO_SOURCE_DIR); }

// A comma-separated list from the build; empty entries, such as one left by a trailing comma, are
// dropped.
QStringList appFolders() { return QStringLiteral(MARLEVO_SOURCE_ROOTS).split(QLatin1Char(','), Qt::SkipEmptyParts); }

QList<Source> cppSources(const QString& root, const QStringList& folders) {
    return sources(root, folders, {QStringLiteral("*.cpp"), QStringLiteral("*.h")});
}

QList<Source> sources(const QString& root, const QStringList& folders, const QStringList& patterns) {
    QList<Source> out;
    for (const QString& folder : folders) {
        // Recursive; a file that fails to open is skipped without notice.
        QDirIterator it(root + QLatin1Char('/') + folder, patterns, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) continue;
            out << Source{QDir(root).relativeFilePath(path), QString::fromUtf8(f.readAll())};
        }
    }
    // Sorted by relative path, so the order depends neither on the file system's listing order nor
    // on the order of the folders.
    std::sort(out.begin(), out.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
    return out;
}

int lineOf(const QString& s, qsizetype at) { return int(s.left(at).count(QLatin1Char('\n'))) + 1; }

bool isIdentifierChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

QString codeOnly(const QString& s) {
    QString out = s;
    const qsizetype n = s.size();
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != QLatin1Char('\n')) out[k] = QLatin1Char(' ');
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (s.mid(i, 2) == QLatin1String("//")) {
            qsizetype j = s.indexOf(QLatin1Char('\n'), i);
            // A line comment at the end of a file with no newline runs to the end.
            if (j < 0) j = n;
            blank(i, j);
            i = j;
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment blanks the rest of the file.
            j = j < 0 ? n : j + 2;
            blank(i, j);
            i = j;
        } else if (c == QLatin1Char('R') && i + 1 < n && s[i + 1] == QLatin1Char('"')
                   && (i == 0 || !isIdentifierChar(s[i - 1]) || QStringLiteral("uUL8").contains(s[i - 1]))) {
            // A raw string starts with R" after a non-identifier character or after a prefix (u8R,
            // uR, UR, LR); its delimiter runs from the quote to the opening parenthesis, so
            // R"x(...)x" closes at )x".
            const qsizetype open = s.indexOf(QLatin1Char('('), i + 2);
            if (open < 0) {
                ++i;
                continue;
            }
            const QString close = QLatin1Char(')') + s.mid(i + 2, open - i - 2) + QLatin1Char('"');
            qsizetype j = s.indexOf(close, open);
            j = j < 0 ? n : j + close.size();
            // Blanking starts at the quote and leaves the R in place.
            blank(i + 1, j);
            i = j;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A digit separator (1'000) is no literal.
            if (c == QLatin1Char('\'') && i > 0 && s[i - 1].isDigit() && i + 1 < n && s[i + 1].isLetterOrNumber()) {
                ++i;
                continue;
            }
            // Scans to the closing quote, skipping the character after each backslash so "\"" does
            // not end early; both quotes stay and only the contents are blanked.
            qsizetype j = i + 1;
            while (j < n && s[j] != c) j += s[j] == QLatin1Char('\\') ? 2 : 1;
            blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Counts nesting from the bracket at `at`: in "f(a(b))" starting at index 1 it returns 6, and it
// returns -1 when the brackets never balance.
qsizetype matching(const QString& s, qsizetype at, QChar open, QChar close) {
    int depth = 0;
    for (qsizetype i = at; i < s.size(); ++i) {
        if (s[i] == open) ++depth;
        else if (s[i] == close && --depth == 0) return i;
    }
    return -1;
}

} // namespace source_scan
