// The policy calls against the loopback server: what each request carries (method, path, body keys
// in order, the user's token only where the server wants it) and how each answer is read (the
// policy list with its product map and defaults, the payment answers with their QR text, the report
// message, the document check).

#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/data/network/http_error.h"
#include "features/policies/data/policies_network_repository.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

namespace {
// Bundles one loopback server, a logger, a client wired to both and the repository under test.
// Members are built in declaration order: link needs server and talker, and repo needs link's dio,
// so reordering them would hand a member an unbuilt neighbour.
struct Backend {
    TestBackend server;
    TalkerService talker;
    LoopbackClient link{server, talker};
    PoliciesNetworkRepository repo{std::make_shared<PoliciesApi>(*link.dio)};
    // Turns off the logger's echo to stderr so request traces do not flood the test output; the
    // logger itself stays wired to the client.
    Backend() { talker.setEchoToStderr(false); }
};

// Returns the keys in the order the object holds them, so a QCOMPARE against a QStringList checks
// both which keys were written and their order.
QStringList keysOf(const json::value& v) {
    QStringList out;
    for (const auto& kv : v.as_object()) out << fromStd(kv.key());
    return out;
}

// Wraps a body as a 200 response, the shape the static read functions take. An empty body becomes
// a JSON null instead of a parse, which lets the "no body" rows reach the readers and test how
// they treat a missing answer.
HttpResponse answer(const QByteArray& body) {
    HttpResponse r;
    r.statusCode = 200;
    r.data = body.isEmpty() ? json::value(nullptr) : parseJson(body);
    return r;
}

// The id 7001 and product VadEdode are what the renew rows expect in policy_id and product, and
// the number is what the change request sends as contractName.
PolicyEntity osagoPolicy() {
    PolicyEntity p;
    p.id = 7001;
    p.product = QStringLiteral("VadEdode");
    p.productType = ProductType::vadEdode;
    p.number = QStringLiteral("XXX 0123456789");
    p.object = QStringLiteral("Lada Vesta");
    return p;
}

// The change request joins these names into fullName and sends email and phone as stored; the
// requests test compares against these exact values.
UserEntity user() {
    UserEntity u;
    u.firstname = QStringLiteral("Иван");
    u.lastname = QStringLiteral("Петров");
    u.patronymic = QStringLiteral("Сергеевич");
    u.email = QStringLiteral("ivan@example.ru");
    u.phoneNumber = QStringLiteral("+7 (900) 123-45-67");
    return u;
}

// Only the code varies between confirm rows. The contract id is given as text, and the requests
// test checks that it stays a JSON string.
PolicyConfirmRequestModel confirmModel(std::optional<QString> code) {
    return PolicyConfirmRequestModel{QStringLiteral("VadEdode"), QStringLiteral("55501"), QStringLiteral("ivan@example.ru"),
                                     QStringLiteral("cTypePaySberbank"), std::move(code)};
}

// One value per request shape checked in requests(). Confirm has three values so that a present,
// an empty and an absent code can be compared.
enum class Call { list, renew, renewRepeat, confirmCode, confirmEmptyCode, confirmNoCode, agrPayment, changes, report, head };

// A policy carrying every field the list reader maps, including the nested payment object;
// policyList checks each field against it.
const char* kPolicy = "{\"id\":7001,\"category\":\"auto\",\"product\":\"VadEdode\",\"type\":\"osago\",\"number\":\"XXX 0123456789\","
                      "\"name\":\"ОСАГО\",\"status\":2,\"timeAlert\":30,\"daysToEnd\":12,\"prolong\":true,\"timeEnd\":1700000000,"
                      "\"user\":\"Петров Иван\",\"object\":\"Lada Vesta\",\"beginDate\":\"01.01.2024\",\"endDate\":\"31.12.2024\","
                      "\"policyDownloadUrl\":\"/files/7001.pdf\",\"payment\":{\"payment_sum\":\"1200\",\"payment_date\":\"01.06.2024\"}}";
} // namespace

// Lets Call be a QTest data column; without it addColumn<Call> would not compile.
Q_DECLARE_METATYPE(Call)

class TestPoliciesRepository : public QObject {
    Q_OBJECT

private slots:
    // ---- requests ------------------------------------------------------------------------------

