// The back office after the calculator, against the loopback server: the subject registration
// (21 keys, the sex letter, every status an answer, a 500 that says nothing an error), the two
// contract calculations (key order, the decimal texts of the tariffs, the loan text, life and
// health before property, a refusal of online conclusion), the confirmation (code, e-mail code
// asked, the chosen method's link, which the payment page opens only when it is https) and no
// token on any of them.

#include "features/mortgage/domain/calculation_cubit.h"
#include "features/mortgage/domain/subj_edit_cubit.h"
#include "features/mortgage/presentation/check_data/mortgage_payment_page.h"
#include "foundation/utils/json_decimal.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

using namespace mortgage_samples;

namespace {
// Each test builds its own Backend, so routes and recorded requests never carry over from one test
// to the next; link is declared last because it is constructed from server and talker, and members
// are initialised in declaration order.
struct Backend {
    TestBackend server;
    TalkerService talker;
    LoopbackClient link{server, talker};
    Backend() {
        // Echo is turned off before init, which keeps the logger's output out of the test log.
        talker.setEchoToStderr(false);
        talker.init();
    }
};

// Keys come out in the object's own iteration order, so comparing the result with a QStringList
// checks both which keys were sent and their order; v must hold an object.
QStringList keysOf(const json::value& v) {
    QStringList out;
    for (const auto& kv : v.as_object()) out << fromStd(kv.key());
    return out;
}

// Expects the key to be present and to hold a string; the tests use it for fields that must travel
// as text, not as numbers or booleans.
QString textAt(const json::value& body, const char* key) { return fromStd(body.as_object().at(key).as_string()); }

// Smallest successful registration reply; every test that uses it expects the subject id S-900
// back.
const char* const kSubjectAnswer = R"({"data":{"Answer":{"Subject":{"SubjectId":"S-900"}}}})";
// Successful calculation reply: the rouble premium has a decimal comma and is read back as
// 12345.67, OnlineDrawUp "1" allows online conclusion, and the contract id is C-1.
const char* const kCalcAnswer =
    R"({"data":{"Answer":{"Calc":{"PremiumSum":"1","PremiumSumRur":"12345,67","OnlineDrawUp":"1"},"Contract":{"ContractId":"C-1"}}}})";
} // namespace

// Each private slot is one test; a slot with the _data suffix fills the rows that QtTest feeds,
// one at a time, to the slot of the same name without it.
class TestMortgageContract : public QObject {
    Q_OBJECT

private slots:
    // ---- subject registration ------------------------------------------------------------------

