// The direction of the code's dependencies, read from every `#include`, every QML component used
// and every QML page named by its resource path:
//  - the composition root (app/) is used by nothing;
//  - the foundation (foundation/) uses no feature;
//  - a library (libs/) uses nothing of the app but the base libraries carry (libs/base/);
//  - a feature never uses another feature's presentation;
//  - data and domain code never use presentation code.
// An edge against the direction is allowed only when `exceptions` names it and says why; an
// exception that no edge needs any more fails too, so the list only shrinks.

#include "tests/support/source_scan.h"

#include <QDebug>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// A permitted edge against the direction: covers matches each side as an exact path, or as a
// prefix when it ends in '/'. An empty from makes allowedBy and everyExceptionIsStillNeeded skip
// the entry.
struct Exception {
    const char* from; // a path or a folder (ending in '/') of the using side
    const char* to;   // a path or a folder of the used side
    const char* why;
};

// Each edge below is composition a feature does on purpose, for the reason given; the list only shrinks.
const Exception exceptions[] = {
    {"features/about/presentation/", "features/debug_mode/presentation/", "the About screen hosts the debug mode's hidden gesture, whose gate and access sheet are the debug feature's own"},
    {"features/clinics/presentation/", "features/map/presentation/", "the places' page is built on the generic map's page and body"},
    {"features/kbm/presentation/", "features/scan_document/presentation/", "the document scanner's page is opened from each form with a document"},
    {"features/main/presentation/", "features/auth/presentation/", "the home tab shows each product's own block"},
    {"features/main/presentation/", "features/dms/presentation/", "the home tab shows each product's own block"},
    {"features/main/presentation/", "features/osago/presentation/", "the home tab shows each product's own block"},
    {"features/main/presentation/", "features/policies/presentation/", "the home tab shows each product's own block"},
    {"features/main/presentation/", "features/store/presentation/", "the home tab shows each product's own block"},
    {"features/main/presentation/", "features/stories/presentation/", "the home tab shows each product's own block"},
    {"features/more/presentation/", "features/auth/presentation/", "the More tab shows the account feature's login prompt block"},
    {"features/mortgage/presentation/", "features/scan_document/presentation/", "the document scanner's page is opened from each form with a document"},
    {"features/offices/presentation/", "features/map/presentation/", "the places' page is built on the generic map's page and body"},
    {"features/osago/presentation/", "features/scan_document/presentation/", "the document scanner's page is opened from each form with a document"},
    {"features/product/presentation/", "features/scan_document/presentation/", "the document scanner's page is opened from each form with a document"},
};

// Where a path sits in the layering, as worked out by unitOf; an empty layer means the path is
// outside every rule.
struct Unit {
    QString layer;   // "app", "foundation", "libs/base", "libs", "feature"
    QString feature; // the feature's folder name, for features
    QString part;    // "data", "domain", "presentation" or "" (the nearest such folder on the path)
};

// The first segment picks the layer, and libs/base is split from the other libs; a feature takes
// its name from the second segment. A path under any other top folder leaves layer empty.
Unit unitOf(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    Unit u;
    if (parts.value(0) == QLatin1String("app")) u.layer = QStringLiteral("app");
    else if (parts.value(0) == QLatin1String("foundation")) u.layer = QStringLiteral("foundation");
    else if (parts.value(0) == QLatin1String("libs"))
        u.layer = parts.value(1) == QLatin1String("base") ? QStringLiteral("libs/base") : QStringLiteral("libs");
    else if (parts.value(0) == QLatin1String("features")) {
        u.layer = QStringLiteral("feature");
        u.feature = parts.value(1);
    }
    // Searches from the file's parent folder upward, skipping the file name (size−2) and the top
    // folder (i > 0), so the nearest matching folder wins. For example,
    // "features/mortgage/calc/domain/a.h" gives part "domain", and
    // "foundation/presentation/widgets/b.h" gives "presentation".
    for (int i = int(parts.size()) - 2; i > 0; --i) {
        const QString& p = parts[i];
        if (p == QLatin1String("data") || p == QLatin1String("domain") || p == QLatin1String("presentation")) {
            u.part = p;
            break;
        }
    }
    return u;
}

