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
        const QStringList folders{QStringLiteral("app"),  QStringLiteral("di"),    QStringLiteral("features"),
                                  QStringLiteral("libs"), QStringLiteral("tests"), QStringLiteral("bench")};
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
};

QTEST_GUILESS_MAIN(TestCoroutineRules)
#include "tst_coroutine_rules.moc"