    void subjEditBody_data() {
        // Gender and product travel as ints and are cast back to their enums in the test; the last
        // two columns hold the expected sex letter and product code.
        QTest::addColumn<int>("gender");
        QTest::addColumn<int>("product");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("code");
        QTest::newRow("male, property") << int(GenderType::male) << int(AisMortgageProducts::property) << "м"
                                        << "AgrSberIpotek";
        QTest::newRow("female, life and health") << int(GenderType::female) << int(AisMortgageProducts::lifeAndHealth)
                                                 << "ж" << "AgrSberNs";
        // With no sex chosen, the sex field is still sent as an empty string; the 21-key check
        // below fails if it is dropped instead.
        QTest::newRow("no sex chosen") << int(GenderType::none) << int(AisMortgageProducts::property) << "" << "AgrSberIpotek";
    }
    void subjEditBody() {
        QFETCH(int, gender);
        QFETCH(int, product);
        QFETCH(QString, sex);
        QFETCH(QString, code);
        // The sample state has its patronymic cleared, so the full_name check below covers a name
        // with a missing middle part.
        MortgageCommonDataState state = fullState();
        state.personalInfo->sex = GenderType(gender);
        state.personalInfo->patronymic.clear();
        // The shared cubit is loaded with the prepared state, and getSubjEditData builds the
        // request from it, choosing the product code from the argument.
        MortgageCommonDataCubit shared;
        shared.replaceState(state);
        const SubjEditDto dto = shared.getSubjEditData(AisMortgageProducts(product));

        // The route answers every POST to the registration path with the successful reply,
        // whatever the body holds, so only the outgoing request is under test here.
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/ais/subjEdit"), TestBackend::json(QByteArray(kSubjectAnswer)));
        NetMortageCalc calc(*b.link.dio);
        const SubjEditEntity entity = waitForTask(calc.fetchSubjId(dto));
        QCOMPARE(entity.subjectId, std::optional<QString>(QStringLiteral("S-900")));

        // last() is the most recent request the server received, here the single registration
        // call.
        const auto& request = b.server.last();
        // Registration is sent without a bearer token.
        QVERIFY(!request.hasHeader("Authorization"));
        const json::value body = request.json();
        // The 21 keys are expected in alphabetical order, one per DTO field.
        QCOMPARE(keysOf(body),
                 (QStringList{"address", "address_birth", "address_country", "address_fact", "address_kladr",
                              "address_kladr_fact", "birthday", "doc_date", "doc_issued_by", "doc_issued_code",
                              "doc_number", "doc_series", "email", "full_name", "inn", "phone", "product", "resident",
                              "sex", "snils", "with_credentials"}));
        QCOMPARE(textAt(body, "sex"), sex);
        QCOMPARE(textAt(body, "product"), code);
        QCOMPARE(textAt(body, "address_country"), QStringLiteral("РОССИЯ"));
        QCOMPARE(textAt(body, "resident"), QStringLiteral("Y"));
        // An absent part keeps both spaces.
        QCOMPARE(textAt(body, "full_name"), QStringLiteral("Иванов Иван "));
        // The phone is sent already formatted, with country code, brackets and dashes.
        QCOMPARE(textAt(body, "phone"), QStringLiteral("+7 (912) 345-6789"));
        // The KLADR address code is compared as text, so it must not be sent as a number.
        QCOMPARE(textAt(body, "address_kladr"), QStringLiteral("69000001000012345"));
        // with_credentials must be a JSON boolean false; a "false" string would not compare equal.
        QCOMPARE(body.as_object().at("with_credentials"), json::value(false));
    }

    void subjEditWithoutRecords() {
        // Built from an empty state with no personal records: the three empty name parts join into
        // two spaces, the other texts stay empty, and the product code still follows the argument.
        const SubjEditDto dto = SubjEditDto::fromState(MortgageCommonDataState{}, AisMortgageProducts::lifeAndHealth);
        QCOMPARE(dto.full_name, QStringLiteral("  "));
        QCOMPARE(dto.email, QString());
        QCOMPARE(dto.sex, QString());
        QCOMPARE(dto.product, QStringLiteral("AgrSberNs"));
    }