// Why the edge runs against the direction, or an empty text when it does not.
QString wrongWay(const QString& from, const QString& to) {
    // The rules are checked in order and the first match supplies the reason, so an edge that
    // breaks several rules reports the earliest.
    const Unit a = unitOf(from);
    const Unit b = unitOf(to);
    // For example, "build_settings.h" has no known top folder, so no rule applies to it.
    if (b.layer.isEmpty()) return {}; // generated headers, tests' own support
    if (b.layer == QLatin1String("app") && a.layer != QLatin1String("app"))
        return QStringLiteral("the composition root is used by nothing");
    if (a.layer == QLatin1String("foundation") && b.layer == QLatin1String("feature"))
        return QStringLiteral("the foundation uses no feature");
    // The base may use only itself, so even libs/base → libs/uikit is wrong.
    if (a.layer == QLatin1String("libs/base") && b.layer != QLatin1String("libs/base"))
        return QStringLiteral("the base libraries use nothing else");
    // Other libraries may use each other and the base, so libs/uikit → foundation/... is wrong.
    if (a.layer == QLatin1String("libs") && b.layer != QLatin1String("libs") && b.layer != QLatin1String("libs/base"))
        return QStringLiteral("a library uses nothing of the app");
    // Using one's own presentation, or another feature's data or domain, is allowed; only another
    // feature's presentation is against the direction.
    if (a.layer == QLatin1String("feature") && b.layer == QLatin1String("feature") && a.feature != b.feature
        && b.part == QLatin1String("presentation"))
        return QStringLiteral("a feature never uses another feature's presentation");
    // Applies in every layer except the root, so foundation domain code using foundation
    // presentation also fails.
    if ((a.part == QLatin1String("domain") || a.part == QLatin1String("data")) && b.part == QLatin1String("presentation")
        && a.layer != QLatin1String("app"))
        return QStringLiteral("data and domain code never use presentation");
    return {};
}

// One use found in the sources, and the file line it was found on, for the report.
struct Edge {
    QString from;
    QString to;
    int line = 0;
    QString how; // "include", "component", "page", "type"
};

// For example, "features/main/presentation/" covers "features/main/presentation/x/y.qml", while a
// pattern without a trailing '/' matches only that exact path.
bool covers(const char* pattern, const QString& path) {
    const QString p = QString::fromUtf8(pattern);
    return p.endsWith(QLatin1Char('/')) ? path.startsWith(p) : path == p;
}

// Returns the first exception covering both ends; entries with an empty from never match.
const Exception* allowedBy(const Edge& e) {
    for (const Exception& x : exceptions)
        if (*x.from && covers(x.from, e.from) && covers(x.to, e.to)) return &x;
    return nullptr;
}

// Built once; only quoted includes are captured, so angle-bracket includes produce no edges.
// MultilineOption makes ^ match at each line start.
const QRegularExpression& includeLine() {
    static const QRegularExpression re(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                       QRegularExpression::MultilineOption);
    return re;
}

// Captures the page path after the module folder of a qrc URL, with or without the qt/qml/ prefix,
// so it compares with repository paths.
const QRegularExpression& pageUrl() {
    static const QRegularExpression re(QStringLiteral("qrc:/(?:qt/qml/)?Marlevo/([A-Za-z0-9_/]+\\.qml)"));
    return re;
}

