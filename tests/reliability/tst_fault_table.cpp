// Every back-end call of the app under every fault, through the holder that makes it
// (tests/support/fault_table.h says how a row is made and what each fault must leave; the rows
// are in fault_rows_*.cpp by area). A call the code names and the table does not fails here.

#include "tests/osago/osago_samples.h"
#include "tests/reliability/endpoints_in_code.h"
#include "tests/reliability/fault_rows.h"
#include "tests/support/tls_test_server.h"

#include <QtTest>

Q_DECLARE_METATYPE(Fault)

using namespace reliability;

class TestFaultTable : public QObject {
    Q_OBJECT
    std::unique_ptr<TlsTestServer> m_tls;
    QList<FaultRow> m_rows;

private slots:
    void initTestCase() {
        osago_samples::useShippedTranslations();
        m_tls = std::make_unique<TlsTestServer>();
        QVERIFY2(m_tls->isReady(), qPrintable(m_tls->failure()));
        m_rows = allFaultRows();
    }

    void everyCallUnderEveryFault_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<Fault>("fault");
        const auto all = allFaultRows();
        for (int i = 0; i < all.size(); ++i) {
            const QString where = all[i].local() ? QStringLiteral("local") : all[i].path;
            for (Fault f : allFaults()) {
                QString fault = faultName(f);
                if (!all[i].local()) {
                    const QString fallback = fallbackName(f, all[i].good);
                    if (!fallback.isEmpty()) fault += QStringLiteral(" (") + fallback + QLatin1Char(')');
                }
                QTest::addRow("%s %s / %s", qPrintable(all[i].call), qPrintable(where), qPrintable(fault)) << i << f;
            }
        }
    }
    void everyCallUnderEveryFault() {
        QFETCH(int, row);
        QFETCH(Fault, fault);
        runFaultRow(m_rows.at(row), fault, m_tls->url(QString()));
    }

    // How each row faces its call: through a holder, or with the reason no holder makes it; every
    // exception a row takes says why.
    void everyRowSaysHowItIsFaced() {
        QStringList problems;
        for (const FaultRow& row : m_rows) {
            FaultEnv env(row.secure);
            const FaultProbe probe = row.make(env);
            const QString name = row.call + QLatin1Char(' ') + (row.local() ? QStringLiteral("(local)") : row.path);
            for (const QString& p : missingReasons(row, probe)) problems << name + QStringLiteral(": ") + p;
            qInfo().noquote() << name << (probe.noHolder.isEmpty() ? QStringLiteral("through its holder")
                                                                   : QStringLiteral("without a holder: ") + probe.noHolder);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The reader of endpoints, on small sources.
    void readsEndpoints_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("patterns");
        QTest::newRow("literal in a request") << R"(auto r = HttpRequest::post(QStringLiteral("/api/v1/login"), body);)"
                                              << QStringList{"/api/v1/login"};
        QTest::newRow("constant") << R"(static constexpr const char* listPath = "/api/v1/kbm/list";)"
                                  << QStringList{"/api/v1/kbm/list"};
        QTest::newRow("joined literals") << R"(m_client.get(QStringLiteral("/api/v1") + QStringLiteral("/onboards"), query);)"
                                         << QStringList{"/api/v1/onboards"};
        QTest::newRow("builder") << R"(return QStringLiteral("/api/v1/ais/") + QLatin1String(product) + QLatin1Char('/')
            + QString::number(bankId) + QStringLiteral("/calc");)"
                                 << QStringList{"/api/v1/ais/*/*/calc"};
        QTest::newRow("id appended later") << R"(static constexpr const char* detailsPath = "/api/v1/kbm/request-info/";)"
                                           << QStringList{"/api/v1/kbm/request-info/*"};
        QTest::newRow("comments are no code") << "// \"/api/v1/old\"\n/* \"/api/v1/older\" */ auto p = \"/api/v1/new\";"
                                              << QStringList{"/api/v1/new"};
        QTest::newRow("no endpoint") << R"(auto u = QStringLiteral("https://example.test/api");)" << QStringList{};
    }
    void readsEndpoints() {
        QFETCH(QString, source);
        QFETCH(QStringList, patterns);
        QStringList got;
        for (const CodeEndpoint& e : endpointsIn(source)) got << e.pattern;
        QCOMPARE(got, patterns);
    }

    // A call added to the code without its row fails here.
    void anEndpointWithoutARowIsFound() {
        const QList<CodeEndpoint> code = endpointsIn(QStringLiteral(R"(
            auto a = HttpRequest::get(QStringLiteral("/api/v1/policies"));
            auto b = HttpRequest::post(QStringLiteral("/api/v1/ais/") + code + QStringLiteral("/agrCalc"), body);
            auto c = HttpRequest::post(QStringLiteral("/api/v1/new-call"), body);)"),
                                                      QStringLiteral("new.cpp"));
        const QStringList table{QStringLiteral("/api/v1/policies"), QStringLiteral("/api/v1/ais/vadEdode/agrCalc")};
        const QList<CodeEndpoint> missing = withoutAPath(code, table);
        QCOMPARE(missing.size(), 1);
        QCOMPARE(missing.front().pattern, QStringLiteral("/api/v1/new-call"));
        QCOMPARE(missing.front().where, QStringLiteral("new.cpp:4"));
    }

    // Every endpoint the data layer names has its row.
    void everyEndpointHasARow() {
        const QList<CodeEndpoint> code = endpointsOfTheApp(QStringLiteral(MARLEVO_SOURCE_DIR));
        QVERIFY2(code.size() > 40, "the data layer's endpoints were not found");
        QStringList paths;
        for (const FaultRow& row : m_rows)
            if (!row.local()) paths << row.path;
        QStringList missing;
        for (const CodeEndpoint& e : withoutAPath(code, paths)) missing << e.where + QStringLiteral(": ") + e.pattern;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("calls without a row in the fault table:\n") + missing.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestFaultTable)
#include "tst_fault_table.moc"
