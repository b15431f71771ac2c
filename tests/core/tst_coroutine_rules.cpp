// No capturing lambda is a coroutine. A coroutine's frame keeps only a pointer to its closure, and
// the closure (a temporary, a local, a copy inside a std::function) may be gone when the coroutine
// resumes after its first co_await: every capture read after that is a use after free. A coroutine
// takes what it needs as parameters, which are copied into its frame.
//
// The check reads every C++ source of the repository: a lambda with a non-empty capture list whose
// own body (nested lambdas not counted) holds co_await, co_return or co_yield is reported, unless
// the allow-list below names it with the reason why its closure provably outlives the coroutine.
// Nor is a closure handed to a coroutine by its own type (a template or auto parameter the
// coroutine calls): GCC 12 freed such a parameter early.

#include "tests/support/source_scan.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// A source file and why the closures of its capturing coroutines provably outlive every
// resumption. Empty: keep it so, a coroutine function with parameters is always possible.
struct Allowed {
    const char* where;
    const char* why;
};
const std::vector<Allowed> kAllowed = {};

using source_scan::codeOnly;
using source_scan::isIdentifierChar;
using source_scan::matching;

struct Lambda {
    qsizetype introducer;
    QString captures;
    qsizetype bodyOpen;
    qsizetype bodyClose;
    QString templateHead; // "class F" of []<class F>(...)
    QString parameters;
};

// The ">" that closes the template argument list opening at `at`: parentheses and arrows inside
// (decltype(p->x)) are skipped; -1 when there is none.
qsizetype closingAngle(const QString& s, qsizetype at) {
    int depth = 0;
    for (qsizetype i = at; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('(')) {
            i = matching(s, i, QLatin1Char('('), QLatin1Char(')'));
            if (i < 0) return -1;
        } else if (c == QLatin1Char('-') && i + 1 < s.size() && s[i + 1] == QLatin1Char('>')) {
            ++i;
        } else if (c == QLatin1Char('<')) {
            ++depth;
        } else if (c == QLatin1Char('>') && --depth == 0) {
            return i;
        } else if (QStringLiteral(";{}").contains(c)) {
            return -1;
        }
    }
    return -1;
}

// Every lambda of a source (blanked by codeOnly): its capture list and the braces of its body.
QList<Lambda> lambdasIn(const QString& s) {
    static const std::set<QString> keywordsBefore{QStringLiteral("return"), QStringLiteral("co_return"),
                                                  QStringLiteral("co_yield"), QStringLiteral("co_await"),
                                                  QStringLiteral("throw"), QStringLiteral("else"),
                                                  QStringLiteral("do"), QStringLiteral("case")};
    auto skipBlanks = [&](qsizetype p) {
        while (p < s.size() && s[p].isSpace()) ++p;
        return p;
    };
    QList<Lambda> found;
    for (qsizetype i = s.indexOf(QLatin1Char('[')); i >= 0; i = s.indexOf(QLatin1Char('['), i + 1)) {
        // [[attributes]]
        if ((i + 1 < s.size() && s[i + 1] == QLatin1Char('[')) || (i > 0 && s[i - 1] == QLatin1Char('['))) continue;
        // A subscript follows a name or another subscript; a lambda follows anything else. After a
        // closing parenthesis (a call, or a cast) what follows the brackets decides.
        qsizetype k = i - 1;
        while (k >= 0 && s[k].isSpace()) --k;
        if (k >= 0 && isIdentifierChar(s[k])) {
            const qsizetype end = k;
            while (k >= 0 && isIdentifierChar(s[k])) --k;
            if (!keywordsBefore.count(s.mid(k + 1, end - k))) continue;
        } else if (k >= 0 && s[k] == QLatin1Char(']')) {
            continue;
        }
        const qsizetype closeCaptures = matching(s, i, QLatin1Char('['), QLatin1Char(']'));
        if (closeCaptures < 0) continue;
        qsizetype p = skipBlanks(closeCaptures + 1);
        QString templateHead;
        QString parameters;
        if (p < s.size() && s[p] == QLatin1Char('<')) {
            const qsizetype q = matching(s, p, QLatin1Char('<'), QLatin1Char('>'));
            if (q < 0) continue;
            templateHead = s.mid(p + 1, q - p - 1);
            p = skipBlanks(q + 1);
        }
        if (p < s.size() && s[p] == QLatin1Char('(')) {
            const qsizetype q = matching(s, p, QLatin1Char('('), QLatin1Char(')'));
            if (q < 0) continue;
            parameters = s.mid(p + 1, q - p - 1);
            p = q + 1;
        }
        // Specifiers, attributes, a noexcept or requires clause and a trailing return type (whose
        // template arguments may hold commas) up to the body; anything else is no lambda.
        qsizetype q = p;
        bool body = false;
        while (q < s.size()) {
            const QChar ch = s[q];
            if (ch == QLatin1Char('{')) {
                body = true;
                break;
            }
            qsizetype r = -1;
            if (ch == QLatin1Char('(')) r = matching(s, q, QLatin1Char('('), QLatin1Char(')'));
            else if (ch == QLatin1Char('<')) r = closingAngle(s, q);
            else if (s.mid(q, 2) == QLatin1String("[[")) r = matching(s, q, QLatin1Char('['), QLatin1Char(']'));
            else if (s.mid(q, 2) == QLatin1String("->")) r = q + 1;
            else if (isIdentifierChar(ch) || ch.isSpace() || QStringLiteral(":*&").contains(ch)) r = q;
            if (r < 0) break;
            q = r + 1;
        }
        if (!body) continue;
        const qsizetype close = matching(s, q, QLatin1Char('{'), QLatin1Char('}'));
        if (close < 0) continue;
        found << Lambda{i, s.mid(i + 1, closeCaptures - i - 1).trimmed(), q, close, templateHead, parameters};
    }
    return found;
}

