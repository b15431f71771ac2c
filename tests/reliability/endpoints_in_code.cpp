/*
 * Reads C++ source text to find the HTTP paths a program's data layer asks for, and checks them
 * against lists of known paths. endpointsIn blanks comments, finds each literal that starts with
 * "/api", and joins the literal parts of the surrounding '+' expression into a pattern, with '*'
 * for the parts worked out at run time; withoutAPath keeps the endpoints that no given path
 * matches. callsIn goes further: it finds classes, function bodies and path constants, and takes
 * as operations the overrides of a class's public base and the functions logged under a name of
 * their own. From each operation it follows calls by function name and reports every pattern
 * reached, but only if some reached function sends a request. callsOfTheApp runs callsIn once per
 * unit of data-layer sources, so names resolve only inside one unit, and withoutARow keeps the
 * calls that no table row answers.
 */
#include "tests/reliability/endpoints_in_code.h"

#include "tests/support/source_scan.h"

#include <QSet>
#include <QUrl>

#include <algorithm>
#include <map>

namespace {
// Tells a standalone R" or "/api apart from a quote that is glued to a name, such as a literal
// prefix.
bool isIdentifierChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The end of the literal (quote or apostrophe) that opens at `at`: the position after it.
qsizetype literalEnd(const QString& s, qsizetype at) {
    // A backslash skips the next character, so an escaped quote does not end the literal. For
    // `"a\"b"` starting at 0, j goes 1, 2, 4, 5 and the result is 6; an unclosed literal gives
    // s.size() + 1.
    const QChar quote = s[at];
    qsizetype j = at + 1;
    while (j < s.size() && s[j] != quote) j += s[j] == QLatin1Char('\\') ? 2 : 1;
    return j + 1;
}

// Comments blanked out (newlines kept); literals stay as written.
QString withoutComments(const QString& s) {
    // Working on a copy keeps every offset equal to the one in s, and only comment characters
    // become spaces, so positions and line numbers found later still hold for the source.
    QString out = s;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        // A line comment is blanked up to its newline, which is kept.
        if (s.mid(i, 2) == QLatin1String("//")) {
            qsizetype j = s.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            for (qsizetype k = i; k < j; ++k) out[k] = QLatin1Char(' ');
            i = j;
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            // A block comment keeps its newlines so that later line counts do not move; an
            // unclosed one runs to the end.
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
    // At most one wrapper is stripped. A quote inside means the operand is not a single literal,
    // so it gives nothing. QStringLiteral("/api/v1") gives "/api/v1", and m.code gives nothing.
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
    // If the literal sits inside a wrapper's parenthesis, start at the wrapper's name, so that the
    // wrapper's own ')' is inside the expression and is not taken as the unmatched close that ends
    // it.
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
        // Literals are copied whole, so a '+', ',' or bracket inside them never cuts the
        // expression.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = literalEnd(s, i);
            current += s.mid(i, end - i);
            i = end - 1;
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) ++depth;
        if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            // An unmatched close ends the expression, as the ')' of get(...) does.
            if (depth == 0) break;
            --depth;
        }
        if (depth == 0 && (c == QLatin1Char(',') || c == QLatin1Char(';'))) break;
        // Only a top-level '+' cuts: QStringLiteral("/api/v1/ais/") + code +
        // QStringLiteral("/agrCalc") gives three operands.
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

// Each "/api" literal gives the file, its line and its pattern.
QList<CodeEndpoint> endpointsIn(const QString& source, const QString& file) {
    const QString s = withoutComments(source);
    QList<CodeEndpoint> out;
    for (qsizetype i = s.indexOf(QLatin1String("\"/api")); i >= 0; i = s.indexOf(QLatin1String("\"/api"), i + 1)) {
        // A quote escaped by a backslash lies inside another literal, and one glued to a name has
        // a prefix; neither starts a path literal.
        if (i > 0 && (isIdentifierChar(s[i - 1]) || s[i - 1] == QLatin1Char('\\'))) continue;
        // Counting newlines is valid here because withoutComments kept every newline.
        const int line = int(s.left(i).count(QLatin1Char('\n'))) + 1;
        out << CodeEndpoint{QStringLiteral("%1:%2").arg(file).arg(line), patternOf(operandsFrom(s, i))};
        // Moves i to the literal's last character, so the next search starts after the literal.
        i = literalEnd(s, i) - 1;
    }
    return out;
}

namespace {
// The data layer's sources (a data/ folder) of every folder the app is built from, in path order.
QList<source_scan::Source> dataLayerSources(const QString& root) {
    QList<source_scan::Source> out;
    // Keeps only the sources whose path has a "/data/" folder.
    for (source_scan::Source& source : source_scan::cppSources(root, source_scan::appFolders()))
        if (source.path.contains(QLatin1String("/data/"))) out << std::move(source);
    return out;
}
} // namespace

QList<CodeEndpoint> endpointsOfTheApp(const QString& root) {
    QList<CodeEndpoint> out;
    for (const source_scan::Source& source : dataLayerSources(root)) out << endpointsIn(source.text, source.path);
    return out;
}

QList<CodeEndpoint> withoutAPath(const QList<CodeEndpoint>& endpoints, const QStringList& paths) {
    QList<CodeEndpoint> out;
    for (const CodeEndpoint& e : endpoints) {
        QStringList parts = e.pattern.split(QLatin1Char('*'));
        for (QString& part : parts) part = QRegularExpression::escape(part);
        const QRegularExpression re(QRegularExpression::anchoredPattern(parts.join(QStringLiteral("[^/]+"))));
        const bool answered = std::any_of(paths.cbegin(), paths.cend(), [&](const QString& p) {
            // A path also counts in its percent-encoded form; '/' and '%' stay as they are, so an
            // already encoded path is not encoded twice.
            return re.match(p).hasMatch() || re.match(QString::fromLatin1(QUrl::toPercentEncoding(p, "/%"))).hasMatch();
        });
        if (!answered) out << e;
    }
    return out;
}

namespace {
const QStringList& keywords() {
    // Words that stand before '(' without naming a function; both the search for function heads
    // and the list of called names skip them.
    static const QStringList k{QStringLiteral("if"),     QStringLiteral("for"),      QStringLiteral("while"),
                               QStringLiteral("switch"), QStringLiteral("catch"),    QStringLiteral("return"),
                               QStringLiteral("sizeof"), QStringLiteral("decltype"), QStringLiteral("alignof"),
                               QStringLiteral("constexpr"), QStringLiteral("co_return"), QStringLiteral("co_await")};
    return k;
}

// The text with every literal's content blanked (quotes kept), so brackets in texts are no code.
QString withoutLiteralTexts(const QString& s) {
    // Blanks the inside of every literal, newlines kept, so brackets, braces and quotes in texts
    // are not read as code. For a raw string, everything from its delimiter to before its final
    // quote is blanked, parentheses included.
    QString out = s;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('R') && i + 1 < s.size() && s[i + 1] == QLatin1Char('"') && (i == 0 || !isIdentifierChar(s[i - 1]))) {
            const qsizetype open = s.indexOf(QLatin1Char('('), i + 2);
            const QString close = QLatin1Char(')') + s.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const qsizetype j = open < 0 ? -1 : s.indexOf(close, open);
            const qsizetype end = j < 0 ? s.size() : j + close.size();
            for (qsizetype k = i + 2; k < end - 1; ++k)
                if (out[k] != QLatin1Char('\n')) out[k] = QLatin1Char(' ');
            i = end - 1;
        } else if (s[i] == QLatin1Char('"') || (s[i] == QLatin1Char('\'') && !(i > 0 && s[i - 1].isDigit()))) {
            // Clamps the position past an unclosed literal to the end of the text.
            const qsizetype end = std::min(literalEnd(s, i), s.size());
            for (qsizetype k = i + 1; k < end - 1; ++k)
                if (out[k] != QLatin1Char('\n')) out[k] = QLatin1Char(' ');
            i = end - 1;
        }
    }
    return out;
}

