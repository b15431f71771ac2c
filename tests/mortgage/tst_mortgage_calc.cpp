// The mortgage calculator's back-end client against the loopback server: the lists (only active
// banks, malformed elements skipped and logged, no token), the questionnaires, the three price
// requests (path with the bank id, body keys in order, "city_id" in place or last, the user's
// token), how a price reply is read, and the calculation request (37 keys, no token).

#include "foundation/data/network/http_error.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"
#include "libs/talker_service/talker_service.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

using namespace mortgage_samples;

namespace {
// Each test builds its own Backend. Members are constructed in declaration order, so server and
// talker exist before link joins them, and link exists before calc takes *link.dio; reordering the
// fields would hand calc an unbuilt client.
struct Backend {
    TestBackend server;
    TalkerService talker;
    LoopbackClient link{server, talker};
    NetMortageCalc calc{*link.dio};
    Backend() {
        // Echo is turned off before init so the test output stays quiet; errors() still finds
        // entries, because it reads talker.history() rather than stderr.
        talker.setEchoToStderr(false);
        talker.init();
    }
    // Collects the messages of error-level log entries only, in the order they were logged. Tests
    // count them to check that a skipped list element left exactly one error.
    QStringList errors() const {
        QStringList out;
        for (const auto& e : talker.history())
            if (e.level == TalkerEntry::Level::error) out << e.message;
        return out;
    }
};

// Returns the object's keys in the order the parsed object keeps them, so a QCOMPARE against a
// QStringList checks both which keys the request body holds and their order. v must be an object.
QStringList keysOf(const json::value& v) {
    QStringList out;
    for (const auto& kv : v.as_object()) out << fromStd(kv.key());
    return out;
}

// Shared pre-calculation arguments. insuredSum carries spaces ("3 500 000"), and every price body
// expects "3500000", so the spaces are dropped when the request is built. Callers reset or clear
// single fields to try other cases.
PrecalculationArgs args(QList<MortgageQuestionEntity> questions = {}) {
    PrecalculationArgs a;
    a.insuredSum = QStringLiteral("3 500 000");
    a.cityKladr = QStringLiteral("6900000100000");
    a.questions = std::move(questions);
    a.loanAgreementCityKladr = QStringLiteral("7700000000000");
    a.loanAgreementDate = QStringLiteral("01.02.2023");
    a.loanAgreementPercent = QStringLiteral("7.5");
    return a;
}

// Three answers that cover yes, no and no answer. In the property body they come out as quest_val
// ["Y","N","N"], so a question left unanswered is sent as "N", not as null or skipped.
QList<MortgageQuestionEntity> answered() {
    return {{QStringLiteral("101"), QStringLiteral("Q1"), {}, MortgageQuestionAnswer::yes},
            {QStringLiteral("102"), QStringLiteral("Q2"), {}, MortgageQuestionAnswer::no},
            {QStringLiteral("103"), QStringLiteral("Q3"), {}, std::nullopt}};
}
} // namespace

class TestMortgageCalc : public QObject {
    Q_OBJECT

private slots:
    // ---- lists -------------------------------------------------------------------------------

    void banksList() {
        Backend b;
        b.server.on("GET", QStringLiteral("/api/v1/banks"), TestBackend::json(QByteArray(kBanksAnswer)));
        const QList<BankEntity> banks = waitForTask(b.calc.fetchBanksList());
        // The sample holds more elements than this; the bank missing "show_build_year" is among
        // those not returned.
        QCOMPARE(banks.size(), 1);
        QCOMPARE(banks[0].name, QStringLiteral("Альфа"));
        QCOMPARE(banks[0].aisId, qint64(11));
        // The lists are fetched with GET and without the user's token. The price requests below do
        // carry "Bearer user-token".
        QCOMPARE(b.server.last().method, QByteArray("GET"));
        QVERIFY(!b.server.last().hasHeader("Authorization"));
        // The element without "show_build_year" is dropped alone and logged.
        QCOMPARE(b.errors().size(), 1);
        QVERIFY(b.errors()[0].contains(QStringLiteral("банков")));
    }

    void citiesList() {
        Backend b;
        b.server.on("GET", QStringLiteral("/api/v1/cities"), TestBackend::json(QByteArray(kCitiesAnswer)));
        const QList<CityEntity> cities = waitForTask(b.calc.fetchCitiesList());
        // The server's order stays; the element whose name is a number is skipped.
        QCOMPARE(cities, (QList<CityEntity>{{QStringLiteral("Тверь"), QStringLiteral("6900000100000")},
                                            {QStringLiteral("Омск"), QStringLiteral("5500000100000")}}));
        // The skipped city is logged once, as the skipped bank is in banksList.
        QCOMPARE(b.errors().size(), 1);
        QVERIFY(!b.server.last().hasHeader("Authorization"));
    }

