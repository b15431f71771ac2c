// The HTTP logger of the log service: what it writes, and that credentials and personal data
// never reach the log.

#include "foundation/data/network/auth_interceptor.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/environment/app_config.h"
#include "foundation/environment/debug_tools.h"
#include "foundation/data/network/talker_http_logger.h"
#include "libs/talker_service/talker_service.h"
#include "libs/base/json_codec.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

namespace json = boost::json;
using test_support::waitForTask;

namespace {
// The third value becomes the appVersion header the request log shows.
const PackageInfo kPackage{QStringLiteral("Marlevo"), QStringLiteral("ru.marlevo.app"), QStringLiteral("1.0.0"), QStringLiteral("1")};

// Puts a credential header on before the logger sees the request (as the cabinet client does).
struct CabinetToken : Interceptor {
    // Sets a credential header on every request, so the logger has a header to mask.
    void onRequest(HttpRequest& r) override { r.headers.set(QStringLiteral("X-Auth-Token"), QStringLiteral("cabinet-secret")); }
};

std::unique_ptr<DioContainer> loggedContainer(const TestBackend& server, TalkerService& talker) {
    // Build settings with the dev API root pointed at the loopback backend.
    AppSettings s = AppSettings::fromBuild();
    s.devApiRoot = server.url().toString();
    // Debug tools are on only while the container is built. The slots below still get log entries
    // afterwards and find the logger as the client's last interceptor, so what was set up during
    // construction stays after the switch goes off.
    debug_tools::setEnabled(true);
    auto c = std::make_unique<DioContainer>(*AppConfig::dev(s), talker, kPackage);
    debug_tools::setEnabled(false);
    return c;
}
} // namespace

class TestHttpLogger : public QObject {
    Q_OBJECT
private slots:
    void requestAndAnswerAreLoggedWithoutSecrets() {
        TestBackend server;
        server.on("POST", "/api/v1/login",
                  TestBackend::json(QByteArray(R"({"data":{"apiToken":"SERVER-TOKEN","firstname":"Anna","smsCode":"4321"}})")));
        TalkerService talker;
        // Entries stay in the service's memory and nothing is echoed to stderr.
        talker.setEchoToStderr(false);
        auto container = loggedContainer(server, talker);
        // Added after the container, so it runs after the logger on the way out; the user token
        // still must not show in either entry.
        container->addInterceptor(std::make_shared<AuthInterceptor>(QStringLiteral("USER-TOKEN")));

        json::object body;
        body["login"] = "anna@example.com";
        body["password"] = "hunter2";
        // Secrets inside a nested object and an object in an array, to check that masking goes
        // deep.
        body["nested"] = json::object{{"confirmCode", "1234"}, {"list", json::array{json::object{{"Token", "deep"}}}}};
        // code=777 in the query is a secret too; lang=ru is not.
        HttpRequest r = HttpRequest::post(QStringLiteral("/api/v1/login?lang=ru&code=777"), body);
        // Marks the request for the access token; the line after this one shows the header reached
        // the server.
        r.withAccessToken();
        waitForTask(container->client().send(r));
        // The server itself got everything.
        QCOMPARE(server.last().header("Authorization").value_or(""), QByteArray("Bearer USER-TOKEN"));

        const QStringList entries = talker.messages();
        // Two entries: the request and its answer.
        QCOMPARE(entries.size(), 2);
        // The loopback port may hold the digits of a secret.
        const QString all = entries.join('\n').remove(server.url().toString());
        for (const char* secret : {"hunter2", "1234", "deep", "777", "SERVER-TOKEN", "4321", "USER-TOKEN"})
            QVERIFY2(!all.contains(QString::fromLatin1(secret)), secret);

        const QString& request = entries[0];
        // The full URL is logged with the value of code masked to ***** and lang kept.
        QVERIFY(request.startsWith(QStringLiteral("[http-request] [POST] ") + server.url().toString() + QStringLiteral("/api/v1/login?lang=ru&code=*****")));
        // The body is printed with two-space indentation; login stays and password is masked.
        QVERIFY2(request.contains(QStringLiteral("\n  \"login\": \"anna@example.com\",\n  \"password\": \"*****\"")), qPrintable(request));
        // The appVersion header carries the package's version.
        QVERIFY(request.contains(QStringLiteral("\"appVersion\": \"1.0.0\"")));
        const QString& answer = entries[1];
        QVERIFY(answer.startsWith(QStringLiteral("[http-response] [POST] ")));
        // Status and reason phrase on separate lines.
        QVERIFY(answer.contains(QStringLiteral("Status: 200\nMessage: OK")));
        // The answer's personal data is masked as well as its token.
        QVERIFY2(answer.contains(QStringLiteral("\"firstname\": \"*****\"")), qPrintable(answer));
        QVERIFY(answer.contains(QStringLiteral("\"apiToken\": \"*****\"")));
        // Every entry has the http level.
        QVERIFY(std::all_of(talker.history().begin(), talker.history().end(),
                            [](const TalkerEntry& e) { return e.level == TalkerEntry::Level::http; }));
    }

