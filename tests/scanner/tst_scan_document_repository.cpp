// The recognition client: the multipart start and the task fetch on the loopback back end, the
// refused answers, and how an answer becomes the document the forms copy.

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/data/network/http_error.h"
#include "features/scan_document/data/scan_document_dto.h"
#include "scanner_backend.h"
#include "tests/support/wait_for_task.h"

#include <QTemporaryDir>
#include <QtTest>

// Runs the repository against a loopback ScannerBackend that records every request, and checks the
// DTO mapping alone through entityOf. Each test registers answers per method and path on
// b->server, drives scanDocument to completion with waitForTask, then inspects the recorded
// requests and the entity. A send without a task id uploads with POST and then fetches with GET,
// while a send with one only fetches. GenderType is declared as a metatype so it can serve as a
// test-data column.
Q_DECLARE_METATYPE(GenderType)

namespace {
TestBackend::Answer jsonAnswer(const QByteArray& text, int status = 200) { return TestBackend::json(text, status); }
// Parses text into JSON, maps it to the DTO and then to the entity, with no network involved.
ScanDocumentEntity entityOf(const QByteArray& text) { return ScanDocumentDTO::fromJson(parseJson(QString::fromUtf8(text))).toEntity(); }
} // namespace

class TestScanDocumentRepository : public QObject {
    Q_OBJECT
    std::unique_ptr<ScannerBackend> b;
    // Lives as long as the test object, so the photo stays available to every test.
    QTemporaryDir dir;
    QString photo;

private slots:
    void initTestCase() {
        useShippedScannerTranslations();
        // The space in the name checks that the multipart file name keeps it unchanged.
        photo = dir.filePath(QStringLiteral("shot 1.jpg"));
        QFile f(photo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // These exact bytes must reach the server; the upload test compares them.
        f.write("\xFF\xD8jpeg-bytes\xFF\xD9");
    }
    void init() { b = std::make_unique<ScannerBackend>(); }
    void cleanup() {
        // Scanner requests go without credentials; a failure names the offending target.
        for (const auto& r : b->server.requests()) QVERIFY2(!r.hasHeader("Authorization"), r.target.constData());
        b.reset();
    }

    // Values that come as numbers reach the form as their text form.
    void numbersBecomeText_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << QByteArray("5") << "5";
        QTest::newRow("fraction") << QByteArray("1.1") << "1.1";
        // The number's own text is kept: 5.0 stays "5.0", not "5".
        QTest::newRow("real without fraction") << QByteArray("5.0") << "5.0";
        QTest::newRow("text") << QByteArray("\"Иван\"") << "Иван";
    }
    void numbersBecomeText() {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        QCOMPARE(entityOf("{\"result\": {\"name\": " + value + "}}").name, text);
    }

    // ---- requests ----------------------------------------------------------------------

