// Who may ask the service locator. A screen's dependencies show in its constructor: only the
// composition root (app/, and each feature's module file, `features/<f>/<f>_module.cpp`, which is the
// feature's share of it: it registers the services) and the page builders call `locator()`. A page builder is a function that
// returns a screen's `ScreenBinding` for the route table, in a file that says at its top that it
// holds page builders; a builders' file of its own (`*_screens.cpp`, `*_pages.cpp`) may also keep
// the small helpers its builders share. View models, page objects, sheets, modals, widgets' C++ and the
// foundation receive what they use from them.
// A call elsewhere is allowed only when `allowed` names its file and says why; an entry that no
// call needs any more fails too, so the list only shrinks.

#include "tests/support/source_scan.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

struct Allowed {
    const char* where; // a file
    const char* why;
};

// Each file below still asks the locator, for the reason given; the list only shrinks.
const Allowed allowed[] = {
    {"foundation/di/service_locator.h", "defines locator() itself"},
};

using source_scan::codeOnly;
using source_scan::isIdentifierChar;
using source_scan::lineOf;
using source_scan::matching;

struct Range {
    qsizetype from;
    qsizetype to;
};

// The bodies of the functions that return a ScreenBinding, read from a source blanked by codeOnly.
QList<Range> pageBuilderBodies(const QString& code) {
    static const QRegularExpression definition(
        QStringLiteral(R"(\bScreenBinding\s+[A-Za-z_][A-Za-z_0-9:]*\s*\([^;{)]*\)\s*(const\s*)?\{)"));
    QList<Range> bodies;
    for (auto it = definition.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype close = matching(code, open, QLatin1Char('{'), QLatin1Char('}'));
        if (close > open) bodies.append({open, close});
    }
    return bodies;
}

// The file says, in its leading comment, that it holds page builders.
bool saysItHoldsPageBuilders(const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.isEmpty()) continue;
        if (!t.startsWith(QLatin1String("//"))) return false;
        if (t.contains(QLatin1String("page builder"), Qt::CaseInsensitive)) return true;
    }
    return false;
}

struct Call {
    QString where;
    int line;
    bool inBuilder;
};

QList<Call> locatorCalls(const source_scan::Source& source) {
    const QString code = codeOnly(source.text);
    const QList<Range> bodies = pageBuilderBodies(code);
    static const QRegularExpression call(QStringLiteral(R"(\blocator\s*\(\s*\))"));
    QList<Call> calls;
    for (auto it = call.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const qsizetype at = m.capturedStart();
        if (at > 0 && (isIdentifierChar(code[at - 1]) || code[at - 1] == QLatin1Char(':'))) continue;
        bool inBuilder = false;
        for (const Range& r : bodies) inBuilder = inBuilder || (at > r.from && at < r.to);
        calls.append({source.path, lineOf(code, at), inBuilder});
    }
    return calls;
}

} // namespace

// `features/<f>/<f>_module.cpp`: the feature's registrations.
bool isModuleFile(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    return parts.size() == 3 && parts[0] == QLatin1String("features") && parts[2] == parts[1] + QLatin1String("_module.cpp");
}

class TstLocatorUse : public QObject {
    Q_OBJECT
private slots:
    void onlyTheRootAndPageBuildersAskTheLocator() {
        const auto all = source_scan::cppSources(QStringLiteral(MARLEVO_SOURCE_DIR), source_scan::appFolders());
        QVERIFY2(all.size() > 100, "the sources were not found");
        QSet<QString> allowedFiles;
        for (const Allowed& a : allowed) allowedFiles.insert(QString::fromUtf8(a.where));
        QStringList faults;
        QSet<QString> used;
        for (const auto& source : all) {
            if (source.path.startsWith(QLatin1String("app/")) || isModuleFile(source.path)) continue;
            const bool builderFile = saysItHoldsPageBuilders(source.text);
            const bool buildersOnly = source.path.endsWith(QLatin1String("_screens.cpp"))
                                      || source.path.endsWith(QLatin1String("_pages.cpp"));
            for (const Call& c : locatorCalls(source)) {
                if (builderFile && (c.inBuilder || buildersOnly)) continue;
                if (allowedFiles.contains(c.where)) {
                    used.insert(c.where);
                    continue;
                }
                faults << QStringLiteral("%1:%2%3").arg(c.where).arg(c.line).arg(
                    c.inBuilder || buildersOnly ? QStringLiteral(" (a page builder in a file whose top does not say it holds page builders)")
                                : QString());
            }
        }
        for (const QString& file : allowedFiles)
            if (!used.contains(file)) faults << QStringLiteral("stale allow-list entry: %1").arg(file);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("locator() outside the composition root and the page builders:\n")
                                              + faults.join(QLatin1Char('\n'))));
    }

    // The reader itself: a call counts as a page builder's only inside a ScreenBinding function.
    void readsPageBuilderBodies_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("calls");
        QTest::addColumn<int>("inBuilders");
        QTest::newRow("builder") << QStringLiteral("// Page builder.\nScreenBinding a() { return {locator().get<X>()}; }") << 1 << 1;
        QTest::newRow("member builder") << QStringLiteral("ScreenBinding P::screenBinding() {\n f(locator());\n}") << 1 << 1;
        QTest::newRow("after a builder") << QStringLiteral("ScreenBinding a() { return {}; }\nvoid b() { locator(); }") << 1 << 0;
        QTest::newRow("a view model") << QStringLiteral("void M::load() { locator().ref<X>(); }") << 1 << 0;
        QTest::newRow("in a comment") << QStringLiteral("// locator() is not used\nvoid f() {}") << 0 << 0;
        QTest::newRow("a declaration") << QStringLiteral("ScreenBinding a();\nvoid b() { locator(); }") << 1 << 0;
        QTest::newRow("another name") << QStringLiteral("void f() { m_locator(); x::locator(); }") << 0 << 0;
    }
    void readsPageBuilderBodies() {
        QFETCH(QString, text);
        QFETCH(int, calls);
        QFETCH(int, inBuilders);
        const auto found = locatorCalls({QStringLiteral("x.cpp"), text});
        QCOMPARE(found.size(), calls);
        int in = 0;
        for (const Call& c : found) in += c.inBuilder ? 1 : 0;
        QCOMPARE(in, inBuilders);
    }

    void readsTheFilesRole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("builders");
        QTest::newRow("says so") << QStringLiteral("// Page builders of the shop.\n#include <x>") << true;
        QTest::newRow("second line") << QStringLiteral("\n// The shop's screens:\n// page builders for the route table.\n") << true;
        QTest::newRow("no comment") << QStringLiteral("#include <x>\n// page builder") << false;
        QTest::newRow("other role") << QStringLiteral("// The shop's view model.\n") << false;
    }
    void readsTheFilesRole() {
        QFETCH(QString, text);
        QFETCH(bool, builders);
        QCOMPARE(saysItHoldsPageBuilders(text), builders);
    }
};

QTEST_GUILESS_MAIN(TstLocatorUse)
#include "tst_locator_use.moc"