// Counts only the bracket kind found at `open`; with no match it gives the last index, so the span
// runs to the end of the text.
qsizetype matchingClose(const QString& code, qsizetype open) {
    const QChar o = code[open];
    const QChar c = o == QLatin1Char('{') ? QLatin1Char('}') : o == QLatin1Char('(') ? QLatin1Char(')') : QLatin1Char(']');
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code[i] == o) ++depth;
        else if (code[i] == c && --depth == 0) return i;
    }
    return code.size() - 1;
}

// Walks back over parentheses only; gives -1 when no '(' matches.
qsizetype matchingOpen(const QString& code, qsizetype close) {
    int depth = 0;
    for (qsizetype i = close; i >= 0; --i) {
        if (code[i] == QLatin1Char(')')) ++depth;
        else if (code[i] == QLatin1Char('(') && --depth == 0) return i;
    }
    return -1;
}

int lineAt(const QString& s, qsizetype at) { return int(s.left(at).count(QLatin1Char('\n'))) + 1; }

// begin is the class's opening brace, end its matching close.
struct ClassSpan {
    QString name;
    QString base; // the first public base: the interface whose operations the class serves
    qsizetype begin = 0, end = 0;
    // The names of the member functions declared with override inside the span.
    QStringList overrides;
};

struct Function {
    QString cls;
    QString name;
    QString file;
    int line = 0;
    qsizetype begin = 0, end = 0; // the body's braces in its source
    QString body;  // as written (comments blanked)
    QString code;  // the same with the texts of literals blanked
};