    void credentialHeadersAreMasked() {
        TestBackend server;
        TalkerService talker;
        talker.setEchoToStderr(false);
        auto container = loggedContainer(server, talker);
        // Installed before the logger, so the logger sees the headers.
        auto& client = container->client();
        // The container's logger is its client's last interceptor; it is taken out and added again
        // after CabinetToken, so it sees the header CabinetToken sets.
        auto logger = client.interceptors().back();
        client.removeInterceptor(logger.get());
        client.addInterceptor(std::make_shared<CabinetToken>());
        client.addInterceptor(logger);
        HttpRequest r = HttpRequest::get(QStringLiteral("/x"));
        // A lowercase header name: masking ignores case, and the name is logged as written.
        r.headers.set(QStringLiteral("authorization"), QStringLiteral("Bearer header-secret"));
        // /x has no route; the failure is ignored, because only the log matters.
        try { waitForTask(client.send(r)); } catch (const HttpError&) {}
        QCOMPARE(server.last().header("X-Auth-Token").value_or(""), QByteArray("cabinet-secret"));
        const QString all = talker.messages().join('\n');
        QVERIFY(!all.contains(QStringLiteral("cabinet-secret")));
        QVERIFY(!all.contains(QStringLiteral("header-secret")));
        // The key is kept and only the value is masked.
        QVERIFY2(all.contains(QStringLiteral("\"X-Auth-Token\": \"*****\"")), qPrintable(all));
        QVERIFY(all.contains(QStringLiteral("\"authorization\": \"*****\"")));
    }

    void failuresAreLoggedWithTheirAnswer() {
        TestBackend server;
        // 500 is a failure, yet the answer's body is still logged, with its token masked.
        server.on("GET", "/broken", TestBackend::json(QByteArray(R"({"message":"Down","resetToken":"abc"})"), 500));
        TalkerService talker;
        talker.setEchoToStderr(false);
        auto container = loggedContainer(server, talker);
        // The call fails with HttpError, and the error path writes its entry last.
        QVERIFY_THROWS_EXCEPTION(HttpError, waitForTask(container->client().get(QStringLiteral("/broken"))));
        const QString entry = talker.messages().last();
        // Failures get their own prefix, distinct from the request and response prefixes.
        QVERIFY(entry.startsWith(QStringLiteral("[http-error] [GET] ")));
        QVERIFY(entry.contains(QStringLiteral("Status: 500\nMessage: Internal Server Error")));
        QVERIFY(entry.contains(QStringLiteral("\"message\": \"Down\"")));
        // The reset token's value is absent, so the error entry is masked too.
        QVERIFY(!entry.contains(QStringLiteral("abc")));
    }

