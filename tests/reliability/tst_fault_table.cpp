// Every back-end call of the app under every fault, through the holder that makes it
// (tests/support/fault_table.h says how a row is made and what each fault must leave; the rows
// are in fault_rows_*.cpp by area). A call the code names and the table does not fails here.

#include "foundation/data/network/talker_http_logger.h"
#include "tests/osago/osago_samples.h"
#include "tests/reliability/call_snippets.h"
#include "tests/reliability/endpoints_in_code.h"
#include "tests/reliability/fault_rows.h"
#include "tests/reliability/recognisable_person.h"
#include "tests/support/source_scan.h"
#include "tests/support/tls_test_server.h"
#include "tests/support/wait_for_task.h"

#include <QTemporaryDir>
#include <QtTest>

#include <map>

Q_DECLARE_METATYPE(Fault)

using namespace std::chrono_literals;

using namespace reliability;

namespace {
// Calls of the data layer that are no back-end call, and why.
const QMap<QString, QString> kOutsideTheTable{
    {QStringLiteral("PushPictureSource.download"),
     QStringLiteral("a push's picture, from the address the push names, through its own manager and limits; a push "
                    "without it is shown all the same (tests/platform/tst_push_pictures)")}};

// A source file under a test's own root, its folders made; whether it was written.
bool writeSource(const QTemporaryDir& root, const QString& file, const QByteArray& text) {
    QFile f(root.filePath(file));
    return QDir(root.path()).mkpath(QFileInfo(file).path()) && f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Every key of the value, with the calls it was seen in.
void collectKeys(const json::value& v, const QString& call, std::map<QString, QStringList>& keys) {
    if (v.is_object()) {
        for (const auto& kv : v.get_object()) {
            QStringList& calls = keys[fromStd(kv.key())];
            if (!calls.contains(call)) calls << call;
            collectKeys(kv.value(), call, keys);
        }
    } else if (v.is_array()) {
        for (const auto& x : v.get_array()) collectKeys(x, call, keys);
    }
}

// What a key's name says of its value, in any of the server's styles: a person's data or a secret.
bool looksPersonal(const QString& key) {
    QString k = key.toLower();
    k.remove(QLatin1Char('_'));
    static const QStringList stems{
        QStringLiteral("name"),    QStringLiteral("fio"),    QStringLiteral("birth"),   QStringLiteral("passport"),
        QStringLiteral("serie"),   QStringLiteral("licen"),  QStringLiteral("snils"),   QStringLiteral("phone"),
        QStringLiteral("mail"),    QStringLiteral("addr"),   QStringLiteral("holder"),  QStringLiteral("insurant"),
        QStringLiteral("insurer"), QStringLiteral("owner"),  QStringLiteral("driver"),  QStringLiteral("height"),
        QStringLiteral("weight"),  QStringLiteral("pressure"), QStringLiteral("pass"),  QStringLiteral("pwd"),
        QStringLiteral("token"),   QStringLiteral("code")};
    for (const QString& stem : stems)
        if (k.contains(stem)) return true;
    return k == QLatin1String("inn") || k == QLatin1String("user");
}

// Keys that look personal and are not, and why the log shows them.
const std::map<QString, QString>& notPersonal() {
    static const std::map<QString, QString> keys{
        {QStringLiteral("name"), QStringLiteral("a make, bank, city, country or product; in a person's record the logger masks it")},
        {QStringLiteral("short_name"), QStringLiteral("a country's name")},
        {QStringLiteral("DocName"), QStringLiteral("the kind of a document to attach")},
        {QStringLiteral("HospName"), QStringLiteral("a clinic's name")},
        {QStringLiteral("Addr"), QStringLiteral("a clinic's address")},
        {QStringLiteral("MedRiskName"), QStringLiteral("a medical service's name")},
        {QStringLiteral("ClientName"), QStringLiteral("the company that holds the cabinet's group policy")},
        {QStringLiteral("RePassWay"), QStringLiteral("the way the cabinet's password is restored, no password")},
        {QStringLiteral("contractName"), QStringLiteral("a policy's number, which names its contract as an id does")},
        {QStringLiteral("subject_id_owner"), QStringLiteral("the back office's id of a registered person")},
        {QStringLiteral("subject_id_driver"), QStringLiteral("the back office's ids of registered persons")},
        {QStringLiteral("Drivers"), QStringLiteral("a list whose persons' fields are masked one by one")},
        {QStringLiteral("Driver"), QStringLiteral("a list whose persons' fields are masked one by one")},
    };
    return keys;
}
} // namespace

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
        runFaultRow(m_rows.at(row), fault, m_tls->url(QString()), person::allForms());
    }

    // Only a server that never answers meets the table's short time-out: an answer slower than it,
    // as any answer is on a busy core, still arrives, and so does every other call's.
    void onlyTheSilentRequestTimesOut() {
        FaultEnv env;
        const auto slow = kSilenceLimit + 600ms;
        env.backend.on("GET", "/silent", TestBackend::never());
        env.backend.on("GET", "/slow", TestBackend::json(QByteArray(R"({"v":1})")).after(slow));
        env.giveUpOnSilence(QStringLiteral("/silent"));
        QElapsedTimer waited;
        waited.start();
        std::optional<HttpError> silent;
        try {
            waitForTask(env.client().get(QStringLiteral("/silent")));
        } catch (const HttpError& e) {
            silent = e;
        }
        QVERIFY2(silent && silent->kind() == HttpError::Kind::timeout, "the silent server did not end in the time-out");
        // A coarse timer may fire up to 5 % early.
        QVERIFY2(waited.elapsed() >= kSilenceLimit.count() * 95 / 100, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(waitForTask(env.client().get(QStringLiteral("/slow"))).data.at("v").as_int64(), 1);
    }

    // How each row faces its call: through a holder, or with the reason no holder makes it; every
    // exception a row takes says why.
    void everyRowSaysHowItIsFaced() {
        QStringList problems;
        for (const FaultRow& row : m_rows) {
            FaultEnv env(row.secure);
            const FaultProbe probe = row.make(env);
            const WorkFinishedAtEnd endOfRow{env};
            const QString name = row.call + QLatin1Char(' ') + (row.local() ? QStringLiteral("(local)") : row.path);
            for (const QString& p : missingReasons(row, probe)) problems << name + QStringLiteral(": ") + p;
            qInfo().noquote() << name << (probe.noHolder.isEmpty() ? QStringLiteral("through its holder")
                                                                   : QStringLiteral("without a holder: ") + probe.noHolder);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The keys every call sends and reads: each one that names a person's data or a secret is
    // masked by the debug HTTP log, whatever style the server writes it in.
    void personalKeysOfEveryCallAreMasked() {
        std::map<QString, QStringList> keys;
        for (const FaultRow& row : m_rows)
            for (const json::value& body : rightExchange(row)) collectKeys(body, row.call, keys);
        QVERIFY2(keys.size() > 200, "the calls' keys were not found");
        QStringList shown;
        for (const auto& [key, calls] : keys)
            if (looksPersonal(key) && !TalkerHttpLogger::isSensitiveKey(key) && !notPersonal().count(key))
                shown << key + QStringLiteral(" (") + calls.join(QStringLiteral(", ")) + QLatin1Char(')');
        QVERIFY2(shown.isEmpty(), qPrintable(QStringLiteral("keys shown in the HTTP log:\n") + shown.join(QLatin1Char('\n'))));
        // An exception no call has any more goes.
        QStringList unused;
        for (const auto& [key, why] : notPersonal())
            if (!keys.count(key)) unused << key;
        QVERIFY2(unused.isEmpty(), qPrintable(unused.join(QLatin1Char(' '))));
    }

    // Every product's bodies and answers that carry personal data are about one recognisable
    // person (recognisable_person.h): every value of theirs reaches the back end, and none of
    // them is in the HTTP log of any call's exchange, whatever key carried it.
    void personalDataOfEveryCallIsMasked() {
        QString sent;
        QStringList leaks;
        for (const FaultRow& row : m_rows) {
            const auto record = recordRightExchange(row);
            if (!record) continue;
            sent += record->sent;
            for (const person::Value& v : person::values())
                for (const QString& form : v.forms)
                    if (record->logged.contains(form))
                        leaks << row.call + QLatin1Char(' ') + row.path + QStringLiteral(": ") + v.what + QStringLiteral(" \"")
                                     + form + QLatin1Char('"');
        }
        QStringList unsent;
        for (const person::Value& v : person::values())
            if (std::none_of(v.forms.begin(), v.forms.end(), [&](const QString& f) { return sent.contains(f); })) unsent << v.what;
        QVERIFY2(unsent.isEmpty(), qPrintable(QStringLiteral("never sent: ") + unsent.join(QStringLiteral(", "))));
        QVERIFY2(leaks.isEmpty(), qPrintable(QStringLiteral("shown in the HTTP log:\n") + leaks.join(QLatin1Char('\n'))));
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

    // The reader of calls, on small sources: each operation with the paths it reaches.
    void readsCalls_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("calls");
        for (const CallSnippet& s : callSnippets()) QTest::newRow(s.name) << s.source << s.calls;
    }
    void readsCalls() {
        QFETCH(QString, source);
        QFETCH(QStringList, calls);
        QStringList got;
        for (const CodeCall& c : callsIn({SourceText{QStringLiteral("a.cpp"), source}})) got << c.call + QLatin1Char(' ') + c.pattern;
        got.sort();
        calls.sort();
        QCOMPARE(got, calls);
    }

    // A call without its row fails here, though another call's row has its path.
    void aCallWithoutARowIsFound() {
        const QString source = callsOnASharedPath();
        const QList<CodeCall> code = callsIn({SourceText{QStringLiteral("new.cpp"), source}});
        QCOMPARE(code.size(), 3);
        // Paths alone see no gap: the other call's row has this path.
        QVERIFY(withoutAPath(endpointsIn(source), {QStringLiteral("/api/v1/countries")}).isEmpty());
        const QList<TableCall> table{{QStringLiteral("OsagoRepository.fetchCountries"), QStringLiteral("/api/v1/countries")},
                                     {QStringLiteral("DocsRepository.check"), QStringLiteral("/files/policy.pdf")}};
        const QList<CodeCall> missing = withoutARow(code, table);
        QCOMPARE(missing.size(), 1);
        QCOMPARE(missing.front().call, QStringLiteral("TravelRepository.fetchCountries"));
        QCOMPARE(missing.front().where, QStringLiteral("new.cpp:5"));
        // A document's check needs a row of its own, whatever its address.
        QCOMPARE(withoutARow(code, {table.front()}).size(), 2);
    }

    // Both readers walk every folder the app is built from: a data layer's call in any of them is
    // found with its endpoint.
    void readersWalkEveryAppFolder_data() {
        QTest::addColumn<QString>("folder");
        for (const QString& folder : source_scan::appFolders()) QTest::newRow(qPrintable(folder)) << folder;
    }
    void readersWalkEveryAppFolder() {
        QFETCH(QString, folder);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString file = folder + QStringLiteral("/probe/data/probe_repository.cpp");
        QVERIFY(writeSource(root, file,
                            "class ProbeNetworkRepository : public ProbeRepository { QCoro::Task<X> fetchProbe() override; };\n"
                            "QCoro::Task<X> ProbeNetworkRepository::fetchProbe() {\n"
                            "    co_return read(co_await m_client.get(QStringLiteral(\"/api/v1/probe\")));\n"
                            "}\n"));
        const QList<CodeCall> calls = callsOfTheApp(root.path());
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.front().call, QStringLiteral("ProbeRepository.fetchProbe"));
        QCOMPARE(calls.front().pattern, QStringLiteral("/api/v1/probe"));
        QCOMPARE(calls.front().where, file + QStringLiteral(":2"));
        const QList<CodeEndpoint> endpoints = endpointsOfTheApp(root.path());
        QCOMPARE(endpoints.size(), 1);
        QCOMPARE(endpoints.front().where, file + QStringLiteral(":3"));
    }

    // The foundation's data layer is areas of their own: the store's operations call functions
    // named as the HTTP client's (a pointer's get()) and send nothing.
    void foundationAreasAreUnitsOfTheirOwn() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(writeSource(root, QStringLiteral("foundation/data/network/client.cpp"),
                            "QCoro::Task<HttpResponse> HttpClient::get(const QString& path) { return send(HttpRequest::get(path)); }\n"));
        QVERIFY(writeSource(root, QStringLiteral("foundation/data/storage/store.cpp"),
                            "class Store : public IStore { QCoro::Task<QString> read(QString key) override; };\n"
                            "QCoro::Task<QString> Store::read(QString key) { co_return m_file.get()->value(key); }\n"));
        QCOMPARE(callsOfTheApp(root.path()).size(), 0);
    }

    // Every call the data layer makes has its row: the same call on a path its pattern matches.
    void everyCallHasARow() {
        const QList<CodeCall> code = callsOfTheApp(QStringLiteral(MARLEVO_SOURCE_DIR));
        QVERIFY2(code.size() > 60, "the data layer's calls were not found");
        QList<TableCall> table;
        for (const FaultRow& row : m_rows) table << TableCall{row.call, row.path};
        QStringList missing;
        for (const CodeCall& c : withoutARow(code, table))
            if (!kOutsideTheTable.contains(c.call)) missing << c.where + QStringLiteral(": ") + c.call + QLatin1Char(' ') + c.pattern;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("calls without a row in the fault table:\n") + missing.join(QLatin1Char('\n'))));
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
