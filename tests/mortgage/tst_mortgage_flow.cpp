// The mortgage flow's page: entering from the store starts a draft and forgets the last case,
// a home card resumes its draft (the stored page opens first, a snapshot becomes the shared data),
// the visit's holders live and die with the page, a change of the shared data voids a contract
// price, and leaving by back clears the shared data while "out" keeps it.

#include "app/localization/localization.h"
#include "features/mortgage/mortgage_calculator/domain/feedback_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"
#include "features/mortgage/presentation/mortgage_flow_wrapper_screen.h"
#include "tests/mortgage/mortgage_flow_app.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/support/qml_warnings.h"

#include <boost/json.hpp>

#include <QtTest>

using namespace mortgage_flow;

Q_DECLARE_METATYPE(std::optional<MortgageFormPages>)

class TestMortgageFlow : public QObject {
    Q_OBJECT
    std::unique_ptr<FlowApp> m_app;
    FlowApp& app() { return *m_app; }

    // A stored draft: with a page, the full case as its snapshot; without, started and never advanced.
    QString storedDraft(std::optional<MortgageFormPages> page) {
        app().drafts->initialDraft();
        if (page) app().drafts->updateCurrentDraft(mortgage_samples::fullState(), *page);
        return app().drafts->getCurrentDraft().id;
    }
    void enter(std::optional<QString> draftId = std::nullopt) {
        (void)app().router->push(MortgageFlowWrapperRoute({.draftId = draftId}));
        QTRY_VERIFY(app().flow());
        QTRY_VERIFY(app().flowDepth() > 0);
    }
    static QString ns() { return QStringLiteral("/api/v1/ais/NsByBankId/11/calc"); }
    static QString ipotek() { return QStringLiteral("/api/v1/ais/IpotekByBankId/11/calc"); }
    static QString title() { return QStringLiteral("/api/v1/ais/TitleByBankId/11/calc"); }
    static QString feedback() { return QStringLiteral("/api/v1/feedback/send-for-ipoteka"); }
    void answerEverything() {
        app().server.on("GET", QStringLiteral("/api/v1/banks"), TestBackend::json(QByteArray(mortgage_samples::kBanksAnswer)));
        app().server.on("GET", QStringLiteral("/api/v1/cities"), TestBackend::json(QByteArray(mortgage_samples::kCitiesAnswer)));
        for (const QString& path : {ns(), ipotek(), title()})
            app().server.on("POST", path, TestBackend::json(QByteArray(mortgage_samples::kPriceAnswer)));
        app().server.on("POST", feedback(), TestBackend::json(QByteArray("{\"data\":true}")));
    }
    void pick(const QString& field, const QString& pickerRoute) {
        QVERIFY(app().scrolledTo(QStringLiteral("calculatorForm"), field));
        app().tap(field);
        QTRY_COMPARE(app().flowTop(), pickerRoute);
        QTRY_VERIFY(app().item(QStringLiteral("listTile0")));
        QTest::qWait(300); // the push transition ends
        app().tap(QStringLiteral("listTile0"));
        QTRY_COMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        QTest::qWait(300);
    }
    bool tapText(const QString& key) { return screen_test::tapAccessible(app().quick(), translate(key)); }
    // The calculator filled through its controls: Омск, Альфа (every flag on), 3 500 000, rate and
    // date unknown, life and health, a flat, title.
    void fillCalculator() {
        pick(QStringLiteral("cityField"), QStringLiteral("MortgageCitySelectionRoute"));
        QCOMPARE(app().textOf(QStringLiteral("cityField")), QStringLiteral("Омск"));
        pick(QStringLiteral("bankField"), QStringLiteral("MortgageBankSelectionRoute"));
        QCOMPARE(app().textOf(QStringLiteral("bankField")), QStringLiteral("Альфа"));
        const QString form = QStringLiteral("calculatorForm");
        QVERIFY(app().typeIn(form, QStringLiteral("loanAmountField"), QStringLiteral("3500000")));
        QTRY_COMPARE(app().textOf(QStringLiteral("loanAmountField")), QStringLiteral("3 500 000"));
        QVERIFY(app().scrolledTo(form, QStringLiteral("unknownInterestRateTick")));
        QVERIFY(tapText(QStringLiteral("i_dont_know_interest_rate")));
        QVERIFY(app().scrolledTo(form, QStringLiteral("notConcludedTick")));
        QVERIFY(tapText(QStringLiteral("loan_agreement_has_not_been_concluded_yet")));
        app().tapSwitch(form, QStringLiteral("healthSwitch"));
        QTRY_VERIFY(app().item(QStringLiteral("birthDateField")));
        QVERIFY(app().typeIn(form, QStringLiteral("birthDateField"), QStringLiteral("01011990")));
        QVERIFY(app().typeIn(form, QStringLiteral("heightField"), QStringLiteral("180")));
        QVERIFY(app().typeIn(form, QStringLiteral("weightField"), QStringLiteral("80")));
        QVERIFY(app().scrolledTo(form, QStringLiteral("gender")));
        QVERIFY(tapText(QStringLiteral("man")));
        app().tapSwitch(form, QStringLiteral("propertySwitch"));
        QTRY_VERIFY(app().item(QStringLiteral("propertyTypeSwitcher")));
        QVERIFY(app().scrolledTo(form, QStringLiteral("propertyTypeSwitcher")));
        QVERIFY(tapText(QStringLiteral("flat")));
        app().tapSwitch(form, QStringLiteral("titleSwitch"));
        QVERIFY(app().typeIn(form, QStringLiteral("transactionsField"), QStringLiteral("2")));
    }
    void calc() {
        QVERIFY(app().scrolledTo(QStringLiteral("calculatorForm"), QStringLiteral("calcButton")));
        app().tap(QStringLiteral("calcButton"));
    }
    void fillContacts() {
        const QString form = QStringLiteral("resultsForm");
        QVERIFY(app().typeIn(form, QStringLiteral("fullNameField"), QStringLiteral("Иванов Иван Иванович")));
        QVERIFY(app().typeIn(form, QStringLiteral("emailField"), QStringLiteral("ivan@example.test")));
        QVERIFY(app().typeIn(form, QStringLiteral("phoneField"), QStringLiteral("9123456789")));
        QTRY_COMPARE(app().textOf(QStringLiteral("phoneField")), QStringLiteral("+7 (912) 345-6789"));
    }
    MortgageFlowVisit* visit() {
        return app().router->topPage() ? app().router->topPage()->scope()->find<MortgageFlowVisit>() : nullptr;
    }

private slots:
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    void init() {
        screen_test::failOnWarnings();
        m_app = std::make_unique<FlowApp>();
        QVERIFY(app().show());
    }
    void cleanup() {
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    void storeEntryStartsADraftAndForgetsTheLastCase() {
        const QString earlier = storedDraft(MortgageFormPages::checkData);
        app().data->replaceState(mortgage_samples::fullState());
        app().calculation->putPrice();
        enter();
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        QCOMPARE(app().drafts->state().drafts.size(), 2);
        const MortgageDraftEntity current = app().drafts->getCurrentDraft();
        QVERIFY(current.id != earlier);
        QCOMPARE(app().drafts->state().currentDraftIndex, 1);
        QVERIFY(!current.lastPage && !current.draft);
        QCOMPARE(app().data->state(), MortgageCommonDataState{});
        QCOMPARE(app().calculation->state(), CalculationCubitState{});
        QCOMPARE(app().precalculation->state(), InsurancePrecalculationState{});

        // Leaving and coming in again from the store: one more draft, the newer one current.
        app().router->pop();
        QTRY_VERIFY(!app().flow());
        enter();
        QCOMPARE(app().drafts->state().drafts.size(), 3);
        QCOMPARE(app().drafts->state().currentDraftIndex, 2);
    }

    void cardResumesItsDraft_data() {
        QTest::addColumn<std::optional<MortgageFormPages>>("page");
        QTest::addColumn<QString>("firstPage");
        QTest::addColumn<bool>("sharedDataIsSnapshot");
        using P = MortgageFormPages;
        QTest::newRow("calculator") << std::optional(P::calculator) << "MortageCalculatorRoute" << true;
        QTest::newRow("personal data") << std::optional(P::personalInfo) << "MortgagePersonalInfoRoute" << true;
        QTest::newRow("check of data") << std::optional(P::checkData) << "CheckDataRoute" << true;
        QTest::newRow("never advanced") << std::optional<P>() << "MortageCalculatorRoute" << false;
    }
    void cardResumesItsDraft() {
        QFETCH(std::optional<MortgageFormPages>, page);
        QFETCH(QString, firstPage);
        QFETCH(bool, sharedDataIsSnapshot);
        const QString id = storedDraft(page);
        storedDraft(std::nullopt); // a newer draft is current
        MortgageCommonDataState other;
        other.subjId = QStringLiteral("other case");
        app().data->replaceState(other);
        app().calculation->putPrice();

        enter(id);
        QCOMPARE(app().flowTop(), firstPage);
        // The stored page is the flow's only page: back from it leaves the flow.
        QCOMPARE(app().flowDepth(), 1);
        QCOMPARE(app().drafts->getCurrentDraft().id, id);
        QCOMPARE(app().drafts->state().currentDraftIndex, 0);
        QCOMPARE(app().drafts->state().drafts.size(), 2);
        QCOMPARE(app().data->state(), sharedDataIsSnapshot ? mortgage_samples::fullState() : MortgageCommonDataState{});
        // Either way the shared data changed: a contract price of the other case is void.
        QCOMPARE(app().calculation->state(), CalculationCubitState{});
    }

    void unknownCardStartsANewDraft() {
        storedDraft(MortgageFormPages::calculator);
        enter(QStringLiteral("gone-draft"));
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        QCOMPARE(app().drafts->state().drafts.size(), 2);
        QCOMPARE(app().drafts->state().currentDraftIndex, 1);
        QVERIFY(!app().drafts->getCurrentDraft().draft);
        bool logged = false;
        for (const auto& e : app().talker.history()) logged |= e.message.contains(QLatin1String("unknown draft"));
        QVERIFY(logged);
    }

    void visitHoldersLiveWithThePage() {
        enter();
        RoutePage* first = app().flow()->topPage();
        QPointer<QuestionsListCubit> questions = first->scope()->find<QuestionsListCubit>();
        QPointer<FeedbackCubit> feedback = first->scope()->find<FeedbackCubit>();
        QVERIFY(questions && feedback);
        // Pages of the flow find the same ones; the wrapper owns them.
        QVERIFY(app().router->topPage()->scope()->ownedHolders().contains(questions.data()));
        app().router->pop();
        QTRY_VERIFY(!questions || questions->isClosed());
        QVERIFY(!feedback || feedback->isClosed());

        // A new visit has new holders.
        enter();
        QVERIFY(app().flow()->topPage()->scope()->find<QuestionsListCubit>() != questions.data());
    }

    void sharedDataChangeVoidsTheContractPrice() {
        enter();
        app().calculation->putPrice();
        BankEntity b = mortgage_samples::bank();
        app().data->setBank(b);
        QCOMPARE(app().calculation->state(), CalculationCubitState{});
        // The same value again is no change.
        app().calculation->putPrice();
        app().data->setBank(b);
        QVERIFY(app().calculation->state() != CalculationCubitState{});
        // After the visit the listener is gone.
        app().router->pop();
        QTRY_VERIFY(!app().flow());
        app().calculation->putPrice();
        app().data->setSubjId(QStringLiteral("S-1"));
        QVERIFY(app().calculation->state() != CalculationCubitState{});
    }

    void backClearsOutKeeps() {
        enter();
        app().data->replaceState(mortgage_samples::fullState());
        // The app bar's back on the flow's only page leaves the flow and forgets the case.
        app().flow()->pop();
        QTRY_VERIFY(!app().flow());
        QCOMPARE(app().data->state(), MortgageCommonDataState{});

        enter();
        app().data->replaceState(mortgage_samples::fullState());
        QVERIFY(visit());
        leaveMortgageFlow(app().flow());
        QTRY_COMPARE(app().topName(), QStringLiteral("RootRoute"));
        QCOMPARE(app().data->state(), mortgage_samples::fullState());
    }
    // From the store card to the managers and back to the root screen, on the loopback back end.
    void calculationRequestEndToEnd() {
        answerEverything();
        enter();
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        QCOMPARE(app().drafts->state().drafts.size(), 1);
        QVERIFY(!app().drafts->getCurrentDraft().lastPage);
        QTest::qWait(300);
        fillCalculator();
        app().screenshot(QStringLiteral("mortgage_calculator_filled"));
        calc();
        QTRY_COMPARE(app().flowTop(), QStringLiteral("MortageCalculatorContactInfoRoute"));

        // The three prices in their order, on the bank's path; only they carry the user's token.
        QStringList order;
        for (const auto& r : app().server.requests())
            if (r.method == "POST") order << r.path;
        QCOMPARE(order, (QStringList{ns(), ipotek(), title()}));
        for (const auto& r : app().server.requests())
            QCOMPARE(r.hasHeader("Authorization"), r.method == "POST");
        const auto nsBody = app().requestsTo(ns()).first().json().as_object();
        QCOMPARE(QString::fromStdString(std::string(nsBody.at("city_id").as_string())), QStringLiteral("5500000100000"));

        // The draft remembers the calculation.
        const MortgageDraftEntity draft = app().drafts->getCurrentDraft();
        QCOMPARE(draft.lastPage, std::optional(MortgageFormPages::calculator));
        QVERIFY(draft.draft);
        QCOMPARE(*draft.draft, app().data->state());
        QCOMPARE(draft.draft->loanAgreement->loanAmount, QStringLiteral("3 500 000"));
        QVERIFY(draft.draft->loanAgreement->unknownInterestRate && draft.draft->loanAgreement->agreementNotConcluded);
        QCOMPARE(draft.draft->titleInsurance->numberOfTransactions, QStringLiteral("2"));

        // Results: health, its co-borrower part, property, title; the total adds the three sums.
        QTRY_VERIFY(app().item(QStringLiteral("totalValue")));
        QTest::qWait(300);
        QCOMPARE(screen_test::findItems(app().quick()->contentItem(), QStringLiteral("priceRow")).size(), 4);
        QCOMPARE(app().item(QStringLiteral("totalValue"))->property("text").toString(), QStringLiteral("37 501, 50"));
        QCOMPARE(app().item(QStringLiteral("precalculationWarningText"))->property("text").toString(),
                 translate(QStringLiteral("mortgage_precalculation_warning.health")));
        app().screenshot(QStringLiteral("mortgage_results"));

        fillContacts();
        QVERIFY(app().scrolledTo(QStringLiteral("resultsForm"), QStringLiteral("submitButton")));
        app().tap(QStringLiteral("submitButton"));
        QTRY_COMPARE(app().flowTop(), QStringLiteral("MortageCalculatorSuccessRoute"));
        const auto sent = app().requestsTo(feedback());
        QCOMPARE(sent.size(), 1);
        QVERIFY(!sent.first().hasHeader("Authorization"));
        const auto body = sent.first().json().as_object();
        QCOMPARE(body.size(), std::size_t(37));
        QCOMPARE(QString::fromStdString(std::string(body.at("name").as_string())), QStringLiteral("Иванов Иван Иванович"));
        QCOMPARE(QString::fromStdString(std::string(body.at("phone").as_string())), QStringLiteral("+7 (912) 345-6789"));
        QCOMPARE(QString::fromStdString(std::string(body.at("bankCreditor").as_string())), QStringLiteral("Альфа"));
        QVERIFY(body.at("text").is_null()); // the comment was never edited
        QTest::qWait(300);
        app().screenshot(QStringLiteral("mortgage_success"));

        app().tap(QStringLiteral("successDone"));
        QTRY_COMPARE(app().topName(), QStringLiteral("RootRoute"));
        // Leaving through the success page keeps the case.
        QCOMPARE(app().data->state(), *draft.draft);

        // The home card of this draft opens the calculator filled from it.
        enter(draft.id);
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        QTRY_COMPARE(app().textOf(QStringLiteral("bankField")), QStringLiteral("Альфа"));
        QCOMPARE(app().textOf(QStringLiteral("loanAmountField")), QStringLiteral("3 500 000"));
        QCOMPARE(app().drafts->state().drafts.size(), 1);
    }

    void failedPriceStaysOnTheCalculator() {
        answerEverything();
        app().server.on("POST", ns(), TestBackend::json(QByteArray("{\"message\":\"Сервис расчёта недоступен\"}"), 500));
        enter();
        QTest::qWait(300);
        fillCalculator();
        calc();
        QTRY_VERIFY(account_screens::bannerCount() > 0);
        QTRY_VERIFY(!app().precalculation->state().healthInsurancePrecalculationResult.isWaiting());
        QTest::qWait(200);
        QCOMPARE(account_screens::bannerCount(), 1);
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        QCOMPARE(app().flowDepth(), 1);
        QVERIFY(!app().drafts->getCurrentDraft().lastPage);
        // What "calc" wrote stays in the shared data; the other prices came.
        QVERIFY(app().data->state().bank.has_value());
        QVERIFY(app().precalculation->state().propertyInsurancePrecalculationResult.data.has_value());
        app().screenshot(QStringLiteral("mortgage_calculator_price_failed"));
    }

    void failedRequestKeepsTheResults() {
        answerEverything();
        app().server.on("POST", feedback(), TestBackend::json(QByteArray("{\"message\":\"down\"}"), 500));
        enter();
        QTest::qWait(300);
        fillCalculator();
        calc();
        QTRY_COMPARE(app().flowTop(), QStringLiteral("MortageCalculatorContactInfoRoute"));
        QTest::qWait(300);
        fillContacts();
        QVERIFY(app().scrolledTo(QStringLiteral("resultsForm"), QStringLiteral("submitButton")));
        app().tap(QStringLiteral("submitButton"));
        QTRY_COMPARE(app().requestsTo(feedback()).size(), 1);
        QTRY_VERIFY(account_screens::bannerCount() > 0);
        QTest::qWait(300);
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorContactInfoRoute"));
        QVERIFY(app().item(QStringLiteral("submitButton"))->isEnabled());
        app().screenshot(QStringLiteral("mortgage_results_request_failed"));
    }
};

QTEST_MAIN(TestMortgageFlow)
#include "tst_mortgage_flow.moc"
