#include "tests/reliability/endpoints_in_code.h"

#include <QDirIterator>
#include <QFile>
#include <QUrl>

namespace {
bool isIdentifierChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The end of the literal (quote or apostrophe) that opens at `at`: the position after it.
qsizetype literalEnd(const QString& s, qsizetype at) {
    const QChar quote = s[at];
    qsizetype j = at + 1;
    while (j < s.size() && s[j] != quote) j += s[j] == QLatin1Char('\\') ? 2 : 1;
    return j + 1;
}

// Comments blanked out (newlines kept); literals stay as written.
QString withoutComments(const QString& s) {
    QString out = s;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        if (s.mid(i, 2) == QLatin1String("//")) {
            qsizetype j = s.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            for (qsizetype k = i; k < j; ++k) out[k] = QLatin1Char(' ');
            i = j;
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            for (qsizetype k = i; k < j; ++k)
                if (out[k] != QLatin1Char('\n')) out[k] = QLatin1Char(' ');
            i = j;
        } else if (s[i] == QLatin1Char('R') && i + 1 < n && s[i + 1] == QLatin1Char('"') && (i == 0 || !isIdentifierChar(s[i - 1]))) {
            const qsizetype open = s.indexOf(QLatin1Char('('), i + 2);
            const QString close = QLatin1Char(')') + s.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const qsizetype j = open < 0 ? -1 : s.indexOf(close, open);
            i = j < 0 ? n : j + close.size();
        } else if (s[i] == QLatin1Char('"') || (s[i] == QLatin1Char('\'') && !(i > 0 && s[i - 1].isDigit()))) {
            i = literalEnd(s, i);
        } else {
            ++i;
        }
    }
    return out;
}

// The wrappers that only make a text of a literal.
const QStringList& wrappers() {
    static const QStringList w{QStringLiteral("QStringLiteral"), QStringLiteral("QLatin1String"), QStringLiteral("QLatin1Char"),
                               QStringLiteral("QLatin1StringView"), QStringLiteral("QString::fromLatin1"),
                               QStringLiteral("QString::fromUtf8"), QStringLiteral("QString")};
    return w;
}

// The text of a literal operand ("..." or '.' inside at most one wrapper), or nothing for an operand
// the code works out at run time.
std::optional<QString> literalText(QString operand) {
    operand = operand.trimmed();
    for (const QString& w : wrappers()) {
        if (operand.startsWith(w + QLatin1Char('(')) && operand.endsWith(QLatin1Char(')'))) {
            operand = operand.mid(w.size() + 1, operand.size() - w.size() - 2).trimmed();
            break;
        }
    }
    if (operand.size() >= 2 && ((operand.front() == QLatin1Char('"') && operand.back() == QLatin1Char('"'))
                                || (operand.front() == QLatin1Char('\'') && operand.back() == QLatin1Char('\'')))) {
        const QString inner = operand.mid(1, operand.size() - 2);
        if (!inner.contains(QLatin1Char('"'))) return inner;
    }
    return std::nullopt;
}

// The expression the literal at `at` stands in: from its wrapper to the first ',' ';' or unmatched
// closing bracket, cut into the operands of its top-level '+'.
QStringList operandsFrom(const QString& s, qsizetype at) {
    qsizetype start = at;
    qsizetype k = at - 1;
    while (k >= 0 && s[k].isSpace()) --k;
    if (k >= 0 && s[k] == QLatin1Char('(')) {
        qsizetype w = k - 1;
        while (w >= 0 && (isIdentifierChar(s[w]) || s[w] == QLatin1Char(':'))) --w;
        if (wrappers().contains(s.mid(w + 1, k - w - 1))) start = w + 1;
    }
    QStringList operands;
    QString current;
    int depth = 0;
    for (qsizetype i = start; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = literalEnd(s, i);
            current += s.mid(i, end - i);
            i = end - 1;
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) ++depth;
        if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (depth == 0) break;
            --depth;
        }
        if (depth == 0 && (c == QLatin1Char(',') || c == QLatin1Char(';'))) break;
        if (depth == 0 && c == QLatin1Char('+')) {
            operands << current;
            current.clear();
            continue;
        }
        current += c;
    }
    operands << current;
    return operands;
}

QString patternOf(const QStringList& operands) {
    QString pattern;
    bool wildcard = false;
    for (const QString& operand : operands) {
        if (const auto text = literalText(operand)) {
            pattern += *text;
            wildcard = false;
        } else if (!wildcard) {
            pattern += QLatin1Char('*');
            wildcard = true;
        }
    }
    // A path that ends in a slash is the start of one the code completes (nothing is asked there).
    if (!wildcard && pattern.endsWith(QLatin1Char('/'))) pattern += QLatin1Char('*');
    return pattern;
}
} // namespace

QList<CodeEndpoint> endpointsIn(const QString& source, const QString& file) {
    const QString s = withoutComments(source);
    QList<CodeEndpoint> out;
    for (qsizetype i = s.indexOf(QLatin1String("\"/api")); i >= 0; i = s.indexOf(QLatin1String("\"/api"), i + 1)) {
        if (i > 0 && (isIdentifierChar(s[i - 1]) || s[i - 1] == QLatin1Char('\\'))) continue;
        const int line = int(s.left(i).count(QLatin1Char('\n'))) + 1;
        out << CodeEndpoint{QStringLiteral("%1:%2").arg(file).arg(line), patternOf(operandsFrom(s, i))};
        i = literalEnd(s, i) - 1;
    }
    return out;
}

QList<CodeEndpoint> endpointsOfTheApp(const QString& root) {
    QList<CodeEndpoint> out;
    QDirIterator it(root + QStringLiteral("/features"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String("/data/"))) files << path;
    }
    files.sort();
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        out << endpointsIn(QString::fromUtf8(f.readAll()), path.mid(root.size() + 1));
    }
    return out;
}

QList<CodeEndpoint> withoutAPath(const QList<CodeEndpoint>& endpoints, const QStringList& paths) {
    QList<CodeEndpoint> out;
    for (const CodeEndpoint& e : endpoints) {
        QStringList parts = e.pattern.split(QLatin1Char('*'));
        for (QString& part : parts) part = QRegularExpression::escape(part);
        const QRegularExpression re(QRegularExpression::anchoredPattern(parts.join(QStringLiteral("[^/]+"))));
        const bool answered = std::any_of(paths.cbegin(), paths.cend(), [&](const QString& p) {
            return re.match(p).hasMatch() || re.match(QString::fromLatin1(QUrl::toPercentEncoding(p, "/%"))).hasMatch();
        });
        if (!answered) out << e;
    }
    return out;
}