// Whether the text between `open` and `close` (a body's braces) holds co_await, co_return or co_yield
// itself, not inside one of the nested lambdas `all`.
bool coroutineBody(const QString& s, qsizetype open, qsizetype close, const QList<Lambda>& all) {
    static const QRegularExpression coKeyword(QStringLiteral(R"(\bco_(await|return|yield)\b)"));
    const QString body = s.mid(open, close - open);
    for (auto it = coKeyword.globalMatch(body); it.hasNext();) {
        const qsizetype at = open + it.next().capturedStart();
        const bool nested = std::any_of(all.cbegin(), all.cend(), [&](const Lambda& inner) {
            return inner.bodyOpen > open && inner.bodyClose < close && inner.bodyOpen < at && at < inner.bodyClose;
        });
        if (!nested) return true;
    }
    return false;
}

// "line: captures" of each capturing lambda of the source that is a coroutine itself.
QStringList capturingCoroutines(const QString& source) {
    const QString s = codeOnly(source);
    const QList<Lambda> all = lambdasIn(s);
    QStringList out;
    for (const Lambda& l : all) {
        if (!l.captures.isEmpty() && coroutineBody(s, l.bodyOpen, l.bodyClose, all))
            out << QStringLiteral("%1: [%2]").arg(s.left(l.introducer).count(QLatin1Char('\n')) + 1).arg(l.captures);
    }
    return out;
}

// Test fakes of back-end calls answer after a turn of the event loop (test_support::answerLater),
// so a caller that reads a dead object after its co_await fails under AddressSanitizer. A fake
// that answers at once on purpose is named here with the reason.
struct AnswersAtOnce {
    const char* where;    // source file
    const char* function; // Class::method
    const char* why;
};
const std::vector<AnswersAtOnce> kAnswersAtOnce = {};

// A name such as get, F::get or F<R, E>::get (read as F::get) at p; p moves past it.
QString qualifiedNameAt(const QString& s, qsizetype& p) {
    QString name;
    while (p < s.size()) {
        if (isIdentifierChar(s[p])) {
            name += s[p++];
        } else if (s.mid(p, 2) == QLatin1String("::")) {
            name += QLatin1String("::");
            p += 2;
        } else if (s[p] == QLatin1Char('<') && !name.isEmpty()) {
            const qsizetype close = matching(s, p, QLatin1Char('<'), QLatin1Char('>'));
            if (close < 0 || s.mid(close + 1, 2) != QLatin1String("::")) break;
            p = close + 1;
        } else {
            break;
        }
    }
    return name;
}

