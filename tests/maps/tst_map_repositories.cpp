// Offices and clinics over the loopback back-end: what goes out (path, no user token for the
// offices; the clinics' body keys in order and the cabinet's token option) and how the answers
// map to places, including the answers that must fail the whole load.

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/data/network/dms_auth_interceptor.h"
#include "foundation/data/network/dms_dio_container.h"
#include "foundation/environment/app_config.h"
#include "foundation/localization/localization.h"
#include "features/clinics/data/clinics_repository_network.h"
#include "features/offices/data/map_repository_network.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"


#include <QtTest>

namespace {
// Records the options each request carried when it left.
struct RecordingInterceptor : Interceptor {
    // One entry per request, in the order they were sent.
    QList<QVariantMap> extras;
    // Copies the request's option map at the moment the request leaves.
    void onRequest(HttpRequest& request) override { extras << request.extra; }
};

// Wraps one office object as the only item of the "data" list.
QByteArray officesAnswer(const QByteArray& office) { return R"({"data": [)" + office + "]}"; }
} // namespace

class TestMapRepositories : public QObject {
    Q_OBJECT
    TalkerService m_talker;

    // Registers the answer before the request, builds a loopback client and the offices repository
    // on it, and blocks until the load ends or throws.
    QList<MapEntity> loadOffices(TestBackend& backend, const QByteArray& body, int status = 200) {
        backend.on("GET", QStringLiteral("/api/v1/offices"), TestBackend::json(body, status));
        LoopbackClient client(backend, m_talker);
        MapRepositoryNetwork repository(std::make_shared<OfficeApi>(*client.dio));
        return waitForTask(repository.fetchOfficeListEntity());
    }

    // Points the cabinet API root at the test back-end; the config is handed back through the
    // caller's pointer, so it outlives this function along with the container built from it.
    std::unique_ptr<DmsDioContainer> dmsClient(const TestBackend& backend, std::unique_ptr<AppConfig>& config) {
        AppSettings s = AppSettings::fromBuild();
        s.dmsApiRoot = backend.url().toString();
        config = AppConfig::prod(s);
        return std::make_unique<DmsDioContainer>(*config, LoopbackClient::defaultPackage());
    }

private slots:
    // Sets the Russian locale up front, so translate() yields the same messages the repositories
    // put into their exceptions.
    void initTestCase() {
        Localization::instance().init(QLocale(QStringLiteral("ru_RU")));
        Localization::instance().setLocale(QStringLiteral("ru"));
    }

    void officesGoOutWithoutTheUserToken() {
        TestBackend backend;
        const auto places = loadOffices(backend, officesAnswer(R"({"id": 1, "adress": "Тверская, 1"})"));
        QCOMPARE(places.size(), 1);
        QCOMPARE(backend.count(), 1);
        QCOMPARE(backend.last().method, QByteArray("GET"));
        QCOMPARE(backend.last().path, QStringLiteral("/api/v1/offices"));
        // The fixture's client holds a user token; this public list must not carry it.
        QVERIFY(!backend.last().hasHeader("Authorization"));
        // The client still sends the app version header "2.4.1" on this request.
        QCOMPARE(backend.last().header("appVersion"), QByteArray("2.4.1"));
    }

