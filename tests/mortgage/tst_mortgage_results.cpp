// What the results page rests on: the questionnaires of a visit (loading, answers by id), the
// calculation request's holder (one request at a time, the failure's message kept), the total on
// exact hundredths, the written price and the full name the form starts with.

#include "features/mortgage/mortgage_calculator/domain/feedback_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_results.h"
#include "features/mortgage/mortgage_calculator/presentation/results_page.h"
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Paths of the property questionnaire and the calculation request.
const QString kProperty = QStringLiteral("/api/v1/productIpoteka/list-mortgage-property-questions");
const QString kFeedback = QStringLiteral("/api/v1/feedback/send-for-ipoteka");

// Only the client stack; each test builds the cubit it needs over the shared calc.
struct Env {
    TestBackend server;
    TalkerService talker;
    LoopbackClient link{server, talker};
    std::shared_ptr<NetMortageCalc> calc = std::make_shared<NetMortageCalc>(*link.dio);
    Env() {
        talker.setEchoToStderr(false);
        talker.init();
    }
};

// A finished snapshot with the given sums, so total() and the results page can be fed without the
// network; the co-borrower sum defaults to empty.
InsurancePrecalculationState::Snapshot result(const char* sum, const char* coborrower = "") {
    PrecalculationResultEntity r;
    r.sum = QString::fromLatin1(sum);
    r.sumCoborrower = QString::fromLatin1(coborrower);
    return InsurancePrecalculationState::Snapshot::withData(ConnectionState::done, r);
}
} // namespace

class TestMortgageResults : public QObject {
    Q_OBJECT

private slots:
    // ---- questionnaires ----------------------------------------------------------------------

    void questionsLoadAndAnswers() {
        Env e;
        // The 30 ms delay keeps the first load running while the second call is made.
        e.server.on("GET", kProperty, TestBackend::json(QByteArray(mortgage_samples::kQuestionsAnswer)).after(30ms));
        QuestionsListCubit cubit(e.calc);
        // Without data an answer changes nothing.
        cubit.onToggleAnswerProperty(true, QStringLiteral("101"));
        QVERIFY(!cubit.state().propertyInsuranceQuestions.data);

        auto first = cubit.fecthPropertyIsnuranceQuestions();
        QVERIFY(cubit.state().propertyInsuranceQuestions.isWaiting());
        auto second = cubit.fecthPropertyIsnuranceQuestions(); // running: not sent again
        waitForTask(std::move(second));
        waitForTask(std::move(first));
        QCOMPARE(e.server.count(), 1);
        // The sample answer holds three property questions; health questions are not loaded by
        // this call.
        QCOMPARE(cubit.propertyQuestions().size(), 3);
        QVERIFY(cubit.healthQuestions().isEmpty());

        // Setting 101 to false and 102 to true publishes twice. Repeating 102 true matches what is
        // held, so no third change is published.
        QSignalSpy changes(&cubit, &CubitBase::stateChanged);
        cubit.onToggleAnswerProperty(false, QStringLiteral("101"));
        cubit.onToggleAnswerProperty(true, QStringLiteral("102"));
        cubit.onToggleAnswerProperty(true, QStringLiteral("102")); // held already: nothing published
        QCOMPARE(changes.count(), 2);
        const auto q = cubit.propertyQuestions();
        QCOMPARE(q[0].answerCode(), QStringLiteral("N"));
        QCOMPARE(q[1].answerCode(), QStringLiteral("Y"));
        // The third question was never answered: its answer is empty, and its code still reads N.
        QVERIFY(!q[2].answer);
        QCOMPARE(q[2].answerCode(), QStringLiteral("N"));
    }

    void failedQuestionsLeaveNoData() {
        Env e;
        // A 500 leaves an error in the state and no questions to read.
        e.server.on("GET", kProperty, TestBackend::json(QByteArray("{}"), 500));
        QuestionsListCubit cubit(e.calc);
        waitForTask(cubit.fecthPropertyIsnuranceQuestions());
        QVERIFY(cubit.state().propertyInsuranceQuestions.hasError());
        QVERIFY(cubit.propertyQuestions().isEmpty());
    }

    // ---- calculation request -----------------------------------------------------------------

    void feedbackOnceAtATime() {
        // The state goes Initial, then Loading synchronously on send, then Complete. A send made
        // while Loading sends nothing, so the server counts one request.
        Env e;
        e.server.on("POST", kFeedback, TestBackend::json(QByteArray("{\"message\":\"ok\"}")).after(30ms));
        FeedbackCubit cubit(e.calc);
        QCOMPARE(cubit.feedback().kind, FeedbackState::FeedbackInitial);
        auto first = cubit.sendFeedback({});
        QCOMPARE(cubit.feedback().kind, FeedbackState::FeedbackLoading);
        auto second = cubit.sendFeedback({});
        waitForTask(std::move(second));
        waitForTask(std::move(first));
        QCOMPARE(e.server.count(), 1);
        QCOMPARE(cubit.feedback().kind, FeedbackState::FeedbackComplete);
    }