// The names QML knows a header's C++ types by: each QML_ELEMENT or QML_SINGLETON names the class,
// struct or namespace it stands in; QML_NAMED_ELEMENT(Name) gives its own. Value types (lower case)
// read like variables in QML and are left out.
QStringList qmlTypeNames(const QString& header) {
    // Group 1 is ELEMENT, SINGLETON or NAMED_ELEMENT(...); group 2 holds the given name, and is
    // present only for the named form.
    static const QRegularExpression mark(QStringLiteral("\\bQML_(ELEMENT|SINGLETON|NAMED_ELEMENT\\s*\\(\\s*(\\w+)\\s*\\))"));
    // Matches a class, struct or namespace head (with an optional export macro and base list) up
    // to its opening brace.
    static const QRegularExpression owner(QStringLiteral("\\b(?:class|struct|namespace)\\s+(?:Q_DECL_EXPORT\\s+)?(\\w+)\\s*(?::[^;{]*)?\\{"));
    // Searching only the code means a mark in a comment gives no name, as the "in a comment" row
    // checks.
    const QString code = source_scan::codeOnly(header);
    QStringList names;
    auto it = mark.globalMatch(code);
    while (it.hasNext()) {
        const auto m = it.next();
        QString name = m.captured(2);
        // An unnamed mark belongs to the last owner opened before it: in the "second class" row, V
        // comes first, so D is taken.
        if (name.isEmpty()) {
            auto owners = owner.globalMatch(code.left(m.capturedStart()));
            while (owners.hasNext()) name = owners.next().captured(1);
        }
        // Removes duplicates, so QML_ELEMENT and QML_SINGLETON in one class give B only once.
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    return names;
}

class TstLayers : public QObject {
    Q_OBJECT

    QList<Edge> m_edges;

    // Fills m_edges from C++ includes, qrc page URLs in C++ and QML, QML component uses, and QML
    // words naming C++ types registered for QML.
    void readEdges() {
        const QString root = QStringLiteral(MARLEVO_SOURCE_DIR);
        const QStringList folders = source_scan::appFolders();
        // C++: includes, and QML pages named by their resource path.
        for (const source_scan::Source& s : source_scan::cppSources(root, folders)) {
            auto it = includeLine().globalMatch(s.text);
            while (it.hasNext()) {
                const auto m = it.next();
                m_edges << Edge{s.path, m.captured(1), source_scan::lineOf(s.text, m.capturedStart()), QStringLiteral("include")};
            }
            auto pages = pageUrl().globalMatch(s.text);
            while (pages.hasNext()) {
                const auto m = pages.next();
                m_edges << Edge{s.path, m.captured(1), source_scan::lineOf(s.text, m.capturedStart()), QStringLiteral("page")};
            }
        }
        // QML: every component of the app's module is known by its file's name; a use is the name
        // followed by a brace, a dot or a colon-free type position (`Name {`, `Name.attached`).
        const QList<source_scan::Source> qml = source_scan::sources(root, folders, {QStringLiteral("*.qml")});
        // A component's name is its file name without ".qml" (chopped(4)); a later file with the
        // same name replaces an earlier one.
        QHash<QString, QString> componentPath;
        for (const source_scan::Source& s : qml) {
            const QString name = s.path.section(QLatin1Char('/'), -1).chopped(4);
            componentPath.insert(name, s.path);
        }
        // A capitalised identifier followed by '{' or '.', such as `Name {` or `Name.attached`.
        static const QRegularExpression use(QStringLiteral("\\b([A-Z][A-Za-z0-9_]*)\\s*(\\{|\\.)"));
        // C++ types QML uses (singletons, holders' types in property declarations), by name.
        QHash<QString, QString> typePath;
        // Headers only; a name registered by several headers keeps the last one read.
        for (const source_scan::Source& s : source_scan::cppSources(root, folders))
            if (s.path.endsWith(QLatin1String(".h")))
                for (const QString& name : qmlTypeNames(s.text)) typePath.insert(name, s.path);
        // Any capitalised word counts, so a C++ type is picked up wherever its name appears in QML
        // code, not only in type positions.
        static const QRegularExpression word(QStringLiteral("\\b([A-Z][A-Za-z0-9_]*)\\b"));
        for (const source_scan::Source& s : qml) {
            const QString code = source_scan::codeOnly(s.text);
            QSet<QString> seen;
            auto it = use.globalMatch(code);
            while (it.hasNext()) {
                const auto m = it.next();
                const QString target = componentPath.value(m.captured(1));
                // Skips names that are not components, uses of the file itself, and repeats,
                // giving one edge per target per file, at its first use.
                if (target.isEmpty() || target == s.path || seen.contains(target)) continue;
                seen.insert(target);
                m_edges << Edge{s.path, target, source_scan::lineOf(code, m.capturedStart()), QStringLiteral("component")};
            }
            QSet<QString> seenTypes;
            auto words = word.globalMatch(code);
            while (words.hasNext()) {
                const auto m = words.next();
                const QString target = typePath.value(m.captured(1));
                if (target.isEmpty() || seenTypes.contains(target)) continue;
                seenTypes.insert(target);
                m_edges << Edge{s.path, target, source_scan::lineOf(code, m.capturedStart()), QStringLiteral("type")};
            }
            // Pages are matched in the raw text, and their line is taken from that same text.
            auto pages = pageUrl().globalMatch(s.text);
            while (pages.hasNext()) {
                const auto m = pages.next();
                m_edges << Edge{s.path, m.captured(1), source_scan::lineOf(s.text, m.capturedStart()), QStringLiteral("page")};
            }
        }
    }

private slots:
    void initTestCase() {
        readEdges();
        // Below this count the scan is taken to have missed the source tree, rather than to have
        // found a clean one.
        QVERIFY2(m_edges.size() > 1000, "the sources were not found");
    }

    void directionRules_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("wrong");
        // The rows cover each rule both ways, using made-up paths that need not exist.
        QTest::newRow("feature uses foundation") << "features/kbm/domain/a.h" << "foundation/domain/cubit.h" << false;
        QTest::newRow("feature uses a library") << "features/kbm/data/a.cpp" << "libs/talker_service/t.h" << false;
        QTest::newRow("feature uses another's domain") << "features/kbm/domain/a.h" << "features/auth/domain/b.h" << false;
        QTest::newRow("feature uses another's presentation")
            << "features/kbm/presentation/a.h" << "features/osago/presentation/w/b.h" << true;
        QTest::newRow("feature uses its own presentation")
            << "features/kbm/presentation/a.cpp" << "features/kbm/presentation/b.h" << false;
        QTest::newRow("domain uses presentation") << "features/kbm/domain/a.h" << "features/kbm/presentation/b.h" << true;
        // The part comes from a deeper folder (calc/domain), and the target is foundation
        // presentation, not a feature.
        QTest::newRow("nested domain uses presentation")
            << "features/mortgage/calc/domain/a.h" << "foundation/presentation/widgets/b.h" << true;
        QTest::newRow("foundation uses a feature") << "foundation/routing/a.cpp" << "features/kbm/domain/b.h" << true;
        QTest::newRow("foundation uses the root") << "foundation/routing/a.cpp" << "app/di/c.h" << true;
        QTest::newRow("feature uses the root") << "features/kbm/presentation/a.cpp" << "app/presentation/w.h" << true;
        QTest::newRow("root uses a feature") << "app/di/c.cpp" << "features/kbm/presentation/a.h" << false;
        QTest::newRow("library uses the base") << "libs/uikit/a.h" << "libs/base/clock.h" << false;
        QTest::newRow("library uses another library") << "libs/app_map/a.h" << "libs/uikit/b.h" << false;
        QTest::newRow("library uses the foundation") << "libs/uikit/a.h" << "foundation/utils/b.h" << true;
        QTest::newRow("base uses a library") << "libs/base/a.h" << "libs/uikit/b.h" << true;
        // The target has an empty layer, so it is allowed even from libs/base.
        QTest::newRow("generated header") << "libs/base/url_policy.cpp" << "build_settings.h" << false;
    }
    void directionRules() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, wrong);
        // wrongWay returns an empty text exactly when the edge is allowed.
        QCOMPARE(!wrongWay(from, to).isEmpty(), wrong);
    }

    void qmlTypeNamesOfAHeader_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("element") << "class A : public QObject {\n    Q_OBJECT\n    QML_ELEMENT\n};" << QStringList{"A"};
        QTest::newRow("singleton") << "class B : public QObject {\n    QML_ELEMENT\n    QML_SINGLETON\n};" << QStringList{"B"};
        QTest::newRow("named") << "class C : public QObject {\n    QML_NAMED_ELEMENT(Loc)\n};" << QStringList{"Loc"};
        QTest::newRow("namespace") << "namespace G {\nQ_NAMESPACE\nQML_ELEMENT\n}" << QStringList{"G"};
        QTest::newRow("second class") << "struct V { int x; };\nclass D : public QObject {\n    QML_ELEMENT\n};" << QStringList{"D"};
        // QML_VALUE_TYPE is not one of the marks matched, so value types give no name.
        QTest::newRow("value type") << "struct E {\n    Q_GADGET\n    QML_VALUE_TYPE(e)\n};" << QStringList{};
        QTest::newRow("not for QML") << "class F : public QObject {\n    Q_OBJECT\n};" << QStringList{};
        QTest::newRow("in a comment") << "// QML_ELEMENT\nclass H {};" << QStringList{};
    }
    void qmlTypeNamesOfAHeader() {
        QFETCH(QString, header);
        QFETCH(QStringList, names);
        QCOMPARE(qmlTypeNames(header), names);
    }

    // Collects every offending edge before failing, so one run lists all of them in the log.
    void everyEdgeRunsTheAllowedWay() {
        QStringList wrong;
        for (const Edge& e : std::as_const(m_edges)) {
            const QString why = wrongWay(e.from, e.to);
            if (why.isEmpty() || allowedBy(e)) continue;
            // Format: path:line kind target — reason.
            wrong << QStringLiteral("%1:%2 %3 %4 — %5").arg(e.from).arg(e.line).arg(e.how, e.to, why);
        }
        for (const QString& w : std::as_const(wrong)) qWarning().noquote() << w;
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 edges against the direction (listed above)").arg(wrong.size())));
    }

    // An exception is stale when no edge that runs against the direction falls under both its
    // patterns.
    void everyExceptionIsStillNeeded() {
        QStringList stale;
        for (const Exception& x : exceptions) {
            if (!*x.from) continue;
            const bool used = std::any_of(m_edges.cbegin(), m_edges.cend(), [&](const Edge& e) {
                // Only wrong-way edges count; an allowed edge under the patterns does not keep an
                // exception alive.
                return !wrongWay(e.from, e.to).isEmpty() && covers(x.from, e.from) && covers(x.to, e.to);
            });
            if (!used) stale << QStringLiteral("%1 -> %2").arg(QString::fromUtf8(x.from), QString::fromUtf8(x.to));
        }
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("no longer needed: ") + stale.join(QStringLiteral(", "))));
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstLayers)
#include "tst_layers.moc"