// Picks the smallest span that contains the position, so a member of a nested class gets the
// nested class; outside every class the result is empty.
QString innermostClass(const QList<ClassSpan>& classes, qsizetype at) {
    QString name;
    qsizetype width = -1;
    for (const ClassSpan& c : classes)
        if (at > c.begin && at < c.end && (width < 0 || c.end - c.begin < width)) name = c.name, width = c.end - c.begin;
    return name;
}

QList<ClassSpan> classesIn(const QString& code) {
    // A head needs its '{', so a declaration such as "class X;" is not read as a class.
    static const QRegularExpression head(QStringLiteral(R"(\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::([^{;()]*))?\{)"));
    static const QRegularExpression publicBase(QStringLiteral(R"(public\s+(\w+))"));
    static const QRegularExpression overridden(QStringLiteral(R"(\)\s*(?:const\s*)?(?:noexcept\s*)?override\b)"));
    QList<ClassSpan> out;
    for (auto it = head.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        ClassSpan c;
        c.name = m.captured(1);
        c.base = publicBase.match(m.captured(2)).captured(1);
        c.begin = m.capturedEnd(0) - 1;
        c.end = matchingClose(code, c.begin);
        for (auto o = overridden.globalMatch(code.mid(c.begin, c.end - c.begin)); o.hasNext();) {
            // The match starts at the parameter list's ')'; walking back to its '(' gives the
            // function name just before it.
            const qsizetype open = matchingOpen(code, c.begin + o.next().capturedStart(0));
            static const QRegularExpression name(QStringLiteral(R"((\w+)\s*$)"));
            if (open > 0) c.overrides << name.match(code.left(open)).captured(1);
        }
        out << c;
    }
    return out;
}

// The bodies of the functions a source defines (in a class or as Class::name), lambdas and
// blocks left in the function they belong to.
QList<Function> functionsIn(const QString& s, const QString& code, const QList<ClassSpan>& classes, const QString& file) {
    // Strips trailing const, override, noexcept, final and mutable so that a function head ends at
    // ')'.
    static const QRegularExpression qualifiers(QStringLiteral(R"((?:\s*\b(?:const|override|noexcept|final|mutable)\b)*\s*$)"));
    static const QRegularExpression named(QStringLiteral(R"(((?:\w+\s*::\s*)*)(~?\w+)\s*$)"));
    QList<Function> out;
    // After a body is taken, i jumps to its closing brace, so ifs, loops and lambdas inside stay
    // part of the function that holds them.
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (code[i] != QLatin1Char('{')) continue;
        QString before = code.left(i);
        before.chop(qualifiers.match(before).capturedLength(0));
        if (!before.endsWith(QLatin1Char(')'))) continue;
        const qsizetype open = matchingOpen(code, before.size() - 1);
        if (open <= 0) continue;
        const auto m = named.match(code.left(open));
        if (!m.hasMatch() || keywords().contains(m.captured(2))) continue;
        const qsizetype close = matchingClose(code, i);
        Function f;
        QStringList scope = m.captured(1).split(QStringLiteral("::"), Qt::SkipEmptyParts);
        for (QString& part : scope) part = part.trimmed();
        // A qualified name such as ListApi::post gives its last scope as the class; otherwise the
        // class is the innermost one around the brace.
        f.cls = scope.isEmpty() ? innermostClass(classes, i) : scope.last();
        f.name = m.captured(2);
        f.file = file;
        f.line = lineAt(s, open);
        f.begin = i;
        f.end = close;
        // body keeps literal texts and code blanks them; both cut the same range, since s and code
        // have the same offsets.
        f.body = s.mid(i, close - i + 1);
        f.code = code.mid(i, close - i + 1);
        out << f;
        i = close;
    }
    return out;
}