// The name of the class whose body holds position `at`, or nothing at namespace scope.
QString enclosingClass(const QString& s, qsizetype at) {
    // The last class keyword: a template head may name others before it.
    static const QRegularExpression head(QStringLiteral(R"(^.*\b(?:class|struct)\s+(\w+)[^;{}()]*$)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        if (s[i] == QLatin1Char('}')) ++depth;
        else if (s[i] == QLatin1Char('{') && depth-- == 0) {
            qsizetype from = i;
            while (from > 0 && !QStringLiteral(";{}").contains(s[from - 1])) --from;
            const auto m = head.match(s.mid(from, i - from));
            if (m.hasMatch()) return m.captured(1);
            depth = 0; // a namespace or function body: look further out
        }
    }
    return {};
}

// A function declared to return a task: where its return type starts, its name, its parameters and
// the "{", ";" or "=" that ends its head.
struct TaskHead {
    qsizetype start;
    QString name;
    QString parameters;
    qsizetype paramsClose;
    qsizetype end;
};

QList<TaskHead> taskHeads(const QString& s, const QRegularExpression& task) {
    QList<TaskHead> out;
    for (auto it = task.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        const qsizetype close = closingAngle(s, m.capturedEnd() - 1);
        if (close < 0) continue;
        qsizetype p = close + 1;
        while (p < s.size() && s[p].isSpace()) ++p;
        const QString name = qualifiedNameAt(s, p);
        while (p < s.size() && s[p].isSpace()) ++p;
        if (name.isEmpty() || p >= s.size() || s[p] != QLatin1Char('(')) continue;
        const qsizetype params = matching(s, p, QLatin1Char('('), QLatin1Char(')'));
        if (params < 0) continue;
        qsizetype q = params + 1;
        while (q < s.size() && !QStringLiteral("{;=").contains(s[q])) ++q;
        if (q >= s.size()) continue;
        out << TaskHead{m.capturedStart(), name, s.mid(p + 1, params - p - 1), params, q};
    }
    return out;
}

// The parameters of a coroutine whose type is a template type parameter (or auto), and which
// the body calls: a closure handed over by its own type. GCC 12 freed such a parameter's copy
// early; the coroutine takes data, a started task or a std::shared_ptr to the callable instead.
QStringList calledClosureParameters(const QString& templateHead, const QString& parameters, const QString& body) {
    static const QRegularExpression typeParameter(QStringLiteral(R"(\b(?:class|typename)\s*(?:\.\.\.)?\s*(\w+))"));
    static const QRegularExpression qualifiers(QStringLiteral(R"(\b(?:const|volatile)\b|[&\s]|\.\.\.)"));
    QStringList typeNames{QStringLiteral("auto")};
    for (auto it = typeParameter.globalMatch(templateHead); it.hasNext();) typeNames << it.next().captured(1);
    QStringList parts;
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= parameters.size(); ++i) {
        const QChar c = i < parameters.size() ? parameters[i] : QLatin1Char(',');
        if (QStringLiteral("<([{").contains(c)) ++depth;
        else if (QStringLiteral(">)]}").contains(c)) --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            parts << parameters.mid(from, i - from);
            from = i + 1;
        }
    }
    QStringList out;
    for (QString part : parts) {
        part = part.section(QLatin1Char('='), 0, 0).trimmed();
        qsizetype n = part.size();
        while (n > 0 && isIdentifierChar(part[n - 1])) --n;
        const QString name = part.mid(n);
        const QString type = part.left(n).remove(qualifiers);
        if (name.isEmpty() || !typeNames.contains(type)) continue;
        const QString id = QRegularExpression::escape(name);
        const QRegularExpression called(QStringLiteral(R"((?<![\w.>:])%1\s*\(|std::invoke\s*\(\s*(?:std::(?:move|forward\s*<[^>]*>)\s*\(\s*)?%1\b|std::forward\s*<[^>]*>\s*\(\s*%1\s*\)\s*\()")
                                            .arg(id));
        if (called.match(body).hasMatch()) out << name;
    }
    return out;
}