    // An answer given as JSON that is none (cut short, garbled) has no keys to mask: only its size
    // is written, so a person's data in it stays out of the log. Text of another type is kept.
    void unreadableAnswersAreLoggedBySize_data() {
        // Cut JSON is logged by size only, whether the answer succeeds or fails, with a charset
        // parameter or with no type at all; an HTML page is logged as text, so the record's number
        // shows.
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("bySize");
        QTest::newRow("cut JSON") << QByteArray("application/json") << 200 << true;
        QTest::newRow("cut JSON of a failure") << QByteArray("application/json; charset=utf-8") << 500 << true;
        QTest::newRow("no type") << QByteArray() << 200 << true;
        QTest::newRow("an HTML page") << QByteArray("text/html") << 500 << false;
    }
    void unreadableAnswersAreLoggedBySize() {
        QFETCH(QByteArray, contentType);
        QFETCH(int, status);
        QFETCH(bool, bySize);
        // Cut in the middle of a person's record.
        const QByteArray whole = R"({"data":{"passport":"4510 123456","lastname":"Сидоров"}})";
        // Dropping the last four bytes removes the two closing braces, the quote and the second
        // UTF-8 byte of the last Cyrillic letter, so the body is neither valid JSON nor whole
        // UTF-8.
        const QByteArray body = whole.left(whole.size() - 4);
        TestBackend server;
        server.on("GET", "/cut", TestBackend::raw(body, contentType, status));
        TalkerService talker;
        talker.setEchoToStderr(false);
        auto container = loggedContainer(server, talker);
        // Success or failure, the answer's entry is the last one written.
        try { waitForTask(container->client().get(QStringLiteral("/cut"))); } catch (const HttpError&) {}
        const QString entry = talker.messages().last();
        QCOMPARE(entry.contains(QStringLiteral("4510 123456")), !bySize);
        // The size in the message is the byte count of the cut body.
        QCOMPARE(entry.contains(QStringLiteral("<%1 bytes of unreadable JSON>").arg(body.size())), bySize);
    }

    void formFieldsAreMaskedAndFilesSummarised() {
        TestBackend server;
        TalkerService talker;
        talker.setEchoToStderr(false);
        auto container = loggedContainer(server, talker);
        FormData form;
        // A field whose name holds "password" and a 1000-byte file.
        form.addField(QStringLiteral("newPassword"), QStringLiteral("p@ss"))
            .addFileBytes(QStringLiteral("photo"), QByteArray(1000, 'x'), QStringLiteral("p.jpg"), QStringLiteral("image/jpeg"));
        // /upload has no route; the failure is ignored, and the request entry is the first one.
        try { waitForTask(container->client().post(QStringLiteral("/upload"), form)); } catch (const HttpError&) {}
        const QString request = talker.messages().first();
        QVERIFY(!request.contains(QStringLiteral("p@ss")));
        // A file part is logged as its name and its byte count.
        QVERIFY(request.contains(QStringLiteral("\"file\": \"p.jpg\"")));
        QVERIFY(request.contains(QStringLiteral("\"bytes\": 1000")));
        // The file's bytes are not dumped.
        QVERIFY(!request.contains(QStringLiteral("xxxx")));
    }