    // What the holder makes of each answer: true, false (a refusal to show) or null (an error).
    void subjEditAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        // Result encoding: 1 means true (registered), 0 means false (a refusal), -1 means no value
        // (an error); a code of -1 means no code is expected.
        QTest::addColumn<int>("result"); // 1 true, 0 false, -1 null
        QTest::addColumn<QString>("subjectId");
        QTest::addColumn<qint64>("code");
        QTest::newRow("registered") << 200 << QByteArray(kSubjectAnswer) << 1 << "S-900" << qint64(-1);
        // A 500 that carries a message is read as a refusal rather than an error, and its numeric
        // code is kept on the snapshot.
        QTest::newRow("500 with code and message")
            << 500 << QByteArray(R"({"code":85841,"message":"Нельзя оформить онлайн"})") << 0 << "" << qint64(85841);
        // A message with no code is still a refusal; the missing code reads as -1 through
        // value_or.
        QTest::newRow("500 with a message only") << 500 << QByteArray(R"({"message":"Ошибка КЛАДР"})") << 0 << ""
                                                 << qint64(-1);
        // A 500 with an empty object, or a 404 without data, gives no value and leaves the
        // snapshot in error.
        QTest::newRow("500 saying nothing") << 500 << QByteArray("{}") << -1 << "" << qint64(-1);
        QTest::newRow("404 without data") << 404 << QByteArray(R"({"message":"not found"})") << -1 << "" << qint64(-1);
        // A reply that parses but has an empty subject id, or one that is a number rather than a
        // string, is treated as an error, not as data.
        QTest::newRow("empty subject id") << 200
                                          << QByteArray(R"({"data":{"Answer":{"Subject":{"SubjectId":""}}}})") << -1
                                          << "" << qint64(-1);
        QTest::newRow("subject id a number") << 200
                                             << QByteArray(R"({"data":{"Answer":{"Subject":{"SubjectId":5}}}})") << -1
                                             << "" << qint64(-1);
    }
    void subjEditAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(int, result);
        QFETCH(QString, subjectId);
        QFETCH(qint64, code);
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/ais/subjEdit"), TestBackend::json(answer, status));
        // The holder takes the network layer as a shared pointer built on the loopback client.
        SubjEditCubit holder(std::make_shared<NetMortageCalc>(*b.link.dio));
        // An empty DTO is enough because the route's answer does not depend on the body.
        const std::optional<bool> got = waitForTask(holder.subjEdit(SubjEditDto{}));
        const auto& snapshot = holder.state().subjEditEntity;
        // The snapshot ends in the done state on every row, refusal and error included.
        QCOMPARE(snapshot.connectionState, ConnectionState::done);
        // The error rows stop here: there is no value, the error is set and no data is kept.
        if (result < 0) {
            QVERIFY(!got);
            QVERIFY(snapshot.hasError());
            QVERIFY(!snapshot.hasData());
            return;
        }
        // For a registration or a refusal, the returned flag and the stored id and code must all
        // match the row.
        QCOMPARE(got, std::optional<bool>(result == 1));
        QVERIFY(snapshot.hasData());
        QCOMPARE(snapshot.data->subjectId.value_or(QString()), subjectId);
        QCOMPARE(snapshot.data->code.value_or(-1), code);
    }

    // While one registration is pending, a second call is turned away with no value and sends
    // nothing, so the server records a single request.
    void subjEditOneAtATime() {
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/ais/subjEdit"), TestBackend::json(QByteArray(kSubjectAnswer)));
        SubjEditCubit holder(std::make_shared<NetMortageCalc>(*b.link.dio));
        // The first task is kept but not yet awaited; subjEdit has already moved the snapshot to
        // waiting before any reply arrives.
        auto first = holder.subjEdit(SubjEditDto{});
        QVERIFY(holder.state().subjEditEntity.isWaiting());
        // The second call returns no value even though the server would answer it.
        QCOMPARE(waitForTask(holder.subjEdit(SubjEditDto{})), std::optional<bool>());
        QCOMPARE(waitForTask(std::move(first)), std::optional<bool>(true));
        // requestsTo counts requests to one path; exactly one proves the rejected call made no
        // request.
        QCOMPARE(b.server.requestsTo(QStringLiteral("/api/v1/ais/subjEdit")).size(), 1);
    }

    // ---- contract calculation ------------------------------------------------------------------

    void propertyBody() {
        // The property DTO is built from the full sample state.
        const PropertyAgrCalcDto dto = PropertyAgrCalcDto::fromState(fullState());
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/ais/AgrSberIpotek/agrCalc"), TestBackend::json(QByteArray(kCalcAnswer)));
        MortgageNetworkRepository repository(*b.link.dio);
        waitForTask(repository.contractPropertyCalculation(dto));
        const auto& request = b.server.last();
        QVERIFY(!request.hasHeader("Authorization"));
        // The 17 keys here are not alphabetical: this is the order in which the DTO writes its
        // fields, and the test pins it.
        QCOMPARE(keysOf(request.json()),
                 (QStringList{"starting_date", "ending_date", "subject_id", "down_tariff", "agr_credit", "credit_sum",
                              "bank_info", "area", "build_year", "object_type", "build_type", "overlap_type", "address",
                              "address_country", "address_kladr", "address_egrn", "original_city"}));
        // The tariff goes as a decimal, the overlap type as an integer, the build type as a text.
        QVERIFY2(request.body.contains(R"("down_tariff":1.0,)"), request.body.constData());
        QVERIFY(request.body.contains(R"("overlap_type":10647,)"));
        QVERIFY(request.body.contains(R"("build_type":"10642")"));
        // credit_sum is a quoted text of bare digits, with no grouping spaces.
        QVERIFY(request.body.contains(QStringLiteral(R"("credit_sum":"3500000")").toUtf8()));
        // The underscores stand where the agreement number goes, as in the empty-number row of
        // loanTexts, followed by the agreement date.
        QCOMPARE(textAt(request.json(), "agr_credit"), QStringLiteral("___________ от 01.02.2023"));
        QCOMPARE(textAt(request.json(), "subject_id"), QStringLiteral("S-77"));
        QCOMPARE(textAt(request.json(), "original_city"), QStringLiteral("6900000100000"));
        // The area stays a text and keeps its decimal comma.
        QCOMPARE(textAt(request.json(), "area"), QStringLiteral("54,3"));
    }

    void healthBody() {
        // The life-and-health DTO is built from the same full sample state.
        const HealthAgrCalcDto dto = HealthAgrCalcDto::fromState(fullState());
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/ais/AgrSberNs/agrCalc"), TestBackend::json(QByteArray(kCalcAnswer)));
        MortgageNetworkRepository repository(*b.link.dio);
        waitForTask(repository.contractHealthCalculation(dto));
        const auto& request = b.server.last();
        QVERIFY(!request.hasHeader("Authorization"));
        // Fifteen keys in the DTO's write order; the first seven match the property body.
        QCOMPARE(keysOf(request.json()),
                 (QStringList{"starting_date", "ending_date", "subject_id", "down_tariff", "agr_credit", "credit_sum",
                              "bank_info", "quest_remark", "subject_id_insured", "height", "weight", "arterial_pressure",
                              "need_medical_exam", "up_tariff", "original_city"}));
        // up_tariff goes as a decimal even though it is whole: 16437 is written as 16437.0.
        QVERIFY2(request.body.contains(R"("up_tariff":16437.0,)"), request.body.constData());
        QVERIFY(request.body.contains(R"("down_tariff":1.0,)"));
        // The insured subject is the same subject id that was registered, S-77 in the sample.
        QCOMPARE(textAt(request.json(), "subject_id_insured"), QStringLiteral("S-77"));
        QCOMPARE(textAt(request.json(), "arterial_pressure"), QStringLiteral("120/80"));
        // need_medical_exam is a one-letter text, not a boolean.
        QCOMPARE(textAt(request.json(), "need_medical_exam"), QStringLiteral("N"));
    }

    // Each row sets, or leaves out, the registration record and the loan agreement, and gives the
    // agr_credit and credit_sum texts both DTO kinds must produce.
    void loanTexts_data() {
        QTest::addColumn<bool>("hasRegistration");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("hasLoan");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("agrCredit");
        QTest::addColumn<QString>("creditSum");
        // Grouping spaces are stripped from the loan amount ("3 500 000" becomes "3500000"), and
        // agr_credit joins the number, " от " and the agreement date.
        QTest::newRow("number given") << true << "12/34" << true << "3 500 000" << "12/34 от 01.02.2024" << "3500000";
        // An empty number is replaced by the underscore placeholder; the date is kept.
        QTest::newRow("empty number: placeholder") << true << "" << true << "1 000" << "___________ от 01.02.2024"
                                                   << "1000";
        // With no registration, agr_credit is the bare separator with nothing around it, and with
        // no loan, credit_sum is "0".
        QTest::newRow("no registration, no loan") << false << "" << false << "" << " от " << "0";
    }
    void loanTexts() {
        QFETCH(bool, hasRegistration);
        QFETCH(QString, number);
        QFETCH(bool, hasLoan);
        QFETCH(QString, amount);
        QFETCH(QString, agrCredit);
        QFETCH(QString, creditSum);
        // Both parts of the state are optional, so a default state has neither until the test
        // fills them in.
        MortgageCommonDataState state;
        if (hasRegistration)
            state.registrationData = RegistrationDataEntity{QStringLiteral("01.03.2024"), QStringLiteral("28.02.2025"),
                                                            number, QStringLiteral("01.02.2024")};
        if (hasLoan) {
            // The loan agreement is default-built and only its amount is set, so nothing else
            // feeds credit_sum.
            state.loanAgreement = LoanAgreementEntity{};
            state.loanAgreement->loanAmount = amount;
        }
        // Property and life-and-health must derive identical agr_credit and credit_sum texts from
        // the same state.
        const auto property = PropertyAgrCalcDto::fromState(state);
        const auto health = HealthAgrCalcDto::fromState(state);
        QCOMPARE(property.agr_credit, agrCredit);
        QCOMPARE(health.agr_credit, agrCredit);
        QCOMPARE(property.credit_sum, creditSum);
        QCOMPARE(health.credit_sum, creditSum);
    }

    void replies_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("contractId");
        QTest::addColumn<bool>("online");
        // The decimal comma in the premium is turned into a point, and OnlineDrawUp "1" reads as
        // online allowed.
        QTest::newRow("priced, decimal comma") << QByteArray(kCalcAnswer) << true << "12345.67" << "C-1" << true;
        // online_draw_up "0" directly under data is a refusal: the premium present in Answer is
        // not kept (the sum stays empty) and the result is false.
        QTest::newRow("refusal of online conclusion")
            << QByteArray(R"({"data":{"online_draw_up":"0","Answer":{"Calc":{"PremiumSumRur":"5"}}}})") << true << ""
            << "" << false;
        // With no online flag the contract counts as online-allowed, and a missing contract id
        // reads as an empty text.
        QTest::newRow("no online flag, no contract")
            << QByteArray(R"({"data":{"Answer":{"Calc":{"PremiumSumRur":"10"}}}})") << true << "10" << "" << true;
        // A premium sent as a number instead of a string is not read: the snapshot is an error.
        QTest::newRow("sum as a number") << QByteArray(R"({"data":{"Answer":{"Calc":{"PremiumSumRur":10}}}})") << false
                                         << "" << "" << false;
        // A reply without data is an error as well.
        QTest::newRow("no data") << QByteArray(R"({"message":"x"})") << false << "" << "" << false;
    }
    void replies() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, reads);
        QFETCH(QString, sum);
        QFETCH(QString, contractId);
        QFETCH(bool, online);
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/ais/AgrSberIpotek/agrCalc"), TestBackend::json(answer));
        CalculationCubit holder(std::make_shared<MortgageNetworkRepository>(*b.link.dio));
        // The first argument is the life-and-health request and the second the property one;
        // std::nullopt skips life and health, so only the property route is called.
        const std::optional<bool> got = waitForTask(holder.calculate(std::nullopt, PropertyAgrCalcDto{}));
        const auto& snapshot = holder.state().propertyMortgagePrice;
        // Only property asked: life and health untouched.
        QCOMPARE(holder.state().healthMortgagePrice, CalculationCubitState::Snapshot{});
        if (!reads) {
            QVERIFY(snapshot.hasError());
            // A failure counts as not false.
            QCOMPARE(got, std::optional<bool>(true));
            return;
        }
        // On a readable reply the snapshot keeps the sum, the contract id and the online flag.
        QVERIFY(snapshot.hasData());
        QCOMPARE(snapshot.data->sum, sum);
        QCOMPARE(snapshot.data->contractId, contractId);
        QCOMPARE(snapshot.data->onlineDrawUp, online);
        // The returned value mirrors the property online flag when the reply is read.
        QCOMPARE(got, std::optional<bool>(online));
    }

    // When both products are calculated, life and health is sent first, and a refusal from it
    // makes the result false even if property allows online conclusion.
    void healthBeforeProperty() {
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/ais/AgrSberIpotek/agrCalc"), TestBackend::json(QByteArray(kCalcAnswer)));
        // Life and health refuses online conclusion, property would allow it: false all the same,
        // and property is still calculated after it.
        b.server.on("POST", QStringLiteral("/api/v1/ais/AgrSberNs/agrCalc"),
                    TestBackend::json(QByteArray(R"({"data":{"online_draw_up":"0"}})")));
        CalculationCubit holder(std::make_shared<MortgageNetworkRepository>(*b.link.dio));
        // Health refuses and property allows, yet the result is false.
        QCOMPARE(waitForTask(holder.calculate(HealthAgrCalcDto{}, PropertyAgrCalcDto{})), std::optional<bool>(false));
        // Both requests are still sent, and the stored order shows health went first.
        QCOMPARE(b.server.count(), 2);
        QCOMPARE(b.server.requests()[0].path, QStringLiteral("/api/v1/ais/AgrSberNs/agrCalc"));
        QCOMPARE(b.server.requests()[1].path, QStringLiteral("/api/v1/ais/AgrSberIpotek/agrCalc"));
        QVERIFY(holder.state().propertyMortgagePrice.hasData());
    }

    // A failed life-and-health call does not stop the property call, and since an error is not a
    // refusal, the result stays true.
    void failedHealthStillCalculatesProperty() {
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/ais/AgrSberIpotek/agrCalc"), TestBackend::json(QByteArray(kCalcAnswer)));
        b.server.on("POST", QStringLiteral("/api/v1/ais/AgrSberNs/agrCalc"), TestBackend::json(QByteArray("{}"), 500));
        CalculationCubit holder(std::make_shared<MortgageNetworkRepository>(*b.link.dio));
        QCOMPARE(waitForTask(holder.calculate(HealthAgrCalcDto{}, PropertyAgrCalcDto{})), std::optional<bool>(true));
        QVERIFY(holder.state().healthMortgagePrice.hasError());
        QVERIFY(holder.state().propertyMortgagePrice.hasData());
    }

    // A result never outlives the data it was worked out from.
    void clearedWhileCalculating() {
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/ais/AgrSberIpotek/agrCalc"), TestBackend::json(QByteArray(kCalcAnswer)));
        CalculationCubit holder(std::make_shared<MortgageNetworkRepository>(*b.link.dio));
        auto run = holder.calculate(std::nullopt, PropertyAgrCalcDto{});
        QVERIFY(holder.state().propertyMortgagePrice.isWaiting());
        // clear() runs while the snapshot is still waiting, before the event loop has delivered
        // the reply.
        holder.clear();
        // The task still completes with true even though its result is thrown away.
        QCOMPARE(waitForTask(std::move(run)), std::optional<bool>(true));
        QCOMPARE(holder.state(), CalculationCubitState{});
    }

    // Cleared during the life-and-health call: the property request, built from the data that is
    // gone, is never sent and nothing is kept.
    void clearedDuringLifeAndHealthSendsNoProperty() {
        Backend b;
        // The health reply is held back 200 ms so that clear() lands while the call is still
        // pending.
        b.server.on("POST", QStringLiteral("/api/v1/ais/AgrSberNs/agrCalc"),
                    TestBackend::json(QByteArray(kCalcAnswer)).after(std::chrono::milliseconds(200)));
        b.server.on("POST", QStringLiteral("/api/v1/ais/AgrSberIpotek/agrCalc"), TestBackend::json(QByteArray(kCalcAnswer)));
        CalculationCubit holder(std::make_shared<MortgageNetworkRepository>(*b.link.dio));
        auto run = holder.calculate(HealthAgrCalcDto{}, PropertyAgrCalcDto{});
        // Waits until the health request has reached the server, so the clear happens mid-call,
        // not before the request is sent.
        QVERIFY(b.server.waitForRequests(1));
        holder.clear();
        // Unlike a clear during the property call, this returns no value.
        QCOMPARE(waitForTask(std::move(run)), std::optional<bool>());
        // The extra 100 ms after the task has finished gives a stray property request time to
        // reach the server if one had been sent.
        QTest::qWait(100);
        QCOMPARE(b.server.count(), 1);
        QCOMPARE(b.server.requests()[0].path, QStringLiteral("/api/v1/ais/AgrSberNs/agrCalc"));
        QCOMPARE(holder.state(), CalculationCubitState{});
    }

    // ---- confirmation ---------------------------------------------------------------------------

    void confirmation_data() {
        // The code column is a QVariant so that an invalid one can mean no e-mail code was
        // entered.
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<bool>("codeRequired");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens"); // the payment page takes the card link
        // A reply carrying only the card payment page, with an https link.
        const QByteArray page = "{\"data\":{\"Answer\":{\"URLPayment\":\"https://pay.example.test/p/1\"}}}";
        // Sending an e-mail code or not makes no difference to how the reply is read.
        QTest::newRow("no code, page") << QVariant() << page << true << false << "https://pay.example.test/p/1" << true;
        QTest::newRow("code, page") << QVariant(QStringLiteral("1234")) << page << true << false
                                    << "https://pay.example.test/p/1" << true;
        // email_validation true at the top level marks the code as required; the payment URL is
        // then left empty and nothing opens, even though the reply holds one.
        QTest::newRow("e-mail code asked")
            << QVariant() << QByteArray("{\"email_validation\":true,\"data\":{\"Answer\":{\"URLPayment\":\"https://x.test\"}}}")
            << true << true << "" << false;
        // A reply with no payment page fails the confirmation outright; no other link stands in
        // for it.
        QTest::newRow("no page: an error, no fallback") << QVariant() << QByteArray(R"({"data":{"Answer":{}}})") << false
                                                        << false << "" << false;
        // Read as it came; the payment page refuses it when the card is chosen.
        QTest::newRow("http page refused")
            << QVariant() << QByteArray("{\"data\":{\"Answer\":{\"URLPayment\":\"http://pay.example.test/p/1\"}}}") << true
            << false << "http://pay.example.test/p/1" << false;
        // A link that is not http(s) at all is also read unchanged and refused by the payment
        // page.
        QTest::newRow("javascript page refused")
            << QVariant() << QByteArray("{\"data\":{\"Answer\":{\"URLPayment\":\"javascript:alert(1)\"}}}") << true << false
            << "javascript:alert(1)" << false;
    }
    void confirmation() {
        QFETCH(QVariant, code);
        QFETCH(QByteArray, answer);
        QFETCH(bool, reads);
        QFETCH(bool, codeRequired);
        QFETCH(QString, url);
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/ais/agrConfirm"), TestBackend::json(answer));
        CalculationCubit holder(std::make_shared<MortgageNetworkRepository>(*b.link.dio));
        const AgrConfirmDto dto{QStringLiteral("AgrSberIpotek"), QStringLiteral("cTypePaySberbank"),
                                QStringLiteral("ivan@example.test"), QStringLiteral("C-1")};
        // An invalid QVariant becomes std::nullopt, and any other value becomes the code text.
        const std::optional<QString> emailCode = code.isValid() ? std::optional<QString>(code.toString()) : std::nullopt;
        std::optional<ConfirmPaymentEntity> got;
        bool failed = false;
        // A failed confirmation surfaces as an exception out of the awaited task, so the test
        // catches it and records the failure.
        try {
            got = waitForTask(holder.confirmPayment(dto, emailCode));
        } catch (...) {
            failed = true;
        }
        QCOMPARE(failed, !reads);
        // Confirmation never changes the holder's state: it stays default after success and after
        // failure alike.
        QCOMPARE(holder.state(), CalculationCubitState{});

        // The request is checked on every row, failing rows included, since it goes out before the
        // reply is read.
        const auto& request = b.server.last();
        QVERIFY(!request.hasHeader("Authorization"));
        QCOMPARE(keysOf(request.json()),
                 (QStringList{"product", "type_pay", "email", "contract_id", "email_valid_code"}));
        // email_valid_code is always present: it holds the code text, or a JSON null when there is
        // no code.
        QCOMPARE(request.json().as_object().at("email_valid_code"),
                 emailCode ? json::value(toStd(*emailCode)) : json::value(nullptr));
        QCOMPARE(textAt(request.json(), "contract_id"), QStringLiteral("C-1"));
        // Failing rows stop here because got has no value.
        if (!reads) return;
        QCOMPARE(got->emailCodeRequired, codeRequired);
        QCOMPARE(got->paymentPageUrl, url);
        // linkFor picks the link for the chosen payment method, and opens decides whether the
        // payment page accepts it; QTEST compares that with the row's opens column.
        QTEST(MortgagePaymentPage::opens(got->linkFor(paymentTypeOf(dto.type_pay))), "opens");
    }

    // The page a confirmation is paid on follows the app's one rule: the chosen method's link,
    // else the other one; an answer with the fast-payment link alone is payable too.
    void confirmationLinkForTheMethod_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("typePay");
        QTest::addColumn<QString>("link");
        // QRText arrives percent-encoded, and linkFor returns it decoded.
        const QByteArray both = "{\"data\":{\"Answer\":{\"URLPayment\":\"https://pay.example.test/p/1\","
                                "\"QRText\":\"https%3A%2F%2Fqr.example.test%2F1\"}}}";
        const QByteArray qrOnly = "{\"data\":{\"Answer\":{\"QRText\":\"https%3A%2F%2Fqr.example.test%2F1\"}}}";
        const QByteArray urlOnly = "{\"data\":{\"Answer\":{\"URLPayment\":\"https://pay.example.test/p/1\"}}}";
        QTest::newRow("both, by card") << both << "cTypePaySberbank" << "https://pay.example.test/p/1";
        // The fast-payment method takes the decoded QR link when both links are present.
        QTest::newRow("both, fast payment") << both << "cTypePaySBPElplat" << "https://qr.example.test/1";
        // When the chosen method's link is missing, the other one is used instead.
        QTest::newRow("fast-payment link only, by card") << qrOnly << "cTypePaySberbank" << "https://qr.example.test/1";
        QTest::newRow("card page only, fast payment") << urlOnly << "cTypePaySBPElplat" << "https://pay.example.test/p/1";
        // The link the customer did not choose is not looked at: it fails no confirmation.
        const QByteArray brokenPage = "{\"data\":{\"Answer\":{\"URLPayment\":\"http://pay.example.test/p/1\","
                                      "\"QRText\":\"https%3A%2F%2Fqr.example.test%2F1\"}}}";
        // The card page here is only http, yet with fast payment chosen it is never looked at, and
        // the confirmation still succeeds.
        QTest::newRow("fast payment, card page not https") << brokenPage << "cTypePaySBPElplat" << "https://qr.example.test/1";
        const QByteArray brokenQr = "{\"data\":{\"Answer\":{\"URLPayment\":\"https://pay.example.test/p/1\","
                                    "\"QRText\":\"javascript%3Aalert(1)\"}}}";
        // The reverse case: a QR text that is not an https link does not disturb a card payment.
        QTest::newRow("card, fast-payment link not https") << brokenQr << "cTypePaySberbank" << "https://pay.example.test/p/1";
    }
    void confirmationLinkForTheMethod() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, typePay);
        Backend b;
        b.server.on("POST", QStringLiteral("/api/v1/ais/agrConfirm"), TestBackend::json(answer));
        CalculationCubit holder(std::make_shared<MortgageNetworkRepository>(*b.link.dio));
        const AgrConfirmDto dto{QStringLiteral("AgrSberIpotek"), typePay, QStringLiteral("ivan@example.test"),
                                QStringLiteral("C-1")};
        // Every row here must read without error; a broken link for the method not chosen must not
        // throw.
        const ConfirmPaymentEntity got = waitForTask(holder.confirmPayment(dto, std::nullopt));
        QVERIFY(!got.emailCodeRequired);
        // QTEST compares the chosen link with the row's link column.
        QTEST(got.linkFor(paymentTypeOf(typePay)), "link");
    }

    // ---- the body text ----------------------------------------------------------------------------

    void decimalText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        // A whole double keeps a ".0" so that it stays a decimal in the body text.
        QTest::newRow("one") << 1.0 << QByteArray("1.0");
        QTest::newRow("whole") << 16437.0 << QByteArray("16437.0");
        QTest::newRow("fraction") << 0.1 << QByteArray("0.1");
        QTest::newRow("negative") << -2.5 << QByteArray("-2.5");
        // A large value is written in exponent form, not as 22 digits.
        QTest::newRow("large") << 1e21 << QByteArray("1e+21");
    }
    void decimalText() {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        // The object mixes a double, an integer and an array holding the double; only doubles take
        // the decimal form, inside arrays too, while the integer 7 stays bare.
        json::object o;
        o["v"] = value;
        o["n"] = 7;
        o["a"] = json::array{value, "x"};
        const QByteArray bytes = serializeJsonDecimal(o);
        // The expected bytes also pin the insertion order of the keys and the absence of any
        // whitespace.
        QCOMPARE(bytes, "{\"v\":" + text + ",\"n\":7,\"a\":[" + text + ",\"x\"]}");
        // It reads back as the same number.
        QCOMPARE(parseJson(bytes).as_object().at("v").as_double(), value);
    }
};

// Creates a core application with no GUI, then runs every slot of the test class.
QTEST_GUILESS_MAIN(TestMortgageContract)
#include "tst_mortgage_contract.moc"
