// Bonus-malus requests against the loopback server: the three calls (path, the request number as
// one escaped path segment, the 26 body keys in order with null for absent, the user's token), the
// positional history reader, the details form read in document order, and the two holders' load
// and send rules.

#include "foundation/data/network/http_error.h"
#include "features/kbm/data/kbm_request_network_repository.h"
#include "features/kbm/domain/kbm_form_rules.h"
#include "features/kbm/domain/kbm_request_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Members are built in declaration order: the link needs server and talker, and the repository
// needs the link's dio, so this order must stay. The constructor turns off the talker's echo to
// stderr.
struct Backend {
    TestBackend server;
    TalkerService talker;
    LoopbackClient link{server, talker};
    std::shared_ptr<KBMRequestNetworkRepository> repo = std::make_shared<KBMRequestNetworkRepository>(*link.dio);
    Backend() { talker.setEchoToStderr(false); }
};

// Keys in the object's stored order, so comparing with a list checks the order of the body's keys,
// not just their set.
QStringList keysOf(const json::value& v) {
    QStringList out;
    for (const auto& kv : v.as_object()) out << fromStd(kv.key());
    return out;
}

// A nine-item row with nulls at positions 1, 4 and 8. history reads it as a valid row with no RSA
// number and an empty user.
const char* kRow9 = "[\"R-1\",null,\"На рассмотрении\",\"01.02.2024\",null,\"01.01.2024\",\"1.00\",\"0.46\",null]";
// One full ten-item row. historyAllFields maps the items in order onto the entity, with item 9 as
// the user and the note left nullopt.
const char* kHistory = "{\"row_data\":[[\"R-2\",\"RSA-9\",\"Закрыта\",\"02.02.2024\",\"05.02.2024\",\"01.01.2024\",\"1.00\",\"0.46\",\"0.50\",\"Петров И.\"]]}";
} // namespace

class TestKbmRequests : public QObject {
    Q_OBJECT

private slots:
    // ---- requests ------------------------------------------------------------------------------

    void sendBody() {
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/kbm/send"), TestBackend::json(QByteArray("{}")));
        // The initial entity, so the body shows what an untouched form sends.
        waitForTask(b.repo->sendKBMRequest(KBMRequestEntity::initial()));
        const auto& r = b.server.last();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(*r.header("Authorization"), QByteArray("Bearer user-token"));
        const json::value body = r.json();
        // All 26 keys, in this order, whatever their values.
        QCOMPARE(keysOf(body),
                 (QStringList{"firstname", "lastname", "patronymic", "previous_firstname", "previous_lastname",
                              "previous_patronymic", "email", "birthdate", "document", "document_series", "previous_document",
                              "previous_document_series", "previous_document_number", "vin", "body_number", "chassis_number",
                              "registration_number", "policy_series", "policy_number", "kbm_old", "kbm_new", "kbm_date",
                              "license_series", "previous_license_series", "license_number", "previous_license_number"}));
        const json::object& o = body.as_object();
        // The document kind starts as kdDriveLicen, not empty.
        QCOMPARE(o.at("document").as_string(), "kdDriveLicen");
        int empty = 0, nulls = 0;
        for (const auto& kv : o) {
            if (kv.value().is_null()) ++nulls;
            else if (kv.value().is_string() && kv.value().as_string().empty()) ++empty;
        }
        // 7 empty strings plus 18 nulls plus the document gives all 26 keys, so every other field
        // of the initial entity goes out either empty or null.
        QCOMPARE(empty, 7);
        QCOMPARE(nulls, 18);
    }