    void requests_data() {
        // Expected method, path, body keys in order (an empty list means no body at all) and
        // whether the Bearer token must be sent.
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("token");
        const QString confirm = QStringLiteral("/api/v1/ais/agrConfirm");
        // Shared by the three confirm rows; the code, when sent, goes after these four keys.
        const QStringList confirmKeys{"product", "type_pay", "email", "contract_id"};
        // The list is a GET with no body, but it carries the user's token.
        QTest::newRow("list") << Call::list << QByteArray("GET") << QStringLiteral("/api/v1/policies") << QStringList() << true;
        QTest::newRow("renew") << Call::renew << QByteArray("POST") << QStringLiteral("/api/v1/ais/renew")
                               << QStringList{"policy_id", "product"} << true;
        // A repeated prolongation adds agr_calc_only after the two keys a first one sends.
        QTest::newRow("renew again") << Call::renewRepeat << QByteArray("POST") << QStringLiteral("/api/v1/ais/renew")
                                     << QStringList{"policy_id", "product", "agr_calc_only"} << true;
        // Confirmation is sent without the Authorization header, unlike renew and the next
        // payment.
        QTest::newRow("confirm with code") << Call::confirmCode << QByteArray("POST") << confirm
                                           << (confirmKeys + QStringList{"email_valid_code"}) << false;
        // An empty code and an absent code both leave email_valid_code out entirely.
        QTest::newRow("confirm, empty code") << Call::confirmEmptyCode << QByteArray("POST") << confirm << confirmKeys << false;
        QTest::newRow("confirm, no code") << Call::confirmNoCode << QByteArray("POST") << confirm << confirmKeys << false;
        QTest::newRow("next payment") << Call::agrPayment << QByteArray("POST") << QStringLiteral("/api/v1/ais/getAgrPayment")
                                      << QStringList{"contract_id", "product", "type_pay"} << true;
        QTest::newRow("changes") << Call::changes << QByteArray("POST") << QStringLiteral("/api/v1/feedback/renewOsago")
                                 << QStringList{"contractName", "fullName", "email", "phone", "fixed"} << true;
        // The report goes without a token, while the change request above carries one.
        QTest::newRow("report") << Call::report << QByteArray("POST") << QStringLiteral("/api/v1/feedback/insurance-case")
                                << QStringList{"policy_number", "date", "insurant", "name", "phone", "mail", "description"} << false;
        // The document check is a HEAD on the policy's download path, with no body and no token.
        QTest::newRow("document check") << Call::head << QByteArray("HEAD") << QStringLiteral("/files/7001.pdf") << QStringList() << false;
    }
    void requests() {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QStringList, keys);
        QFETCH(bool, token);
        // A fresh Backend per row, so the request count starts at zero.
        Backend b;
        // One payment answer serves both confirm and next payment, since the test reads only the
        // request.
        const QByteArray payment = "{\"data\":{\"Answer\":{\"URLPayment\":\"https://pay.test/1\"}}}";
        // Every route is registered in every row so whichever call runs finds an answer; only one
        // of them may be hit.
        b.server.on("GET", QStringLiteral("/api/v1/policies"), TestBackend::json(QByteArray("{\"data\":[]}")));
        b.server.on("POST", QStringLiteral("/api/v1/ais/renew"), TestBackend::json(QByteArray("{\"isRepeat\":false}")));
        b.server.on("POST", QStringLiteral("/api/v1/ais/agrConfirm"), TestBackend::json(payment));
        b.server.on("POST", QStringLiteral("/api/v1/ais/getAgrPayment"), TestBackend::json(payment));
        b.server.on("POST", QStringLiteral("/api/v1/feedback/renewOsago"), TestBackend::json(QByteArray("{}")));
        b.server.on("POST", QStringLiteral("/api/v1/feedback/insurance-case"), TestBackend::json(QByteArray("{\"message\":\"ok\"}")));
        b.server.on("HEAD", QStringLiteral("/files/7001.pdf"), TestBackend::empty());
        const PolicyEntity policy = osagoPolicy();
        // Results are waited for but mostly ignored; only the change request and the document
        // check assert that they returned true.
        switch (call) {
        case Call::list: waitForTask(b.repo.fetchPoliciesList()); break;
        case Call::renew: waitForTask(b.repo.prolongPolicy(false, policy)); break;
        case Call::renewRepeat: waitForTask(b.repo.prolongPolicy(true, policy)); break;
        case Call::confirmCode: waitForTask(b.repo.fetchAgrConfirm(confirmModel(QStringLiteral("1234")))); break;
        case Call::confirmEmptyCode: waitForTask(b.repo.fetchAgrConfirm(confirmModel(QString()))); break;
        case Call::confirmNoCode: waitForTask(b.repo.fetchAgrConfirm(confirmModel(std::nullopt))); break;
        case Call::agrPayment:
            waitForTask(b.repo.getAgrPayment(PolicyAgrPaymentModel{QStringLiteral("55501"), QStringLiteral("VadEdode"),
                                                                   QStringLiteral("cTypePaySBPElplat")}));
            break;
        case Call::changes: QVERIFY(waitForTask(b.repo.makeChanges(QStringLiteral("Новый адрес"), policy, user()))); break;
        case Call::report:
            waitForTask(b.repo.sendReport(PolicyReportRequestModel{QStringLiteral("XXX 0123456789"), QStringLiteral("01.02.2024"),
                                                                   QStringLiteral("Петров"), QStringLiteral("Иван"),
                                                                   QStringLiteral("+79001234567"), QStringLiteral("ivan@example.ru"),
                                                                   QStringLiteral("ДТП")}));
            break;
        case Call::head: QVERIFY(waitForTask(b.repo.checkAvailableUrl(QStringLiteral("/files/7001.pdf")))); break;
        }
        // Exactly one request per call: no extra request before the call and none after it.
        QCOMPARE(b.server.count(), 1);
        const auto& r = b.server.last();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, path);
        // Token presence must match the row both ways, so a token sent where the server does not
        // want one fails too.
        QCOMPARE(r.hasHeader("Authorization"), token);
        if (token) QCOMPARE(*r.header("Authorization"), QByteArray("Bearer user-token"));
        // Rows with no keys must send an empty body, not an empty JSON object.
        if (keys.isEmpty()) {
            QVERIFY(r.body.isEmpty());
            return;
        }
        const json::value body = r.json();
        // The key order is part of the contract checked here.
        QCOMPARE(keysOf(body), keys);
        const json::object& o = body.as_object();
        switch (call) {
        case Call::renew:
        case Call::renewRepeat:
            // policy_id must be a JSON integer, not text, and equal to the 7001 from osagoPolicy.
            QVERIFY(o.at("policy_id").is_int64());
            QCOMPARE(o.at("policy_id").as_int64(), 7001);
            QCOMPARE(o.at("product").as_string(), "VadEdode");
            // agr_calc_only travels as the integer 1.
            if (call == Call::renewRepeat) QCOMPARE(o.at("agr_calc_only").as_int64(), 1);
            break;
        case Call::confirmCode:
            QCOMPARE(o.at("email_valid_code").as_string(), "1234");
            // The code row also goes through the contract id checks below.
            [[fallthrough]];
        case Call::confirmEmptyCode:
        case Call::confirmNoCode:
        case Call::agrPayment:
            // The contract id travels as text.
            QVERIFY(o.at("contract_id").is_string());
            QCOMPARE(o.at("contract_id").as_string(), "55501");
            break;
        case Call::changes:
            QCOMPARE(o.at("contractName").as_string(), "XXX 0123456789");
            // fullName is first name, last name and patronymic in that order, joined by single
            // blanks.
            QCOMPARE(fromStd(o.at("fullName").as_string()), QStringLiteral("Иван Петров Сергеевич"));
            QCOMPARE(o.at("phone").as_string(), "+7 (900) 123-45-67");
            // fixed carries the user's comment text unchanged.
            QCOMPARE(fromStd(o.at("fixed").as_string()), QStringLiteral("Новый адрес"));
            break;
        // The list, report and document rows have nothing more to check than keys, method and
        // token.
        default: break;
        }
    }

    // ---- the policy list -------------------------------------------------------------------------

    void policyList() {
        // The answer holds two policies: the full kPolicy and a second one with only product, name
        // and object.
        Backend b;
        const QByteArray list = QByteArray("{\"data\":[") + kPolicy + ",{\"product\":\"AgrAvtoCasco\",\"name\":\"каско\",\"object\":\"BMW X5\"}]}";
        b.server.on("GET", QStringLiteral("/api/v1/policies"), TestBackend::json(list));
        const QList<PolicyEntity> policies = waitForTask(b.repo.fetchPoliciesList());
        // Both elements are read, in the server's order.
        QCOMPARE(policies.size(), 2);
        const PolicyEntity& p = policies[0];
        QCOMPARE(p.id, qint64(7001));
        QCOMPARE(p.category, QStringLiteral("auto"));
        QCOMPARE(p.productType, ProductType::vadEdode);
        QCOMPARE(p.type, QStringLiteral("osago"));
        QCOMPARE(p.status, qint64(2));
        QCOMPARE(p.timeAlert, qint64(30));
        QCOMPARE(p.daysToEnd, qint64(12));
        QCOMPARE(p.timeEnd, qint64(1700000000));
        QCOMPARE(p.prolong, true);
        QCOMPARE(p.user, QStringLiteral("Петров Иван"));
        QCOMPARE(p.beginDate, QStringLiteral("01.01.2024"));
        QCOMPARE(p.endDate, QStringLiteral("31.12.2024"));
        QCOMPARE(p.policyDownloadUrl, QStringLiteral("/files/7001.pdf"));
        QCOMPARE(p.paymentSum, QStringLiteral("1200"));
        QCOMPARE(p.paymentDate, QStringLiteral("01.06.2024"));
        // countIsUnpaid is absent from the answer and stays nullopt; url is absent too and stays
        // an empty string.
        QCOMPARE(p.countIsUnpaid, std::nullopt);
        QCOMPARE(p.url, QString());
        // For this product the title is the name followed by the object.
        QCOMPARE(p.title(), QStringLiteral("ОСАГО Lada Vesta"));
        // The server's order is kept; a policy with almost nothing gets the defaults.
        const PolicyEntity& q = policies[1];
        QCOMPARE(q.productType, ProductType::agrAvtoCasco);
        // The lower-case name is read with its first letter upper-cased, then the object is added.
        QCOMPARE(q.title(), QStringLiteral("Каско BMW X5"));
        // Missing numbers read as zero, a missing flag as false and a missing payment object as
        // empty strings.
        QCOMPARE(q.id, qint64(0));
        QCOMPARE(q.status, qint64(0));
        QCOMPARE(q.timeEnd, qint64(0));
        QCOMPARE(q.prolong, false);
        QCOMPARE(q.paymentSum, QString());
        QCOMPARE(q.paymentDate, QString());
        // Its JSON form: field names in order, the product kind by name, no reader.
        const json::value written = toJson(q);
        QCOMPARE(keysOf(written).first(), QStringLiteral("id"));
        QCOMPARE(keysOf(written).last(), QStringLiteral("paymentDate"));
        QCOMPARE(written.as_object().at("productType").as_string(), "agrAvtoCasco");
    }

    // The server product name maps to a ProductType by exact, case-sensitive match; anything else,
    // null or an absent key gives none.
    void productMap_data() {
        QTest::addColumn<QByteArray>("product");
        QTest::addColumn<ProductType>("type");
        QTest::newRow("AgrStudentCare") << QByteArray("\"AgrStudentCare\"") << ProductType::agrStudentCare;
        QTest::newRow("AgrStudent") << QByteArray("\"AgrStudent\"") << ProductType::agrStudent;
        QTest::newRow("AgrAccidentSport") << QByteArray("\"AgrAccidentSport\"") << ProductType::agrAccidentSport;
        QTest::newRow("VadEdode") << QByteArray("\"VadEdode\"") << ProductType::vadEdode;
        QTest::newRow("AgrAvtoCasco") << QByteArray("\"AgrAvtoCasco\"") << ProductType::agrAvtoCasco;
        QTest::newRow("AgrSberNs") << QByteArray("\"AgrSberNs\"") << ProductType::agrSberNs;
        QTest::newRow("AgrSberIpotek") << QByteArray("\"AgrSberIpotek\"") << ProductType::agrSberIpotek;
        QTest::newRow("AgrAccidentSaver") << QByteArray("\"AgrAccidentSaver\"") << ProductType::agrAccidentSaver;
        // A travel product name has no mapping and reads as none.
        QTest::newRow("travel has no server name") << QByteArray("\"AgrTravelb2c\"") << ProductType::none;
        QTest::newRow("other letter case") << QByteArray("\"vadedode\"") << ProductType::none;
        QTest::newRow("null") << QByteArray("null") << ProductType::none;
        QTest::newRow("absent") << QByteArray() << ProductType::none;
    }
    void productMap() {
        QFETCH(QByteArray, product);
        QFETCH(ProductType, type);
        // A null QByteArray marks the absent row and builds an element without the product key, as
        // distinct from the literal JSON null in the row above.
        const QByteArray element = product.isNull() ? QByteArray("{}") : "{\"product\":" + product + "}";
        // readPolicies is static and takes a response directly, so the mapping is tested without
        // the network.
        const auto list = PoliciesNetworkRepository::readPolicies(answer("{\"data\":[" + element + "]}"));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].productType, type);
    }

    // Expected titles: the two vehicle products add the object after the name as given with its
    // first letter raised; other products show only the name, first letter upper and the rest
    // lower.
    void title_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("osago adds the vehicle") << "VadEdode" << "ОСАГО" << "ОСАГО Kia Rio";
        QTest::newRow("casco adds the vehicle") << "AgrAvtoCasco" << "КАСКО" << "КАСКО Kia Rio";
        QTest::newRow("others only the name") << "AgrSberNs" << "СТРАХОВАНИЕ от нс" << "Страхование от нс";
        QTest::newRow("unknown product") << "Other" << "полис" << "Полис";
    }
    void title() {
        QFETCH(QString, product);
        QFETCH(QString, name);
        QFETCH(QString, title);
        PolicyEntity p;
        // The product type comes from the same mapping the list reader uses, so "Other" gives
        // none.
        p.productType = policyProductType(product);
        p.name = name;
        p.object = QStringLiteral("Kia Rio");
        QCOMPARE(p.title(), title);
    }

    // Each row has a field of the wrong JSON type, or a wrong overall shape; none may be coerced,
    // and each must throw JsonDecodeError.
    void listRefused_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("id as text") << QByteArray("{\"data\":[{\"id\":\"5\"}]}");
        QTest::newRow("status as text") << QByteArray("{\"data\":[{\"status\":\"1\"}]}");
        // daysToEnd must be a whole number; 1.5 is refused, not truncated.
        QTest::newRow("daysToEnd a fraction") << QByteArray("{\"data\":[{\"daysToEnd\":1.5}]}");
        QTest::newRow("prolong as text") << QByteArray("{\"data\":[{\"prolong\":\"true\"}]}");
        QTest::newRow("name a number") << QByteArray("{\"data\":[{\"name\":5}]}");
        // payment must be an object or null, not a list.
        QTest::newRow("payment a list") << QByteArray("{\"data\":[{\"payment\":[]}]}");
        QTest::newRow("payment sum a number") << QByteArray("{\"data\":[{\"payment\":{\"payment_sum\":1200}}]}");
        // A null element of data is refused, although a null field inside an element is taken as
        // absent.
        QTest::newRow("element not an object") << QByteArray("{\"data\":[null]}");
        QTest::newRow("data an object") << QByteArray("{\"data\":{}}");
        QTest::newRow("data missing") << QByteArray("{\"items\":[]}");
        // The body must be an object holding data; a bare list is refused.
        QTest::newRow("body a list") << QByteArray("[]");
    }
    void listRefused() {
        QFETCH(QByteArray, body);
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, PoliciesNetworkRepository::readPolicies(answer(body)));
    }

    void listEdges() {
        // An empty data list gives an empty result, not an error.
        QVERIFY(PoliciesNetworkRepository::readPolicies(answer("{\"data\":[]}")).isEmpty());
        // Nulls count as absent; the payment object may be null.
        const auto list = PoliciesNetworkRepository::readPolicies(answer("{\"data\":[{\"id\":null,\"payment\":null,\"prolong\":null}]}"));
        // Every field given as null reads the same as a policy with no fields at all.
        QCOMPARE(list, QList<PolicyEntity>{PolicyEntity{}});
        // No body is a different failure from a wrongly shaped body: InvalidResponseException, not
        // JsonDecodeError.
        QVERIFY_THROWS_EXCEPTION(InvalidResponseException, PoliciesNetworkRepository::readPolicies(answer(QByteArray())));
    }

    // ---- payment answers ----------------------------------------------------------------------

    void agrConfirm_data() {
        // url "" means urlPayment must be nullopt; code "" means errorCode must be empty.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("emailValidate");
        QTest::addColumn<QString>("code");
        // The usual shape: fields inside data.Answer.
        QTest::newRow("answer inside data") << QByteArray("{\"data\":{\"Answer\":{\"URLPayment\":\"https://pay.test/1\"}}}")
                                            << "https://pay.test/1" << false << "";
        // With no data.Answer the same fields are read from the top level.
        QTest::newRow("top level without Answer") << QByteArray("{\"URLPayment\":\"https://pay.test/2\",\"email_validation\":true}")
                                                  << "https://pay.test/2" << true << "";
        // A null Answer counts as missing, so the top-level link is taken.
        QTest::newRow("null Answer reads the top") << QByteArray("{\"data\":{\"Answer\":null},\"URLPayment\":\"https://pay.test/3\"}")
                                                   << "https://pay.test/3" << false << "";
        // An Error.Code text is read into errorCode alongside the Answer's flag, and with no link
        // given urlPayment stays empty.
        QTest::newRow("error code") << QByteArray("{\"data\":{\"Answer\":{\"email_validation\":true},\"Error\":{\"Code\":\"30\"}}}")
                                    << "" << true << "30";
        // An Error object without a code leaves errorCode empty and is not a failure.
        QTest::newRow("error without code") << QByteArray("{\"data\":{\"Error\":{}}}") << "" << false << "";
    }
    void agrConfirm() {
        QFETCH(QByteArray, body);
        QFETCH(QString, url);
        QFETCH(bool, emailValidate);
        QFETCH(QString, code);
        const PoliciesPaymentEntity e = PoliciesNetworkRepository::readAgrConfirm(answer(body));
        QCOMPARE(e.urlPayment.value_or(QString()), url);
        // Checks presence as well as value, so an empty link string cannot stand in for a missing
        // one.
        QCOMPARE(e.urlPayment.has_value(), !url.isEmpty());
        QCOMPARE(e.emailValidate, emailValidate);
        QCOMPARE(e.errorCode, code);
    }

    // confirm picks the reader: readAgrConfirm or readAgrPayment. The next-payment reader needs
    // data.Answer as an object and has no top-level fallback.
    void paymentRefused_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QByteArray>("body");
        // The error code must be text; a number is refused.
        QTest::newRow("confirm: code a number") << true << QByteArray("{\"data\":{\"Error\":{\"Code\":30}}}");
        QTest::newRow("confirm: link a number") << true << QByteArray("{\"data\":{\"Answer\":{\"URLPayment\":1}}}");
        QTest::newRow("confirm: validation as text") << true << QByteArray("{\"email_validation\":\"true\"}");
        QTest::newRow("next: no Answer") << false << QByteArray("{\"data\":{}}");
        QTest::newRow("next: no data") << false << QByteArray("{\"URLPayment\":\"https://pay.test/1\"}");
        // Unlike readAgrConfirm, readAgrPayment refuses a null Answer instead of reading the top
        // level.
        QTest::newRow("next: null Answer") << false << QByteArray("{\"data\":{\"Answer\":null}}");
        QTest::newRow("next: no body") << false << QByteArray();
    }
    void paymentRefused() {
        QFETCH(bool, confirm);
        QFETCH(QByteArray, body);
        bool failed = false;
        // Any exception type counts here, since the rows fail with different types.
        try {
            if (confirm) PoliciesNetworkRepository::readAgrConfirm(answer(body));
            else PoliciesNetworkRepository::readAgrPayment(answer(body));
        } catch (...) { failed = true; }
        QVERIFY(failed);
        // Separately from the row, an empty body given to readAgrConfirm must throw
        // InvalidResponseException in particular.
        if (confirm)
            QVERIFY_THROWS_EXCEPTION(InvalidResponseException, PoliciesNetworkRepository::readAgrConfirm(answer(QByteArray())));
    }

    // QRText is percent-decoded: an escape becomes its byte, a plus sign stays a plus sign,
    // multi-byte UTF-8 escapes become one character, and an escape may close the text.
    void qrText_data() {
        QTest::addColumn<QByteArray>("qr");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fails");
        QTest::newRow("escape of a blank") << QByteArray("ST00012%20Name") << "ST00012 Name" << false;
        QTest::newRow("plus stays") << QByteArray("a+b") << "a+b" << false;
        QTest::newRow("cyrillic bytes") << QByteArray("%D0%98%D0%B2%D0%B0%D0%BD") << QStringLiteral("Иван") << false;
        QTest::newRow("escape at the end") << QByteArray("sum%7C") << "sum|" << false;
        // A link that does not decode comes as written: the payment page that would open it judges
        // it, and a card payment of the same answer goes on.
        QTest::newRow("broken: one digit") << QByteArray("sum%7") << "sum%7" << false;
        // One broken escape keeps the whole text as written, including the escapes before it that
        // would have decoded.
        QTest::newRow("broken: no hex") << QByteArray("a%20b%zz") << "a%20b%zz" << false;
        // Escapes whose bytes are not valid UTF-8 are left as written.
        QTest::newRow("not UTF-8") << QByteArray("%FF%FE") << "%FF%FE" << false;
    }
    void qrText() {
        QFETCH(QByteArray, qr);
        QFETCH(QString, text);
        QFETCH(bool, fails);
        // The QR text sits in data.Answer, the shape both readers accept.
        const QByteArray body = "{\"data\":{\"Answer\":{\"QRText\":\"" + qr + "\"}}}";
        // Both readers must decode the QR text the same way.
        for (bool confirm : {true, false}) {
            auto read = [&] {
                return confirm ? PoliciesNetworkRepository::readAgrConfirm(answer(body))
                               : PoliciesNetworkRepository::readAgrPayment(answer(body));
            };
            if (fails) {
                QVERIFY_THROWS_EXCEPTION(JsonDecodeError, read());
            } else {
                QCOMPARE(read().qrText, std::optional<QString>(text));
            }
        }
    }

    // ---- report, document check -----------------------------------------------------------------

    void report_data() {
        // A message string is returned as is; a missing or null message gives an empty string; a
        // message of another type or no body fails.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fails");
        QTest::newRow("message") << QByteArray("{\"message\":\"Заявка принята\"}") << QStringLiteral("Заявка принята") << false;
        QTest::newRow("no message") << QByteArray("{}") << "" << false;
        QTest::newRow("null message") << QByteArray("{\"message\":null}") << "" << false;
        QTest::newRow("message a number") << QByteArray("{\"message\":5}") << "" << true;
        QTest::newRow("no body") << QByteArray() << "" << true;
    }
    void report() {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, fails);
        if (fails) {
            bool failed = false;
            // Any exception type counts as the expected failure.
            try { PoliciesNetworkRepository::readReport(answer(body)); } catch (...) { failed = true; }
            QVERIFY(failed);
        } else {
            QCOMPARE(PoliciesNetworkRepository::readReport(answer(body)), message);
        }
    }

    // Only 200 counts as available; other statuses give false rather than an exception.
    void documentCheck_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("available");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
    }
    void documentCheck() {
        QFETCH(int, status);
        QFETCH(bool, available);
        Backend b;
        b.server.on("HEAD", QStringLiteral("/files/7001.pdf"), TestBackend::empty(status));
        QCOMPARE(waitForTask(b.repo.checkAvailableUrl(QStringLiteral("/files/7001.pdf"))), available);
        // An absolute address goes where it says.
        QCOMPARE(waitForTask(b.repo.checkAvailableUrl(b.server.url(QStringLiteral("/files/7001.pdf")).toString())), available);
    }

    void documentUnreachable() {
        // The port of a backend destroyed at the end of the block, so the request meets no server
        // there and checkAvailableUrl must give false rather than throw.
        quint16 port = 0;
        {
            TestBackend gone;
            port = gone.port();
        }
        Backend b;
        const QString url = QStringLiteral("http://127.0.0.1:%1/files/7001.pdf").arg(port);
        QCOMPARE(waitForTask(b.repo.checkAvailableUrl(url)), false);
    }

    // Unlike checkAvailableUrl, the data calls pass failures on to the caller.
    void failuresPassOn() {
        Backend b;
        b.server.on("GET", QStringLiteral("/api/v1/policies"), TestBackend::json(QByteArray("{\"message\":\"no\"}"), 500));
        // A 500 surfaces as HttpError even though the body is valid JSON.
        QVERIFY_THROWS_EXCEPTION(HttpError, waitForTask(b.repo.fetchPoliciesList()));
        // The renew route is registered after the first call; on() affects the requests that
        // follow it.
        b.server.on("POST", QStringLiteral("/api/v1/ais/renew"), TestBackend::empty());
        // A renew answered with no body fails as an invalid response.
        QVERIFY_THROWS_EXCEPTION(InvalidResponseException, waitForTask(b.repo.prolongPolicy(false, osagoPolicy())));
    }
};

QTEST_MAIN(TestPoliciesRepository)
#include "tst_policies_repository.moc"
