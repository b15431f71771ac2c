// The OSAGO back-end client against the loopback server: every request's method, path, query
// and body (keys in order, exact KLADR integers), no user token on any of them, and how each
// answer is read, including the refused ones.

#include "foundation/data/exceptions/invalid_response_exception.h"
#include "features/osago/data/osago_dtos.h"
#include "osago_samples.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

using namespace osago_samples;
using namespace std::chrono_literals;

// Registering these types lets QTest data columns and QFETCH carry them as QVariant values;
// addColumn<OSAGOSubjEditArgs> and addColumn<OSAGODraftEntity> below depend on it.
Q_DECLARE_METATYPE(OSAGOSubjEditArgs)
Q_DECLARE_METATYPE(OSAGODraftEntity)

namespace {
// A body compared as text: same keys, same order, same values.
QString canonical(const QString& jsonText) { return serializeJson(parseJson(jsonText)); }
// Paired with canonical: both the recorded body and the expected literal go through serializeJson,
// so a failing QCOMPARE shows two comparable JSON texts.
QString bodyOf(const TestBackend::Request& r) { return serializeJson(r.json()); }

// Gives the full sample draft subject ids as if registration had already run: insured 11, drivers
// 21 and 22. The agrCalc rows expect these as subject_id 11, subject_id_owner 11 and
// subject_id_driver "21,22". Indexing [0] and [1] requires fullDraft to hold at least two drivers.
OSAGODraftEntity registeredDraft() {
    OSAGODraftEntity d = fullDraft();
    d.osagoInsuredState->subjectID = 11;
    (*d.osagoDriverState->listOSAGODriver)[0].subjectID = 21;
    (*d.osagoDriverState->listOSAGODriver)[1].subjectID = 22;
    return d;
}

// Returns the draft with only the vehicle document type replaced. The agrCalc rows use the PTS
// types to switch the body from reg_cert_* keys to pts_* keys.
OSAGODraftEntity withDocument(OSAGODraftEntity d, const QString& type) {
    d.osagoVehicleInformationState->documentType = type;
    return d;
}

OSAGODraftEntity withCategory(OSAGODraftEntity d, double category, double property) {
    d.osagoVehicleState->osagoEntity->vehicleCategory = item(QStringLiteral("category"), category);
    d.osagoVehicleState->osagoEntity->vehicleProperties = item(QStringLiteral("property"), property);
    return d;
}

// Names the way a repository task ended, so a data row can state its expected outcome as a value.
// none means the task returned without throwing.
enum class Failure { none, invalidResponse, decode, http };
} // namespace
// Placed after the anonymous namespace is closed because Q_DECLARE_METATYPE has to be used at
// global scope; QFETCH(Failure, ...) needs it.
Q_DECLARE_METATYPE(Failure)

class TestOSAGORepository : public QObject {
    Q_OBJECT
    std::unique_ptr<Backend> b;

    // Runs the task to completion and maps each of the three known exceptions to a Failure value;
    // any other exception escapes and fails the test. The result is discarded on success. Callers
    // that also need the value therefore run the request a second time, and this works because the
    // server route answers every call with the same response.
    template <class T>
    Failure failureOf(QCoro::Task<T> task) {
        try {
            waitForTask(std::move(task));
            return Failure::none;
        } catch (const InvalidResponseException&) {
            return Failure::invalidResponse;
        } catch (const JsonDecodeError&) {
            return Failure::decode;
        } catch (const HttpError&) {
            return Failure::http;
        }
    }

private slots:
    // Runs once for the whole run, before any test. The purposes test compares against translate()
    // output, so the translations must already be loaded.
    void initTestCase() { useShippedTranslations(); }
    // Runs before each test function and each data row. The ru locale is fixed here, and a fresh
    // Backend gives each row an empty request log and a new clock. count() == 1 in subjEditBodies
    // and count() == 0 in the purposes test rely on this.
    void init() {
        Localization::instance().setLocale(QStringLiteral("ru"));
        b = std::make_unique<Backend>();
    }
    // Runs after each test and each row, checking every request the server recorded before the
    // backend is discarded. A failure here is reported against the test that just ran.
    void cleanup() {
        // No OSAGO call carries the user's token, every one carries the app headers.
        for (const auto& r : b->server.requests()) {
            // The request target is used as the failure message, so the offending path is named.
            QVERIFY2(!r.hasHeader("Authorization"), r.target.constData());
            // Every request must carry appVersion equal to "2.4.1", including the GET requests for
            // reference lists.
            QCOMPARE(r.header("appVersion"), std::optional<QByteArray>("2.4.1"));
        }
        // The backend is reset only after the checks, because the checks read its request log.
        b.reset();
    }

    // ---- registration of persons --------------------------------------------------------