    void listAndDetailsRequests_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("plain") << QStringLiteral("R-1") << QByteArray("/api/v1/kbm/request-info/R-1");
        // Slash, question mark and equals sign are escaped to %2F, %3F and %3D, so the id stays
        // one segment and starts no query.
        QTest::newRow("slash and question mark") << QStringLiteral("12/3?x=1") << QByteArray("/api/v1/kbm/request-info/12%2F3%3Fx%3D1");
        // A single dot inside the id is left as it is; only ids that are wholly dots are refused
        // (dotSegmentsRefused).
        QTest::newRow("dotted number") << QStringLiteral("12.3") << QByteArray("/api/v1/kbm/request-info/12.3");
    }
    void listAndDetailsRequests() {
        QFETCH(QString, id);
        QFETCH(QByteArray, target);
        Backend b;
        // The details path changes with each row, so a fallback answers it with an empty form.
        b.server.setFallback(TestBackend::json(QByteArray("{\"Answer\":{\"Form\":{}}}")));
        b.server.on("POST", QStringLiteral("/api/v1/kbm/list"), TestBackend::json(QByteArray("{\"row_data\":[]}")));
        // An empty row_data reads as an empty history.
        QVERIFY(waitForTask(b.repo->fetchPreviousKBMRequest()).isEmpty());
        QCOMPARE(b.server.last().path, QStringLiteral("/api/v1/kbm/list"));
        // The list is a POST with no body.
        QVERIFY(b.server.last().body.isEmpty());
        QVERIFY(b.server.last().hasHeader("Authorization"));
        waitForTask(b.repo->fetchKbmRequestDetails(id));
        QCOMPARE(b.server.last().method, QByteArray("GET"));
        // One path segment: nothing of the id becomes a path step or a query.
        QCOMPARE(b.server.last().target, target);
        QVERIFY(b.server.last().query.isEmpty());
        QVERIFY(b.server.last().hasHeader("Authorization"));
    }

    // A number that would step out of the path is refused before anything is sent.
    void dotSegmentsRefused_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << QString();
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("two dots") << QStringLiteral("..");
    }
    void dotSegmentsRefused() {
        QFETCH(QString, id);
        Backend b;
        // std::invalid_argument, and a server count of 0 shows it is thrown before any request is
        // made.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, waitForTask(b.repo->fetchKbmRequestDetails(id)));
        QCOMPARE(b.server.count(), 0);
    }

    // ---- readers -------------------------------------------------------------------------------

    void history_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("hasRsa");
        // No RSA number because item 1 is null; no user because the row has nine items.
        QTest::newRow("9 items, nulls") << QByteArray(kRow9) << "" << false;
        QTest::newRow("10 items: user") << QByteArray("[\"R-1\",\"RSA\",\"s\",\"a\",\"c\",\"k\",\"d\",\"e\",\"r\",\"Иванов\"]") << "Иванов" << true;
        // With eleven items the user stays empty although item 9 holds a name, so in these rows
        // the user is read only when the row has exactly ten items.
        QTest::newRow("11 items: no user") << QByteArray("[\"R-1\",\"RSA\",\"s\",\"a\",\"c\",\"k\",\"d\",\"e\",\"r\",\"Иванов\",5]") << "" << true;
    }
    void history() {
        QFETCH(QByteArray, row);
        QFETCH(QString, user);
        QFETCH(bool, hasRsa);
        // The row is wrapped in row_data, as the list answer sends it.
        const auto list = KBMRequestNetworkRepository::readHistory(parseJson("{\"row_data\":[" + row + "]}"));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].requestNumber, QStringLiteral("R-1"));
        QCOMPARE(list[0].user, user);
        QCOMPARE(list[0].rsaRequestNumber.has_value(), hasRsa);
        // None of these rows fills the note.
        QCOMPARE(list[0].note, std::nullopt);
    }

    void historyAllFields() {
        const auto list = KBMRequestNetworkRepository::readHistory(parseJson(QByteArray(kHistory)));
        QCOMPARE(list, (QList<PreviousKBMRequestEntity>{{QStringLiteral("R-2"), QStringLiteral("RSA-9"), QStringLiteral("Закрыта"),
                                                         QStringLiteral("02.02.2024"), QStringLiteral("05.02.2024"),
                                                         QStringLiteral("01.01.2024"), QStringLiteral("1.00"), QStringLiteral("0.46"),
                                                         QStringLiteral("0.50"), std::nullopt, QStringLiteral("Петров И.")}}));
    }

    void historyRefused_data() {
        QTest::addColumn<QByteArray>("body");
        // Eight items are too few; nine is the shortest row accepted.
        QTest::newRow("8 items") << QByteArray("{\"row_data\":[[\"a\",null,\"s\",\"a\",null,\"k\",\"d\",\"e\"]]}");
        // Positions 0, 2, 3, 5, 6 and 7 are set to null one at a time, and each such row is
        // refused. Positions 1, 4 and 8 are already null in the base row, which reads fine as
        // kRow9, so these six items are the required ones.
        for (int i : {0, 2, 3, 5, 6, 7}) {
            const QByteArray row = "[\"a\",null,\"s\",\"a\",null,\"k\",\"d\",\"e\",null]";
            json::value v = parseJson(row);
            v.as_array()[std::size_t(i)] = nullptr;
            QTest::addRow("null at %d", i) << ("{\"row_data\":[" + serializeJsonBytes(v) + "]}");
        }
        // In a ten-item row the user item may not be null.
        QTest::newRow("null user of 10") << QByteArray("{\"row_data\":[[\"a\",null,\"s\",\"a\",null,\"k\",\"d\",\"e\",null,null]]}");
        // A number where the request number belongs is refused; the item must be a string.
        QTest::newRow("number item") << QByteArray("{\"row_data\":[[1,null,\"s\",\"a\",null,\"k\",\"d\",\"e\",null]]}");
        QTest::newRow("row an object") << QByteArray("{\"row_data\":[{}]}");
        QTest::newRow("row_data missing") << QByteArray("{}");
        QTest::newRow("row_data an object") << QByteArray("{\"row_data\":{}}");
    }
    void historyRefused() {
        QFETCH(QByteArray, body);
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, KBMRequestNetworkRepository::readHistory(parseJson(body)));
    }

    void details() {
        // Chapters keep the document's order (not the alphabet); names are ignored; a chapter
        // without a text caption or without parts is left out.
        const QByteArray body =
            "{\"Answer\":{\"Form\":{"
            "\"z_driver\":{\"Caption\":\"Водитель\",\"Name\":{\"Caption\":\"ФИО\",\"Value\":\"Петров\"},\"Skip\":{\"Caption\":\"x\",\"Value\":5},"
            "\"Birth\":{\"Caption\":\"Дата рождения\",\"Value\":\"01.02.1980\"}},"
            "\"a_kbm\":{\"Caption\":\"КБМ\",\"Old\":{\"Caption\":\"Текущий\",\"Value\":\"1.00\"}},"
            "\"m_empty\":{\"Caption\":\"Пусто\",\"Note\":{\"Caption\":\"без значения\"}},"
            "\"b_nocaption\":{\"Caption\":7,\"Old\":{\"Caption\":\"x\",\"Value\":\"y\"}}}}}";
        // z_driver comes before a_kbm although a sorts first. Skip is dropped because its Value is
        // a number, m_empty is dropped because its only part has no Value, and b_nocaption is
        // dropped because its Caption is 7. A part's key (Name, Birth) is never used; its Caption
        // is.
        const KbmRequestDetailsEntity d = KBMRequestNetworkRepository::readDetails(parseJson(body));
        QCOMPARE(d.chapters.size(), 2);
        QCOMPARE(d.chapters[0].caption, QStringLiteral("Водитель"));
        QCOMPARE(d.chapters[0].parts, (QList<KbmRequestDetailsChapterPartEntity>{{QStringLiteral("ФИО"), QStringLiteral("Петров")},
                                                                                {QStringLiteral("Дата рождения"), QStringLiteral("01.02.1980")}}));
        QCOMPARE(d.chapters[1].caption, QStringLiteral("КБМ"));
    }

    void detailsRefused_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no Answer") << QByteArray("{}");
        QTest::newRow("no Form") << QByteArray("{\"Answer\":{}}");
        // Unlike a bad Value, which only drops its part, a Caption that isn't a string fails the
        // whole read.
        QTest::newRow("part caption a number") << QByteArray("{\"Answer\":{\"Form\":{\"c\":{\"Caption\":\"К\",\"p\":{\"Caption\":1,\"Value\":\"v\"}}}}}");
        QTest::newRow("part without caption") << QByteArray("{\"Answer\":{\"Form\":{\"c\":{\"Caption\":\"К\",\"p\":{\"Value\":\"v\"}}}}}");
        // A chapter entry must be an object.
        QTest::newRow("chapter not an object") << QByteArray("{\"Answer\":{\"Form\":{\"c\":5}}}");
    }
    void detailsRefused() {
        QFETCH(QByteArray, body);
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, KBMRequestNetworkRepository::readDetails(parseJson(body)));
    }

    // ---- form rules -------------------------------------------------------------------------------

    // "now" is 15.01.2026 at noon: from 364 days back up to 60 days ahead.
    void kbmDate_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("today") << 0 << "" << "";
        QTest::newRow("+60") << 60 << "" << "";
        // From 15.01.2026, +60 is 16.03.2026 (16 days to the end of January, 28 in February, 16 in
        // March); +61 is 17.03.2026 and too late.
        QTest::newRow("+61") << 61 << "" << "wrong_kbm_date.too_late";
        QTest::newRow("-364") << -364 << "" << "";
        // 2025 has 365 days, so -364 is 16.01.2025, still accepted, and -365 is 15.01.2025, too
        // early.
        QTest::newRow("-365") << -365 << "" << "wrong_kbm_date.too_early";
        QTest::newRow("partial text") << 0 << "15.01.2" << "invalid_date";
        // 30.02.2026 has the right shape but is no real day, so it fails like partial text.
        QTest::newRow("no such day") << 0 << "30.02.2026" << "invalid_date";
        QTest::newRow("empty") << 0 << "-" << "invalid_date";
    }
    void kbmDate() {
        QFETCH(int, days);
        QFETCH(QString, text);
        QFETCH(QString, error);
        // A fixed now, so the rows don't depend on the day the test runs.
        const QDateTime now(QDate(2026, 1, 15), QTime(12, 0));
        // An empty text means the date is computed from days. The empty-input row therefore passes
        // "-", which is cleared on the next line.
        if (text.isEmpty()) text = now.date().addDays(days).toString(QStringLiteral("dd.MM.yyyy"));
        if (text == QLatin1String("-")) text.clear();
        // value_or turns no error into an empty string, which is what the accepted rows expect.
        QCOMPARE(KBMFormRules::kbmDateError(text, now).value_or(QString()), error);
    }

    void kbmOptions() {
        const QStringList options = KBMFormRules::kbmOptions();
        // 15 options from 0.46 to 3.92, with 1.00 tenth (index 9).
        QCOMPARE(options.size(), 15);
        QCOMPARE(options.first(), QStringLiteral("0.46"));
        QCOMPARE(options.at(9), QStringLiteral("1.00"));
        QCOMPARE(options.last(), QStringLiteral("3.92"));
    }

    // With the switch off the previous driver's fields go as null, whatever was typed.
    void previousDriverSwitch() {
        // Setting the license series also sets documentSeries (checked below); setting the
        // previous license series likewise fills previous_document_series.
        KBMRequestEntity kbm = KBMFormRules::withLicenseSeries(KBMRequestEntity::initial(), QStringLiteral("7700"));
        kbm = KBMFormRules::withPreviousLicenseSeries(kbm, QStringLiteral("5500"));
        kbm.previousLastname = QStringLiteral("Иванов");
        kbm.previousLicenseNumber = QStringLiteral("123456");
        QCOMPARE(kbm.documentSeries, std::optional(QStringLiteral("7700")));
        QCOMPARE(kbm.licenseSeries, std::optional(QStringLiteral("7700")));
        // With the switch on, the previous driver's series go out as typed.
        const json::object on = KBMFormRules::toSend(kbm, true).toJson();
        QCOMPARE(on.at("previous_license_series").as_string(), "5500");
        QCOMPARE(on.at("previous_document_series").as_string(), "5500");
        const json::object off = KBMFormRules::toSend(kbm, false).toJson();
        for (const char* key : {"previous_firstname", "previous_lastname", "previous_patronymic", "previous_document_series",
                                "previous_license_series", "previous_license_number"})
            QVERIFY2(off.at(key).is_null(), key);
        // The current driver's series is untouched when the switch is off.
        QCOMPARE(off.at("license_series").as_string(), "7700");
    }

    // ---- holders --------------------------------------------------------------------------------

    void historyLoad() {
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/kbm/list"), TestBackend::json(QByteArray(kHistory)));
        KBMRequestCubit cubit(b.repo);
        QList<KBMRequestState> states;
        // Records a copy of the state on each change, so the order of states can be checked after
        // the load.
        QObject::connect(&cubit, &CubitBase::stateChanged, [&] { states << cubit.state(); });
        waitForTask(cubit.fetchRequests());
        // Exactly two changes: waiting, then done with the one history row.
        QCOMPARE(states.size(), 2);
        QVERIFY(states[0].kbmRequests.isWaiting());
        QCOMPARE(states[1].kbmRequests.connectionState, ConnectionState::done);
        QCOMPARE(states[1].kbmRequests.data->size(), 1);
        // A failure: done, with the error and no data.
        b.server.on("POST", QStringLiteral("/api/v1/kbm/list"), TestBackend::json(QByteArray("{\"message\":\"x\"}"), 500));
        waitForTask(cubit.fetchRequests());
        QCOMPARE(cubit.state().kbmRequests.connectionState, ConnectionState::done);
        QVERIFY(cubit.state().kbmRequests.hasError());
        // A failed load drops the list that the earlier load brought.
        QVERIFY(!cubit.state().kbmRequests.hasData());
    }

    void sendThenReload() {
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/kbm/send"), TestBackend::json(QByteArray("{}")));
        b.server.on("POST", QStringLiteral("/api/v1/kbm/list"), TestBackend::json(QByteArray(kHistory)));
        KBMRequestCubit cubit(b.repo);
        // A successful send returns true and then reloads the history by itself.
        QVERIFY(waitForTask(cubit.send(KBMRequestEntity::initial())));
        // The send and the reload, in that order, and nothing else.
        QCOMPARE(b.server.count(), 2);
        QCOMPARE(b.server.requests()[0].path, QStringLiteral("/api/v1/kbm/send"));
        QCOMPARE(b.server.requests()[1].path, QStringLiteral("/api/v1/kbm/list"));
        QCOMPARE(cubit.state().sendStatus.data, std::optional<bool>(true));
        QCOMPARE(cubit.state().kbmRequests.data->size(), 1);
    }

    // A refused send is shown (the form stays) and the history is not asked for again.
    void sendRefused() {
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/kbm/send"), TestBackend::json(QByteArray("{\"message\":\"Ошибка\"}"), 422));
        KBMRequestCubit cubit(b.repo);
        // A 422 makes send return false, and the count of 1 shows no list request followed.
        QVERIFY(!waitForTask(cubit.send(KBMRequestEntity::initial())));
        QCOMPARE(b.server.count(), 1);
        QVERIFY(cubit.state().sendStatus.hasError());
        // none shows that the history was never started, not just that it is still loading.
        QCOMPARE(cubit.state().kbmRequests.connectionState, ConnectionState::none);
    }

    // A second tap while the first send runs sends nothing.
    void doubleSend() {
        Backend b;
        // The 200 ms delay keeps the first send running while the second is tried.
        b.server.on("POST", QStringLiteral("/api/v1/kbm/send"), TestBackend::json(QByteArray("{}")).after(std::chrono::milliseconds(200)));
        b.server.on("POST", QStringLiteral("/api/v1/kbm/list"), TestBackend::json(QByteArray("{\"row_data\":[]}")));
        KBMRequestCubit cubit(b.repo);
        // Starts the first send without waiting for it.
        cubit.sendRequest(KBMRequestEntity::initial());
        // The second send returns false right away.
        QVERIFY(!waitForTask(cubit.send(KBMRequestEntity::initial())));
        // Waits for the reload that follows the first send, so every request has arrived before
        // they are counted.
        QTRY_COMPARE(cubit.state().kbmRequests.connectionState, ConnectionState::done);
        QCOMPARE(b.server.requestsTo(QStringLiteral("/api/v1/kbm/send")).size(), 1);
    }

    void detailsLoad() {
        Backend b;
        // The fallback answers the details path whatever the id.
        b.server.setFallback(TestBackend::json(QByteArray("{\"Answer\":{\"Form\":{\"c\":{\"Caption\":\"К\",\"p\":{\"Caption\":\"a\",\"Value\":\"b\"}}}}}")));
        KBMRequestDetailsCubit cubit(b.repo);
        waitForTask(cubit.fetchRequestDetails(QStringLiteral("R-1")));
        QCOMPARE(cubit.state().details.data->chapters.size(), 1);
        // An answer with no Answer object fails to read, which sets the error and clears the
        // chapters loaded before.
        b.server.setFallback(TestBackend::json(QByteArray("{}")));
        waitForTask(cubit.fetchRequestDetails(QStringLiteral("R-1")));
        QVERIFY(cubit.state().details.hasError());
        QVERIFY(!cubit.state().details.hasData());
    }

    // A page closed during the load: the answer changes nothing.
    void closedDuringLoad() {
        Backend b;
        // The 100 ms delay lets close run while the load is still waiting.
        b.server.on("POST", QStringLiteral("/api/v1/kbm/list"), TestBackend::json(QByteArray(kHistory)).after(std::chrono::milliseconds(100)));
        KBMRequestCubit cubit(b.repo);
        auto load = cubit.fetchRequests();
        cubit.close();
        waitForTask(std::move(load));
        // Still waiting: the answer that came after close was not applied.
        QVERIFY(cubit.state().kbmRequests.isWaiting());
    }
};

QTEST_MAIN(TestKbmRequests)
#include "tst_kbm_requests.moc"
