// No capturing lambda is a coroutine. A coroutine's frame keeps only a pointer to its closure, and
// the closure (a temporary, a local, a copy inside a std::function) may be gone when the coroutine
// resumes after its first co_await: every capture read after that is a use after free. A coroutine
// takes what it needs as parameters, which are copied into its frame.
//
// The check reads every C++ source of the repository: a lambda with a non-empty capture list whose
// own body (nested lambdas not counted) holds co_await, co_return or co_yield is reported, unless
// the allow-list below names it with the reason why its closure provably outlives the coroutine.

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
};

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
        // A subscript follows a name, a call or another subscript; a lambda follows anything else.
        qsizetype k = i - 1;
        while (k >= 0 && s[k].isSpace()) --k;
        if (k >= 0 && isIdentifierChar(s[k])) {
            const qsizetype end = k;
            while (k >= 0 && isIdentifierChar(s[k])) --k;
            if (!keywordsBefore.count(s.mid(k + 1, end - k))) continue;
        } else if (k >= 0 && (s[k] == QLatin1Char(')') || s[k] == QLatin1Char(']'))) {
            continue;
        }
        const qsizetype closeCaptures = matching(s, i, QLatin1Char('['), QLatin1Char(']'));
        if (closeCaptures < 0) continue;
        qsizetype p = skipBlanks(closeCaptures + 1);
        if (p < s.size() && s[p] == QLatin1Char('<')) {
            const qsizetype q = matching(s, p, QLatin1Char('<'), QLatin1Char('>'));
            if (q < 0) continue;
            p = skipBlanks(q + 1);
        }
        if (p < s.size() && s[p] == QLatin1Char('(')) {
            const qsizetype q = matching(s, p, QLatin1Char('('), QLatin1Char(')'));
            if (q < 0) continue;
            p = q + 1;
        }
        // Specifiers and a trailing return type up to the body; anything else is no lambda.
        qsizetype q = p;
        bool body = false;
        while (q < s.size()) {
            const QChar ch = s[q];
            if (ch == QLatin1Char('{')) {
                body = true;
                break;
            }
            if (QStringLiteral(";=),}").contains(ch)) break;
            if (ch == QLatin1Char('(')) {
                const qsizetype r = matching(s, q, QLatin1Char('('), QLatin1Char(')'));
                if (r < 0) break;
                q = r + 1;
                continue;
            }
            ++q;
        }
        if (!body) continue;
        const qsizetype close = matching(s, q, QLatin1Char('{'), QLatin1Char('}'));
        if (close < 0) continue;
        found << Lambda{i, s.mid(i + 1, closeCaptures - i - 1).trimmed(), q, close};
    }
    return found;
}

// "line: captures" of each capturing lambda of the source that is a coroutine itself.
QStringList capturingCoroutines(const QString& source) {
    const QString s = codeOnly(source);
    const QList<Lambda> all = lambdasIn(s);
    static const QRegularExpression coKeyword(QStringLiteral(R"(\bco_(await|return|yield)\b)"));
    QStringList out;
    for (const Lambda& l : all) {
        if (l.captures.isEmpty()) continue;
        const QString body = s.mid(l.bodyOpen, l.bodyClose - l.bodyOpen);
        for (auto it = coKeyword.globalMatch(body); it.hasNext();) {
            const qsizetype at = l.bodyOpen + it.next().capturedStart();
            const bool nested = std::any_of(all.cbegin(), all.cend(), [&](const Lambda& inner) {
                return inner.bodyOpen > l.bodyOpen && inner.bodyClose < l.bodyClose && inner.bodyOpen < at
                       && at < inner.bodyClose;
            });
            if (nested) continue;
            out << QStringLiteral("%1: [%2]").arg(s.left(l.introducer).count(QLatin1Char('\n')) + 1).arg(l.captures);
            break;
        }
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
    for (auto it = task.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        const qsizetype close = matching(s, m.capturedEnd() - 1, QLatin1Char('<'), QLatin1Char('>'));
        if (close < 0) continue;
        qsizetype p = close + 1;
        while (p < s.size() && s[p].isSpace()) ++p;
        QString name = qualifiedNameAt(s, p);
        while (p < s.size() && s[p].isSpace()) ++p;
        if (name.isEmpty() || p >= s.size() || s[p] != QLatin1Char('(')) continue;
        const qsizetype params = matching(s, p, QLatin1Char('('), QLatin1Char(')'));
        if (params < 0) continue;
        qsizetype q = params + 1;
        while (q < s.size() && !QStringLiteral("{;=").contains(s[q])) ++q;
        if (q >= s.size() || s[q] == QLatin1Char('=')) continue;
        TaskFunction f{file, int(s.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1, name,
                       overrideWord.match(s.mid(params + 1, q - params - 1)).hasMatch()};
        if (!name.contains(QLatin1String("::"))) {
            const QString owner = enclosingClass(s, m.capturedStart());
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
        const QStringList folders = source_scan::appFolders() + QStringList{QStringLiteral("tests"), QStringLiteral("bench")};
        for (const source_scan::Source& source : source_scan::cppSources(QStringLiteral(MARLEVO_SOURCE_DIR), folders)) {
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