// "line: name(parameter)" of each coroutine (function or lambda) that calls a closure it was
// handed by the closure's own type.
QStringList closuresHandedToCoroutines(const QString& source) {
    const QString s = codeOnly(source);
    const QList<Lambda> all = lambdasIn(s);
    static const QRegularExpression task(QStringLiteral(R"(\b(?:QCoro::)?Task\s*<)"));
    static const QRegularExpression templateHead(
        QStringLiteral(R"(\btemplate\s*<([^{};]*)>\s*(?:(?:inline|static|constexpr|\[\[\w+\]\])\s*)*$)"));
    QStringList out;
    auto lineOf = [&](qsizetype at) { return int(s.left(at).count(QLatin1Char('\n'))) + 1; };
    for (const TaskHead& h : taskHeads(s, task)) {
        if (s[h.end] != QLatin1Char('{')) continue;
        const qsizetype q = h.end;
        const qsizetype bodyClose = matching(s, q, QLatin1Char('{'), QLatin1Char('}'));
        if (bodyClose < 0 || !coroutineBody(s, q, bodyClose, all)) continue;
        // A template head just before the return type (the last few lines are enough).
        const qsizetype from = std::max<qsizetype>(0, h.start - 400);
        const auto head = templateHead.match(s.mid(from, h.start - from));
        const QString body = s.mid(q, bodyClose - q);
        for (const QString& parameter : calledClosureParameters(head.captured(1), h.parameters, body))
            out << QStringLiteral("%1: %2(%3)").arg(lineOf(h.start)).arg(h.name, parameter);
    }
    for (const Lambda& l : all) {
        if (!coroutineBody(s, l.bodyOpen, l.bodyClose, all)) continue;
        const QString body = s.mid(l.bodyOpen, l.bodyClose - l.bodyOpen);
        for (const QString& parameter : calledClosureParameters(l.templateHead, l.parameters, body))
            out << QStringLiteral("%1: lambda(%2)").arg(lineOf(l.introducer)).arg(parameter);
    }
    return out;
}

struct TaskFunction {
    QString file;
    int line;
    QString name;     // Class::method
    bool isOverride;
    qsizetype bodyOpen = -1; // -1: declared only
    qsizetype bodyClose = -1;
    QString code;     // the source as codeOnly gives it
};

// Every function returning QCoro::Task in a source (blanked by codeOnly), with its body if it has one.
QList<TaskFunction> taskFunctionsIn(const QString& file, const QString& s) {
    static const QRegularExpression task(QStringLiteral(R"(\bQCoro::Task\s*<)"));
    static const QRegularExpression overrideWord(QStringLiteral(R"(\b(override|final)\b)"));
    QList<TaskFunction> found;
    for (const TaskHead& h : taskHeads(s, task)) {
        if (s[h.end] == QLatin1Char('=')) continue;
        const qsizetype q = h.end;
        QString name = h.name;
        TaskFunction f{file, int(s.left(h.start).count(QLatin1Char('\n'))) + 1, name,
                       overrideWord.match(s.mid(h.paramsClose + 1, q - h.paramsClose - 1)).hasMatch()};
        if (!name.contains(QLatin1String("::"))) {
            const QString owner = enclosingClass(s, h.start);
            if (owner.isEmpty() && !f.isOverride) continue; // a free function
            f.name = owner + QLatin1String("::") + name;
        }
        if (s[q] == QLatin1Char('{')) {
            f.bodyOpen = q;
            f.bodyClose = matching(s, q, QLatin1Char('{'), QLatin1Char('}'));
            if (f.bodyClose < 0) continue;
        }
        f.code = s;
        found << f;
    }
    return found;
}

// Whether a body awaits anything itself (a lambda inside it does not count).
bool awaits(const TaskFunction& f) {
    static const QRegularExpression coAwait(QStringLiteral(R"(\bco_await\b)"));
    const QString body = f.code.mid(f.bodyOpen, f.bodyClose - f.bodyOpen);
    const QList<Lambda> lambdas = lambdasIn(body);
    for (auto it = coAwait.globalMatch(body); it.hasNext();) {
        const qsizetype at = it.next().capturedStart();
        const bool nested = std::any_of(lambdas.cbegin(), lambdas.cend(), [&](const Lambda& l) {
            return l.bodyOpen < at && at < l.bodyClose;
        });
        if (!nested) return true;
    }
    return false;
}