    void startUploadsThePictureThenFetchesTheTask() {
        // The POST answer supplies the task id; its status "new" is not what the send returns.
        b->server.on("POST", QStringLiteral("/api/v1/recognition"), jsonAnswer(R"({"task_id": "t-1", "status": "new"})"));
        b->server.on("GET", QStringLiteral("/api/v1/recognition/t-1"),
                     jsonAnswer(R"({"id": 7, "task_id": "t-1", "status": "done", "result": {"name": "Иван"}})"));
        const QList<ScanDocumentType> types{ScanDocumentType::vu, ScanDocumentType::passp};
        const ScanDocumentEntity e = waitForTask(b->repository->scanDocument(photo, types, std::nullopt));

        QCOMPARE(b->server.count(), 2);
        const auto& start = b->server.requests()[0];
        QCOMPARE(start.method, QByteArray("POST"));
        QVERIFY(start.header("Content-Type")->startsWith("multipart/form-data"));
        const auto parts = start.multipart();
        // One docType part per type in the order given, vu then passp, then the file part.
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0].name, QStringLiteral("docType"));
        QCOMPARE(parts[0].body, QByteArray("vu"));
        QCOMPARE(parts[1].name, QStringLiteral("docType"));
        QCOMPARE(parts[1].body, QByteArray("passp"));
        QCOMPARE(parts[2].name, QStringLiteral("file"));
        QCOMPARE(parts[2].fileName, std::optional<QString>(QStringLiteral("shot 1.jpg")));
        QCOMPARE(parts[2].body, QByteArray("\xFF\xD8jpeg-bytes\xFF\xD9"));
        QCOMPARE(b->server.requests()[1].method, QByteArray("GET"));
        QCOMPARE(b->server.requests()[1].path, QStringLiteral("/api/v1/recognition/t-1"));

        // The entity comes from the GET answer, with the numeric id 7 as "7".
        QCOMPARE(e.id, QStringLiteral("7"));
        QCOMPARE(e.taskId, QStringLiteral("t-1"));
        QCOMPARE(e.status, QStringLiteral("done"));
        QCOMPARE(e.name, QStringLiteral("Иван"));
    }

    void pollWithTaskIdOnlyFetches() {
        b->server.on("GET", QStringLiteral("/api/v1/recognition/t-9"), jsonAnswer(R"({"task_id": "t-9", "status": "recognising"})"));
        // Given a task id, the repository skips the upload even though a photo path is passed.
        const ScanDocumentEntity e = waitForTask(b->repository->scanDocument(photo, {ScanDocumentType::passp}, QStringLiteral("t-9")));
        QCOMPARE(b->server.count(), 1);
        QCOMPARE(b->server.last().method, QByteArray("GET"));
        QCOMPARE(e.status, QStringLiteral("recognising"));
    }

    void numericTaskIdIsFetchedByItsDigits() {
        // 12345678901 exceeds the 32-bit int range, so this checks that the id keeps all its
        // digits in the path and in the entity.
        b->server.on("POST", QStringLiteral("/api/v1/recognition"), jsonAnswer(R"({"task_id": 12345678901})"));
        b->server.on("GET", QStringLiteral("/api/v1/recognition/12345678901"),
                     jsonAnswer(R"({"task_id": 12345678901, "status": "done"})"));
        const ScanDocumentEntity e = waitForTask(b->repository->scanDocument(photo, {ScanDocumentType::passp}, std::nullopt));
        QCOMPARE(b->server.last().target, QByteArray("/api/v1/recognition/12345678901"));
        QCOMPARE(e.taskId, QStringLiteral("12345678901"));
    }

    void taskIdIsOnePathSegment() {
        b->server.setFallback(jsonAnswer(R"({"status": "done"})"));
        waitForTask(b->repository->scanDocument(photo, {}, QStringLiteral("../a/b?c=1#x")));
        QCOMPARE(b->server.count(), 1);
        // The id is percent-encoded as one segment: "/" becomes %2F, "?" %3F, "=" %3D and "#" %23,
        // so it cannot add path parts, a query or a fragment.
        QCOMPARE(b->server.last().target, QByteArray("/api/v1/recognition/..%2Fa%2Fb%3Fc%3D1%23x"));
    }

    // ---- refused answers ---------------------------------------------------------------

    void startWithoutTaskIdFails_data() {
        // An absent, null or empty task id all count as missing.
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("absent") << QByteArray(R"({"status": "new"})");
        QTest::newRow("null") << QByteArray(R"({"task_id": null})");
        QTest::newRow("empty") << QByteArray(R"({"task_id": ""})");
    }
    void startWithoutTaskIdFails() {
        QFETCH(QByteArray, answer);
        b->server.on("POST", QStringLiteral("/api/v1/recognition"), jsonAnswer(answer));
        QVERIFY_THROWS_EXCEPTION(AppException, waitForTask(b->repository->scanDocument(photo, {ScanDocumentType::passp}, std::nullopt)));
        // Only the POST was sent: no fetch follows a start that was refused.
        QCOMPARE(b->server.count(), 1);
    }

    void errorAnswerRaisesTheServersMessage_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("message") << QByteArray(R"({"error": true, "message": "Документ не распознан"})") << QStringLiteral("Документ не распознан");
        // Without a message, the error falls back to the translated generic text.
        QTest::newRow("no message") << QByteArray(R"({"error": true})") << translate(QStringLiteral("exc_something_went_wrong"));
    }
    void errorAnswerRaisesTheServersMessage() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        b->server.on("GET", QStringLiteral("/api/v1/recognition/t"), jsonAnswer(answer));
        std::exception_ptr error;
        // Only AppException is caught; any other exception escapes and fails the test.
        try {
            waitForTask(b->repository->scanDocument(photo, {}, QStringLiteral("t")));
        } catch (const AppException&) {
            error = std::current_exception();
        }
        QVERIFY(error);
        // mapToErrorModel turns the captured exception into the text the user would see.
        QCOMPARE(mapToErrorModel(error).message, shown);
    }

    void errorFalseIsAnOrdinaryAnswer() {
        // error false is read like any other answer.
        b->server.on("GET", QStringLiteral("/api/v1/recognition/t"), jsonAnswer(R"({"error": false, "status": "done"})"));
        QCOMPARE(waitForTask(b->repository->scanDocument(photo, {}, QStringLiteral("t"))).status, QStringLiteral("done"));
    }

    void bodyThatIsNotAnObjectFails() {
        b->server.on("GET", QStringLiteral("/api/v1/recognition/t"), jsonAnswer(R"(["done"])"));
        // A JSON array body throws JsonDecodeError instead of yielding an entity.
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, waitForTask(b->repository->scanDocument(photo, {}, QStringLiteral("t"))));
    }

    void httpErrorPropagates() {
        b->server.on("GET", QStringLiteral("/api/v1/recognition/t"), jsonAnswer(R"({"message": "down"})", 502));
        // A 502 status throws HttpError; the body's message is not used.
        QVERIFY_THROWS_EXCEPTION(HttpError, waitForTask(b->repository->scanDocument(photo, {}, QStringLiteral("t"))));
    }

    // ---- reading an answer -------------------------------------------------------------

    void cutting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("number");
        QTest::newRow("0") << "" << "" << "";
        QTest::newRow("1") << "4" << "" << "";
        QTest::newRow("3") << "450" << "" << "";
        QTest::newRow("4") << "4509" << "4509" << "";
        QTest::newRow("5") << "45091" << "4509" << "45091";
        QTest::newRow("6") << "450912" << "4509" << "450912";
        QTest::newRow("7") << "4509123" << "4509" << "";
        QTest::newRow("8") << "45091234" << "4509" << "";
        QTest::newRow("9") << "450912345" << "4509" << "12345";
        QTest::newRow("10") << "4509123456" << "4509" << "123456";
        QTest::newRow("11") << "45091234567" << "4509" << "1234567";
        QTest::newRow("spaced") << "4509 123456" << "4509" << "123456";
        QTest::newRow("dashes and sign") << "45-09 № 123456" << "4509" << "123456";
        QTest::newRow("licence letters") << "77АВ123456" << "77АВ" << "123456";
    }
    void cutting() {
        QFETCH(QString, text);
        QFETCH(QString, series);
        QFETCH(QString, number);
        json::object result;
        // Set directly on a json object, so no JSON text is parsed here.
        result["serie_num"] = text.toStdString();
        json::object answer;
        answer["result"] = result;
        const ScanDocumentEntity e = ScanDocumentDTO::fromJson(answer).toEntity();
        QCOMPARE(e.series, series);
        QCOMPARE(e.number, number);
    }

    void serieNumWinsOverSeriesNumber() {
        // serie_num is preferred when both keys are present.
        QCOMPARE(entityOf(R"({"result": {"series_number": "1111222222", "serie_num": "3333444444"}})").series, QStringLiteral("3333"));
        // series_number is used when serie_num is absent.
        QCOMPARE(entityOf(R"({"result": {"series_number": "1111222222"}})").number, QStringLiteral("222222"));
    }

    // A key that is present, even when empty, wins over its fallback: birth over birthday and
    // place over city. A null birth counts as absent.
    void presenceDecides_data() {
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QString>("place");
        QTest::newRow("birth empty wins") << QByteArray(R"({"birth": "", "birthday": "01.02.1980", "place": "", "city": "Тверь"})") << "" << "";
        QTest::newRow("birth null falls back") << QByteArray(R"({"birth": null, "birthday": "01.02.1980", "city": "Тверь"})") << "01.02.1980" << "Тверь";
        QTest::newRow("birth filled") << QByteArray(R"({"birth": "03.04.1990", "birthday": "01.02.1980", "place": "Москва", "city": "Тверь"})") << "03.04.1990" << "Москва";
        QTest::newRow("neither") << QByteArray(R"({})") << "" << "";
    }
    void presenceDecides() {
        QFETCH(QByteArray, result);
        QFETCH(QString, birthday);
        QFETCH(QString, place);
        const ScanDocumentEntity e = entityOf("{\"result\": " + result + "}");
        QCOMPARE(e.birthday, birthday);
        QCOMPARE(e.place, place);
    }

    void sexMapping_data() {
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<GenderType>("sex");
        QTest::newRow("МУЖ") << QByteArray(R"({"sex": "МУЖ"})") << GenderType::male;
        QTest::newRow("Мужской") << QByteArray(R"({"sex": "Мужской"})") << GenderType::male;
        QTest::newRow("ЖЕН") << QByteArray(R"({"sex": "ЖЕН"})") << GenderType::female;
        QTest::newRow("Женский") << QByteArray(R"({"sex": "Женский"})") << GenderType::female;
        // Matching is exact and case-sensitive, so lower-case "муж" and other values give none.
        QTest::newRow("lower case") << QByteArray(R"({"sex": "муж"})") << GenderType::none;
        QTest::newRow("other") << QByteArray(R"({"sex": "M"})") << GenderType::none;
        QTest::newRow("absent") << QByteArray(R"({})") << GenderType::none;
    }
    void sexMapping() {
        QFETCH(QByteArray, result);
        QFETCH(GenderType, sex);
        QCOMPARE(entityOf("{\"result\": " + result + "}").sex, sex);
    }

    void fullAnswerMapsEveryField() {
        const ScanDocumentEntity e = entityOf(R"({"id": 5, "task_id": "t", "status": "done", "result": {
            "birth": "01.02.1980", "issue_date": "10.10.2010", "get_date": "03.04.2005", "name": "Иван",
            "patronymic": "Иванович", "serie_num": "4509123456", "sex": "МУЖ", "surname": "Иванов", "ufms": "ОВД",
            "ufms_code": "770-001", "issued_by": "ГИБДД", "registration_address": "Москва", "vu_series": "77",
            "vu_number": "12", "date_of_issue_of_the_first_rights": "01.01.2000",
            "date_of_issue_of_current_rights": "02.02.2020", "id": 12345678901, "place": "Тверь"}})");
        // The top-level id 5 fills id, while the result's own id becomes snils.
        QCOMPARE(e.id, QStringLiteral("5"));
        QCOMPARE(e.getDate, QStringLiteral("03.04.2005"));
        // Both getDate and dateOfIssue come from get_date.
        QCOMPARE(e.dateOfIssue, QStringLiteral("03.04.2005"));
        // The current-rights date comes from issue_date; the date_of_issue_of_current_rights key
        // is ignored.
        QCOMPARE(e.dateOfIssueOfCurrentRights, QStringLiteral("10.10.2010"));
        QCOMPARE(e.dateOfIssueOfTheFirstRights, QStringLiteral("01.01.2000"));
        // vu_series and vu_number are present in the answer, yet these fields stay empty.
        QCOMPARE(e.vuSeries, QString());
        QCOMPARE(e.vuNumber, QString());
        QCOMPARE(e.snils, QStringLiteral("12345678901"));
        QCOMPARE(e.ufmsCode, QStringLiteral("770-001"));
        QCOMPARE(e.issuedBy, QStringLiteral("ГИБДД"));
        QCOMPARE(e.registrationAddress, QStringLiteral("Москва"));
        // toText lists the fields in this order, starting with id and ending with snils.
        QVERIFY(toText(e).startsWith(QStringLiteral("ScanDocumentEntity(id: 5, taskId: t, birthday: 01.02.1980, getDate: 03.04.2005, ")));
        QVERIFY(toText(e).endsWith(QStringLiteral(", place: Тверь, snils: 12345678901)")));
        // get_date absent: issue date from "issue_date"
        QCOMPARE(entityOf(R"({"result": {"issue_date": "10.10.2010"}})").getDate, QStringLiteral("10.10.2010"));
    }

    void noResultKeepsTheAnswersOwnFields() {
        // Without a result, only id, task id and status are set, and a string id stays as given.
        const ScanDocumentEntity e = entityOf(R"({"id": "a", "task_id": "t", "status": "done"})");
        ScanDocumentEntity expected;
        expected.id = QStringLiteral("a");
        expected.taskId = QStringLiteral("t");
        expected.status = QStringLiteral("done");
        QCOMPARE(e, expected);
        // A null result behaves like an absent one.
        QCOMPARE(entityOf(R"({"id": "a", "task_id": "t", "status": "done", "result": null})"), expected);
    }
};

QTEST_GUILESS_MAIN(TestScanDocumentRepository)
#include "tst_scan_document_repository.moc"