    void redaction_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // A credential key is masked to the string ***** whatever its value; name stays here
        // because a password and a token are not personal data beside it.
        QTest::newRow("flat") << R"({"name":"Иван","password":"x","apiToken":"t"})" << R"({"name":"Иван","password":"*****","apiToken":"*****"})";
        QTest::newRow("personal data") << R"({"phone":"+7","phone_or_email":"a@b.ru","email":"a@b.ru","passport":"4510 123456","doc_series":"4510","doc_number":"123456","doc_type":"passport"})"
                                       << R"({"phone":"*****","phone_or_email":"*****","email":"*****","passport":"*****","doc_series":"*****","doc_number":"*****","doc_type":"passport"})";
        // Keys match without regard to case and by containing a sensitive word, and a number's
        // value becomes the string *****.
        QTest::newRow("case and substrings") << R"({"PassWord2":1,"smsCODE":2,"refresh_token":3,"name":4})"
                                             << R"({"PassWord2":"*****","smsCODE":"*****","refresh_token":"*****","name":4})";
        // An object under a masked key becomes a single *****; the string "code" inside an array
        // is a value, not a key, and stays.
        QTest::newRow("nested objects in lists") << R"([{"a":{"code":{"x":1}}},"code"])" << R"([{"a":{"code":"*****"}},"code"])";
        // A number under a masked key (address_kladr) is masked too; resident and sex stay.
        QTest::newRow("a person sent for registration")
            << R"({"full_name":"Сидоров Пётр","birthday":"03.04.1985","address":"г Москва","address_kladr":77,"address_birth":"г Тула","doc_series_drive":"1111","doc_number_drive_ino":"C1","resident":"Y","sex":"М"})"
            << R"({"full_name":"*****","birthday":"*****","address":"*****","address_kladr":"*****","address_birth":"*****","doc_series_drive":"*****","doc_number_drive_ino":"*****","resident":"Y","sex":"М"})";
        // A vehicle document's number and series are masked, but its issue date stays.
        QTest::newRow("a vehicle document") << R"({"reg_cert_series":"77AB","reg_cert_number":"123456","pts_series":"77","pts_number":"1","reg_cert_issue_date":"10.10.2020"})"
                                           << R"({"reg_cert_series":"*****","reg_cert_number":"*****","pts_series":"*****","pts_number":"*****","reg_cert_issue_date":"10.10.2020"})";
        // An array under a masked key is masked whole, without looking inside it.
        QTest::newRow("an address search and its hints")
            << R"({"address":"Россия, Тверская","suggestions":[{"value":"г Москва, ул Тверская, д 7","data":{"kladr_id":"7700"}}]})"
            << R"({"address":"*****","suggestions":"*****"})";
        // Here name is masked because a surname stands beside it; task_id, status and sex stay.
        QTest::newRow("a recognised document")
            << R"({"task_id":"t-1","status":"done","result":{"surname":"Сидоров","name":"Пётр","patronymic":"Ильич","birthday":"03.04.1985","birth":"г Тула","place":"г Тула","series_number":"4509 123456","serie_num":"4509","vu_series":"9912","vu_number":"345678","registration_address":"г Москва","sex":"МУЖ"}})"
            << R"({"task_id":"t-1","status":"done","result":{"surname":"*****","name":"*****","patronymic":"*****","birthday":"*****","birth":"*****","place":"*****","series_number":"*****","serie_num":"*****","vu_series":"*****","vu_number":"*****","registration_address":"*****","sex":"МУЖ"}})";
        // city beside a surname is masked.
        QTest::newRow("a recognised place of birth's town")
            << R"({"result":{"surname":"Сидоров","city":"г Тула","place":"г Тула"}})"
            << R"({"result":{"surname":"*****","city":"*****","place":"*****"}})";
        // The same city and name with no person beside them stay.
        QTest::newRow("a town beside no person") << R"({"data":[{"id":3,"city":"Тверь","name":"Офис"}]})"
                                                << R"({"data":[{"id":3,"city":"Тверь","name":"Офис"}]})";
        // A name beside no surname stays, and so does the large id.
        QTest::newRow("a name beside no surname") << R"({"data":[{"id":640189240,"name":"Легковой"}]})"
                                                 << R"({"data":[{"id":640189240,"name":"Легковой"}]})";
        // Each area's bodies and answers, in the server's key styles: persons masked, the rest kept.
        QTest::newRow("a travel policyholder registered")
            << R"({"phone":"+79001234567","full_name":"Петров Пётр","name_lat":"PETROV PETR","resident":"N","doc_type":"kdPassportINO","birthday":"05.06.1975","doc_series":"AB","doc_number":"123456789","product":"AgrTravelb2c"})"
            << R"({"phone":"*****","full_name":"*****","name_lat":"*****","resident":"N","doc_type":"kdPassportINO","birthday":"*****","doc_series":"*****","doc_number":"*****","product":"AgrTravelb2c"})";
        // An array of birth dates is masked whole; subject_id, countries and gender stay.
        QTest::newRow("travellers of a travel contract")
            << R"({"subject_id":"S-501","countries":[12],"persons_birthdates":["01.01.1980"],"add_person":[{"insuredsFullName":"PETROV PETR","insuredsBirthDate":"05.06.1975","insuredsGender":"M"}]})"
            << R"({"subject_id":"S-501","countries":[12],"persons_birthdates":"*****","add_person":[{"insuredsFullName":"*****","insuredsBirthDate":"*****","insuredsGender":"M"}]})";
        // Keys in the cabinet's capitalised style: the password and the Latin name are masked, the
        // ids stay.
        QTest::newRow("the cabinet's login and travel policy")
            << R"({"AgrId":"123456-785-000094-1","MedObjIsn":"mo-1","AuthTp":0,"Pwd":"01.02.1990","NameLat":"IVANOV IVAN"})"
            << R"({"AgrId":"123456-785-000094-1","MedObjIsn":"mo-1","AuthTp":0,"Pwd":"*****","NameLat":"*****"})";
        // The error flag, the group id, the client company name and the end date stay; the
        // employee's and holder's data are masked.
        QTest::newRow("the cabinet's policy")
            << R"({"error":false,"FullName":"Ivanov Ivan","BirthDay":"01.02.1990","PassportData":"4510 123456","GroupIsn":"g-7","ClientName":"OOO Romashka","EmplName":"Petrova Anna","PoliceDateEnd":"31.12.2026"})"
            << R"({"error":false,"FullName":"*****","BirthDay":"*****","PassportData":"*****","GroupIsn":"g-7","ClientName":"OOO Romashka","EmplName":"*****","PoliceDateEnd":"31.12.2026"})";
        // The policy number stays, and every personal field around it is masked.
        QTest::newRow("a registration")
            << R"({"firstname":"Иван","lastname":"Петров","patronymic":"Сергеевич","policy_number":"123456-789-012345","phone_number":"+7 (900) 123-4567","birthdate":"01.02.1990","email":"ivan@example.ru"})"
            << R"({"firstname":"*****","lastname":"*****","patronymic":"*****","policy_number":"123456-789-012345","phone_number":"*****","birthdate":"*****","email":"*****"})";
        // Masking reaches three levels down; the id and sex stay.
        QTest::newRow("the profile's answer")
            << R"({"data":{"Answer":{"Subject":{"Fullname":"Петров Иван Сергеевич","Birthday":"01.02.1990","Sex":"М"}},"LocalUser":{"id":42,"email":"ivan@example.ru","phone":"79001234567"}}})"
            << R"({"data":{"Answer":{"Subject":{"Fullname":"*****","Birthday":"*****","Sex":"М"}},"LocalUser":{"id":42,"email":"*****","phone":"*****"}}})";
        // In the policy list only the user is masked; the number, product name and object stay.
        QTest::newRow("the policy list")
            << R"({"data":[{"id":7001,"product":"VadEdode","number":"XXX 0123456789","name":"ОСАГО","user":"Петров Иван","object":"Lada Vesta","beginDate":"01.01.2026"}]})"
            << R"({"data":[{"id":7001,"product":"VadEdode","number":"XXX 0123456789","name":"ОСАГО","user":"*****","object":"Lada Vesta","beginDate":"01.01.2026"}]})";
        // A full name sent as an array is masked whole; the VIN and registration number stay,
        // while the vehicle's document numbers are masked.
        QTest::newRow("a prolongation's subjects and car")
            << R"({"fullData":{"Contract":{"ContractId":"55501","DateBeg":"01.01.2027"},"Insurer":{"Fullname":"Петров Иван","Birthday":"01.02.1980"},"Car":{"Vin":"XTA1","PtsNumber":"123456","RegCertNumber":"654321","GtoNumber":"77","RegNumber":"А001АА77"}},"data":{"FullName":["Петров Иван"],"PremiumSum":"7350"}})"
            << R"({"fullData":{"Contract":{"ContractId":"55501","DateBeg":"01.01.2027"},"Insurer":{"Fullname":"*****","Birthday":"*****"},"Car":{"Vin":"XTA1","PtsNumber":"*****","RegCertNumber":"*****","GtoNumber":"*****","RegNumber":"А001АА77"}},"data":{"FullName":"*****","PremiumSum":"7350"}})";
        // name is masked beside a phone and a mail; the policy number and contractName stay.
        QTest::newRow("a policy's report and changes")
            << R"({"policy_number":"XXX 0123456789","date":"01.02.2026","insurant":"Петров Иван","name":"Петров Иван","phone":"+7","mail":"a@b.ru","contractName":"XXX 0123456789","fullName":"Петров Иван"})"
            << R"({"policy_number":"XXX 0123456789","date":"01.02.2026","insurant":"*****","name":"*****","phone":"*****","mail":"*****","contractName":"XXX 0123456789","fullName":"*****"})";
        // The document type and the VIN stay; the holder's document series and numbers are masked.
        QTest::newRow("a bonus-malus request")
            << R"({"firstname":"Олег","previous_lastname":"Орлов","document":"kdDriveLicen","document_series":"99","previous_document_number":"1","license_number":"345678","vin":"XTA1","kbm_new":"0.46"})"
            << R"({"firstname":"*****","previous_lastname":"*****","document":"kdDriveLicen","document_series":"*****","previous_document_number":"*****","license_number":"*****","vin":"XTA1","kbm_new":"0.46"})";
        // In row_data the tenth element of a row holds a person and is masked; the second row has
        // only nine elements, so it is left as it is, and nulls stay null.
        QTest::newRow("the bonus-malus history names its user last")
            << R"({"row_data":[["R-1","RSA-7","Проверено","01.02.2025",null,"01.01.2025","1.00","0.46","0.50","Петров И."],["R-2",null,"Новая","15.01.2026",null,"15.01.2026","1.00","0.46",null]]})"
            << R"({"row_data":[["R-1","RSA-7","Проверено","01.02.2025",null,"01.01.2025","1.00","0.46","0.50","*****"],["R-2",null,"Новая","15.01.2026",null,"15.01.2026","1.00","0.46",null]]})";
        // Only the Value under the inner caption is masked; the captions themselves stay.
        QTest::newRow("a bonus-malus request's form")
            << R"({"Answer":{"Form":{"z":{"Caption":"Водитель","n":{"Caption":"ФИО","Value":"Орлов Олег Иванович"}}}}})"
            << R"({"Answer":{"Form":{"z":{"Caption":"Водитель","n":{"Caption":"ФИО","Value":"*****"}}}}})";
        // The tax and insurance numbers, the issuer and the actual address are masked; the product
        // and the flag stay.
        QTest::newRow("a mortgage policyholder")
            << R"({"address_fact":"г Тверь","doc_issued_by":"УФМС","full_name":"Сидоров Антон","inn":"690000000000","snils":"123-456-789 00","product":"AgrSberNs","with_credentials":false})"
            << R"({"address_fact":"*****","doc_issued_by":"*****","full_name":"*****","inn":"*****","snils":"*****","product":"AgrSberNs","with_credentials":false})";
        // A person's identity document whole: who issued it, when and the department's code, as
        // each product sends it; a vehicle document's date stays (the row above).
        QTest::newRow("an OSAGO person's passport")
            << R"({"doc_type":"kdPassportRF","doc_number":"123456","doc_series":"4509","doc_date":"10.05.2005","doc_issued_by":"ОВД Тверского района","doc_issued_code":"770001","resident":"Y"})"
            << R"({"doc_type":"kdPassportRF","doc_number":"*****","doc_series":"*****","doc_date":"*****","doc_issued_by":"*****","doc_issued_code":"*****","resident":"Y"})";
        // Licence dates and the experience date are masked; sex stays.
        QTest::newRow("an OSAGO driver's licence dates")
            << R"({"doc_series_drive":"9912","doc_date_drive":"02.02.2020","doc_date_drive_ino":"03.03.2021","experience":"01.01.2010","sex":"M"})"
            << R"({"doc_series_drive":"*****","doc_date_drive":"*****","doc_date_drive_ino":"*****","experience":"*****","sex":"M"})";
        // The country in a policyholder's address is masked, and the product stays.
        QTest::newRow("a travel policyholder's passport issue")
            << R"({"doc_date":"11.06.2015","address_country":"РОССИЯ","doc_issued_code":"500-112","doc_issued_by":"ГУ МВД по Московской обл.","product":"AgrTravelb2c"})"
            << R"({"doc_date":"*****","address_country":"*****","doc_issued_code":"*****","doc_issued_by":"*****","product":"AgrTravelb2c"})";
        // The issuing office, its code and the issue dates of recognised documents are all masked.
        QTest::newRow("a recognised passport's issue")
            << R"({"status":"done","result":{"ufms":"ОВД Тверского района","ufms_code":"770-001","issued_by":"ОВД","issue_date":"10.05.2005","get_date":"10.05.2005","date_of_issue_of_the_first_rights":"01.01.2010","date_of_issue_of_current_rights":"02.02.2020"}})"
            << R"({"status":"done","result":{"ufms":"*****","ufms_code":"*****","issued_by":"*****","issue_date":"*****","get_date":"*****","date_of_issue_of_the_first_rights":"*****","date_of_issue_of_current_rights":"*****"}})";
        // The same issuer fields in other spellings and cases are masked, while the vehicle dates
        // RegCertIssueDate and PtsDate stay.
        QTest::newRow("an identity document in the server's other spellings")
            << R"({"DocDate":"10.05.2005","DocIssuedBy":"ОВД","issuedBy":"ОВД","dateOfIssue":"10.05.2005","dateIssuedBY":"10.05.2005","departmentCod":"770-001","DivisionCode":"770-001","RegCertIssueDate":"10.10.2020","PtsDate":"01.01.2019"})"
            << R"({"DocDate":"*****","DocIssuedBy":"*****","issuedBy":"*****","dateOfIssue":"*****","dateIssuedBY":"*****","departmentCod":"*****","DivisionCode":"*****","RegCertIssueDate":"10.10.2020","PtsDate":"01.01.2019"})";
        // A masked key with a null value keeps its null; quest_val is masked as a whole array
        // while quest_id stays.
        QTest::newRow("a borrower's measures and answers")
            << R"({"person_birthday":"01.01.1990","person_weight":"80","person_height":"180","person_gender":"M","coborrower_height":null,"arterial_pressure":"130/85","quest_id":["q-1"],"quest_val":["N"],"insured_sum":"3500000"})"
            << R"({"person_birthday":"*****","person_weight":"*****","person_height":"*****","person_gender":"M","coborrower_height":null,"arterial_pressure":"*****","quest_id":["q-1"],"quest_val":"*****","insured_sum":"3500000"})";
        // The misspelt heigth is masked as well; the theme and the bank stay.
        QTest::newRow("a form's sender beside their phone and mail")
            << R"({"theme":"Полис","name":"Иванов Иван Иванович","phone":"+7","mail":"a@b.ru","bankCreditor":"Альфа","heigth":"180","coborrowBirthday":"01.01.1991"})"
            << R"({"theme":"Полис","name":"*****","phone":"*****","mail":"*****","bankCreditor":"Альфа","heigth":"*****","coborrowBirthday":"*****"})";
        // Nulls and booleans stay even under keys such as code, but the number 0 under Code is
        // masked.
        QTest::newRow("flags and nulls stay") << R"({"email_validation":true,"code":null,"with_credentials":false,"Code":0})"
                                              << R"({"email_validation":true,"code":null,"with_credentials":false,"Code":"*****"})";
        // A bare scalar has no key, so nothing is masked.
        QTest::newRow("scalars untouched") << R"("token")" << R"("token")";
    }
    void redaction() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // The value is parsed, masked, then serialised compactly, so the expected strings carry no
        // spaces.
        QCOMPARE(serializeJson(TalkerHttpLogger::redact(parseJson(input))), expected);
    }

    void prettyUsesTwoBlanks() {
        // Two spaces per level, ": " after each key, an empty object as {} and no trailing
        // newline.
        QCOMPARE(TalkerHttpLogger::pretty(parseJson(QStringLiteral(R"({"a":[1,{"b":null}],"c":{}})"))),
                 QStringLiteral("{\n  \"a\": [\n    1,\n    {\n      \"b\": null\n    }\n  ],\n  \"c\": {}\n}"));
    }
};

// A QCoreApplication main without a GUI, giving the event loop the client calls need.
QTEST_GUILESS_MAIN(TestHttpLogger)
#include "tst_http_logger.moc"
