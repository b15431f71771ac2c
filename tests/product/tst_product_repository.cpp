// The travel back-end client against the loopback server: every request's method, raw path and
// body (keys in order), no user token on any of them, and how each answer is read, including the
// refused ones.

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/invalid_response_exception.h"
#include "features/product/data/product_network_repository.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/travel_samples.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

using namespace travel_samples;

namespace {
// The answer's exact text (a literal would also convert to a JSON string value).
TestBackend::Answer jsonAnswer(const QByteArray& text, int status = 200) { return TestBackend::json(text, status); }

// Re-serialises the expected JSON literal with the same serializer that bodyOf uses, so spacing in
// the literal does not matter when the two are compared.
QString canonical(const QString& jsonText) { return serializeJson(parseJson(jsonText)); }
// Reads the recorded request body as JSON and serialises it the same way canonical does.
QString bodyOf(const TestBackend::Request& r) { return serializeJson(r.json()); }

// The sport list sent when the draft chose no sport: a single "no" entry. It appears in every
// request body that has no sports.
const char* const kNoSport = "[{\"text_ru\":\"no\",\"text_eng\":\"no\",\"value\":\"no\",\"numberSport\":\"cGroupSportNo\"}]";
// A subject answer carrying the id "S-100". That id is expected back as subject_id in the contract
// request.
const char* const kSubjectAnswer = "{\"data\":{\"Answer\":{\"Subject\":{\"SubjectId\":\"S-100\"}}}}";
// A contract answer with id "C-77" and final price "4 812,30". The repository keeps the price text
// as written, comma included.
const char* const kContractAnswer = "{\"data\":{\"Answer\":{\"Contract\":{\"ContractId\":\"C-77\"},\"Calc\":{\"PremiumSum\":\"4 812,30\"}}}}";

ProductDraftEntity withSports(ProductDraftEntity d) {
    // Replaces the risks: baggage without a value, accident with "2 000" and two sports. The
    // expected body sends baggage as "N" and the accident sum as "2000", without the space.
    d.productProgramInsuredState = risks({risk(ProductProgramInsuredType::risksBaggage),
                                          risk(ProductProgramInsuredType::risksNs, QStringLiteral("2 000")),
                                          risk(ProductProgramInsuredType::risksSport, {},
                                               {sport(QStringLiteral("Альпинизм"), QStringLiteral("alp"),
                                                      QStringLiteral("cGroupSport3")),
                                                sport(QStringLiteral("Бег"), QStringLiteral("run"),
                                                      QStringLiteral("cGroupSport1"))})});
    return d;
}

// Turns the full draft's policyholder into a foreign passport holder with no patronymic, no
// passport name, no issuer data, no gender and no address. The second calcRequests row shows how
// each cleared field is sent.
ProductDraftEntity foreignPassport(ProductDraftEntity d) {
    d.inRussia = true;
    d.productInsuredState->docType = ProductPassport::kdPassportINO;
    d.productInsuredState->surnameAndNameAsInThePassport.clear();
    d.productInsuredState->patronymic.clear();
    d.productInsuredState->series = QStringLiteral("AB");
    d.productInsuredState->issuedBy.clear();
    d.productInsuredState->departmentCod.clear();
    d.productInsuredState->gender = ProductGenderType::none;
    // An empty address state, so the subject body has an empty address_country.
    d.productInsuredState->productEnteringAnAddressState = ProductEnteringAnAddressState{};
    return d;
}

ProductDraftEntity priced(ProductDraftEntity d, ProductPaymentType type) {
    // Prices the draft at "4 500" preliminary and "4 812,30" final, paid with the given method.
    // The method becomes type_pay in the confirmation body.
    d.productPreliminaryPriceState = price(QStringLiteral("4 500"), QStringLiteral("4 812,30"), type);
    return d;
}

// How a repository call ended. failureOf maps each caught exception type onto one of these values.
enum class Failure { none, invalidResponse, decode, http, other };

// Members are built in declaration order, so server and talker exist before link is built from
// them. The repository is created in the body, once link's client exists.
struct Backend {
    TestBackend server;
    TalkerService talker;
    VirtualClock clock;
    LoopbackClient link{server, talker};
    std::shared_ptr<ProductNetworkRepository> repository;
    Backend() {
        // Keeps the talker's logging of the repository's traffic off stderr during the tests.
        talker.setEchoToStderr(false);
        repository = std::make_shared<ProductNetworkRepository>(*link.dio, clock);
    }
};
} // namespace
// These types are registered so they can be used as data columns for QFETCH and QTest::addColumn.
Q_DECLARE_METATYPE(ProductDraftEntity)
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestProductRepository : public QObject {
    Q_OBJECT
    std::unique_ptr<Backend> b;

    template <class T>
    Failure failureOf(QCoro::Task<T> task, QString* what = nullptr) {
        // Runs the task to its end. The handlers are tried in order, so an exception matching an
        // earlier type is reported as that kind, and std::exception catches the rest.
        try {
            waitForTask(std::move(task));
            return Failure::none;
        } catch (const InvalidResponseException&) {
            return Failure::invalidResponse;
        } catch (const JsonDecodeError& e) {
            // For decode and other failures, `what` gets the exception message. For HTTP failures
            // it gets the status code as text, which manualApplication compares with the status
            // the server sent.
            if (what) *what = QString::fromStdString(e.what());
            return Failure::decode;
        } catch (const HttpError& e) {
            if (what) *what = QString::number(e.statusCode());
            return Failure::http;
        } catch (const std::exception& e) {
            if (what) *what = QString::fromStdString(e.what());
            return Failure::other;
        }
    }

private slots:
    // A fresh backend per test, so request counts and registered answers never carry over.
    void init() { b = std::make_unique<Backend>(); }
    void cleanup() {
        // No travel call carries the user's token; every one carries the app headers.
        for (const auto& r : b->server.requests()) {
            QVERIFY2(!r.hasHeader("Authorization"), r.target.constData());
            QCOMPARE(r.header("appVersion"), std::optional<QByteArray>("2.4.1"));
        }
        b.reset();
    }

    // ---- requests ----------------------------------------------------------------------------

    void preCalcRequest_data() {
        QTest::addColumn<ProductDraftEntity>("draft");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("body");
        // The trip part shared by every travel row. Dates are sent as dd.MM.yyyy text and the
        // limit without spaces.
        const QString trip = QStringLiteral(
            "\"starting_date\":\"01.06.2026\",\"ending_date\":\"15.06.2026\",\"limit_summ\":\"50000\",");
        const QString rest = QStringLiteral(
            "\"programm\":\"clsProgramBPlus\",\"mission_travel\":\"clsTourism\",\"currency\":\"EUR\",\"countries\":[\"650855857\",\"7\"],"
            "\"persons_birthdates\":[\"01.02.1980\",\"03.04.2012\"],");
        // A single trip with baggage: type_agr is clsTravelOne, baggage "Y" with value "1000",
        // accident "N", and the no-sport list.
        QTest::newRow("one trip, baggage, no sport")
            << tripDraft() << QByteArray("/api/v1/ais/AgrTravelb2c/%D1%81alc")
            << "{" + trip + "\"type_agr\":\"clsTravelOne\"," + rest
                   + "\"risks_baggage\":\"Y\",\"risks_baggage_value\":\"1000\",\"risks_ns\":\"N\",\"risks_sport\":" + kNoSport + "}";
        // A multi-trip draft adds insurance_days "90" at the front and switches type_agr to
        // clsTravelMulti. Otherwise the body matches the single trip.
        ProductDraftEntity several = tripDraft();
        several.productTravelDatesState = dates(PolicyParametersType::multiple);
        QTest::newRow("several trips")
            << several << QByteArray("/api/v1/ais/AgrTravelb2c/%D1%81alc")
            << "{\"insurance_days\":\"90\"," + trip + "\"type_agr\":\"clsTravelMulti\"," + rest
                   + "\"risks_baggage\":\"Y\",\"risks_baggage_value\":\"1000\",\"risks_ns\":\"N\",\"risks_sport\":" + kNoSport + "}";
        QTest::newRow("accident and sports")
            << withSports(tripDraft()) << QByteArray("/api/v1/ais/AgrTravelb2c/%D1%81alc")
            << "{" + trip + "\"type_agr\":\"clsTravelOne\"," + rest
                   + "\"risks_baggage\":\"N\",\"risks_ns\":\"Y\",\"risks_ns_value\":\"2000\",\"risks_sport\":["
                     "{\"text_ru\":\"Альпинизм\",\"text_eng\":\"alp\",\"value\":\"alp\",\"numberSport\":\"cGroupSport3\"},"
                     "{\"text_ru\":\"Бег\",\"text_eng\":\"run\",\"value\":\"run\",\"numberSport\":\"cGroupSport1\"}]}";
        // An almost empty draft of another product. Its call goes to that product's path, every
        // text field is sent empty, the lists are empty, and no risk key is sent at all.
        ProductDraftEntity empty;
        empty.id = QStringLiteral("e");
        empty.productType = ProductType::agrStudent;
        QTest::newRow("nothing filled, another product")
            << empty << QByteArray("/api/v1/ais/AgrStudent/%D1%81alc")
            << "{\"starting_date\":\"\",\"ending_date\":\"\",\"limit_summ\":\"\",\"type_agr\":\"\",\"programm\":\"\",\"mission_travel\":\"\","
               "\"currency\":\"\",\"countries\":[],\"persons_birthdates\":[]}";
    }
    void preCalcRequest() {
        QFETCH(ProductDraftEntity, draft);
        QFETCH(QByteArray, target);
        QFETCH(QString, body);
        // The route is registered under the percent-decoded target, while the recorded request
        // target below is compared in its encoded form.
        b->server.on("POST", QUrl::fromPercentEncoding(target),
                     jsonAnswer("{\"data\": {\"PremiumSum\": \"4 500,00\"}}"));
        const ProductCalcEntity calc = waitForTask(b->repository->fetchPreCalc({draft}));
        // Only the preliminary price is filled, with the answer's PremiumSum kept as written ("4
        // 500,00"). All other fields stay empty.
        QCOMPARE(calc, (ProductCalcEntity{{}, {}, QStringLiteral("4 500,00"), {}, {}, {}, {}}));
        QCOMPARE(b->server.count(), 1);
        QCOMPARE(b->server.last().method, QByteArray("POST"));
        QCOMPARE(b->server.last().target, target);
        // Compares whole bodies after re-serialising both, so any missing, extra or changed key
        // fails the row.
        QCOMPARE(bodyOf(b->server.last()), canonical(body));
    }

    void calcRequests_data() {
        QTest::addColumn<ProductDraftEntity>("draft");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("contract");
        // In the contract, countries are numbers, while the pre-calculation sends them as strings.
        const QString contractTail = QStringLiteral(
            "\"starting_date\":\"01.06.2026\",\"ending_date\":\"15.06.2026\",\"limit_summ\":\"50000\",\"type_agr\":\"clsTravelOne\","
            "\"programm\":\"clsProgramBPlus\",\"currency\":\"EUR\",\"countries\":[650855857,7],");
        // Each traveller is sent with full name, birth date and gender. Gender is a one-letter
        // text.
        const QString persons = QStringLiteral(
            "\"add_person\":[{\"insuredsFullName\":\"IVANOV IVAN\",\"insuredsBirthDate\":\"01.02.1980\",\"insuredsGender\":\"М\"},"
            "{\"insuredsFullName\":\"IVANOVA MARIA\",\"insuredsBirthDate\":\"03.04.2012\",\"insuredsGender\":\"Ж\"}],"
            "\"mission_travel\":\"clsTourism\",");
        // A Russian passport abroad: resident "N", the name in Latin letters as name_lat, and
        // every document and issuer field filled.
        QTest::newRow("russian passport, abroad")
            << fullDraft()
            << "{\"phone\":\"+79001234567\",\"full_name\":\"Иванов Иван Иванович\",\"name_lat\":\"IVANOV IVAN\",\"resident\":\"N\","
               "\"doc_type\":\"kdPassportRF\",\"birthday\":\"01.02.1980\",\"sex\":\"М\",\"product\":\"agrTravelb2c\",\"doc_series\":\"4510\","
               "\"doc_number\":\"123456\",\"doc_date\":\"03.04.2005\",\"address_country\":\"РОССИЯ\",\"doc_issued_code\":\"770-001\","
               "\"doc_issued_by\":\"ОВД Тверского района\"}"
            << "{\"subject_id\":\"S-100\"," + contractTail + persons
                   + "\"risks_baggage\":\"Y\",\"risks_baggage_value\":\"1000\",\"risks_ns\":\"N\",\"risks_sport\":" + kNoSport + "}";
        // With the foreign passport the full name loses the patronymic, name_lat is not sent,
        // resident is "Y", and the cleared gender, address and issuer go as empty strings.
        QTest::newRow("foreign passport, in Russia")
            << foreignPassport(fullDraft())
            << "{\"phone\":\"+79001234567\",\"full_name\":\"Иванов Иван\",\"resident\":\"Y\",\"doc_type\":\"kdPassportINO\","
               "\"birthday\":\"01.02.1980\",\"sex\":\"\",\"product\":\"agrTravelb2c\",\"doc_series\":\"AB\",\"doc_number\":\"123456\","
               "\"doc_date\":\"03.04.2005\",\"address_country\":\"\",\"doc_issued_code\":\"\",\"doc_issued_by\":\"\"}"
            << "{\"subject_id\":\"S-100\"," + contractTail + persons
                   + "\"risks_baggage\":\"Y\",\"risks_baggage_value\":\"1000\",\"risks_ns\":\"N\",\"risks_sport\":" + kNoSport + "}";
    }
    void calcRequests() {
        QFETCH(ProductDraftEntity, draft);
        QFETCH(QString, subject);
        QFETCH(QString, contract);
        // Both answers are registered up front. The repository must call subjEdit first and then
        // agrCalc with the subject id it got back.
        b->server.on("POST", "/api/v1/ais/subjEdit", jsonAnswer(kSubjectAnswer));
        b->server.on("POST", "/api/v1/ais/AgrTravelb2c/agrCalc", jsonAnswer(kContractAnswer));
        const ProductCalcEntity calc = waitForTask(b->repository->fetchCalc({draft}));
        QCOMPARE(calc.contractId, QStringLiteral("C-77"));
        QCOMPARE(calc.finalPrice, QStringLiteral("4 812,30"));
        // The subject id is used for the contract request but is not kept in the returned entity.
        QCOMPARE(calc.subjId, QString());
        // Exactly two requests. Their order is checked through the indices below.
        QCOMPARE(b->server.count(), 2);
        QCOMPARE(b->server.requests()[0].target, QByteArray("/api/v1/ais/subjEdit"));
        QCOMPARE(bodyOf(b->server.requests()[0]), canonical(subject));
        QCOMPARE(b->server.requests()[1].target, QByteArray("/api/v1/ais/AgrTravelb2c/agrCalc"));
        QCOMPARE(bodyOf(b->server.requests()[1]), canonical(contract));
    }

    void agrCalcGoesToTheProductsPath() {
        ProductDraftEntity d = fullDraft();
        d.productType = ProductType::agrStudent;
        b->server.on("POST", "/api/v1/ais/subjEdit", jsonAnswer(kSubjectAnswer));
        b->server.on("POST", "/api/v1/ais/AgrStudent/agrCalc", jsonAnswer(kContractAnswer));
        waitForTask(b->repository->fetchCalc({d}));
        QCOMPARE(b->server.last().target, QByteArray("/api/v1/ais/AgrStudent/agrCalc"));
        // The subject body names the product in lower-camel form ("agrStudent"), while the path
        // uses "AgrStudent".
        QCOMPARE(b->server.requests()[0].json().as_object().at("product"), json::value("agrStudent"));
    }

    void productWithoutCodeSendsNothing() {
        ProductDraftEntity d = fullDraft();
        d.productType = ProductType::none;
        // Each of the three calls fails with Failure::other for a product with no code, and the
        // count below shows that none of them sent a request.
        QCOMPARE(failureOf(b->repository->fetchPreCalc({d})), Failure::other);
        QCOMPARE(failureOf(b->repository->fetchCalc({d})), Failure::other);
        QCOMPARE(failureOf(b->repository->fetchConfirm({d, std::nullopt})), Failure::other);
        QCOMPARE(b->server.count(), 0);
    }

    void confirmRequest_data() {
        QTest::addColumn<ProductDraftEntity>("draft");
        QTest::addColumn<std::optional<QString>>("code");
        QTest::addColumn<QString>("body");
        // With a code present, email_valid_code is sent as given, space included.
        QTest::newRow("card, with code")
            << priced(fullDraft(), ProductPaymentType::cTypePaySberbank) << std::optional<QString>(QStringLiteral("12 34"))
            << "{\"product\":\"AgrTravelb2c\",\"contract_id\":\"C-1001\",\"type_pay\":\"cTypePaySberbank\",\"email\":\"ivanov@example.ru\",\"email_valid_code\":\"12 34\"}";
        // With no code (nullopt), the email_valid_code key is left out altogether.
        QTest::newRow("fast payment, no code")
            << priced(fullDraft(), ProductPaymentType::cTypePaySBPElplat) << std::optional<QString>()
            << "{\"product\":\"AgrTravelb2c\",\"contract_id\":\"C-1001\",\"type_pay\":\"cTypePaySBPElplat\",\"email\":\"ivanov@example.ru\"}";
        // An empty code that is present still sends the key with "". A draft without price or
        // policyholder sends empty contract, payment type and e-mail.
        QTest::newRow("no price, no policyholder")
            << tripDraft() << std::optional<QString>(QString())
            << "{\"product\":\"AgrTravelb2c\",\"contract_id\":\"\",\"type_pay\":\"\",\"email\":\"\",\"email_valid_code\":\"\"}";
    }
    void confirmRequest() {
        QFETCH(ProductDraftEntity, draft);
        QFETCH(std::optional<QString>, code);
        QFETCH(QString, body);
        b->server.on("POST", "/api/v1/ais/agrConfirm", jsonAnswer("{\"data\": {\"email_validation\": true}}"));
        const ProductCalcEntity calc = waitForTask(b->repository->fetchConfirm({draft, code}));
        // The answer's email_validation flag comes back as a present true.
        QCOMPARE(calc.emailValidate, std::optional<bool>(true));
        QCOMPARE(b->server.last().target, QByteArray("/api/v1/ais/agrConfirm"));
        QCOMPARE(bodyOf(b->server.last()), canonical(body));
    }

    void manualApplication_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<Failure>("failure");
        QTest::newRow("200") << 200 << Failure::none;
        // A missing endpoint is no application sent.
        QTest::newRow("404") << 404 << Failure::http;
        QTest::newRow("500") << 500 << Failure::http;
    }
    // The application request is sent once whatever the status. Statuses 404 and 500 both surface
    // as Failure::http carrying that status.
    void manualApplication() {
        QFETCH(int, status);
        QFETCH(Failure, failure);
        b->server.on("POST", "/api/v1/feedback/send-for-pmz", jsonAnswer("{\"message\": \"ok\"}", status));
        QString what;
        QCOMPARE(failureOf(b->repository->applicationProcess({fullDraft()}), &what), failure);
        if (failure == Failure::http) QCOMPARE(what, QString::number(status));
        QCOMPARE(b->server.count(), 1);
        // The body has no subject_id, unlike a contract request. Otherwise it equals the agrCalc
        // body built directly from the same draft.
        const auto body = b->server.last().json().as_object();
        QVERIFY(!body.contains("subject_id"));
        QCOMPARE(bodyOf(b->server.last()), serializeJson(ProductRequestCalcModel{fullDraft()}.agrCalc()));
        // Only after a 200 answer does a repeated call return true. This sends a second request
        // after the count was checked.
        if (failure == Failure::none) QVERIFY(waitForTask(b->repository->applicationProcess({fullDraft()})));
    }

    // ---- answers ------------------------------------------------------------------------------

    void countries() {
        // The answer mixes letter cases, leaves out one code_okcm, and includes "Россия", which
        // does not appear in the expected list.
        b->server.on("GET", "/api/v1/countries", jsonAnswer("{\"data\": ["
            "{\"id\": 3, \"short_name\": \"абхазия\", \"code_okcm\": 895},"
            "{\"id\": 2, \"short_name\": \"Россия\", \"code_okcm\": 643},"
            "{\"id\": 1, \"short_name\": \"Австрия\", \"code_okcm\": 40},"
            "{\"id\": 4, \"short_name\": \"Zanzibar\"},"
            "{\"id\": 5, \"short_name\": \"Армения\", \"code_okcm\": 51}]}"));
        const auto list = waitForTask(b->repository->fetchCountries());
        QCOMPARE(b->server.last().method, QByteArray("GET"));
        QCOMPARE(b->server.last().target, QByteArray("/api/v1/countries"));
        QStringList names;
        for (const auto& c : list) names << c.name;
        // The list starts with an entry absent from the answer. After it come the answer's
        // countries, ordered by name rather than id, with "абхазия" placed before "Австрия"
        // despite its lowercase first letter, and without the "Россия" entry.
        QCOMPARE(names, (QStringList{"Шенген", "Zanzibar", "абхазия", "Австрия", "Армения"}));
        // The added first entry has id 650855857, code 0 and false.
        QCOMPARE(list[0], (ProductCountryEntity{650855857, QStringLiteral("Шенген"), 0, false}));
        // Zanzibar had no code_okcm in the answer and gets 0.
        QCOMPARE(list[1].codeOkcm, 0);
        QCOMPARE(list[2], (ProductCountryEntity{3, QStringLiteral("абхазия"), 895, false}));
    }

    void sumsByRegion_data() {
        QTest::addColumn<bool>("inRussia");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<double>>("values");
        // Abroad keeps three entries in answer order. 50000.5 keeps its fraction in the value but
        // shows as "50 000". The entry with no amount gets an empty title and value 0.
        QTest::newRow("abroad") << false << QStringList{"30 000", "50 000", ""} << QList<double>{30000, 50000.5, 0};
        // For Russia only the "russia" entries remain, and 1500000 is titled "1 500 000". Entries
        // whose region is null or a number belong to neither list.
        QTest::newRow("in Russia") << true << QStringList{"50 000", "1 500 000"} << QList<double>{50000, 1500000};
    }
    void sumsByRegion() {
        QFETCH(bool, inRussia);
        QFETCH(QStringList, titles);
        QFETCH(QList<double>, values);
        b->server.on("GET", "/api/v1/productTravel/travel-sum-insured", jsonAnswer("{\"data\": ["
            "{\"trip_region\": \"russia\", \"amount\": 50000},"
            "{\"trip_region\": \"abroad\", \"amount\": 30000},"
            "{\"trip_region\": \"abroad\", \"amount\": 50000.5},"
            "{\"trip_region\": null, \"amount\": 7},"
            "{\"trip_region\": 1, \"amount\": 8},"
            "{\"trip_region\": \"abroad\"},"
            "{\"trip_region\": \"russia\", \"amount\": 1500000}]}"));
        const auto sums = waitForTask(b->repository->fetchSumsInsured(inRussia));
        QStringList gotTitles;
        QList<double> gotValues;
        for (const auto& s : sums) {
            gotTitles << s.title;
            gotValues << s.value;
        }
        QCOMPARE(gotTitles, titles);
        QCOMPARE(gotValues, values);
    }

    void hints() {
        b->server.on("POST", "/api/v1/hints", jsonAnswer("{\"suggestions\": ["
            "{\"value\": \"г Москва, ул Тверская, д 1\", \"data\": {\"country\": \"Россия\", \"fias_level\": \"8\","
             "\"kladr_id\": \"77000000000017234\", \"region\": \"Москва\", \"city\": null, \"street\": \"ул Тверская\", \"house\": \"1\"}},"
            "{\"value\": \"Нечто\"},"
            "{\"value\": \"Где-то\", \"data\": {\"fias_level\": \"нет\", \"kladr_id\": \"\"}}]}"));
        const auto list = waitForTask(b->repository->fetchAddresses(QStringLiteral("Тверская 1")));
        QCOMPARE(b->server.last().target, QByteArray("/api/v1/hints"));
        // The query is sent as the only key, address, with the text as typed.
        QCOMPARE(bodyOf(b->server.last()), canonical("{\"address\":\"Тверская 1\"}"));
        QCOMPARE(list.size(), 3);
        // The full suggestion gives fias 8 from the text "8", the country in upper case, a null
        // city as nullopt, and the kladr as kKladr.
        QCOMPARE(list[0], (ProductAddressEntity{QStringLiteral("г Москва, ул Тверская, д 1"), 8, kKladr,
                                                QStringLiteral("РОССИЯ"), QStringLiteral("Москва"), std::nullopt,
                                                QStringLiteral("ул Тверская"), QStringLiteral("1")}));
        // A suggestion without data keeps only its value: zero numbers and empty texts.
        QCOMPARE(list[1], (ProductAddressEntity{QStringLiteral("Нечто"), 0, 0, QString(), {}, {}, {}, {}}));
        // A non-numeric fias_level and an empty kladr_id both read as 0 without failing the call.
        QCOMPARE(list[2].fias, 0);
        QCOMPARE(list[2].kladr, 0);
    }

    void confirmAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("paymentUrl");
        QTest::addColumn<QString>("qrText");
        QTest::addColumn<bool>("emailValidate");
        // The payment link is read from data.Answer. With no email_validation in the answer the
        // flag reads as false.
        QTest::newRow("link in data") << QByteArray("{\"data\": {\"Answer\": {\"URLPayment\": \"https://pay.example/p?x=1\"}}}")
                                      << "https://pay.example/p?x=1" << "" << false;
        // Without data the top-level body is read instead, and the QR text is percent-decoded, so
        // %20 becomes a space.
        QTest::newRow("decoded QR text without data")
            << QByteArray("{\"Answer\": {\"QRText\": \"https%3A%2F%2Fqr.nspk.ru%2FAS1%3Fn%3Da%20b\"}, \"email_validation\": false}")
            << "" << "https://qr.nspk.ru/AS1?n=a b" << false;
        QTest::newRow("code wanted") << QByteArray("{\"data\": {\"email_validation\": true}}") << "" << "" << true;
        // A null data is treated like a missing one, so the top-level Answer is used.
        QTest::newRow("null data: the body") << QByteArray("{\"data\": null, \"Answer\": {\"URLPayment\": \"https://p\"}}")
                                             << "https://p" << "" << false;
        // A QR text that is no https address is refused only when the fast payment opens it: the
        // card link of the same answer stays payable.
        QTest::newRow("QR text not https, card link beside it")
            << QByteArray("{\"data\": {\"Answer\": {\"URLPayment\": \"https://pay.example/p\", \"QRText\": \"intent%3A%2F%2Fpay\"}}}")
            << "https://pay.example/p" << "intent://pay" << false;
        // One bad escape keeps the whole text as written: decoding the good escapes alone would make
        // an address the server never wrote ("%2F" and "%3F" change where it points).
        QTest::newRow("QR text with a bad escape: as written")
            << QByteArray("{\"data\": {\"Answer\": {\"QRText\": \"https%3A%2F%2Fqr.nspk.ru%2FAS1%3Fsum%3D100%\"}}}")
            << "" << "https%3A%2F%2Fqr.nspk.ru%2FAS1%3Fsum%3D100%" << false;
        // A plain http QR text is kept as is. It does not fail the confirmation call.
        QTest::newRow("QR text plain http") << QByteArray("{\"data\": {\"Answer\": {\"QRText\": \"http://qr.nspk.ru/1\"}}}")
                                            << "" << "http://qr.nspk.ru/1" << false;
    }
    void confirmAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, paymentUrl);
        QFETCH(QString, qrText);
        QFETCH(bool, emailValidate);
        b->server.on("POST", "/api/v1/ais/agrConfirm", jsonAnswer(answer));
        // Every row confirms the same priced fast-payment draft, so only the answer decides the
        // outcome.
        const auto calc = waitForTask(b->repository->fetchConfirm({priced(fullDraft(), ProductPaymentType::cTypePaySBPElplat)}));
        QCOMPARE(calc.paymentUrl, paymentUrl);
        QCOMPARE(calc.qrText, qrText);
        QCOMPARE(calc.emailValidate, std::optional<bool>(emailValidate));
        // A confirmation answer never fills the contract id or the final price, even when the
        // draft has them.
        QCOMPARE(calc.contractId, QString());
        QCOMPARE(calc.finalPrice, QString());
    }

    void subjectWithoutIdSendsNoContract() {
        // A subject answer with no SubjectId ends the calculation before the contract request.
        b->server.on("POST", "/api/v1/ais/subjEdit", jsonAnswer("{\"data\": {\"Answer\": {\"Subject\": {}}}}"));
        b->server.on("POST", "/api/v1/ais/AgrTravelb2c/agrCalc", jsonAnswer(kContractAnswer));
        QString what;
        // This fails as Failure::other with the message "Invalid subjId!", not as a decode
        // failure.
        QCOMPARE(failureOf(b->repository->fetchCalc({fullDraft()}), &what), Failure::other);
        QCOMPARE(what, QStringLiteral("Invalid subjId!"));
        QCOMPARE(b->server.count(), 1);
        QVERIFY(b->server.requestsTo("/api/v1/ais/AgrTravelb2c/agrCalc").isEmpty());
    }

    // Answers of the wrong shape, or without what the call is for.
    void refusedAnswers_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<Failure>("failure");
        // A wrong JSON type anywhere in the answer, including a text id or a non-object entry, is
        // a decode failure.
        QTest::newRow("countries not a list") << "countries" << QByteArray("{\"data\": {}}") << Failure::decode;
        QTest::newRow("country id as text") << "countries" << QByteArray("{\"data\": [{\"id\": \"1\"}]}") << Failure::decode;
        QTest::newRow("country not an object") << "countries" << QByteArray("{\"data\": [1]}") << Failure::decode;
        // An answer with no body at all is an invalid response, not a decode failure.
        QTest::newRow("countries without body") << "countries" << QByteArray() << Failure::invalidResponse;
        QTest::newRow("amount as text") << "sums" << QByteArray("{\"data\": [{\"trip_region\": \"abroad\", \"amount\": \"5\"}]}")
                                        << Failure::decode;
        // 5e38 is too large for the sum's type, so it fails decoding instead of being clamped.
        QTest::newRow("amount beyond any sum") << "sums" << QByteArray("{\"data\": [{\"trip_region\": \"abroad\", \"amount\": 5e38}]}")
                                               << Failure::decode;
        QTest::newRow("hint kladr as number")
            << "hints" << QByteArray("{\"suggestions\": [{\"value\": \"x\", \"data\": {\"kladr_id\": 77}}]}") << Failure::decode;
        QTest::newRow("hints without suggestions") << "hints" << QByteArray("{\"data\": []}") << Failure::decode;
        QTest::newRow("price as number") << "preCalc" << QByteArray("{\"data\": {\"PremiumSum\": 4500}}") << Failure::decode;
        // A well-formed answer missing the value the call exists for is an invalid response. A
        // value of the wrong type is a decode failure.
        QTest::newRow("no price") << "preCalc" << QByteArray("{\"data\": {}}") << Failure::invalidResponse;
        QTest::newRow("pre-calculation without body") << "preCalc" << QByteArray() << Failure::invalidResponse;
        QTest::newRow("no contract id")
            << "calc" << QByteArray("{\"data\": {\"Answer\": {\"Calc\": {\"PremiumSum\": \"1\"}}}}") << Failure::invalidResponse;
        QTest::newRow("no final price")
            << "calc" << QByteArray("{\"data\": {\"Answer\": {\"Contract\": {\"ContractId\": \"C\"}}}}") << Failure::invalidResponse;
        // For "subject" the bad answer goes to subjEdit. For "calc" the subject is answered
        // properly and only agrCalc gets the bad answer.
        QTest::newRow("subject id as number")
            << "subject" << QByteArray("{\"data\": {\"Answer\": {\"Subject\": {\"SubjectId\": 100}}}}") << Failure::decode;
        QTest::newRow("confirmation a list") << "confirm" << QByteArray("[1, 2]") << Failure::decode;
        QTest::newRow("e-mail flag as text") << "confirm" << QByteArray("{\"data\": {\"email_validation\": \"yes\"}}")
                                             << Failure::decode;
        QTest::newRow("link as number") << "confirm" << QByteArray("{\"data\": {\"Answer\": {\"URLPayment\": 5}}}")
                                        << Failure::decode;
    }
    void refusedAnswers() {
        QFETCH(QString, call);
        QFETCH(QByteArray, answer);
        QFETCH(Failure, failure);
        // An empty column value selects a body-less reply instead of an empty JSON text.
        const TestBackend::Answer reply = answer.isEmpty() ? TestBackend::empty() : jsonAnswer(answer);
        Failure got = Failure::none;
        QString what;
        if (call == "countries") {
            b->server.on("GET", "/api/v1/countries", reply);
            got = failureOf(b->repository->fetchCountries(), &what);
        } else if (call == "sums") {
            b->server.on("GET", "/api/v1/productTravel/travel-sum-insured", reply);
            got = failureOf(b->repository->fetchSumsInsured(false), &what);
        } else if (call == "hints") {
            b->server.on("POST", "/api/v1/hints", reply);
            got = failureOf(b->repository->fetchAddresses(QStringLiteral("x")), &what);
        } else if (call == "preCalc") {
            b->server.on("POST", QStringLiteral("/api/v1/ais/AgrTravelb2c/\u0441alc"), reply);
            got = failureOf(b->repository->fetchPreCalc({tripDraft()}), &what);
        } else if (call == "calc" || call == "subject") {
            b->server.on("POST", "/api/v1/ais/subjEdit", call == "subject" ? reply : jsonAnswer(kSubjectAnswer));
            b->server.on("POST", "/api/v1/ais/AgrTravelb2c/agrCalc", reply);
            got = failureOf(b->repository->fetchCalc({fullDraft()}), &what);
        } else if (call == "confirm") {
            b->server.on("POST", "/api/v1/ais/agrConfirm", reply);
            got = failureOf(b->repository->fetchConfirm({fullDraft()}), &what);
        }
        // `what` is printed on failure, so a mismatch shows the message or status that actually
        // came back.
        QVERIFY2(got == failure, qPrintable(what));
    }

    // ---- the catalogue goes through the repository too ---------------------------------------

    void catalogueWithoutRequests() {
        // Both tasks are started before the clock moves. Waiting on them only after the one-second
        // advance lets any delay of up to a second on that clock pass.
        auto programs = b->repository->fetchPrograms();
        auto risks = b->repository->fetchProgramsInsured(false);
        b->clock.advance(std::chrono::seconds(1));
        // The catalogue comes from the repository itself: 3 programs, and 3 values in the first
        // risk, with no request to the server.
        QCOMPARE(waitForTask(std::move(programs)).size(), 3);
        QCOMPARE(waitForTask(std::move(risks))[0].values.size(), 3);
        QCOMPARE(b->server.count(), 0);
    }
};

// Runs without a GUI application, because only network requests and JSON are exercised here.
QTEST_GUILESS_MAIN(TestProductRepository)
#include "tst_product_repository.moc"