    // Three reply shapes in which "data" is not a list. Each must make both list fetches throw
    // JsonDecodeError rather than return an empty list.
    void listsRefused_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("data an object") << QByteArray("{\"data\":{}}");
        QTest::newRow("data missing") << QByteArray("{\"items\":[]}");
        QTest::newRow("body a list") << QByteArray("[]");
    }
    void listsRefused() {
        QFETCH(QByteArray, answer);
        Backend b;
        // The same answer is served on both routes, so one row checks the banks parser and the
        // cities parser together.
        b.server.on("GET", QStringLiteral("/api/v1/banks"), TestBackend::json(answer));
        b.server.on("GET", QStringLiteral("/api/v1/cities"), TestBackend::json(answer));
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, waitForTask(b.calc.fetchBanksList()));
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, waitForTask(b.calc.fetchCitiesList()));
    }

    void questionnaires() {
        Backend b;
        // The property questionnaire gets the full sample. The health questionnaire gets a single
        // element that has a name but no id.
        b.server.on("GET", QStringLiteral("/api/v1/productIpoteka/list-mortgage-property-questions"),
                    TestBackend::json(QByteArray(kQuestionsAnswer)));
        b.server.on("GET", QStringLiteral("/api/v1/productIpoteka/list-ipoteka-ns-questions"),
                    TestBackend::json(QByteArray("{\"data\":[{\"name\":\"без id\"}]}")));
        const auto questions = waitForTask(b.calc.fetchPropertyInsuranceQuestions());
        QCOMPARE(questions.size(), 3);
        QCOMPARE(questions[0], (MortgageQuestionEntity{QStringLiteral("101"), QStringLiteral("Болеете?"),
                                                        QStringLiteral("Хронические болезни"), std::nullopt}));
        // The second and third questions read with an empty text rather than failing, while a
        // missing id fails the whole list, so text may be absent but an id may not.
        QCOMPARE(questions[1].text, QString());
        QCOMPARE(questions[2].text, QString());
        // last() is still the property request here, because the health questionnaire has not been
        // asked for yet.
        QVERIFY(!b.server.last().hasHeader("Authorization"));
        // A question without its id fails the whole list.
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, waitForTask(b.calc.fetchHealthInsuranceQuestions()));
    }

    // ---- prices ------------------------------------------------------------------------------

    void propertyPriceRequest() {
        Backend b;
        // The bank id is placed in the path. 9007199254740993 is 2^53+1, which a double cannot
        // hold exactly, so matching these digits shows the id travels as a 64-bit integer from the
        // argument to the URL.
        b.server.on("POST", QStringLiteral("/api/v1/ais/IpotekByBankId/9007199254740993/calc"),
                    TestBackend::json(QByteArray(kPriceAnswer)));
        PropertyInsuranceEntity p = propertyRecord(false);
        // With buildYearBefore1981 unset, the body still carries build_year_before_1981 as false,
        // not null.
        p.buildYearBefore1981.reset();
        PrecalculationArgs a = args(answered());
        // This makes the body carry "city_of_the_agreement":null, while the health and title
        // bodies get the agreement city from args().
        a.loanAgreementCityKladr.reset(); // the pre-calculation holder never passes one for property
        const auto result = waitForTask(
            b.calc.fetchPropertyInsurancePrice(toPrecalculationDto(p, a), 9007199254740993LL, a.cityKladr));
        QCOMPARE(result.sum, QStringLiteral("12500.5"));
        const auto& r = b.server.last();
        QCOMPARE(r.target, QByteArray("/api/v1/ais/IpotekByBankId/9007199254740993/calc"));
        QCOMPARE(r.header("Authorization"), std::optional<QByteArray>("Bearer user-token"));
        // The body is compared as an exact string, so key order and formatting are both fixed.
        // city_id sits fourth, insured_sum has lost its spaces, quest_id and quest_val are
        // parallel arrays, and build_year comes last.
        QCOMPARE(QString::fromUtf8(r.body),
                 QStringLiteral("{\"realty_type\":\"house\",\"insured_sum\":\"3500000\",\"is_wood_elements\":true,"
                                "\"city_id\":\"6900000100000\",\"tariff_type\":\"finishing\",\"ipotek_date\":\"01.02.2023\","
                                "\"ipotek_percent\":\"7.5\",\"build_year_before_1981\":false,\"city_of_the_agreement\":null,"
                                "\"no_loan_agreement\":false,\"quest_id\":[\"101\",\"102\",\"103\"],"
                                "\"quest_val\":[\"Y\",\"N\",\"N\"],\"build_year\":\"1999\"}"));
    }

    // Both rows end with city_id. In the row with no co-borrower, coborrower_height,
    // coborrower_weight, coborrower_birthday and percentage_of_participation are null,
    // coborrower_danger_activity is false, and coborrower_gender is still "female". In that row
    // GenderType::none is sent as "female".
    void healthPriceRequest_data() {
        QTest::addColumn<bool>("withCoborrower");
        QTest::addColumn<int>("gender");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with co-borrower")
            << true << int(GenderType::male)
            << QStringLiteral("{\"person_birthday\":\"15.06.1985\",\"person_weight\":\"80\",\"person_height\":\"180\","
                              "\"person_gender\":\"male\",\"insured_sum\":\"3500000\",\"insurance_coborrower\":true,"
                              "\"coborrower_height\":\"165\",\"coborrower_weight\":\"60\",\"coborrower_gender\":\"female\","
                              "\"coborrower_birthday\":\"02.03.1990\",\"coborrower_danger_activity\":true,"
                              "\"percentage_of_participation\":\"40\",\"person_danger_activity\":false,"
                              "\"ipotek_percent\":\"7.5\",\"ipotek_date\":\"01.02.2023\",\"city_of_the_agreement\":\"7700000000000\","
                              "\"arterial_pressure\":\"120/80\",\"no_loan_agreement\":false,\"quest_id\":[],\"quest_val\":[],"
                              "\"city_id\":\"6900000100000\"}");
        QTest::newRow("alone, no gender")
            << false << int(GenderType::none)
            << QStringLiteral("{\"person_birthday\":\"15.06.1985\",\"person_weight\":\"80\",\"person_height\":\"180\","
                              "\"person_gender\":\"female\",\"insured_sum\":\"3500000\",\"insurance_coborrower\":false,"
                              "\"coborrower_height\":null,\"coborrower_weight\":null,\"coborrower_gender\":\"female\","
                              "\"coborrower_birthday\":null,\"coborrower_danger_activity\":false,"
                              "\"percentage_of_participation\":null,\"person_danger_activity\":false,"
                              "\"ipotek_percent\":\"7.5\",\"ipotek_date\":\"01.02.2023\",\"city_of_the_agreement\":\"7700000000000\","
                              "\"arterial_pressure\":\"120/80\",\"no_loan_agreement\":false,\"quest_id\":[],\"quest_val\":[],"
                              "\"city_id\":\"6900000100000\"}");
    }
    void healthPriceRequest() {
        QFETCH(bool, withCoborrower);
        QFETCH(int, gender);
        QFETCH(QString, expected);
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/ais/NsByBankId/42/calc"), TestBackend::json(QByteArray(kPriceAnswer)));
        HealthInsuranceEntity h = health(withCoborrower);
        // The row's gender overrides the sample's, so the "alone, no gender" row shows how none is
        // written.
        h.gender = GenderType(gender);
        const PrecalculationArgs a = args();
        const auto result = waitForTask(b.calc.fetchHealthInsurancePrice(toPrecalculationDto(h, a), 42, a.cityKladr));
        // onlineDrawUp comes from the "data" object of kPriceAnswer.
        QVERIFY(result.onlineDrawUp);
        QCOMPARE(b.server.last().target, QByteArray("/api/v1/ais/NsByBankId/42/calc"));
        QCOMPARE(b.server.last().header("Authorization"), std::optional<QByteArray>("Bearer user-token"));
        QCOMPARE(QString::fromUtf8(b.server.last().body), expected);
    }

    void titlePriceRequest() {
        Backend b;
        // A bank id of 0 is not refused; it goes into the path as "/0/".
        b.server.on("POST", QStringLiteral("/api/v1/ais/TitleByBankId/0/calc"), TestBackend::json(QByteArray(kPriceAnswer)));
        PrecalculationArgs a = args();
        // With cityKladr cleared and an empty city passed in, "city_id" is still sent; keysOf
        // below lists it third.
        a.cityKladr.clear();
        a.loanAgreementNotConcluded = true;
        waitForTask(b.calc.fetchTitleInsurancePrice(toPrecalculationDto(title(), a), 0, QString()));
        QCOMPARE(b.server.last().target, QByteArray("/api/v1/ais/TitleByBankId/0/calc"));
        QCOMPARE(b.server.last().header("Authorization"), std::optional<QByteArray>("Bearer user-token"));
        QCOMPARE(keysOf(b.server.last().json()),
                 (QStringList{"count_deals", "insured_sum", "city_id", "ipotek_percent", "ipotek_date",
                              "city_of_the_agreement", "no_loan_agreement"}));
        // loanAgreementNotConcluded set to true in the arguments comes out as no_loan_agreement
        // true.
        QCOMPARE(b.server.last().json().at("no_loan_agreement").as_bool(), true);
    }

    // One row per entry of kReplies, each giving the inner "data" JSON, whether it can be read,
    // and the expected fields. A row with reads false expects JsonDecodeError, and its other
    // columns are not compared.
    void priceReplies_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<bool>("onlineDrawUp");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("sumCoborrower");
        for (const auto& c : kReplies)
            QTest::newRow(c.name) << QByteArray(c.data) << c.reads << c.onlineDrawUp << QString::fromUtf8(c.sum)
                                  << QString::fromUtf8(c.sumCoborrower);
    }
    void priceReplies() {
        QFETCH(QByteArray, data);
        QFETCH(bool, reads);
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/ais/TitleByBankId/42/calc"),
                    TestBackend::json("{\"data\":" + data + "}"));
        const PrecalculationArgs a = args();
        // Wrapped in a lambda so the throwing branch and the reading branch send the same request.
        auto call = [&] { return waitForTask(b.calc.fetchTitleInsurancePrice(toPrecalculationDto(title(), a), 42, a.cityKladr)); };
        if (!reads) {
            QVERIFY_THROWS_EXCEPTION(JsonDecodeError, call());
            return;
        }
        const PrecalculationResultEntity r = call();
        // QTEST compares against the current row's column of that name; only data and reads are
        // fetched with QFETCH.
        QTEST(r.onlineDrawUp, "onlineDrawUp");
        QTEST(r.sum, "sum");
        QTEST(r.sumCoborrower, "sumCoborrower");
        // Every row that reads must leave kid empty.
        QCOMPARE(r.kid, QString());
    }

    void fullPriceReply() {
        // fromReply is called on the "data" value directly, with no server, so this checks parsing
        // alone. The expected entity is built in member order, with both "12500.5" and "K-1" taken
        // from kPriceAnswer.
        const auto r = PrecalculationResultEntity::fromReply(parseJson(QByteArray(kPriceAnswer)).at("data"));
        QCOMPARE(r, (PrecalculationResultEntity{QStringLiteral("12500.5"), true, true, false, QStringLiteral("3000"),
                                                QStringLiteral("K-1")}));
    }

    void priceWithoutData() {
        Backend b;
        // A 200 reply without "data" is a decode failure.
        b.server.on("POST", QStringLiteral("/api/v1/ais/NsByBankId/42/calc"), TestBackend::json(QByteArray("{\"ok\":true}")));
        const PrecalculationArgs a = args();
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError,
                                 waitForTask(b.calc.fetchHealthInsurancePrice(toPrecalculationDto(health(), a), 42, a.cityKladr)));
        // Registering the same route again replaces the earlier answer, so the second call gets a
        // 500. That surfaces as HttpError, kept apart from JsonDecodeError.
        b.server.on("POST", QStringLiteral("/api/v1/ais/NsByBankId/42/calc"), TestBackend::json(QByteArray("{}"), 500));
        QVERIFY_THROWS_EXCEPTION(HttpError,
                                 waitForTask(b.calc.fetchHealthInsurancePrice(toPrecalculationDto(health(), a), 42, a.cityKladr)));
    }

    // ---- calculation request -----------------------------------------------------------------

    void feedback() {
        Backend b;
        // A plain-text "ok" is enough for success, so the success reply body of sendFeedback is
        // not parsed as JSON.
        b.server.on("POST", QStringLiteral("/api/v1/feedback/send-for-ipoteka"), TestBackend::raw("ok"));
        MortgageCalculatorFeedbackFormEntity f;
        f.theme = QStringLiteral("Рассчитать стоимость");
        f.name = QStringLiteral("Иванов Иван");
        waitForTask(b.calc.sendFeedback(f));
        const auto& r = b.server.last();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QStringLiteral("/api/v1/feedback/send-for-ipoteka"));
        QVERIFY(!r.hasHeader("Authorization"));
        const json::value body = r.json();
        // Only theme and name are set, yet all 37 keys are sent; unset fields go out as null, as
        // addressRegisration shows.
        QCOMPARE(body.as_object().size(), std::size_t(37));
        // The first five keys keep a fixed order. Only their order is checked here; the remaining
        // 32 are checked only by count.
        QCOMPARE(keysOf(body).mid(0, 5), (QStringList{"addressRegisration", "theme", "type", "valid", "name"}));
        QVERIFY(body.at("addressRegisration").is_null());
        QCOMPARE(body.at("theme").as_string(), "Рассчитать стоимость");

        b.server.on("POST", QStringLiteral("/api/v1/feedback/send-for-ipoteka"), TestBackend::json(QByteArray("{}"), 500));
        // The same form is sent a second time after the route has been switched to a 500.
        QVERIFY_THROWS_EXCEPTION(HttpError, waitForTask(b.calc.sendFeedback(f)));
    }
};

// A GUI-less test main: it still gives an event loop, which waitForTask and the loopback server
// need.
QTEST_GUILESS_MAIN(TestMortgageCalc)
#include "tst_mortgage_calc.moc"