// "file:line: Class::method" of each QCoro::Task override among the sources (path, text) whose
// body never awaits; a body defined out of line is looked up by its qualified name.
QStringList overridesAnsweringAtOnce(const QList<std::pair<QString, QString>>& sources) {
    QList<TaskFunction> all;
    for (const auto& [file, text] : sources) all << taskFunctionsIn(file, codeOnly(text));
    QStringList out;
    for (const TaskFunction& f : all) {
        if (!f.isOverride) continue;
        const TaskFunction* body = &f;
        if (f.bodyOpen < 0) {
            const auto defined = std::find_if(all.cbegin(), all.cend(), [&](const TaskFunction& d) {
                return d.bodyOpen >= 0 && d.name == f.name;
            });
            if (defined == all.cend()) continue; // defined elsewhere than in these sources
            body = &*defined;
        }
        if (!awaits(*body)) out << QStringLiteral("%1:%2: %3").arg(body->file).arg(body->line).arg(f.name);
    }
    return out;
}

// The app's code, its tests and its benchmarks.
QStringList scannedFolders() {
    return source_scan::appFolders() + QStringList{QStringLiteral("tests"), QStringLiteral("bench")};
}

} // namespace

class TestCoroutineRules : public QObject {
    Q_OBJECT
private slots:
    // The reader itself, on small sources.
    void readsLambdas_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("reported");
        QTest::newRow("capturing coroutine") << "auto f = [x]() -> QCoro::Task<> { co_await g(x); };" << 1;
        QTest::newRow("capturing, co_return only") << "return [x]() -> QCoro::Task<int> { co_return x; };" << 1;
        QTest::newRow("capture by reference") << "auto f = [&] { co_await g(); };" << 1;
        QTest::newRow("mutable, noexcept") << "auto f = [x]() mutable noexcept -> Task<> { co_await g(x); };" << 1;
        QTest::newRow("capture-free coroutine") << "auto f = []() -> QCoro::Task<> { co_await g(); };" << 0;
        QTest::newRow("coroutine parameters") << "auto f = [](int x) -> QCoro::Task<> { co_await g(x); };" << 0;
        QTest::newRow("capturing, returns a task") << "auto f = [x] { return g(x); };" << 0;
        QTest::newRow("plain lambda inside a coroutine") << "co_await h([x] { return x; });" << 0;
        QTest::newRow("coroutine nested in a capturing lambda")
            << "auto f = [x] { return [](int y) -> QCoro::Task<> { co_await g(y); }(x); };" << 0;
        QTest::newRow("capturing nested in a coroutine")
            << "auto f = []() -> QCoro::Task<> { auto h = [y] { co_return; }; co_await g(); };" << 1;
        QTest::newRow("subscript") << "co_await list[i]; a[b](c); auto [p, q] = pair;" << 0;
        QTest::newRow("attribute") << "[[nodiscard]] QCoro::Task<> f() { co_await g(); }" << 0;
        QTest::newRow("in a comment") << "// auto f = [x] { co_await g(x); };\nint y;" << 0;
        QTest::newRow("in a string") << "const char* s = \"[x] { co_await g(x); }\";" << 0;
        QTest::newRow("in a raw string") << "auto s = R\"js([x] { co_await g(x); })js\";" << 0;
        QTest::newRow("digit separator") << "int n = 1'000; auto f = [n] { co_return; };" << 1;
        QTest::newRow("trailing return type with a comma")
            << "auto f = [x]() -> QCoro::Task<std::pair<int, int>> { co_return {x, x}; };" << 1;
        QTest::newRow("trailing return type with an arrow inside")
            << "auto f = [p]() -> QCoro::Task<decltype(p->x)> { co_return p->x; };" << 1;
        QTest::newRow("after a cast")
            << "auto f = (std::function<QCoro::Task<>()>)[x]() -> QCoro::Task<> { co_await g(x); };" << 1;
        QTest::newRow("after a cast to void") << "(void)[x]() -> QCoro::Task<> { co_await g(x); }();" << 1;
        QTest::newRow("subscripts of calls")
            << "co_await list(a)[i]; int y = f(a)[0] ? b : c; if (g(x)[1]) { co_return; } h(a)[i] = {};" << 0;
        QTest::newRow("structured binding in a loop") << "for (const auto& [k, v] : m(x)) { co_await g(k); }" << 0;
    }
    void readsLambdas() {
        QFETCH(QString, source);
        QFETCH(int, reported);
        QCOMPARE(capturingCoroutines(source).size(), reported);
    }

    // The repository: none outside the allow-list, and every allow-list entry still needed.
    void noCapturingLambdaIsACoroutine() {
        QStringList reports;
        std::set<QString> stillNeeded;
        for (const source_scan::Source& source : source_scan::cppSources(QStringLiteral(MARLEVO_SOURCE_DIR), scannedFolders())) {
            const QStringList found = capturingCoroutines(source.text);
            if (found.isEmpty()) continue;
            const bool allowed = std::any_of(kAllowed.cbegin(), kAllowed.cend(), [&](const Allowed& a) {
                return source.path == QLatin1String(a.where);
            });
            if (allowed) stillNeeded.insert(source.path);
            else
                for (const QString& where : found) reports << source.path + QLatin1Char(':') + where;
        }
        QVERIFY2(reports.isEmpty(),
                 qPrintable(QStringLiteral("capturing lambdas that are coroutines (pass what they need as "
                                           "parameters of a coroutine function instead):\n")
                            + reports.join(QLatin1Char('\n'))));
        for (const Allowed& a : kAllowed)
            QVERIFY2(stillNeeded.count(QLatin1String(a.where)), a.where);
    }

    // The reader of coroutine parameters, on small sources.
    void readsClosureParameters_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("a closure by value, called after the wait")
            << "template <class F, class R = std::invoke_result_t<F>>\n"
               "QCoro::Task<R> runLater(F callback, Clock& clock) {\n co_await clock.sleep(ms);\n co_return std::invoke(callback);\n}"
            << QStringList{"2: runLater(callback)"};
        QTest::newRow("called directly") << "template <typename Fn> QCoro::Task<> then(Fn&& fn) { co_await g(); fn(); }"
                                         << QStringList{"1: then(fn)"};
        QTest::newRow("forwarded, then called")
            << "template <class F> inline QCoro::Task<> then(F f) { co_await g(); std::forward<F>(f)(); }"
            << QStringList{"1: then(f)"};
        QTest::newRow("a generic lambda") << "auto run = [](auto f) -> QCoro::Task<> { co_await g(); f(); };"
                                          << QStringList{"1: lambda(f)"};
        QTest::newRow("a lambda template") << "auto run = []<class F>(const F& f) -> QCoro::Task<> { co_await g(); f(); };"
                                           << QStringList{"1: lambda(f)"};
        QTest::newRow("the closure held by a shared pointer")
            << "template <class F> QCoro::Task<> later(std::shared_ptr<F> f) { co_await g(); (*f)(); }" << QStringList{};
        QTest::newRow("data of a template type")
            << "template <class T> QCoro::Task<T> keep(T value) { co_await g(); co_return value; }" << QStringList{};
        QTest::newRow("a member of the same name called")
            << "template <class T> QCoro::Task<> save(T item) { co_await g(); m_store.item(1); other->item(2); }"
            << QStringList{};
        QTest::newRow("no coroutine") << "template <class F> QCoro::Task<> later(F f) { return then(g(), f); }" << QStringList{};
        QTest::newRow("a template argument of the caller")
            << "QCoro::Task<> load(QList<Item> items) { co_await g(); items.first(); }" << QStringList{};
    }
    void readsClosureParameters() {
        QFETCH(QString, source);
        QFETCH(QStringList, reported);
        QCOMPARE(closuresHandedToCoroutines(source), reported);
    }

    // The repository: no coroutine is handed a closure by the closure's own type.
    void noCoroutineTakesAClosureByItsType() {
        QStringList reports;
        for (const source_scan::Source& source : source_scan::cppSources(QStringLiteral(MARLEVO_SOURCE_DIR), scannedFolders()))
            for (const QString& where : closuresHandedToCoroutines(source.text)) reports << source.path + QLatin1Char(':') + where;
        QVERIFY2(reports.isEmpty(), qPrintable(QStringLiteral("coroutines handed a closure by its own type (hand over data, a "
                                                              "started task or a std::shared_ptr to the callable):\n")
                                               + reports.join(QLatin1Char('\n'))));
    }

    // The reader of test fakes, on small sources.
    void readsFakes_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("answers at once")
            << "class F : public R {\n QCoro::Task<int> get() override { co_return 1; }\n};" << QStringList{"f.h:2: F::get"};
        QTest::newRow("answers later")
            << "class F : public R { QCoro::Task<int> get() override { co_await later(); co_return 1; } };" << QStringList{};
        QTest::newRow("throws at once")
            << "struct F : R { QCoro::Task<> get() override { throw std::logic_error(\"unused\"); } };"
            << QStringList{"f.h:1: F::get"};
        QTest::newRow("hands over another task")
            << "class F final : public R { QCoro::Task<int> get() final { return other(); } };" << QStringList{"f.h:1: F::get"};
        QTest::newRow("nested template, lines apart")
            << "class F : public R {\n QCoro::Task<QList<std::optional<int>>>\n get(QString a,\n int b) const override {\n"
               "  co_return {}; }\n};"
            << QStringList{"f.h:2: F::get"};
        QTest::newRow("awaits only in a lambda")
            << "class F : public R { QCoro::Task<> get() override { auto f = []() -> QCoro::Task<> { co_await g(); }; co_return; } };"
            << QStringList{"f.h:1: F::get"};
        QTest::newRow("awaits only in a comment")
            << "class F : public R { QCoro::Task<> get() override { /* co_await later(); */ co_return; } };"
            << QStringList{"f.h:1: F::get"};
        QTest::newRow("out of line, answers at once")
            << "class F : public R { QCoro::Task<> get() override; };\nQCoro::Task<> F::get() { co_return; }"
            << QStringList{"f.h:2: F::get"};
        QTest::newRow("out of line, answers later")
            << "class F : public R { QCoro::Task<> get() override; };\nQCoro::Task<> F::get() { co_await later(); }"
            << QStringList{};
        QTest::newRow("no override")
            << "class F { QCoro::Task<> get() { co_return; } };\nQCoro::Task<> free() { co_return; }" << QStringList{};
        QTest::newRow("class template")
            << "template <class R, class E>\nclass F : public R { QCoro::Task<> get() override; };\n"
               "template <class R, class E>\nQCoro::Task<> F<R, E>::get() { co_return; }"
            << QStringList{"f.h:4: F::get"};
        QTest::newRow("class in a namespace, after a function")
            << "namespace n { void g() { } class F : public R { QCoro::Task<> get() override { co_return; } }; }"
            << QStringList{"f.h:1: F::get"};
    }
    void readsFakes() {
        QFETCH(QString, source);
        QFETCH(QStringList, reported);
        QCOMPARE(overridesAnsweringAtOnce({{QStringLiteral("f.h"), source}}), reported);
    }

    // Every fake in tests/ answers after a turn of the event loop, but the named exceptions.
    void testFakesAnswerLater() {
        const QString root = QStringLiteral(MARLEVO_SOURCE_DIR);
        QList<std::pair<QString, QString>> sources;
        QDirIterator it(root + QStringLiteral("/tests"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            sources.append({QDir(root).relativeFilePath(path), QString::fromUtf8(f.readAll())});
        }
        QStringList reports;
        std::set<QString> stillNeeded;
        for (const QString& report : overridesAnsweringAtOnce(sources)) {
            const auto allowed = std::find_if(kAnswersAtOnce.cbegin(), kAnswersAtOnce.cend(), [&](const AnswersAtOnce& a) {
                return report.startsWith(QLatin1String(a.where) + QLatin1Char(':'))
                       && report.endsWith(QLatin1String(": ") + QLatin1String(a.function));
            });
            if (allowed != kAnswersAtOnce.cend()) stillNeeded.insert(QLatin1String(allowed->function));
            else reports << report;
        }
        // One line each: Qt Test cuts a long failure message short.
        for (const QString& report : reports) qWarning().noquote() << "answers at once:" << report;
        QVERIFY2(reports.isEmpty(),
                 qPrintable(QStringLiteral("%1 test fakes answer at once (listed above): co_await "
                                           "test_support::answerLater() before the answer or the throw")
                                .arg(reports.size())));
        for (const AnswersAtOnce& a : kAnswersAtOnce)
            QVERIFY2(stillNeeded.count(QLatin1String(a.function)), a.function);
    }
};

QTEST_GUILESS_MAIN(TestCoroutineRules)
#include "tst_coroutine_rules.moc"