bool isPathText(const QString& text) {
    return text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

// The path a written-out expression gives from `at` on, if it holds a path text.
std::optional<QString> pathFrom(const QString& s, qsizetype at) {
    while (at < s.size() && s[at].isSpace()) ++at;
    // Gives a pattern only when the first operand is a literal path text; later parts worked out
    // at run time become '*'.
    const QStringList operands = operandsFrom(s, at);
    if (operands.isEmpty()) return std::nullopt;
    const auto first = literalText(operands.front());
    if (!first || !isPathText(*first)) return std::nullopt;
    return patternOf(operands);
}

// Constants that hold a path: "name = \"/...\"" outside any function, by class ("" at namespace
// scope) and name.
using Constants = std::map<std::pair<QString, QString>, QString>;
// A literal outside every function body, optionally inside a wrapper, that follows "name =" or
// "name[] =" becomes a constant keyed by its class and name. In class R, subjectPath =
// "/api/v1/ais/subjEdit" gives the key {R, subjectPath}.
Constants constantsIn(const QString& s, const QString& code, const QList<Function>& functions, const QList<ClassSpan>& classes) {
    static const QRegularExpression assigned(QStringLiteral(R"(\b(\w+)\s*(?:\[\s*\])?\s*=\s*$)"));
    Constants out;
    // The search runs over code, where only real quotes are left, and resumes after each literal's
    // end; pathFrom reads the text at the same offset in s.
    for (qsizetype i = code.indexOf(QLatin1Char('"')); i >= 0; i = code.indexOf(QLatin1Char('"'), literalEnd(code, i))) {
        const bool inFunction = std::any_of(functions.cbegin(), functions.cend(),
                                            [&](const Function& f) { return i > f.begin && i < f.end; });
        if (inFunction) continue;
        qsizetype start = i;
        // Past a wrapper: name = QStringLiteral("/...").
        static const QRegularExpression wrapper(QStringLiteral(R"(\b(?:QStringLiteral|QLatin1String|QLatin1StringView)\s*\(\s*$)"));
        const auto w = wrapper.match(code.left(i));
        if (w.hasMatch()) start = w.capturedStart(0);
        const auto m = assigned.match(code.left(start));
        if (!m.hasMatch()) continue;
        // A later constant with the same class and name replaces the earlier one within the
        // source.
        if (const auto path = pathFrom(s, i)) out[{innermostClass(classes, i), m.captured(1)}] = *path;
    }
    return out;
}

// Where a function sends a request, and the paths written out at those places that do not start
// with "/api" (those are read wherever they stand).
struct Sends {
    bool sends = false;
    QStringList paths;
};
Sends sendsIn(const Function& f) {
    // Calls whose next argument may be the path: HttpRequest::x(, a client's get, post, put, head
    // or patch, and assignments to .path.
    static const QRegularExpression withAddress(QStringLiteral(
        R"(\bHttpRequest\s*::\s*\w+\s*\(|\b\w*[Cc]lient\w*(?:\s*\(\s*\))?\s*(?:\.|->)\s*(?:get|post|put|head|patch)\s*\(|\.\s*path\s*=)"));
    // Requests without an address at that spot: a declared HttpRequest variable, a client's send(,
    // or a manager-like name's get, post, put, head or sendCustomRequest. These only mark that the
    // function sends.
    static const QRegularExpression bare(QStringLiteral(
        R"(\bHttpRequest\s+\w+\s*;|\b\w*[Cc]lient\w*(?:\s*\(\s*\))?\s*(?:\.|->)\s*send\s*\(|\b\w*(?:nam|Nam|manager|Manager)\w*\s*(?:\.|->)\s*(?:get|post|put|head|sendCustomRequest)\s*\()"));
    Sends out;
    out.sends = bare.match(f.code).hasMatch();
    for (auto it = withAddress.globalMatch(f.code); it.hasNext();) {
        const auto m = it.next();
        out.sends = true;
        if (const auto path = pathFrom(f.body, m.capturedEnd(0)); path && !path->startsWith(QLatin1String("/api")))
            out.paths << *path;
    }
    return out;
}

QStringList calledNames(const Function& f) {
    // Each distinct word before '(' except keywords, read from code, so words inside texts are not
    // taken as calls.
    static const QRegularExpression call(QStringLiteral(R"(\b(\w+)\s*\()"));
    QStringList out;
    for (auto it = call.globalMatch(f.code); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!keywords().contains(name) && !out.contains(name)) out << name;
    }
    return out;
}