    void officeMapping_data() {
        QTest::addColumn<QByteArray>("office");
        QTest::addColumn<QVariantMap>("expected");
        // The "adress" key fills both name and address, coordinates given as text become doubles,
        // and timePeriods comes out as an empty text.
        QTest::newRow("full office") << QByteArray(R"({"id": 12, "adress": "Тверская, 1", "longitude": "37.61", "latitude": "55.75",
            "description": "Вход со двора", "phone": "+7 495 000-00-00", "time_period_clients": "Пн-Пт 9-18",
            "time_period_ubitki": "Пн-Пт 10-17", "created_at": "2024-01-01", "updated_at": "2024-02-01",
            "landmark": "м. Охотный ряд", "phone_ubitki": "+7 495 111-11-11"})")
            << QVariantMap{{"id", 12}, {"name", "Тверская, 1"}, {"address", "Тверская, 1"}, {"longitude", 37.61}, {"latitude", 55.75},
                           {"description", "Вход со двора"}, {"phone", "+7 495 000-00-00"}, {"timePeriodClients", "Пн-Пт 9-18"},
                           {"timePeriodUbitki", "Пн-Пт 10-17"}, {"timePeriods", ""}, {"createdAt", "2024-01-01"},
                           {"updatedAt", "2024-02-01"}, {"landmark", "м. Охотный ряд"}, {"phoneUbitki", "+7 495 111-11-11"},
                           {"medRiskName", QVariant()}, {"url", QVariant()}, {"typeItem", "offices"}};
        // Blanks around coordinate text are trimmed before it is read.
        QTest::newRow("blanks around coordinates") << QByteArray(R"({"longitude": " 37.5 ", "latitude": " 55.75 "})")
            << QVariantMap{{"longitude", 37.5}, {"latitude", 55.75}};
        QTest::newRow("decimal comma: missing") << QByteArray(R"({"longitude": "37,5", "latitude": "55,75"})")
            << QVariantMap{{"longitude", QVariant()}, {"latitude", QVariant()}};
        QTest::newRow("letters: missing") << QByteArray(R"({"longitude": "abc", "latitude": ""})")
            << QVariantMap{{"longitude", QVariant()}, {"latitude", QVariant()}};
        // 200 is beyond ±180 for longitude and -91 beyond ±90 for latitude, so both are missing.
        QTest::newRow("out of range: missing") << QByteArray(R"({"longitude": "200", "latitude": "-91"})")
            << QVariantMap{{"longitude", QVariant()}, {"latitude", QVariant()}};
        // Line breaks are dropped, not replaced by a blank: "a\n\nb" becomes "ab".
        QTest::newRow("two-line hours run together") << QByteArray(R"({"time_period_clients": "Пн-Пт 9-18\nСб 10-15", "time_period_ubitki": "a\n\nb"})")
            << QVariantMap{{"timePeriodClients", "Пн-Пт 9-18Сб 10-15"}, {"timePeriodUbitki", "ab"}};
        // JSON nulls come out as missing values, and typeItem is set even then.
        QTest::newRow("nulls are missing") << QByteArray(R"({"id": null, "adress": null, "phone": null})")
            << QVariantMap{{"id", QVariant()}, {"name", QVariant()}, {"phone", QVariant()}, {"typeItem", "offices"}};
    }
    // Only the keys of the row's expected map are checked; other fields of the place are ignored.
    void officeMapping() {
        QFETCH(QByteArray, office);
        QFETCH(QVariantMap, expected);
        TestBackend backend;
        const auto places = loadOffices(backend, officesAnswer(office));
        QCOMPARE(places.size(), 1);
        const QVariantMap got = toVariant(places[0]).toMap();
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QVariant g = got.value(it.key());
            // An expected invalid QVariant means the field must be null or invalid; the message
            // names the field and what it held.
            if (!it.value().isValid()) QVERIFY2(g.isNull() || !g.isValid(), qPrintable(it.key() + " is " + g.toString()));
            else if (it.value().typeId() == QMetaType::Double) QCOMPARE(g.toDouble(), it.value().toDouble());
            else QCOMPARE(g.toString(), it.value().toString());
        }
    }

    void officeAnswersThatFail_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("kind");
        // "error": true fails the load even though "data" holds a list.
        QTest::newRow("error true beats the list") << QByteArray(R"({"error": true, "data": [{"id": 1}]})") << 200 << "app";
        // A number where a coordinate text is expected fails the whole load, not just that field.
        QTest::newRow("number for a text") << officesAnswer(R"({"longitude": 37.5})") << 200 << "type";
        QTest::newRow("text for the id") << officesAnswer(R"({"id": "12"})") << 200 << "type";
        QTest::newRow("data not a list") << QByteArray(R"({"data": {"id": 1}})") << 200 << "type";
        QTest::newRow("no body") << QByteArray() << 200 << "empty";
        // A 500 status fails with an HttpError, whatever the body says.
        QTest::newRow("server error") << QByteArray(R"({"message": "down"})") << 500 << "http";
    }
    void officeAnswersThatFail() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, kind);
        TestBackend backend;
        // A missing body is answered with TestBackend::empty; every other case with a JSON body.
        if (body.isEmpty()) backend.on("GET", QStringLiteral("/api/v1/offices"), TestBackend::empty(status));
        LoopbackClient client(backend, m_talker);
        if (!body.isEmpty()) backend.on("GET", QStringLiteral("/api/v1/offices"), TestBackend::json(body, status));
        MapRepositoryNetwork repository(std::make_shared<OfficeApi>(*client.dio));
        // Each kind expects one exception type; a type that none of the handlers catch escapes the
        // slot and fails the test.
        try {
            waitForTask(repository.fetchOfficeListEntity());
            QFAIL("the load should fail");
        } catch (const AppException& e) {
            QCOMPARE(kind, QStringLiteral("app"));
            // The offices error message is the translated text, not one taken from the answer.
            QCOMPARE(e.message().value_or(QString()), translate(QStringLiteral("exc_get_list_offices_error")));
            // The code is the answer's HTTP status, 200.
            QCOMPARE(e.code(), std::optional<int>(200));
        } catch (const JsonDecodeError&) {
            QCOMPARE(kind, QStringLiteral("type"));
        } catch (const InvalidResponseException&) {
            QCOMPARE(kind, QStringLiteral("empty"));
        } catch (const HttpError&) {
            QCOMPARE(kind, QStringLiteral("http"));
        }
    }

    // The clinics request is a POST whose body lists AgrIsn before GroupIsn and writes an empty
    // group as "".
    void clinicsRequestNamesAgreementAndGroupInOrder() {
        TestBackend backend;
        backend.on("POST", QStringLiteral("/api/profile/get-hospital-list"), TestBackend::json(QByteArray(R"({"hospitals": []})")));
        std::unique_ptr<AppConfig> config;
        auto dms = dmsClient(backend, config);
        auto recorder = std::make_shared<RecordingInterceptor>();
        // The recorder is added before the token interceptor, and it sees each request's options.
        dms->addInterceptor(recorder);
        dms->addInterceptor(std::make_shared<DmsAuthInterceptor>(QStringLiteral("cabinet-token-1")));
        ClinicsRepositoryNetwork repository(std::make_shared<ClinicsApi>(*dms));
        // An empty "hospitals" list gives zero places rather than a failure.
        QCOMPARE(waitForTask(repository.fetchClinicsListEntity(QStringLiteral("777"), QString())).size(), 0);
        QCOMPARE(backend.last().method, QByteArray("POST"));
        QCOMPARE(backend.last().body, QByteArray(R"({"AgrIsn":"777","GroupIsn":""})"));
        // The cabinet's token interceptor acts on this option.
        QCOMPARE(recorder->extras.size(), 1);
        // The request asks for the cabinet token by its option key and does not carry the user
        // token's key.
        QVERIFY(recorder->extras[0].contains(QStringLiteral("dmsAccessToken")));
        QVERIFY(!recorder->extras[0].contains(QStringLiteral("accessToken")));
        // The token interceptor puts the cabinet token in X-Auth-Token and adds no Authorization
        // header.
        QCOMPARE(backend.last().header("X-Auth-Token").value_or(""), QByteArray("cabinet-token-1"));
        QVERIFY(!backend.last().hasHeader("Authorization"));
    }

    void clinicMapping() {
        TestBackend backend;
        backend.on("POST", QStringLiteral("/api/profile/get-hospital-list"), TestBackend::json(QByteArray(
            // One literal a line: the code generator reads "//" inside a many-line literal as a comment.
            R"({"hospitals": [)"
            R"({"Longitude": "37.6", "Latitude": " 55.7 ", "MedRiskName": "Стоматология", "HospName": "Улыбка", "Addr": "Арбат, 1",)"
            R"( "Phone": "+7 1", "FranchPrc": "10", "Url": "https://a.example/one,https://a.example/two"},)"
            R"({"Longitude": "37,6", "Latitude": "x", "HospName": "Без места"},)"
            R"({"HospName": null, "Url": "https://b.example"})"
            R"(]})")));
        std::unique_ptr<AppConfig> config;
        auto dms = dmsClient(backend, config);
        ClinicsRepositoryNetwork repository(std::make_shared<ClinicsApi>(*dms));
        // All three hospitals are kept: one complete, one with unreadable coordinates, one with a
        // null name.
        const auto places = waitForTask(repository.fetchClinicsListEntity(QStringLiteral("1"), QStringLiteral("2")));
        QCOMPARE(places.size(), 3);
        // A clinic with two links is kept, with its links as sent.
        QCOMPARE(places[0].name, std::optional<QString>(QStringLiteral("Улыбка")));
        QCOMPARE(places[0].address, std::optional<QString>(QStringLiteral("Арбат, 1")));
        // The blanks around the latitude are trimmed, so " 55.7 " reads as 55.7.
        QCOMPARE(places[0].latitude, std::optional<double>(55.7));
        QCOMPARE(places[0].longitude, std::optional<double>(37.6));
        QCOMPARE(places[0].medRiskName, std::optional<QString>(QStringLiteral("Стоматология")));
        QCOMPARE(places[0].franchPrc, std::optional<QString>(QStringLiteral("10")));
        QCOMPARE(places[0].url, std::optional<QString>(QStringLiteral("https://a.example/one,https://a.example/two")));
        QCOMPARE(places[0].typeItem, QStringLiteral("clinics"));
        // Clinics have no id, landmark or hours, and "clinics" is their type.
        QVERIFY(!places[0].id && !places[0].landmark && !places[0].timePeriods);
        // A decimal comma and letters leave both coordinates missing, but the clinic stays in the
        // list.
        QVERIFY(!places[1].latitude && !places[1].longitude);
        QVERIFY(!places[2].name);
    }

    void clinicAnswersThatFail_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("kind");
        // "error": true fails even with an empty, valid "hospitals" list.
        QTest::newRow("error true") << QByteArray(R"({"error": true, "hospitals": []})") << "app";
        QTest::newRow("hospitals not a list") << QByteArray(R"({"hospitals": {}})") << "type";
        // A number where the latitude text is expected fails the whole load.
        QTest::newRow("number for a text") << QByteArray(R"({"hospitals": [{"Latitude": 55.7}]})") << "type";
        QTest::newRow("no body") << QByteArray() << "empty";
    }
    void clinicAnswersThatFail() {
        QFETCH(QByteArray, body);
        QFETCH(QString, kind);
        TestBackend backend;
        // A missing body is answered with TestBackend::empty, a present one as JSON with the
        // default status.
        backend.on("POST", QStringLiteral("/api/profile/get-hospital-list"),
                   body.isEmpty() ? TestBackend::empty() : TestBackend::json(body));
        std::unique_ptr<AppConfig> config;
        auto dms = dmsClient(backend, config);
        ClinicsRepositoryNetwork repository(std::make_shared<ClinicsApi>(*dms));
        try {
            waitForTask(repository.fetchClinicsListEntity(QString(), QString()));
            QFAIL("the load should fail");
        } catch (const AppException& e) {
            QCOMPARE(kind, QStringLiteral("app"));
            // The clinics error uses its own translated message.
            QCOMPARE(e.message().value_or(QString()), translate(QStringLiteral("exc_get_list_clinics_error")));
            // Unlike the offices error, this exception carries no code at all.
            QVERIFY(!e.code());
        } catch (const JsonDecodeError&) {
            QCOMPARE(kind, QStringLiteral("type"));
        } catch (const InvalidResponseException&) {
            QCOMPARE(kind, QStringLiteral("empty"));
        }
    }
};

QTEST_GUILESS_MAIN(TestMapRepositories)
#include "tst_map_repositories.moc"