    // The error keeps the server's message, and the next send starts over and can reach Complete.
    void feedbackFailureKeepsItsMessage() {
        Env e;
        e.server.on("POST", kFeedback, TestBackend::json(QByteArray("{\"message\":\"Сервис недоступен\"}"), 500));
        FeedbackCubit cubit(e.calc);
        waitForTask(cubit.sendFeedback({}));
        QCOMPARE(cubit.feedback().kind, FeedbackState::FeedbackError);
        QVERIFY(!cubit.feedback().message.isEmpty());
        // A later send starts again.
        e.server.on("POST", kFeedback, TestBackend::json(QByteArray("{}")));
        waitForTask(cubit.sendFeedback({}));
        QCOMPARE(cubit.feedback().kind, FeedbackState::FeedbackComplete);
    }

    // ---- figures -----------------------------------------------------------------------------

    void total_data() {
        // The total sums health, property and title to exact hundredths. Traced: 100.1 + 200.2 +
        // 0.3 = 300.60, 0.1 + 0.2 gives exactly 0.30, the co-borrower's 3000 is not added to
        // health's 12500.5, 10.005 rounds up to 10.01, a non-number counts as 0, and nothing at
        // all gives 0.00.
        QTest::addColumn<QString>("health");
        QTest::addColumn<QString>("coborrower");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all three") << "100.1" << "" << "200.2" << "0.3" << "300.60";
        QTest::newRow("tenths add exactly") << "0.1" << "" << "0.2" << "" << "0.30";
        QTest::newRow("co-borrower part not added again") << "12500.5" << "3000" << "" << "" << "12500.50";
        QTest::newRow("property alone") << "" << "" << "4321" << "" << "4321.00";
        QTest::newRow("third decimal rounds") << "10.005" << "" << "" << "" << "10.01";
        QTest::newRow("not a number counts 0") << "abc" << "" << "7.5" << "" << "7.50";
        QTest::newRow("nothing") << "" << "" << "" << "" << "0.00";
    }
    void total() {
        QFETCH(QString, health);
        QFETCH(QString, coborrower);
        QFETCH(QString, property);
        QFETCH(QString, title);
        InsurancePrecalculationState s;
        // An empty column leaves that result at its default; the co-borrower sum is only attached
        // to health.
        if (!health.isEmpty()) s.healthInsurancePrecalculationResult = result(qPrintable(health), qPrintable(coborrower));
        if (!property.isEmpty()) s.propertyInsurancePrecalculationResult = result(qPrintable(property));
        if (!title.isEmpty()) s.titleInsurancePrecalculationResult = result(qPrintable(title));
        QTEST(mortgage_results::total(s), "expected");
    }

    void formatPrice_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("expected");
        // Thousands are split by a blank and decimals follow a comma and a blank, padded to two
        // places: 1234567.5 gives "1 234 567, 50". Three decimals stay as given.
        QTest::newRow("grouped, one decimal") << "1234567.5" << "1 234 567, 50";
        QTest::newRow("whole") << "950" << "950, 00";
        QTest::newRow("three decimals kept") << "12.345" << "12, 345";
        QTest::newRow("thousands") << "1000.00" << "1 000, 00";
    }
    void formatPrice() {
        QFETCH(QString, price);
        QTEST(mortgage_results::formatPrice(price), "expected");
    }

    // The form starts with the stored name: the parts there are, one blank between, none after.
    void prefilledFullName_data() {
        QTest::addColumn<QString>("patronymic");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("full") << "Иванович" << "Иван" << "Иванов Иван Иванович";
        QTest::newRow("no patronymic") << "" << "Иван" << "Иванов Иван";
        QTest::newRow("blank patronymic") << " " << "Иван" << "Иванов Иван";
        QTest::newRow("no first name") << "Иванович" << "" << "Иванов Иванович";
    }
    // The sample's surname Иванов comes first; an empty or blank-only first name or patronymic is
    // skipped with its separating blank.
    void prefilledFullName() {
        QFETCH(QString, patronymic);
        QFETCH(QString, firstName);
        QFETCH(QString, expected);
        Env e;
        MortgageCommonDataCubit data;
        MortgageCommonDataState s;
        s.personalInfo = mortgage_samples::personalInfo();
        s.personalInfo->patronymic = patronymic;
        s.personalInfo->firstName = firstName;
        data.replaceState(s);
        InsurancePrecalculationCubit precalculation(e.calc);
        MortgageResultsPage page(data, precalculation, nullptr, nullptr);
        QCOMPARE(page.text(MortgageResultsPage::FullName), expected);
        // The name check (it must end with a letter) passes as it starts.
        QCOMPARE(page.errorOf(MortgageResultsPage::FullName), QString());
    }

    // The co-borrower row shows only for a non-zero sum: empty, "0" and "0.0" hide it, "3000"
    // shows it.
    void coborrowerRow() {
        QVERIFY(!mortgage_results::showsCoborrower(QString()));
        QVERIFY(!mortgage_results::showsCoborrower(QStringLiteral("0")));
        QVERIFY(!mortgage_results::showsCoborrower(QStringLiteral("0.0")));
        QVERIFY(mortgage_results::showsCoborrower(QStringLiteral("3000")));
    }
};

QTEST_GUILESS_MAIN(TestMortgageResults)
#include "tst_mortgage_results.moc"