QString loggedName(const Function& f) {
    // The first name passed to logFailedCall as a QStringLiteral; empty when there is none.
    static const QRegularExpression logged(QStringLiteral(R"(\blogFailedCall\s*\(\s*QStringLiteral\s*\(\s*"([^"]+)\")"));
    return logged.match(f.body).captured(1);
}

struct Reading {
    QList<Function> functions;
    QList<ClassSpan> classes;
    Constants constants;
};

// The paths of the constants a function names: its class's by their name, any other's as
// Class::name, those at namespace scope by their name.
QStringList constantsNamed(const Function& f, const Constants& constants) {
    // A name with one scope is looked up under that class. Without a scope it is looked up in the
    // function's own class first, then at namespace scope; subjectPath inside R::fetchCalc finds
    // {R, subjectPath}.
    static const QRegularExpression name(QStringLiteral(R"((?:\b(\w+)\s*::\s*)?\b(\w+)\b)"));
    QStringList out;
    for (auto it = name.globalMatch(f.code); it.hasNext();) {
        const auto m = it.next();
        const QString scope = m.captured(1);
        auto c = constants.find({scope.isEmpty() ? f.cls : scope, m.captured(2)});
        if (c == constants.end() && scope.isEmpty()) c = constants.find({QString(), m.captured(2)});
        if (c != constants.end()) out << c->second;
    }
    return out;
}
} // namespace

QList<CodeCall> callsIn(const QList<SourceText>& sources) {
    // Collects every source's classes, functions and constants together; a function's index in
    // r.functions serves as its id below.
    Reading r;
    for (const SourceText& source : sources) {
        const QString s = withoutComments(source.text);
        const QString code = withoutLiteralTexts(s);
        // Blanked literal texts keep braces in strings out of the class and function search.
        const QList<ClassSpan> classes = classesIn(code);
        const QList<Function> functions = functionsIn(s, code, classes, source.file);
        r.classes << classes;
        r.functions << functions;
        // merge keeps the entry already present when another source defines the same class and
        // name.
        r.constants.merge(constantsIn(s, code, functions, classes));
    }

    // The operations: what a class overrides of its interface, and what is logged under a name of
    // its own (that part is its own call, not the operation's that leads to it).
    struct Operation {
        QString name;
        QList<int> roots;
    };
    QList<Operation> operations;
    // Finds an operation by name or appends a new one; each caller uses the returned reference at
    // once, before a later append can move the list's elements.
    auto operation = [&](const QString& name) -> Operation& {
        for (Operation& o : operations)
            if (o.name == name) return o;
        operations.append(Operation{name, {}});
        return operations.last();
    };
    // Each override of a class with a public base becomes the operation "Base.function".
    // Definitions are matched by class name across all sources of the unit, so an out-of-class
    // definition in another file counts.
    for (const ClassSpan& c : r.classes) {
        if (c.base.isEmpty()) continue;
        for (int i = 0; i < r.functions.size(); ++i)
            if (r.functions[i].cls == c.name && c.overrides.contains(r.functions[i].name))
                operation(c.base + QLatin1Char('.') + r.functions[i].name).roots << i;
    }
    QList<int> logging;
    // A logged function joins the operation named by its log, or starts one; when that name equals
    // an override's operation it is added only once.
    for (int i = 0; i < r.functions.size(); ++i) {
        const QString name = loggedName(r.functions[i]);
        if (name.isEmpty()) continue;
        logging << i;
        Operation& o = operation(name);
        if (!o.roots.contains(i)) o.roots << i;
    }

    QList<CodeCall> out;
    for (const Operation& o : operations) {
        // A breadth-first walk from the roots; seen stops a function from being visited twice, so
        // call cycles end.
        QList<int> queue = o.roots;
        QSet<int> seen(queue.cbegin(), queue.cend());
        bool sends = false;
        QStringList patterns;
        for (qsizetype q = 0; q < queue.size(); ++q) {
            const Function& f = r.functions[queue[q]];
            const Sends here = sendsIn(f);
            sends = sends || here.sends;
            QStringList own = here.paths;
            // Only the patterns of the "/api" literals written in the body are taken here.
            for (const CodeEndpoint& e : endpointsIn(f.body)) own << e.pattern;
            own << constantsNamed(f, r.constants);
            for (const QString& p : own)
                if (!patterns.contains(p)) patterns << p;
            // Every function with a called name is followed, whatever its class, as long as it is
            // in this unit.
            for (const QString& name : calledNames(f)) {
                for (int i = 0; i < r.functions.size(); ++i) {
                    if (r.functions[i].name != name || seen.contains(i)) continue;
                    // A part logged under its own name is a call of its own.
                    if (logging.contains(i) && loggedName(r.functions[i]) != o.name) continue;
                    seen.insert(i);
                    queue << i;
                }
            }
        }
        // An operation that reaches no request gives no row, even when path texts were found along
        // the walk.
        if (!sends) continue;
        // A request with no pattern found is reported as going to an address known only at run
        // time.
        if (patterns.isEmpty()) patterns << kAnyAddress;
        // The row points at the first root's file and line.
        const Function& root = r.functions[o.roots.front()];
        for (const QString& p : patterns) out << CodeCall{QStringLiteral("%1:%2").arg(root.file).arg(root.line), o.name, p};
    }
    return out;
}

QList<CodeCall> callsOfTheApp(const QString& root) {
    // A call reaches the functions of its own unit by name: a feature, a library, an area of the
    // foundation's data layer (network, storage), or else its top folder.
    auto unitOf = [](const QString& relative) {
        const QStringList parts = relative.split(QLatin1Char('/'));
        // foundation takes three path parts, features and libs two, the rest one, and the file
        // name is never part of the unit. "features/travel/data/api.cpp" gives "features/travel";
        // "foundation/data/network/x.cpp" gives "foundation/data/network".
        const int depth = parts[0] == QLatin1String("foundation") ? 3
            : (parts[0] == QLatin1String("features") || parts[0] == QLatin1String("libs")) ? 2 : 1;
        return parts.mid(0, std::min<qsizetype>(depth, parts.size() - 1)).join(QLatin1Char('/'));
    };
    std::map<QString, QList<SourceText>> byUnit;
    // The map keeps units in key order, so the calls come out grouped by unit in that order.
    for (const source_scan::Source& source : dataLayerSources(root)) byUnit[unitOf(source.path)] << SourceText{source.path, source.text};
    QList<CodeCall> out;
    for (const auto& [unit, sources] : byUnit) out << callsIn(sources);
    return out;
}

// Rows are matched by call name, and rows with an empty path are ignored. A call to any address is
// answered by any such row; any other call needs a path that its pattern matches under
// withoutAPath's rules.
QList<CodeCall> withoutARow(const QList<CodeCall>& calls, const QList<TableCall>& rows) {
    QList<CodeCall> out;
    for (const CodeCall& c : calls) {
        QStringList paths;
        for (const TableCall& row : rows)
            if (row.call == c.call && !row.path.isEmpty()) paths << row.path;
        const bool answered = c.pattern == kAnyAddress ? !paths.isEmpty()
                                                       : withoutAPath({CodeEndpoint{c.where, c.pattern}}, paths).isEmpty();
        if (!answered) out << c;
    }
    return out;
}