    void subjEditBodies_data() {
        // Each row gives a person to register and the exact expected body, including key order.
        QTest::addColumn<OSAGOSubjEditArgs>("person");
        QTest::addColumn<QString>("body");
        // `a` is reused from row to row. Each `a = {}` clears the earlier person before the owner
        // and driver groups. The "driver wins" row deliberately keeps the driver and adds an owner
        // and an insured.
        OSAGOSubjEditArgs a;
        a.insured = insured(QStringLiteral("Y"));
        // address_kladr is a JSON integer, not text. In this resident row doc_issued_code is
        // present and country_okcm is absent.
        QTest::newRow("insured resident") << a << R"({"product":"VadEdode","full_name":"Иванов Иван Иванович",
            "resident":"Y","birthday":"01.02.1980","sex":"М","phone":"79001234567","email":"ivanov@example.ru",
            "address":"г Москва, ул Тверская, д 1","address_kladr":77000000000017234,"address_fias":"fias-1",
            "address_country":"Россия","doc_type":"kdPassportRF","doc_number":"123456","doc_series":"4510",
            "doc_date":"03.04.2005","doc_issued_by":"ОВД Тверского района","doc_issued_code":"770001",
            "address_birth":"г Москва","address_street":"ул Тверская"})";
        // Only the resident flag changes from the previous row. The expected body drops
        // doc_issued_code and puts country_okcm 643 in its place, before address_birth.
        a.insured = insured(QStringLiteral("N"));
        QTest::newRow("insured non-resident") << a << R"({"product":"VadEdode","full_name":"Иванов Иван Иванович",
            "resident":"N","birthday":"01.02.1980","sex":"М","phone":"79001234567","email":"ivanov@example.ru",
            "address":"г Москва, ул Тверская, д 1","address_kladr":77000000000017234,"address_fias":"fias-1",
            "address_country":"Россия","doc_type":"kdPassportRF","doc_number":"123456","doc_series":"4510",
            "doc_date":"03.04.2005","doc_issued_by":"ОВД Тверского района","country_okcm":643,
            "address_birth":"г Москва","address_street":"ул Тверская"})";
        // Only residentCod and name are set. Every insured key is still sent, with null values.
        // Because resident is "Y", doc_issued_code appears as null and country_okcm does not
        // appear.
        OSAGOInsuredEntity sparse;
        sparse.residentCod = QStringLiteral("Y");
        sparse.name = QStringLiteral("Иван");
        a.insured = sparse;
        QTest::newRow("sparse insured: nulls") << a << R"({"product":"VadEdode","full_name":"Иван","resident":"Y",
            "birthday":null,"sex":null,"phone":null,"email":null,"address":null,"address_kladr":null,"address_fias":null,
            "address_country":null,"doc_type":null,"doc_number":null,"doc_series":null,"doc_date":null,
            "doc_issued_by":null,"doc_issued_code":null,"address_birth":null,"address_street":null})";
        a = {};
        // Owner bodies carry fewer keys than insured bodies: no phone, email, address_fias,
        // address_country, doc_issued_code, address_birth or address_street.
        a.owner = owner(QStringLiteral("Y"));
        QTest::newRow("owner resident") << a << R"({"product":"VadEdode","full_name":"Петрова Анна Сергеевна",
            "resident":"Y","birthday":"05.06.1985","sex":"Ж","address":"г Москва, ул Арбат, д 2",
            "address_kladr":7700000000000,"doc_type":"kdPassportRF","doc_number":"654321","doc_series":"4511",
            "doc_date":"07.08.2006","doc_issued_by":"ОВД Арбат"})";
        // A non-resident owner adds country_okcm 112 as the last key.
        a.owner = owner(QStringLiteral("N"));
        QTest::newRow("owner non-resident") << a << R"({"product":"VadEdode","full_name":"Петрова Анна Сергеевна",
            "resident":"N","birthday":"05.06.1985","sex":"Ж","address":"г Москва, ул Арбат, д 2",
            "address_kladr":7700000000000,"doc_type":"kdPassportRF","doc_number":"654321","doc_series":"4511",
            "doc_date":"07.08.2006","doc_issued_by":"ОВД Арбат","country_okcm":112})";
        a = {};
        // With kdDriveLicen the licence goes under doc_series_drive, doc_number_drive and
        // doc_date_drive. The surname argument comes first in full_name, for example "Сидоров
        // Пётр".
        a.driver = driver(QStringLiteral("kdDriveLicen"), QStringLiteral("Y"), QStringLiteral("Сидоров"));
        QTest::newRow("driver, Russian licence") << a << R"({"product":"VadEdode","full_name":"Сидоров Пётр",
            "resident":"Y","birthday":"09.10.1990","sex":"М","doc_series_drive":"7701","doc_number_drive":"112233",
            "doc_date_drive":"02.02.2020","experience":"01.01.2010"})";
        // With kdDriveLicenIno the same licence fields carry the _ino suffix, and resident follows
        // the argument "N".
        a.driver = driver(QStringLiteral("kdDriveLicenIno"), QStringLiteral("N"), QStringLiteral("Smith"));
        QTest::newRow("driver, foreign licence") << a << R"({"product":"VadEdode","full_name":"Smith Пётр",
            "resident":"N","birthday":"09.10.1990","sex":"М","doc_series_drive_ino":"7701",
            "doc_number_drive_ino":"112233","doc_date_drive_ino":"02.02.2020","experience":"01.01.2010"})";
        // Owner and insured are added while the driver stays set. The expected body is identical
        // to the previous row, so the driver alone decides the body.
        a.owner = owner();
        a.insured = insured();
        QTest::newRow("driver wins over owner and insured") << a << R"({"product":"VadEdode","full_name":"Smith Пётр",
            "resident":"N","birthday":"09.10.1990","sex":"М","doc_series_drive_ino":"7701",
            "doc_number_drive_ino":"112233","doc_date_drive_ino":"02.02.2020","experience":"01.01.2010"})";
        a = {};
        // With no person set, the body is an empty object, not null or missing.
        QTest::newRow("nobody: empty object") << a << "{}";
    }
    void subjEditBodies() {
        QFETCH(OSAGOSubjEditArgs, person);
        QFETCH(QString, body);
        // The route is registered before the call. SubjectId arrives as the text "4242" and is
        // read as the integer 4242.
        b->server.on("POST", "/api/v1/ais/subjEdit", jsonText(R"({"data": {"Answer": {"Subject": {"SubjectId": "4242"}}}})"));
        const auto answer = waitForTask(b->repository->fetchSubjEdit(person));
        QCOMPARE(answer.userId, std::optional<qint64>(4242));
        // Exactly one request per fetch. This relies on init having created a fresh server.
        QCOMPARE(b->server.count(), 1);
        QCOMPARE(b->server.last().method, QByteArray("POST"));
        QCOMPARE(b->server.last().target, QByteArray("/api/v1/ais/subjEdit"));
        // The whole body is compared, key order included.
        QCOMPARE(bodyOf(b->server.last()), canonical(body));
    }

    // SubjectId must be JSON text. Numeric text is converted, for example "900000000000123" to
    // 900000000000123, a value that needs qint64. Non-numeric text or a missing key gives an empty
    // userId without error. A missing Answer or Subject, a numeric SubjectId, or null data is a
    // decode error. An empty body raises InvalidResponseException.
    void subjEditAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<std::optional<qint64>>("userId");
        QTest::newRow("number in a text") << QByteArray(R"({"data":{"Answer":{"Subject":{"SubjectId":"900000000000123"}}}})")
                                          << Failure::none << std::optional<qint64>(900000000000123LL);
        QTest::newRow("not a number") << QByteArray(R"({"data":{"Answer":{"Subject":{"SubjectId":"n/a"}}}})")
                                      << Failure::none << std::optional<qint64>();
        QTest::newRow("no SubjectId") << QByteArray(R"({"data":{"Answer":{"Subject":{}}}})") << Failure::none
                                      << std::optional<qint64>();
        QTest::newRow("no Answer") << QByteArray(R"({"data":{}})") << Failure::decode << std::optional<qint64>();
        QTest::newRow("no Subject") << QByteArray(R"({"data":{"Answer":{}}})") << Failure::decode << std::optional<qint64>();
        QTest::newRow("SubjectId as a number") << QByteArray(R"({"data":{"Answer":{"Subject":{"SubjectId":5}}}})")
                                               << Failure::decode << std::optional<qint64>();
        QTest::newRow("data null") << QByteArray(R"({"data":null})") << Failure::decode << std::optional<qint64>();
        QTest::newRow("no body") << QByteArray() << Failure::invalidResponse << std::optional<qint64>();
    }
    void subjEditAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(Failure, failure);
        QFETCH(std::optional<qint64>, userId);
        // An empty answer column stands for "no body", so the route sends an empty response
        // instead of JSON.
        b->server.on("POST", "/api/v1/ais/subjEdit", answer.isEmpty() ? TestBackend::empty() : TestBackend::json(answer));
        OSAGOSubjEditArgs person;
        person.insured = insured();
        // On success the request is repeated to read userId, because failureOf discards the
        // result.
        QCOMPARE(failureOf(b->repository->fetchSubjEdit(person)), failure);
        if (failure == Failure::none)
            QCOMPARE(waitForTask(b->repository->fetchSubjEdit(person)).userId, userId);
    }

    void errorStatusPropagates() {
        // A 503 status surfaces as HttpError even though its body is valid JSON with a message.
        b->server.on("POST", "/api/v1/ais/subjEdit", jsonText(R"({"message": "Сервис недоступен"})", 503));
        OSAGOSubjEditArgs person;
        person.insured = insured();
        QCOMPARE(failureOf(b->repository->fetchSubjEdit(person)), Failure::http);
    }

    // ---- premium calculation ------------------------------------------------------------

    void agrCalcBodies_data() {
        // keys is the exact ordered key list; an empty list skips the order check. values holds a
        // subset of keys whose values are checked one by one.
        QTest::addColumn<OSAGODraftEntity>("draft");
        QTest::addColumn<std::optional<QString>>("contractId");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("values"); // a subset, checked key by key

        // These keys follow the same run in several rows, so they are spliced into each list.
        const QStringList tail{"car_issued_year", "use_caravan", "starting_date", "ending_date", "period_beg1", "period_end1"};
        const OSAGODraftEntity base = registeredDraft();

        // Default document keys are reg_country and reg_cert_*. subject_id_driver joins the driver
        // ids into the text "21,22", while subject_id and subject_id_owner are integers. With no
        // drivers unrestricted, multidrive is "N". With the insured as owner, subject_id_owner
        // repeats 11.
        QTest::newRow("STS car, two drivers, insured owns, no contract")
            << base << std::optional<QString>()
            << (QStringList{"subject_id", "multidrive", "type_avto", "brand_isn", "model_isn", "use_for_type", "vin",
                            "reg_country", "reg_cert_series", "reg_cert_number", "reg_cert_issue_date"}
                + tail + QStringList{"reg_number", "power_hp", "subject_id_driver", "subject_id_owner"})
            << R"({"subject_id":11,"multidrive":"N","type_avto":640189240,"brand_isn":101,"model_isn":202,
                  "use_for_type":640254020,"vin":"XTA21000000000001","reg_country":1,"reg_cert_series":"77АБ",
                  "reg_cert_number":"123456","reg_cert_issue_date":"10.10.2020","car_issued_year":2020,
                  "use_caravan":"N","starting_date":"20.01.2026","ending_date":"19.01.2027","period_beg1":"20.01.2026",
                  "period_end1":"19.01.2027","reg_number":"А123ВС77","power_hp":106,"subject_id_driver":"21,22",
                  "subject_id_owner":11})";

        // A given contract id comes first as contract_id. PTS replaces reg_cert_* with pts_* keys
        // carrying the same series, number and date. reg_country becomes reg_country_okcm 643, and
        // reg_number is no longer sent.
        QTest::newRow("PTS with contract id and OKSM")
            << withDocument(base, QStringLiteral("msTDTS_PTS")) << std::optional<QString>("C-77")
            << (QStringList{"contract_id", "subject_id", "multidrive", "type_avto", "brand_isn", "model_isn",
                            "use_for_type", "vin", "pts_type", "pts_date", "pts_series", "pts_number", "reg_country_okcm"}
                + tail + QStringList{"power_hp", "subject_id_driver", "subject_id_owner"})
            << R"({"contract_id":"C-77","pts_type":"msTDTS_PTS","pts_date":"10.10.2020","pts_series":"77АБ",
                  "pts_number":"123456","reg_country_okcm":643})";

        // With the insured's countryOKCM cleared, reg_country_okcm is omitted entirely rather than
        // sent as null.
        OSAGODraftEntity ePts = withDocument(base, QStringLiteral("msTDTS_EPTS"));
        ePts.osagoInsuredState->countryOKCM.reset();
        QTest::newRow("e-PTS, OKSM unknown")
            << ePts << std::optional<QString>()
            << (QStringList{"subject_id", "multidrive", "type_avto", "brand_isn", "model_isn", "use_for_type", "vin",
                            "pts_type", "pts_date", "pts_series", "pts_number"}
                + tail + QStringList{"power_hp", "subject_id_driver", "subject_id_owner"})
            << R"({"pts_type":"msTDTS_EPTS"})";

        QTest::newRow("lorry: max mass") << withCategory(base, 640183000, 3.5) << std::optional<QString>()
            << QStringList() << R"({"type_avto":640183000,"max_mass":3.5})";
        QTest::newRow("bus: seats") << withCategory(base, 640180230, 30) << std::optional<QString>()
            << QStringList() << R"({"type_avto":640180230,"seats":30})";
        // For this category no property key is sent. The key list matches the STS row without
        // power_hp.
        QTest::newRow("motorcycle: no property") << withCategory(base, 640210140, 50) << std::optional<QString>()
            << (QStringList{"subject_id", "multidrive", "type_avto", "brand_isn", "model_isn", "use_for_type", "vin",
                            "reg_country", "reg_cert_series", "reg_cert_number", "reg_cert_issue_date"}
                + tail + QStringList{"reg_number", "subject_id_driver", "subject_id_owner"})
            << R"({"type_avto":640210140})";

        // Unrestricted drivers give multidrive "Y", and the subject_id_driver key is dropped from
        // the list altogether.
        OSAGODraftEntity unrestricted = base;
        unrestricted.osagoDriverState->isRestrictionsNumberDriver = true;
        QTest::newRow("drivers unrestricted") << unrestricted << std::optional<QString>()
            << (QStringList{"subject_id", "multidrive", "type_avto", "brand_isn", "model_isn", "use_for_type", "vin",
                            "reg_country", "reg_cert_series", "reg_cert_number", "reg_cert_issue_date"}
                + tail + QStringList{"reg_number", "power_hp", "subject_id_owner"})
            << R"({"multidrive":"Y"})";

        // A driver without a subject id is written as the word null inside the joined text, giving
        // "null,22".
        OSAGODraftEntity unregisteredDriver = base;
        (*unregisteredDriver.osagoDriverState->listOSAGODriver)[0].subjectID.reset();
        QTest::newRow("a driver without subject id") << unregisteredDriver << std::optional<QString>() << QStringList()
                                                     << R"({"subject_id_driver":"null,22"})";

        // With no driver part, multidrive is "N" and subject_id_driver is JSON null. In the
        // unrestricted row the key is absent instead.
        OSAGODraftEntity noDrivers = base;
        noDrivers.osagoDriverState.reset();
        QTest::newRow("no driver part") << noDrivers << std::optional<QString>() << QStringList()
                                        << R"({"multidrive":"N","subject_id_driver":null})";

        // When the insured is not the owner, subject_id_owner comes from the owner part (31),
        // while subject_id stays the insured's 11.
        OSAGODraftEntity anotherOwner = base;
        anotherOwner.osagoInsuredState->isInsured = false;
        anotherOwner.osagoOwnerState = owner();
        anotherOwner.osagoOwnerState->subjectID = 31;
        QTest::newRow("owner is another person") << anotherOwner << std::optional<QString>() << QStringList()
                                                 << R"({"subject_id":11,"subject_id_owner":31})";
        // isInsured set to true wins even though an owner part with id 31 exists: subject_id_owner
        // is 11.
        OSAGODraftEntity ownerPartButInsured = anotherOwner;
        ownerPartButInsured.osagoInsuredState->isInsured = true;
        QTest::newRow("insured owns although an owner part exists") << ownerPartButInsured << std::optional<QString>()
                                                                    << QStringList() << R"({"subject_id_owner":11})";

        // With this identifier kind, the same identifier value is expected under chassis_id.
        OSAGODraftEntity chassis = base;
        chassis.osagoVehicleInformationState->idIdentifier = QStringLiteral("Номер шасси");
        QTest::newRow("chassis number") << chassis << std::optional<QString>() << QStringList()
                                        << R"({"chassis_id":"XTA21000000000001"})";

        // Only id is set. Keys are still emitted with null values. The document defaults to pts_*
        // keys, multidrive and use_caravan default to "N", and vin, reg_number and power_hp are
        // not sent.
        OSAGODraftEntity empty;
        empty.id = QStringLiteral("e");
        QTest::newRow("empty draft")
            << empty << std::optional<QString>()
            << (QStringList{"subject_id", "multidrive", "type_avto", "brand_isn", "model_isn", "use_for_type",
                            "pts_type", "pts_date", "pts_series", "pts_number"}
                + tail + QStringList{"subject_id_driver", "subject_id_owner"})
            << R"({"subject_id":null,"multidrive":"N","type_avto":null,"pts_type":null,"car_issued_year":null,
                  "use_caravan":"N","starting_date":null,"subject_id_driver":null,"subject_id_owner":null})";
    }
    void agrCalcBodies() {
        QFETCH(OSAGODraftEntity, draft);
        QFETCH(std::optional<QString>, contractId);
        QFETCH(QStringList, keys);
        QFETCH(QString, values);
        // The answer's content does not matter here. `{"data": {}}` decodes without error, as the
        // agrCalc "no Answer" row shows.
        b->server.on("POST", "/api/v1/ais/vadEdode/agrCalc", jsonText(R"({"data": {}})"));
        waitForTask(b->repository->fetchAgrCalc(draft, contractId));
        const auto& r = b->server.last();
        QCOMPARE(r.target, QByteArray("/api/v1/ais/vadEdode/agrCalc"));
        const json::value body = r.json();
        // keysOf keeps body order, so this checks the order as well as the set of keys.
        if (!keys.isEmpty()) QCOMPARE(keysOf(body), keys);
        const json::value expected = parseJson(values);
        // Each expected key must be present. Values are compared as serialized JSON, so a type
        // difference such as text against number fails.
        for (const auto& kv : expected.as_object()) {
            const json::value* got = body.as_object().if_contains(kv.key());
            QVERIFY2(got, std::string(kv.key()).c_str());
            QCOMPARE(serializeJson(*got), serializeJson(kv.value()));
        }
        // Keys that never go together.
        const auto& o = body.as_object();
        // Checked on every row, including rows without a key list.
        QVERIFY(int(o.contains("power_hp")) + int(o.contains("max_mass")) + int(o.contains("seats")) <= 1);
        QVERIFY(!(o.contains("reg_cert_series") && o.contains("pts_type")));
    }

    // PremiumSum and OsagoPrem must be JSON text and are kept as text, so "8000.5" is not parsed.
    // A missing Calc leaves both empty. A missing Answer yields an empty entity without error,
    // unlike subjEdit. Data given as a list is a decode error.
    void agrCalcAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<OSAGOAgrCalcEntity>("expected");
        QTest::newRow("premium") << QByteArray(R"({"data":{"Answer":{"Contract":{"ContractId":"C-9"},"Calc":{"PremiumSum":"8000.5","OsagoPrem":"7999"}}}})")
                                 << Failure::none << OSAGOAgrCalcEntity{QStringLiteral("C-9"), QStringLiteral("8000.5"), QStringLiteral("7999")};
        QTest::newRow("contract, no calc yet") << QByteArray(R"({"data":{"Answer":{"Contract":{"ContractId":"C-9"}}}})")
                                               << Failure::none << OSAGOAgrCalcEntity{QStringLiteral("C-9"), std::nullopt, std::nullopt};
        QTest::newRow("no Answer") << QByteArray(R"({"data":{}})") << Failure::none << OSAGOAgrCalcEntity{};
        QTest::newRow("premium as a number") << QByteArray(R"({"data":{"Answer":{"Calc":{"OsagoPrem":7999}}}})")
                                             << Failure::decode << OSAGOAgrCalcEntity{};
        QTest::newRow("data a list") << QByteArray(R"({"data":[]})") << Failure::decode << OSAGOAgrCalcEntity{};
        QTest::newRow("no body") << QByteArray() << Failure::invalidResponse << OSAGOAgrCalcEntity{};
    }
    void agrCalcAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(Failure, failure);
        QFETCH(OSAGOAgrCalcEntity, expected);
        b->server.on("POST", "/api/v1/ais/vadEdode/agrCalc", answer.isEmpty() ? TestBackend::empty() : TestBackend::json(answer));
        // The registered draft is sent with no contract id, and the result is read again only when
        // no failure is expected.
        QCOMPARE(failureOf(b->repository->fetchAgrCalc(registeredDraft(), std::nullopt)), failure);
        if (failure == Failure::none)
            QVERIFY(waitForTask(b->repository->fetchAgrCalc(registeredDraft(), std::nullopt)) == expected);
    }

    // ---- photos and confirmation --------------------------------------------------------

    void scanListAndUpload() {
        // The second Scan entry has only DocName, so its other fields come back empty. MaxSize and
        // FileExists stay as text.
        b->server.on("POST", "/api/v1/ais/set-scan-list", jsonText(
            R"({"data":{"Answer":{"Scans":{"Scan":[{"DocId":"101","DocName":"Паспорт","MaxSize":"5","FileExists":"N"},{"DocName":"СТС"}]}}}})"));
        // An empty response must be accepted for the upload. For the fetch calls an empty body is
        // an invalidResponse.
        b->server.on("POST", "/api/v1/ais/set-scan-data", TestBackend::empty());
        OSAGODraftEntity draft = registeredDraft();
        auto docs = waitForTask(b->repository->fetchScanList(draft));
        QCOMPARE(docs.size(), 2);
        QVERIFY((docs[0] == OSAGOAttachDocumentEntity{QStringLiteral("101"), QStringLiteral("Паспорт"), QStringLiteral("5"), QStringLiteral("N")}));
        QVERIFY((docs[1] == OSAGOAttachDocumentEntity{std::nullopt, QStringLiteral("СТС"), std::nullopt, std::nullopt}));
        QCOMPARE(bodyOf(b->server.last()), canonical(R"({"product":"VadEdode","contract_id":0})"));

        // Only doc_id and file_data are sent; the entity's second field is not part of the body.
        waitForTask(b->repository->sendScanList(draft, OSAGOInsuredDocumentEntity{QStringLiteral("101"), QStringLiteral("/p.jpg"), QStringLiteral("QUJD")}));
        QCOMPARE(bodyOf(b->server.last()), canonical(R"({"product":"VadEdode","contract_id":0,"doc_id":"101","file_data":"QUJD"})"));

        // Once the draft holds a calculation with ContractId "C-5", both scan calls send that text
        // as contract_id.
        draft.osagoAgrCalcEntity = OSAGOAgrCalcEntity{QStringLiteral("C-5"), std::nullopt, std::nullopt};
        waitForTask(b->repository->fetchScanList(draft));
        QCOMPARE(bodyOf(b->server.last()), canonical(R"({"product":"VadEdode","contract_id":"C-5"})"));
        // An empty second field makes no difference to the body.
        waitForTask(b->repository->sendScanList(draft, OSAGOInsuredDocumentEntity{QStringLiteral("7"), {}, QStringLiteral("QQ==")}));
        QCOMPARE(bodyOf(b->server.last()), canonical(R"({"product":"VadEdode","contract_id":"C-5","doc_id":"7","file_data":"QQ=="})"));
    }

    void scanListWithoutListFails_data() {
        QTest::addColumn<QByteArray>("answer");
        // Each of these shapes is a decode error: Scans missing, Scan given as a single object
        // instead of a list, and DocId given as a number.
        QTest::newRow("no Scans") << QByteArray(R"({"data":{"Answer":{}}})");
        QTest::newRow("Scan not a list") << QByteArray(R"({"data":{"Answer":{"Scans":{"Scan":{"DocId":"1"}}}}})");
        QTest::newRow("DocId a number") << QByteArray(R"({"data":{"Answer":{"Scans":{"Scan":[{"DocId":1}]}}}})");
    }
    void scanListWithoutListFails() {
        QFETCH(QByteArray, answer);
        b->server.on("POST", "/api/v1/ais/set-scan-list", TestBackend::json(answer));
        QCOMPARE(failureOf(b->repository->fetchScanList(registeredDraft())), Failure::decode);
    }

    void agrConfirmBodies() {
        // The registered draft has no calculation, so contract_id is null. email comes from the
        // insured, and the default payment method gives type_pay "cTypePaySBPElplat". No
        // email_valid_code key is sent while no code is set.
        b->server.on("POST", "/api/v1/ais/agrConfirm", jsonText(R"({"data":{"Answer":{}}})"));
        OSAGODraftEntity draft = registeredDraft();
        waitForTask(b->repository->fetchAgrConfirm(draft));
        QCOMPARE(bodyOf(b->server.last()), canonical(
            R"({"product":"VadEdode","contract_id":null,"email":"ivanov@example.ru","type_pay":"cTypePaySBPElplat"})"));
        // A card payment gives "cTypePaySberbank". The e-mail code is sent exactly as given,
        // spaces included, under email_valid_code.
        draft.osagoAgrCalcEntity = OSAGOAgrCalcEntity{QStringLiteral("C-5"), std::nullopt, QStringLiteral("100")};
        draft.paymentMethod = OSAGOPaymentMethod::card;
        draft.emailValidCode = QStringLiteral(" 12 34 ");
        waitForTask(b->repository->fetchAgrConfirm(draft));
        QCOMPARE(bodyOf(b->server.last()), canonical(
            R"({"product":"VadEdode","contract_id":"C-5","email":"ivanov@example.ru","type_pay":"cTypePaySberbank","email_valid_code":" 12 34 "})"));
        QCOMPARE(b->server.last().target, QByteArray("/api/v1/ais/agrConfirm"));
    }

    void agrConfirmAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<OSAGOPaymentEntity>("expected");
        // URLPayment is passed through unchanged, and %20 stays encoded.
        QTest::newRow("payment url") << QByteArray("{\"data\":{\"Answer\":{\"URLPayment\":\"https://pay.example/a?b=%20c\"}}}")
                                     << Failure::none << OSAGOPaymentEntity{QStringLiteral("https://pay.example/a?b=%20c"), std::nullopt, std::nullopt};
        // QRText, unlike URLPayment, is percent-decoded, multi-byte escapes included.
        QTest::newRow("QR text decoded") << QByteArray(R"({"data":{"Answer":{"QRText":"https%3A%2F%2Fqr.nspk.ru%2FAB%3Fsum%3D100%20%D1%80"}}})")
                                         << Failure::none << OSAGOPaymentEntity{std::nullopt, QStringLiteral("https://qr.nspk.ru/AB?sum=100 р"), std::nullopt};
        // Without a data wrapper, email_validation is read from the top level of the body.
        QTest::newRow("e-mail code asked, no data wrapper") << QByteArray(R"({"email_validation":true,"Answer":{}})")
                                                             << Failure::none << OSAGOPaymentEntity{std::nullopt, std::nullopt, true};
        // With data null the body itself is read, and false is kept as false rather than left
        // empty.
        QTest::newRow("data null: the body itself") << QByteArray(R"({"data":null,"email_validation":false})")
                                                    << Failure::none << OSAGOPaymentEntity{std::nullopt, std::nullopt, false};
        // Judged only by the page that would open it: a card payment of the same answer goes on.
        QTest::newRow("malformed QR escape, as written") << QByteArray("{\"data\":{\"Answer\":{\"URLPayment\":\"https://pay.example/a\",\"QRText\":\"abc%2\"}}}")
                                                         << Failure::none << OSAGOPaymentEntity{QStringLiteral("https://pay.example/a"), QStringLiteral("abc%2"), std::nullopt};
        // email_validation must be a JSON bool, and a top-level array is rejected as well.
        QTest::newRow("flag as a text") << QByteArray(R"({"email_validation":"true"})") << Failure::decode << OSAGOPaymentEntity{};
        QTest::newRow("body a list") << QByteArray(R"([1])") << Failure::decode << OSAGOPaymentEntity{};
        QTest::newRow("no body") << QByteArray() << Failure::invalidResponse << OSAGOPaymentEntity{};
    }
    void agrConfirmAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(Failure, failure);
        QFETCH(OSAGOPaymentEntity, expected);
        b->server.on("POST", "/api/v1/ais/agrConfirm", answer.isEmpty() ? TestBackend::empty() : TestBackend::json(answer));
        QCOMPARE(failureOf(b->repository->fetchAgrConfirm(registeredDraft())), failure);
        if (failure == Failure::none) {
            const auto got = waitForTask(b->repository->fetchAgrConfirm(registeredDraft()));
            // toText prints the decoded entity when the comparison fails.
            QVERIFY2(got == expected, qPrintable(toText(got)));
        }
    }

    // ---- reference lists -----------------------------------------------------------------

    void hints() {
        // kladr_id text is converted to an integer, while "n/a" gives an empty value. An entry
        // without data sets only its value. The hints call is a POST whose body holds only the
        // address.
        b->server.on("POST", "/api/v1/hints", jsonText(R"({"suggestions":[
            {"value":"г Москва, ул Тверская","data":{"country":"Россия","kladr_id":"77000000000017234","fias_id":"f1","fias_level":"7","street_with_type":"ул Тверская"}},
            {"value":"г Москва","data":{"kladr_id":"n/a"}},
            {"value":"Москва"}]})"));
        const auto hints = waitForTask(b->repository->fetchHints(QStringLiteral("Москва, Тверская")));
        QCOMPARE(bodyOf(b->server.last()), canonical(R"({"address":"Москва, Тверская"})"));
        QCOMPARE(hints.size(), 3);
        QVERIFY((hints[0] == OSAGOHintsEntity{QStringLiteral("г Москва, ул Тверская"), QStringLiteral("Россия"), kKladr,
                                              QStringLiteral("f1"), QStringLiteral("7"), QStringLiteral("ул Тверская")}));
        QCOMPARE(hints[1].kladrId, std::optional<qint64>());
        QVERIFY((hints[2] == OSAGOHintsEntity{QStringLiteral("Москва"), {}, {}, {}, {}, {}}));

        // An answer without suggestions is a decode error.
        b->server.on("POST", "/api/v1/hints", jsonText(R"({"data":[]})"));
        QCOMPARE(failureOf(b->repository->fetchHints(QString())), Failure::decode);
        // kladr_id given as a JSON number is a decode error; only text is accepted.
        b->server.on("POST", "/api/v1/hints", jsonText(R"({"suggestions":[{"value":"x","data":{"kladr_id":77}}]})"));
        QCOMPARE(failureOf(b->repository->fetchHints(QString())), Failure::decode);
    }

    // A GET with no query string. The list is kept in the server's order, unlike the lists in
    // sortedLists.
    void countries() {
        b->server.on("GET", "/api/v1/countries", jsonText(
            R"({"data":[{"id":1,"short_name":"Россия","code_okcm":643},{"id":2,"short_name":"Беларусь","code_okcm":112}]})"));
        const auto list = waitForTask(b->repository->fetchCountries());
        QCOMPARE(b->server.last().method, QByteArray("GET"));
        QCOMPARE(b->server.last().target, QByteArray("/api/v1/countries"));
        QCOMPARE(list.size(), 2);
        QVERIFY((list[0] == OSAGOCountriesEntity{1, QStringLiteral("Россия"), 643}));
        QCOMPARE(list[1].shortName, std::optional<QString>("Беларусь")); // the server's order
    }

    // Categories are sorted by name: the entry without a name comes first, then Auto, bus, car.
    // Extra fields such as created_at are ignored.
    void sortedLists() {
        b->server.on("GET", "/api/v1/productOsago/auto/type", jsonText(
            R"({"data":[{"id":1,"name":"bus","created_at":"x","updated_at":"y"},{"id":2,"name":"Auto"},{"id":3,"name":"car"},{"id":4}]})"));
        const auto categories = waitForTask(b->repository->fetchCategory(QStringLiteral("en")));
        // The language goes into the query as lang.
        QCOMPARE(b->server.last().target, QByteArray("/api/v1/productOsago/auto/type?lang=en"));
        QList<qint64> ids;
        for (const auto& c : categories) ids << *c.id;
        QCOMPARE(ids, (QList<qint64>{4, 2, 1, 3}));

        b->server.on("GET", "/api/v1/productOsago/auto/marka", jsonText(
            R"({"data":[{"id":7,"type_id":1,"name":"Лада"},{"id":8,"type_id":1,"name":"audi"},{"id":9,"type_id":1,"name":"BMW"}]})"));
        // The makes request sends type_id before lang.
        const auto makes = waitForTask(b->repository->fetchCarModel(640189240, QStringLiteral("ru")));
        QCOMPARE(b->server.last().target, QByteArray("/api/v1/productOsago/auto/marka?type_id=640189240&lang=ru"));
        // audi before BMW shows the name order ignores case; Latin names come before the Cyrillic
        // one here.
        QCOMPARE(makes[0].name, std::optional<QString>("audi"));
        QCOMPARE(makes[1].name, std::optional<QString>("BMW"));
        QCOMPARE(makes[2].name, std::optional<QString>("Лада"));
        QCOMPARE(makes[0].typeId, std::optional<qint64>(1));

        b->server.on("GET", "/api/v1/productOsago/auto/model", jsonText(
            R"({"data":[{"id":5,"type_id":8,"name":"Vesta"},{"id":6,"type_id":8,"name":null}]})"));
        const auto models = waitForTask(b->repository->fetchAutomobileModel(8, QStringLiteral("ru")));
        QCOMPARE(b->server.last().target, QByteArray("/api/v1/productOsago/auto/model?marka_id=8&lang=ru"));
        // The model with a null name sorts before Vesta.
        QCOMPARE(models[0].id, std::optional<qint64>(6));
        QCOMPARE(models[1].id, std::optional<qint64>(5));

        // Data given as an object is a decode error; an empty body raises
        // InvalidResponseException.
        b->server.on("GET", "/api/v1/productOsago/auto/type", jsonText(R"({"data":{"id":1}})"));
        QCOMPARE(failureOf(b->repository->fetchCategory(QStringLiteral("ru"))), Failure::decode);
        b->server.on("GET", "/api/v1/productOsago/auto/type", TestBackend::empty());
        QCOMPARE(failureOf(b->repository->fetchCategory(QStringLiteral("ru"))), Failure::invalidResponse);
    }

    // No route is registered and the server must see no request, so the list is built locally
    // after a one-second wait on the backend's test clock.
    void purposesAfterOneSecondWithoutRequest() {
        auto task = b->repository->fetchPurposeUseVehicle();
        // The task starts at once when called and is already waiting on the clock before it is
        // awaited.
        QCOMPARE(b->clock.sleepers(), 1);
        b->clock.advance(999ms);
        QCOMPARE(b->clock.sleepers(), 1);
        // The last millisecond completes the second and releases the task.
        b->clock.advance(1ms);
        const auto list = waitForTask(std::move(task));
        QCOMPARE(list.size(), 1);
        // The only entry has the id that base drafts send as use_for_type, and its name is the
        // translation of "personal".
        QCOMPARE(list[0].id, qint64(640254020));
        QCOMPARE(list[0].name, translate(QStringLiteral("personal")));
        QCOMPARE(b->server.count(), 0);
    }
};

// Provides main() without a GUI application. The .moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestOSAGORepository)
#include "tst_osago_repository.moc"
