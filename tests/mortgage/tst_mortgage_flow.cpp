// The mortgage flow's page: entering from the store starts a draft and forgets the last case,
// a home card resumes its draft (the stored page opens first, a snapshot becomes the shared data),
// the visit's holders live and die with the page, a change of the shared data voids a contract
// price, and leaving by back clears the shared data while "out" keeps it. On the loopback back end:
// the calculation request, and the whole purchase from a calculated offer to both payments (with
// a restart on the way and a contract refusal leading back to the results page). The debug HTTP
// log is on throughout: no personal value or code entered, scanned or sent reaches any log line.

#include "foundation/data/network/talker_http_logger.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_entries.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "features/mortgage/mortgage_calculator/domain/feedback_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"
#include "features/mortgage/presentation/application/mortgage_application_page.h"
#include "features/mortgage/presentation/check_data/check_data_page.h"
#include "features/mortgage/presentation/mortgage_flow_wrapper_screen.h"
#include "features/product/domain/product_payment_type.h"
#include "features/scan_document/presentation/scan_document_scanner.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "tests/mortgage/mortgage_flow_app.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_camera.h"
#include "tests/support/fake_web_page_backend.h"
#include "tests/support/log_capture.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/wait_for_task.h"
#include "features/mortgage/mortgage_routes.h"

#include <boost/json.hpp>

#include <QtTest>

using namespace mortgage_flow;

// Drives the mortgage flow in a test app. Each test gets a fresh FlowApp, with a log capture
// watching its talker and an HTTP logger on its client. The test enters the flow through the
// router, then checks routes, drafts, shared data and the requests the loopback server recorded.
// The helpers all work on that one app: storedDraft seeds the drafts holder, enter pushes the
// wrapper route and waits for its inner stack, and the form helpers scroll, tap, type and wait out
// transitions. Cleanup destroys the app before scanning the logs, so teardown lines are scanned
// too. The metatype lets the optional page be a data column.
Q_DECLARE_METATYPE(std::optional<MortgageFormPages>)

class TestMortgageFlow : public QObject {
    Q_OBJECT
    std::unique_ptr<LogCapture> m_logs;
    // Rebuilt for each test in init. app() dereferences it without a check, so the helpers are
    // usable only between init and cleanup.
    std::unique_ptr<FlowApp> m_app;
    FlowApp& app() { return *m_app; }

    // A stored draft: with a page, the full case as its snapshot; without, started and never advanced.
    QString storedDraft(std::optional<MortgageFormPages> page) {
        // initialDraft starts a new draft and makes it current, so the id returned below is that
        // newest draft's, as the store-entry test's count and index checks show.
        app().drafts->initialDraft();
        // Only with a page is a snapshot stored. Without one, the draft keeps an empty lastPage
        // and no draft, which the "never advanced" row relies on.
        if (page) app().drafts->updateCurrentDraft(mortgage_samples::fullState(), *page);
        return app().drafts->getCurrentDraft().id;
    }
    void enter(std::optional<QString> draftId = std::nullopt) {
        (void)app().router->push(MortgageFlowWrapperRoute({.draftId = draftId}));
        QTRY_VERIFY(app().flow());
        QTRY_VERIFY(app().flowDepth() > 0);
    }
    // Price paths with the bank id fixed in the path. answerEverything answers all three with one
    // sample, and the calculation test checks they are posted in this order.
    static QString ns() { return QStringLiteral("/api/v1/ais/NsByBankId/11/calc"); }
    static QString ipotek() { return QStringLiteral("/api/v1/ais/IpotekByBankId/11/calc"); }
    static QString title() { return QStringLiteral("/api/v1/ais/TitleByBankId/11/calc"); }
    static QString feedback() { return QStringLiteral("/api/v1/feedback/send-for-ipoteka"); }
    // Canned answers for every request the calculator and the results page make. Tests that run
    // the real calculator call it before enter. A later on() for the same method and path replaces
    // an answer, as the failure tests do for one price and for the feedback.
    void answerEverything() {
        app().server.on("GET", QStringLiteral("/api/v1/banks"), TestBackend::json(QByteArray(mortgage_samples::kBanksAnswer)));
        app().server.on("GET", QStringLiteral("/api/v1/cities"), TestBackend::json(QByteArray(mortgage_samples::kCitiesAnswer)));
        for (const QString& path : {ns(), ipotek(), title()})
            app().server.on("POST", path, TestBackend::json(QByteArray(mortgage_samples::kPriceAnswer)));
        // The feedback answer is just true; the success page follows from it.
        app().server.on("POST", feedback(), TestBackend::json(QByteArray("{\"data\":true}")));
    }
    // Opens a picker from a form field and takes its first row. The fixed waits let each push and
    // pop transition finish before the next tap lands.
    void pick(const QString& field, const QString& pickerRoute) {
        QVERIFY(app().scrolledTo(QStringLiteral("calculatorForm"), field));
        app().tap(field);
        // The field's tap pushes the picker route onto the flow; the first row is awaited before
        // it is tapped.
        QTRY_COMPARE(app().flowTop(), pickerRoute);
        QTRY_VERIFY(app().item(QStringLiteral("listTile0")));
        QTest::qWait(300); // the push transition ends
        app().tap(QStringLiteral("listTile0"));
        // Choosing a row pops the picker, leaving the calculator on top again.
        QTRY_COMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        QTest::qWait(300);
    }
    // Taps the accessible element whose name is the translated key, so it follows the Russian
    // locale set in initTestCase.
    bool tapText(const QString& key) { return screen_test::tapAccessible(app().quick(), translate(key)); }
    // The calculator filled through its controls: Омск, Альфа (every flag on), 3 500 000, rate and
    // date unknown, life and health, a flat, title.
    void fillCalculator() {
        // The city and bank lists come from answerEverything's samples. The first row of each is
        // then checked by the text its field shows.
        pick(QStringLiteral("cityField"), QStringLiteral("MortgageCitySelectionRoute"));
        QCOMPARE(app().textOf(QStringLiteral("cityField")), QStringLiteral("Омск"));
        pick(QStringLiteral("bankField"), QStringLiteral("MortgageBankSelectionRoute"));
        QCOMPARE(app().textOf(QStringLiteral("bankField")), QStringLiteral("Альфа"));
        const QString form = QStringLiteral("calculatorForm");
        QVERIFY(app().typeIn(form, QStringLiteral("loanAmountField"), QStringLiteral("3500000")));
        // The field formats the amount as it is typed, with a space between groups of three:
        // 3500000 shows as 3 500 000, and that formatted text is what the draft stores.
        QTRY_COMPARE(app().textOf(QStringLiteral("loanAmountField")), QStringLiteral("3 500 000"));
        QVERIFY(app().scrolledTo(form, QStringLiteral("unknownInterestRateTick")));
        // The rate and the agreement date are marked unknown through their ticks, which the draft
        // check later reads as unknownInterestRate and agreementNotConcluded.
        QVERIFY(tapText(QStringLiteral("i_dont_know_interest_rate")));
        QVERIFY(app().scrolledTo(form, QStringLiteral("notConcludedTick")));
        QVERIFY(tapText(QStringLiteral("loan_agreement_has_not_been_concluded_yet")));
        // The health switch reveals the birth date, height and weight fields, so the wait for the
        // birth date field comes before typing into any of them.
        app().tapSwitch(form, QStringLiteral("healthSwitch"));
        QTRY_VERIFY(app().item(QStringLiteral("birthDateField")));
        // Digits only. The field's mask adds the dots, and the personal data step later reads back
        // the formatted 01.01.1990, the form in cleanup's leak list.
        QVERIFY(app().typeIn(form, QStringLiteral("birthDateField"), QStringLiteral("01011990")));
        QVERIFY(app().typeIn(form, QStringLiteral("heightField"), QStringLiteral("180")));
        QVERIFY(app().typeIn(form, QStringLiteral("weightField"), QStringLiteral("80")));
        // The gender chooser is scrolled to by its name, but tapped through its accessible name,
        // built from three translated parts.
        QVERIFY(app().scrolledTo(form, QStringLiteral("gender")));
        // The chooser's options are named with their person: the borrower's "man".
        QVERIFY(screen_test::tapAccessible(app().quick(), translate(QStringLiteral("a11y.borrower")) + QStringLiteral(": ")
                                                              + translate(QStringLiteral("gender")) + QStringLiteral(", ")
                                                              + translate(QStringLiteral("man"))));
        // The property switch reveals the type switcher, which is awaited before scrolling to it
        // and choosing a flat.
        app().tapSwitch(form, QStringLiteral("propertySwitch"));
        QTRY_VERIFY(app().item(QStringLiteral("propertyTypeSwitcher")));
        QVERIFY(app().scrolledTo(form, QStringLiteral("propertyTypeSwitcher")));
        QVERIFY(tapText(QStringLiteral("flat")));
        // The title switch comes last; its transactions count is read back from the draft as "2".
        app().tapSwitch(form, QStringLiteral("titleSwitch"));
        QVERIFY(app().typeIn(form, QStringLiteral("transactionsField"), QStringLiteral("2")));
    }
    void calc() {
        // The button sits at the bottom of the long form, so it is scrolled into view before the
        // tap.
        QVERIFY(app().scrolledTo(QStringLiteral("calculatorForm"), QStringLiteral("calcButton")));
        app().tap(QStringLiteral("calcButton"));
    }
    void fillContacts() {
        const QString form = QStringLiteral("resultsForm");
        // The results page's own form holds the contact fields. These values reach the feedback
        // body and are in the leak list.
        QVERIFY(app().typeIn(form, QStringLiteral("fullNameField"), QStringLiteral("Иванов Иван Иванович")));
        QVERIFY(app().typeIn(form, QStringLiteral("emailField"), QStringLiteral("ivan@example.test")));
        QVERIFY(app().typeIn(form, QStringLiteral("phoneField"), QStringLiteral("9123456789")));
        // The phone mask prefixes +7 and groups the ten digits: 9123456789 becomes +7 (912)
        // 345-6789, the value later sent as phone.
        QTRY_COMPARE(app().textOf(QStringLiteral("phoneField")), QStringLiteral("+7 (912) 345-6789"));
    }
    static QString healthQuestions() { return QStringLiteral("/api/v1/productIpoteka/list-ipoteka-ns-questions"); }
    static QString propertyQuestions() { return QStringLiteral("/api/v1/productIpoteka/list-mortgage-property-questions"); }
    static QString subjEdit() { return QStringLiteral("/api/v1/ais/subjEdit"); }
    static QString hints() { return QStringLiteral("/api/v1/hints"); }
    // One house-level hint with a full KLADR code, whatever is typed.
    static QByteArray hintAnswer(const QString& street) {
        return QStringLiteral(R"({"suggestions":[{"value":"г Тверь, ул %1, д 1","data":{"country":"Россия",)"
                              R"("fias_level":"8","kladr_id":"69000001000012345","region":"Тверская","city":"Тверь",)"
                              R"("street":"ул %1","house":"1"}}]})")
            .arg(street)
            .toUtf8();
    }
    // The step on top of the flow, laid out and still.
    void onStep(const QString& route, const QString& screen) {
        // All three waits allow 20 seconds, because these steps follow network round trips on the
        // loopback back end.
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), route, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app().item(screen), 20000);
        // A screen whose left edge sits at scene x 0 has finished sliding in; the short fixed wait
        // after it lets the last layout settle before taps.
        QTRY_COMPARE_WITH_TIMEOUT(app().item(screen)->mapToScene(QPointF(0, 0)).x(), 0.0, 20000);
        QTest::qWait(300);
    }
    void tapIn(const QString& form, const QString& name) {
        // Scrolls the control into view within its form first. The name goes into the failure
        // message, so a missing control is named.
        QVERIFY2(app().scrolledTo(form, name), qPrintable(name));
        app().tap(name);
    }
    static QString healthContract() { return QStringLiteral("/api/v1/ais/AgrSberNs/agrCalc"); }
    static QString propertyContract() { return QStringLiteral("/api/v1/ais/AgrSberIpotek/agrCalc"); }
    static QString confirm() { return QStringLiteral("/api/v1/ais/agrConfirm"); }
    static QByteArray contractAnswer(const QString& sum, const QString& contract) {
        // Premium as a string with a comma decimal, online issue allowed, and the contract id. The
        // confirm requests later carry that id back as contract_id.
        return QStringLiteral(R"({"data":{"Answer":{"Calc":{"PremiumSumRur":"%1","OnlineDrawUp":"1"},"Contract":{"ContractId":"%2"}}}})")
            .arg(sum, contract)
            .toUtf8();
    }
    AppWebViewController* paymentPage() const {
        StackRouter* flow = m_app->flow();
        // Null unless the flow's top page is the web view page. Callers poll this until the
        // payment page has been pushed.
        if (!flow || !flow->topPage() || flow->topPage()->component() != AppWebViewPage::url()) return nullptr;
        // The controller is carried in the page's properties, not as a child item, so it is read
        // from there.
        return flow->topPage()->properties().value(QStringLiteral("controller")).value<AppWebViewController*>();
    }
    static int bannersTitled(const QString& title) {
        int n = 0;
        // Counts only top snack bars with exactly this title; other entry types fail the cast and
        // are skipped.
        for (QObject* o : OverlayService::instance().snackBars()->items())
            if (auto* b = qobject_cast<TopSnackBarEntry*>(o)) n += b->title() == title ? 1 : 0;
        return n;
    }
    QString textOfItem(const QString& name) const {
        QQuickItem* i = m_app->item(name);
        // An empty string when the item is absent, so the text can be polled before the item
        // exists.
        return i ? i->property("text").toString() : QString();
    }
    QString lineText(int number) const {
        QQuickItem* line = m_app->item(QStringLiteral("checkLine%1").arg(number));
        // Reads the first checkLineDescription inside checkLineN. A missing line or description
        // gives an empty string, which fails the check list assertions.
        const auto found = line ? screen_test::findItems(line, QStringLiteral("checkLineDescription")) : QList<QQuickItem*>{};
        return found.isEmpty() ? QString() : found.first()->property("text").toString();
    }
    // The stored page of the current draft, read after each step to see which page was recorded
    // last.
    std::optional<MortgageFormPages> lastPage() { return app().drafts->getCurrentDraft().lastPage; }
    // The hints page over a step: typed text, the one hint, "save"; back on the step, which has the title.
    void pickHint(const QString& typed, const QString& title, const QString& backTo) {
        // The shared travel page opens over the whole flow.
        QTRY_COMPARE_WITH_TIMEOUT(app().topName(), QStringLiteral("ProductEnteringAnAddressRoute"), 20000);
        // The address field and the screen's settled position are awaited before typing, as in
        // onStep.
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("addressField")), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(app().item(QStringLiteral("ProductEnteringAnAddressScreen"))->mapToScene(QPointF(0, 0)).x(), 0.0, 20000);
        QTest::qWait(300);
        // The typed text only starts the hints request; the server answers with the one registered
        // hint whatever is typed.
        QVERIFY(app().type(QStringLiteral("addressField"), typed));
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("addressHint0")), 20000);
        QTest::qWait(300);
        // The hint is tapped by its full text as its accessible name, and the field then takes
        // that text.
        QVERIFY(screen_test::tapAccessible(app().quick(), title));
        QTRY_COMPARE_WITH_TIMEOUT(app().textOf(QStringLiteral("addressField")), title, 20000);
        // Saving closes the shared page, and the flow's step given as backTo is on top again.
        app().tap(QStringLiteral("saveAddress"));
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), backTo, 20000);
        QTest::qWait(300);
    }
    MortgageFlowVisit* visit() {
        // Looks the visit up in the outer router's top page scope, the wrapper's. It is null when
        // the outer router has no page.
        return app().router->topPage() ? app().router->topPage()->scope()->find<MortgageFlowVisit>() : nullptr;
    }

private slots:
    // Russian locale, so translate() and the Cyrillic sample values match what the screens show.
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    void init() {
        // Set before the app is built, so warnings raised during construction also fail the test.
        screen_test::failOnWarnings();
        m_logs = std::make_unique<LogCapture>();
        m_app = std::make_unique<FlowApp>();
        // The talker is watched and the HTTP logger added before show, so requests of the very
        // first page are logged and scanned as well.
        m_logs->watch(app().talker);
        app().link->dio->addInterceptor(std::make_shared<TalkerHttpLogger>(app().talker));
        QVERIFY(app().show());
    }
    void cleanup() {
        // The app is destroyed first, so its teardown log lines are in the capture before the
        // scan.
        m_app.reset();
        // Nothing this file enters, scans or picks about a person (names, birth dates, the
        // passport, addresses and their codes, contacts, the blood pressure) nor an e-mail code.
        const QStringList leaks = m_logs->leaks(
            {QStringLiteral("01.01.1990"), QStringLiteral("Иванов Иван Иванович"), QStringLiteral("ivan@example.test"),
             QStringLiteral("+7 (912) 345-6789"), QStringLiteral("Сидоров"), QStringLiteral("Антон"),
             QStringLiteral("03.04.1990"), QStringLiteral("4511"), QStringLiteral("654321"),
             QStringLiteral("г Тверь, ул Садовая, д 1"), QStringLiteral("г Тверь, ул Советская, д 1"),
             QStringLiteral("69000001000012345"), QStringLiteral("130/85"), QStringLiteral("1234"), QStringLiteral("0000")});
        // The capture is released before the verdict; on a failed QVERIFY2 the cleanup returns at
        // once.
        m_logs.reset();
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join('\n')));
        // Empties the scanner's camera factory, which purchaseEndToEnd sets up, so no later test
        // inherits it.
        ScanDocumentScanner::setCameraFactory({});
        // Overlays belong to the service instance, not the app, so they are dismissed here.
        // Sending DeferredDelete runs pending deleteLater calls before the warning check.
        OverlayService::instance().dismissAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    void storeEntryStartsADraftAndForgetsTheLastCase() {
        // A stored earlier draft at check data, plus a full case with a price in the holders,
        // stand for what the last visit left behind.
        const QString earlier = storedDraft(MortgageFormPages::checkData);
        app().data->replaceState(mortgage_samples::fullState());
        app().calculation->putPrice();
        // No draft id means the store entry.
        enter();
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        // The earlier draft plus the one just started.
        QCOMPARE(app().drafts->state().drafts.size(), 2);
        const MortgageDraftEntity current = app().drafts->getCurrentDraft();
        QVERIFY(current.id != earlier);
        QCOMPARE(app().drafts->state().currentDraftIndex, 1);
        QVERIFY(!current.lastPage && !current.draft);
        // All three holders are back to their default states.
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
        // The optional page column needs the metatype declared at the top of the file.
        QTest::addColumn<std::optional<MortgageFormPages>>("page");
        QTest::addColumn<QString>("firstPage");
        QTest::addColumn<bool>("sharedDataIsSnapshot");
        using P = MortgageFormPages;
        QTest::newRow("calculator") << std::optional(P::calculator) << "MortageCalculatorRoute" << true;
        QTest::newRow("personal data") << std::optional(P::personalInfo) << "MortgagePersonalInfoRoute" << true;
        QTest::newRow("check of data") << std::optional(P::checkData) << "CheckDataRoute" << true;
        // Without a page the stored draft has no snapshot, so the shared data is emptied rather
        // than replaced.
        QTest::newRow("never advanced") << std::optional<P>() << "MortageCalculatorRoute" << false;
    }
    void cardResumesItsDraft() {
        QFETCH(std::optional<MortgageFormPages>, page);
        QFETCH(QString, firstPage);
        QFETCH(bool, sharedDataIsSnapshot);
        // The card's draft is first, at index 0. The second call adds a newer one at index 1 and
        // makes it current.
        const QString id = storedDraft(page);
        storedDraft(std::nullopt); // a newer draft is current
        // Shared data of another case plus a contract price, so the checks can show that entering
        // replaces both.
        MortgageCommonDataState other;
        other.subjId = QStringLiteral("other case");
        app().data->replaceState(other);
        app().calculation->putPrice();

        enter(id);
        QCOMPARE(app().flowTop(), firstPage);
        // The stored page is the flow's only page: back from it leaves the flow.
        QCOMPARE(app().flowDepth(), 1);
        QCOMPARE(app().drafts->getCurrentDraft().id, id);
        // Resuming makes the card's draft current again, at index 0, and adds no draft.
        QCOMPARE(app().drafts->state().currentDraftIndex, 0);
        QCOMPARE(app().drafts->state().drafts.size(), 2);
        QCOMPARE(app().data->state(), sharedDataIsSnapshot ? mortgage_samples::fullState() : MortgageCommonDataState{});
        // Either way the shared data changed: a contract price of the other case is void.
        QCOMPARE(app().calculation->state(), CalculationCubitState{});
    }

    void unknownCardStartsANewDraft() {
        storedDraft(MortgageFormPages::calculator);
        // An id that no stored draft has.
        enter(QStringLiteral("gone-draft"));
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        // Falls back to the store entry: a second draft, current, with no snapshot.
        QCOMPARE(app().drafts->state().drafts.size(), 2);
        QCOMPARE(app().drafts->state().currentDraftIndex, 1);
        QVERIFY(!app().drafts->getCurrentDraft().draft);
        bool logged = false;
        // Any history entry whose message contains the phrase counts.
        for (const auto& e : app().talker.history()) logged |= e.message.contains(QLatin1String("unknown draft"));
        QVERIFY(logged);
    }

    void visitHoldersLiveWithThePage() {
        enter();
        RoutePage* first = app().flow()->topPage();
        // QPointer so the checks after the pop still work if the holders have been deleted.
        QPointer<QuestionsListCubit> questions = first->scope()->find<QuestionsListCubit>();
        QPointer<FeedbackCubit> feedback = first->scope()->find<FeedbackCubit>();
        QVERIFY(questions && feedback);
        // Pages of the flow find the same ones; the wrapper owns them.
        QVERIFY(app().router->topPage()->scope()->ownedHolders().contains(questions.data()));
        app().router->pop();
        // Each holder is either deleted, so the pointer is null, or closed. The first check polls,
        // since teardown may happen on a later event.
        QTRY_VERIFY(!questions || questions->isClosed());
        QVERIFY(!feedback || feedback->isClosed());

        // A new visit has new holders.
        enter();
        // Compared with the old address, which may be null by now; either way the new lookup must
        // differ.
        QVERIFY(app().flow()->topPage()->scope()->find<QuestionsListCubit>() != questions.data());
    }

    void sharedDataChangeVoidsTheContractPrice() {
        enter();
        // A non-default price, so that a reset back to the default state is visible.
        app().calculation->putPrice();
        BankEntity b = mortgage_samples::bank();
        // A different bank changes the shared data, so the flow's listener resets the calculation
        // to its default.
        app().data->setBank(b);
        QCOMPARE(app().calculation->state(), CalculationCubitState{});
        // The same value again is no change.
        app().calculation->putPrice();
        app().data->setBank(b);
        // The price put just before survives, so the listener reacts only to a real change.
        QVERIFY(app().calculation->state() != CalculationCubitState{});
        // After the visit the listener is gone.
        app().router->pop();
        QTRY_VERIFY(!app().flow());
        app().calculation->putPrice();
        // With the flow gone, even a real change, a new subjId, leaves the price in place.
        app().data->setSubjId(QStringLiteral("S-1"));
        QVERIFY(app().calculation->state() != CalculationCubitState{});
    }

    void backClearsOutKeeps() {
        enter();
        // The full case, so that clearing is visible.
        app().data->replaceState(mortgage_samples::fullState());
        // The app bar's back on the flow's only page leaves the flow and forgets the case.
        app().flow()->pop();
        QTRY_VERIFY(!app().flow());
        // Back clears the shared data to its default state.
        QCOMPARE(app().data->state(), MortgageCommonDataState{});

        enter();
        app().data->replaceState(mortgage_samples::fullState());
        // The visit must exist before leaving through it.
        QVERIFY(visit());
        // The "out" path: the outer router returns to the root and the shared data is kept.
        leaveMortgageFlow(app().flow());
        QTRY_COMPARE(app().topName(), QStringLiteral("RootRoute"));
        QCOMPARE(app().data->state(), mortgage_samples::fullState());
    }
    // From the store card to the managers and back to the root screen, on the loopback back end.
    void calculationRequestEndToEnd() {
        answerEverything();
        enter();
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        // One draft: a store entry on an empty store, and not yet advanced.
        QCOMPARE(app().drafts->state().drafts.size(), 1);
        QVERIFY(!app().drafts->getCurrentDraft().lastPage);
        QTest::qWait(300);
        fillCalculator();
        app().screenshot(QStringLiteral("mortgage_calculator_filled"));
        calc();
        QTRY_COMPARE(app().flowTop(), QStringLiteral("MortageCalculatorContactInfoRoute"));

        // The three prices in their order, on the bank's path; only they carry the user's token.
        QStringList order;
        // Only POSTs, in the order the server received them.
        for (const auto& r : app().server.requests())
            if (r.method == "POST") order << r.path;
        QCOMPARE(order, (QStringList{ns(), ipotek(), title()}));
        for (const auto& r : app().server.requests())
            QCOMPARE(r.hasHeader("Authorization"), r.method == "POST");
        const auto nsBody = app().requestsTo(ns()).first().json().as_object();
        // The health price's city_id is the code of the city chosen in the picker.
        QCOMPARE(QString::fromStdString(std::string(nsBody.at("city_id").as_string())), QStringLiteral("5500000100000"));

        // The draft remembers the calculation.
        const MortgageDraftEntity draft = app().drafts->getCurrentDraft();
        QCOMPARE(draft.lastPage, std::optional(MortgageFormPages::calculator));
        QVERIFY(draft.draft);
        // The snapshot equals the shared data exactly, and keeps the typed values in their
        // formatted text.
        QCOMPARE(*draft.draft, app().data->state());
        QCOMPARE(draft.draft->loanAgreement->loanAmount, QStringLiteral("3 500 000"));
        QVERIFY(draft.draft->loanAgreement->unknownInterestRate && draft.draft->loanAgreement->agreementNotConcluded);
        QCOMPARE(draft.draft->titleInsurance->numberOfTransactions, QStringLiteral("2"));

        // Results: health, its co-borrower part, property, title; the total adds the three sums.
        QTRY_VERIFY(app().item(QStringLiteral("totalValue")));
        QTest::qWait(300);
        QCOMPARE(screen_test::findItems(app().quick()->contentItem(), QStringLiteral("priceRow")).size(), 4);
        // Compared as displayed text, including the space after the comma.
        QCOMPARE(app().item(QStringLiteral("totalValue"))->property("text").toString(), QStringLiteral("37 501, 50"));
        // The warning shown is the health one.
        QCOMPARE(app().item(QStringLiteral("precalculationWarningText"))->property("text").toString(),
                 translate(QStringLiteral("mortgage_precalculation_warning.health")));
        app().screenshot(QStringLiteral("mortgage_results"));

        fillContacts();
        QVERIFY(app().scrolledTo(QStringLiteral("resultsForm"), QStringLiteral("submitButton")));
        app().tap(QStringLiteral("submitButton"));
        QTRY_COMPARE(app().flowTop(), QStringLiteral("MortageCalculatorSuccessRoute"));
        const auto sent = app().requestsTo(feedback());
        // Exactly one feedback post, sent without the token, unlike the prices.
        QCOMPARE(sent.size(), 1);
        QVERIFY(!sent.first().hasHeader("Authorization"));
        const auto body = sent.first().json().as_object();
        // The whole form flattened into 37 keys; adding or removing a field of the body changes
        // this count.
        QCOMPARE(body.size(), std::size_t(37));
        QCOMPARE(QString::fromStdString(std::string(body.at("name").as_string())), QStringLiteral("Иванов Иван Иванович"));
        QCOMPARE(QString::fromStdString(std::string(body.at("phone").as_string())), QStringLiteral("+7 (912) 345-6789"));
        QCOMPARE(QString::fromStdString(std::string(body.at("bankCreditor").as_string())), QStringLiteral("Альфа"));
        // A comment never typed is sent as null, not as an empty string.
        QVERIFY(body.at("text").is_null()); // the comment was never edited
        QTest::qWait(300);
        app().screenshot(QStringLiteral("mortgage_success"));

        // Done on the success page returns to the root.
        app().tap(QStringLiteral("successDone"));
        QTRY_COMPARE(app().topName(), QStringLiteral("RootRoute"));
        // Leaving through the success page keeps the case.
        QCOMPARE(app().data->state(), *draft.draft);

        // The home card of this draft opens the calculator filled from it.
        enter(draft.id);
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        QTRY_COMPARE(app().textOf(QStringLiteral("bankField")), QStringLiteral("Альфа"));
        QCOMPARE(app().textOf(QStringLiteral("loanAmountField")), QStringLiteral("3 500 000"));
        // Resuming adds no draft: there is still one.
        QCOMPARE(app().drafts->state().drafts.size(), 1);
    }

    // The purchase from a calculated offer to both payments, on the loopback back end through the
    // real route table: every step's "further" and the draft's page after each, a restart of the
    // app that resumes at the insured object, the check list, the contracts, the e-mail code and
    // the payment pages; the paid draft is gone.
    void purchaseEndToEnd() {
        answerEverything();
        // Both question lists share one sample, which the application and questionnaire steps show
        // as three cards each.
        app().server.on("GET", healthQuestions(), TestBackend::json(QByteArray(mortgage_samples::kQuestionsAnswer)));
        app().server.on("GET", propertyQuestions(), TestBackend::json(QByteArray(mortgage_samples::kQuestionsAnswer)));
        // The subject id S-77 from this answer is read back as the shared subjId after the
        // personal data step.
        app().server.on("POST", subjEdit(), TestBackend::json(QByteArray(R"({"data":{"Answer":{"Subject":{"SubjectId":"S-77"}}}})")));
        // What the fake scanner hands back for the passport. The surname, name, birthday, series
        // and number are also in cleanup's leak list.
        ScanDocumentEntity scan;
        scan.surname = QStringLiteral("Сидоров");
        scan.name = QStringLiteral("Антон");
        scan.birthday = QStringLiteral("03.04.1990");
        scan.series = QStringLiteral("4511");
        scan.number = QStringLiteral("654321");
        scan.issuedBy = QStringLiteral("УФМС");
        scan.ufmsCode = QStringLiteral("690-002");
        scan.dateOfIssue = QStringLiteral("05.05.2015");
        scan.sex = GenderType::male;
        app().scans->answers << scan;
        // Installs a camera yielding a photo; its non-empty result is required before any scan.
        QVERIFY(!useFakeCameraWithPhoto().isEmpty());
        using P = MortgageFormPages;

        // The calculator: life and health and a flat, both allowing online issue.
        enter();
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        QTest::qWait(300);
        fillCalculator();
        calc();
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("MortageCalculatorContactInfoRoute"), 20000);
        QCOMPARE(lastPage(), std::optional(P::calculator));
        // The online button appears only when the prices allow online issue, so it is awaited
        // after the results load.
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("drawUpOnlineButton")), 20000);
        QTest::qWait(300);
        tapIn(QStringLiteral("resultsForm"), QStringLiteral("drawUpOnlineButton"));

        // The application: blood pressure, area, build year.
        onStep(QStringLiteral("MortgageApplicationRoute"), QStringLiteral("MortgageApplicationScreen"));
        // Three question cards show once the questions answer has arrived.
        QTRY_COMPARE_WITH_TIMEOUT(screen_test::findItems(app().item(QStringLiteral("MortgageApplicationScreen")), QStringLiteral("questionCard")).size(), 3, 20000);
        // The page object is read from the screen's property, so the fields can be checked for
        // prefilled text.
        auto* application = app().item(QStringLiteral("MortgageApplicationScreen"))->property("page").value<MortgageApplicationPage*>();
        QVERIFY(application);
        const QString applicationForm = QStringLiteral("applicationForm");
        // Each field is typed only when the page reports it empty, since the case may already fill
        // it.
        if (application->text(MortgageApplicationPage::BloodPressure).isEmpty())
            QVERIFY(app().typeIn(applicationForm, QStringLiteral("bloodPressureField"), QStringLiteral("130/85")));
        if (application->text(MortgageApplicationPage::Area).isEmpty())
            QVERIFY(app().typeIn(applicationForm, QStringLiteral("areaField"), QStringLiteral("54")));
        if (application->text(MortgageApplicationPage::BuildYear).isEmpty())
            QVERIFY(app().typeIn(applicationForm, QStringLiteral("buildYearField"), QStringLiteral("1999")));
        app().screenshot(QStringLiteral("mortgage_purchase_application"));
        // Health prices posted so far. Each "further" from here recalculates health once, as the
        // +1 and +2 checks after the next steps show.
        const int healthPrices = app().requestsTo(ns()).size();
        tapIn(applicationForm, QStringLiteral("furtherButton"));

        // The policyholder's questionnaire: "no" everywhere.
        onStep(QStringLiteral("PolicyholderFormRoute"), QStringLiteral("PolicyholderFormScreen"));
        QCOMPARE(lastPage(), std::optional(P::application));
        QCOMPARE(app().requestsTo(ns()).size(), healthPrices + 1);
        // The property price has been posted twice by now.
        QCOMPARE(app().requestsTo(ipotek()).size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(screen_test::findItems(app().item(QStringLiteral("PolicyholderFormScreen")), QStringLiteral("questionCard")).size(), 3, 20000);
        QTest::qWait(300);
        // The questionnaire is left with its "no" defaults untouched; its further button is tapped
        // directly.
        tapIn(QStringLiteral("policyholderForm"), QStringLiteral("policyholderFurther"));

        // Registration data: the policy starts in three days, the loan was signed today.
        onStep(QStringLiteral("RegistrationDataRoute"), QStringLiteral("RegistrationDataScreen"));
        QCOMPARE(lastPage(), std::optional(P::policyholderForm));
        QCOMPARE(app().requestsTo(ns()).size(), healthPrices + 2);
        const QDate today = QDate::currentDate();
        // The masked date fields are typed as digits and show dd.MM.yyyy. start holds that text
        // for the checks on the shared data and the check list.
        const QString start = today.addDays(3).toString(QStringLiteral("dd.MM.yyyy"));
        const QString registrationForm = QStringLiteral("registrationDataForm");
        QVERIFY(app().typeIn(registrationForm, QStringLiteral("startOfPolicyField"), today.addDays(3).toString(QStringLiteral("ddMMyyyy"))));
        QVERIFY(app().typeIn(registrationForm, QStringLiteral("loanAgreementNumberField"), QStringLiteral("КД-7")));
        QVERIFY(app().typeIn(registrationForm, QStringLiteral("loanAgreementDateField"), today.toString(QStringLiteral("ddMMyyyy"))));
        app().screenshot(QStringLiteral("mortgage_purchase_registration_data"));
        tapIn(registrationForm, QStringLiteral("registrationFurther"));

        // Personal data: the scanned passport, the registration address from the hints.
        onStep(QStringLiteral("MortgagePersonalInfoRoute"), QStringLiteral("MortgagePersonalInfoScreen"));
        QCOMPARE(lastPage(), std::optional(P::registrationData));
        // Registration data is written to the shared data before the next step opens.
        QCOMPARE(app().data->state().registrationData->startOfPolicy, start);
        QCOMPARE(app().data->state().registrationData->loanAgreementNumber, QStringLiteral("КД-7"));
        // Prefilled from the life-and-health record.
        QCOMPARE(app().textOf(QStringLiteral("birthDateField")), QStringLiteral("01.01.1990"));
        // Overlays are cleared so the scanner starts without leftover banners.
        FlowApp::clearOverlays();
        app().scanPassport();
        // scanPassport reports failure through QTest; returning here stops the test at once
        // instead of waiting out each later timeout.
        if (QTest::currentTestFailed()) return;
        onStep(QStringLiteral("MortgagePersonalInfoRoute"), QStringLiteral("MortgagePersonalInfoScreen"));
        QTRY_COMPARE_WITH_TIMEOUT(app().textOf(QStringLiteral("lastNameField")), QStringLiteral("Сидоров"), 20000);
        QCOMPARE(app().textOf(QStringLiteral("seriesField")), QStringLiteral("4511"));
        // The scan's birthday replaces the one prefilled from the health record.
        QCOMPARE(app().textOf(QStringLiteral("birthDateField")), QStringLiteral("03.04.1990"));
        const QString personalForm = QStringLiteral("personalInfoForm");
        // The hint answer is registered per street before the hints page opens.
        app().server.on("POST", hints(), TestBackend::json(hintAnswer(QStringLiteral("Садовая"))));
        tapIn(personalForm, QStringLiteral("registrationAddressField"));
        pickHint(QStringLiteral("Тверь Садовая"), QStringLiteral("г Тверь, ул Садовая, д 1"), QStringLiteral("MortgagePersonalInfoRoute"));
        QTRY_COMPARE_WITH_TIMEOUT(app().textOf(QStringLiteral("registrationAddressField")), QStringLiteral("г Тверь, ул Садовая, д 1"), 20000);
        app().screenshot(QStringLiteral("mortgage_purchase_personal_info"));
        tapIn(personalForm, QStringLiteral("furtherButton"));

        // Contacts.
        onStep(QStringLiteral("ContactDataRoute"), QStringLiteral("ContactDataScreen"));
        QCOMPARE(lastPage(), std::optional(P::personalInfo));
        // The subject id from the subjEdit answer has reached the shared data.
        QCOMPARE(app().data->state().subjId, std::optional<QString>(QStringLiteral("S-77")));
        const auto subject = app().requestsTo(subjEdit());
        QCOMPARE(subject.size(), 1);
        // The subject edit goes without the token, and its address_kladr is the hint's code.
        QVERIFY(!subject[0].hasHeader("Authorization"));
        QCOMPARE(QString::fromStdString(std::string(subject[0].json().at("address_kladr").as_string())), QStringLiteral("69000001000012345"));
        QCOMPARE(app().data->state().personalInfo->series, QStringLiteral("4511"));
        // Typed with spaces around it; the contact step stores it trimmed, as the next step
        // checks.
        QVERIFY(app().typeIn(QStringLiteral("contactDataForm"), QStringLiteral("emailField"), QStringLiteral(" ivan@example.test ")));
        QVERIFY(app().typeIn(QStringLiteral("contactDataForm"), QStringLiteral("phoneField"), QStringLiteral("9123456789")));
        tapIn(QStringLiteral("contactDataForm"), QStringLiteral("furtherButton"));

        // The insured object: its address from the hints, the register address the same.
        onStep(QStringLiteral("InsuranceObjectDataRoute"), QStringLiteral("InsuranceObjectDataScreen"));
        QCOMPARE(lastPage(), std::optional(P::contactData));
        QCOMPARE(app().data->state().contactInfo->email, QStringLiteral("ivan@example.test"));
        app().server.on("POST", hints(), TestBackend::json(hintAnswer(QStringLiteral("Советская"))));
        tapIn(QStringLiteral("insuranceObjectForm"), QStringLiteral("cladrAddressField"));
        pickHint(QStringLiteral("Тверь Советская"), QStringLiteral("г Тверь, ул Советская, д 1"), QStringLiteral("InsuranceObjectDataRoute"));
        QTRY_COMPARE_WITH_TIMEOUT(app().textOf(QStringLiteral("cladrAddressField")), QStringLiteral("г Тверь, ул Советская, д 1"), 20000);
        app().screenshot(QStringLiteral("mortgage_purchase_insurance_object"));
        tapIn(QStringLiteral("insuranceObjectForm"), QStringLiteral("insuranceObjectFurther"));
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("CheckDataRoute"), 20000);
        QCOMPARE(lastPage(), std::optional(P::insuranceObjectData));
        // Both the hint's code and its text were stored: cladr holds the kladr_id, and egrn holds
        // the value text, the register address being the same.
        QCOMPARE(app().data->state().propertyInsurance->cladr, std::optional(QStringLiteral("69000001000012345")));
        QCOMPARE(app().data->state().propertyInsurance->egrn, std::optional(QStringLiteral("г Тверь, ул Советская, д 1")));
        // The snapshot at the check step, compared after the restart.
        const MortgageCommonDataState atCheck = app().data->state();
        const QString id = app().drafts->getCurrentDraft().id;
        QCOMPARE(*app().drafts->getCurrentDraft().draft, atCheck);

        // The app starts again: a new drafts holder over the same storage, no shared data; the
        // home card resumes at the insured object with everything entered.
        leaveMortgageFlow(app().flow());
        QTRY_COMPARE_WITH_TIMEOUT(app().topName(), QStringLiteral("RootRoute"), 20000);
        // A new drafts holder over the same storage, and emptied shared data, as on a cold start.
        app().restartDrafts();
        app().data->clear();
        enter(id);
        // Resumes at the insured object, not at check data, because insuranceObjectData is the
        // draft's stored last page.
        onStep(QStringLiteral("InsuranceObjectDataRoute"), QStringLiteral("InsuranceObjectDataScreen"));
        QCOMPARE(app().flowDepth(), 1);
        // The snapshot has been restored whole into the shared data.
        QCOMPARE(app().data->state(), atCheck);
        QCOMPARE(app().textOf(QStringLiteral("cladrAddressField")), QStringLiteral("г Тверь, ул Советская, д 1"));
        tapIn(QStringLiteral("insuranceObjectForm"), QStringLiteral("insuranceObjectFurther"));
        // Further from the resumed step leads to check data again, with the shared data unchanged.
        onStep(QStringLiteral("CheckDataRoute"), QStringLiteral("CheckDataScreen"));
        QCOMPARE(app().data->state(), atCheck);

        // The check list: six lines, each with what was entered.
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("checkLine6")), 20000);
        // Exactly six lines: the seventh is absent.
        QVERIFY(!app().item(QStringLiteral("checkLine7")));
        QVERIFY(lineText(1).contains(QStringLiteral("Сидоров")) && lineText(1).contains(QStringLiteral("4511")));
        QVERIFY(lineText(2).contains(QStringLiteral("Альфа")));
        QVERIFY(!lineText(3).isEmpty());
        QVERIFY(!lineText(4).isEmpty());
        // The fifth line holds the insured object's address text and nothing else.
        QCOMPARE(lineText(5), QStringLiteral("г Тверь, ул Советская, д 1"));
        QVERIFY(lineText(6).contains(start));
        app().screenshot(QStringLiteral("mortgage_purchase_check_data"));

        // The contracts: life and health first, then property.
        app().server.on("POST", healthContract(), TestBackend::json(contractAnswer(QStringLiteral("1000,10"), QStringLiteral("NS-1"))));
        app().server.on("POST", propertyContract(), TestBackend::json(contractAnswer(QStringLiteral("2000,25"), QStringLiteral("IP-1"))));
        // The property contract asks for the e-mail code; "1234" is the right one.
        app().server.on("POST", confirm(), [](const TestBackend::Request& r) {
            const boost::json::value body = r.json();
            const auto& o = body.as_object();
            const bool property = o.at("product").as_string() == "AgrSberIpotek";
            const auto* code = o.if_contains("email_valid_code");
            // A property confirm without the string 1234 gets email_validation true, and the app
            // answers that with the code screen. Every other confirm, health included, gets the
            // payment URL.
            if (property && !(code && code->is_string() && code->as_string() == "1234"))
                return TestBackend::json(QByteArray(R"({"email_validation":true})"));
            return TestBackend::json(QByteArray("{\"data\":{\"Answer\":{\"URLPayment\":\"https://pay.example.test/p/1\"}}}"));
        });
        // Requests counted before the tap, so only those that follow are taken as contract calls.
        const int before = app().server.count();
        tapIn(QStringLiteral("checkDataForm"), QStringLiteral("calculateButton"));
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("payPropertyButton")), 20000);
        QStringList contracts;
        for (int i = before; i < app().server.count(); ++i) contracts << app().server.requests()[i].path;
        QCOMPARE(contracts, (QStringList{healthContract(), propertyContract()}));
        // 1000,10 plus 2000,25 makes 3000,35, shown as "3 000, 35 " with a trailing space in the
        // expected text.
        QCOMPARE(textOfItem(QStringLiteral("totalValue")), QStringLiteral("3 000, 35 "));
        QVERIFY(app().item(QStringLiteral("payHealthButton")));

        // By card, through the method picker.
        tapIn(QStringLiteral("checkDataForm"), QStringLiteral("selectPayment"));
        // The card method's label is taken from the payment type's own text, so the option is
        // tapped by that name.
        const QString card = paymentText(ProductPaymentType::cTypePaySberbank);
        QTRY_VERIFY_WITH_TIMEOUT(screen_test::findAccessibleItem(app().quick()->contentItem(), card), 20000);
        QTest::qWait(400);
        QVERIFY(screen_test::tapAccessible(app().quick(), card));
        // Choosing closes the picker modal; the page's method is then awaited.
        QTRY_COMPARE_WITH_TIMEOUT(OverlayService::instance().modals()->rowCount(), 0, 20000);
        auto* check = app().item(QStringLiteral("CheckDataScreen"))->property("page").value<CheckDataPage*>();
        QVERIFY(check);
        QTRY_COMPARE_WITH_TIMEOUT(check->method(), ProductPaymentType::cTypePaySberbank, 20000);
        QTest::qWait(300);
        app().screenshot(QStringLiteral("mortgage_purchase_priced"));

        // Property: the code screen; a wrong code is one banner, the right one opens the payment page.
        tapIn(QStringLiteral("checkDataForm"), QStringLiteral("payPropertyButton"));
        onStep(QStringLiteral("MortgageEmailValidationRoute"), QStringLiteral("MortgageEmailValidationScreen"));
        QVERIFY(app().type(QStringLiteral("codeField"), QStringLiteral("0000")));
        app().tap(QStringLiteral("confirmButton"));
        // Waits for the banner, then waits again and recounts, so a second banner from the same
        // answer would fail the test.
        QTRY_COMPARE_WITH_TIMEOUT(bannersTitled(translate(QStringLiteral("not_valid_email_code"))), 1, 20000);
        QTest::qWait(300);
        QCOMPARE(bannersTitled(translate(QStringLiteral("not_valid_email_code"))), 1);
        QCOMPARE(app().flowTop(), QStringLiteral("MortgageEmailValidationRoute"));
        FlowApp::clearOverlays();
        // The wrong code is cleared before the right one is typed, so the digits do not append.
        app().item(QStringLiteral("codeField"))->setProperty("text", QString());
        QVERIFY(app().type(QStringLiteral("codeField"), QStringLiteral("1234")));
        app().tap(QStringLiteral("confirmButton"));
        QTRY_VERIFY_WITH_TIMEOUT(paymentPage(), 20000);
        QCOMPARE(paymentPage()->url(), QUrl(QStringLiteral("https://pay.example.test/p/1")));
        const auto confirms = app().requestsTo(confirm());
        // Three property confirms: without a code, with 0000, with 1234. Each names the card
        // method, the property contract and the trimmed e-mail.
        QCOMPARE(confirms.size(), 3);
        for (const auto& c : confirms) {
            QVERIFY(!c.hasHeader("Authorization"));
            QCOMPARE(QString::fromStdString(std::string(c.json().at("type_pay").as_string())), QStringLiteral("cTypePaySberbank"));
            QCOMPARE(QString::fromStdString(std::string(c.json().at("contract_id").as_string())), QStringLiteral("IP-1"));
            QCOMPARE(QString::fromStdString(std::string(c.json().at("email").as_string())), QStringLiteral("ivan@example.test"));
        }
        FakeWebPageBackend shop;
        // The scripted page loads the payment URL and then goes to the success URL. Once attached,
        // the controller sees that navigation and the flow returns to check data.
        shop.script = {QUrl(QStringLiteral("https://pay.example.test/p/1")),
                       QUrl(QStringLiteral("https://pay.example.test/successful-payment?orderId=1"))};
        paymentPage()->attach(&shop);
        onStep(QStringLiteral("CheckDataRoute"), QStringLiteral("CheckDataScreen"));
        QTRY_COMPARE_WITH_TIMEOUT(textOfItem(QStringLiteral("payPropertyButton")), translate(QStringLiteral("mortgage_contract_paid")), 20000);
        // One paid contract keeps the draft.
        QVERIFY(app().drafts->state().indexOf(id));

        // Life and health: straight to its payment page; paid, the purchase is over.
        tapIn(QStringLiteral("checkDataForm"), QStringLiteral("payHealthButton"));
        QTRY_VERIFY_WITH_TIMEOUT(paymentPage(), 20000);
        // The newest confirm is the health one, sent straight away with no code screen.
        const auto health = app().requestsTo(confirm()).last().json();
        QCOMPARE(QString::fromStdString(std::string(health.at("product").as_string())), QStringLiteral("AgrSberNs"));
        QCOMPARE(QString::fromStdString(std::string(health.at("contract_id").as_string())), QStringLiteral("NS-1"));
        FakeWebPageBackend shop2;
        shop2.script = {QUrl(QStringLiteral("https://pay.example.test/p/1")),
                        QUrl(QStringLiteral("https://pay.example.test/successful-payment"))};
        paymentPage()->attach(&shop2);
        // With both contracts paid, the whole flow closes to the root and the draft is removed.
        QTRY_COMPARE_WITH_TIMEOUT(app().topName(), QStringLiteral("RootRoute"), 20000);
        QCOMPARE(app().router->depth(), 1);
        QVERIFY(!app().drafts->state().indexOf(id));
        QTRY_COMPARE_WITH_TIMEOUT(bannersTitled(translate(QStringLiteral("payment_was_successful"))), 1, 20000);
        // Removed for good: the next start of the app does not find it either.
        waitForTask(app().drafts->flushSaves());
        MortgageDraftCubit again(app().storage, app().talker);
        waitForTask(again.recoverState());
        QVERIFY(!again.state().indexOf(id));
    }

    // The back office refuses online issue at the contract calculation: one banner, the
    // calculation forgotten, and the check step replaced by the results page without "draw up online".
    void contractRefusalLeavesForTheResults() {
        enter();
        QTest::qWait(300);
        const MortgageCommonDataState s = mortgage_samples::fullState();
        // A full case in both the shared data and the draft, recorded at the insured object step.
        app().data->replaceState(s);
        app().drafts->updateCurrentDraft(s, MortgageFormPages::insuranceObjectData);
        // The results page had offered online issue.
        for (const char* path : {"/api/v1/ais/NsByBankId/42/calc", "/api/v1/ais/IpotekByBankId/42/calc"})
            app().server.on("POST", QString::fromLatin1(path), TestBackend::json(QByteArray(mortgage_samples::kPriceAnswer)));
        // Runs the health and property precalculation directly for bank 42, against the two paths
        // registered above. The check after it confirms that the results offered online issue.
        auto prices = app().precalculation->fetchStuffAndHealthInsurancePrecalculation(
            42, QStringLiteral("6900000100000"), s.healthInsurance, {}, QStringLiteral("1 000"), s.propertyInsurance, {});
        awaitTask(prices);
        QVERIFY(app().precalculation->state().healthInsurancePrecalculationResult.data->onlineDrawUp);
        (void)app().flow()->push(CheckDataRoute());
        onStep(QStringLiteral("CheckDataRoute"), QStringLiteral("CheckDataScreen"));
        FlowApp::clearOverlays();
        // Both contract paths answer the same refusal.
        const QByteArray refusal = R"({"data":{"online_draw_up":"0"}})";
        app().server.on("POST", healthContract(), TestBackend::json(refusal));
        app().server.on("POST", propertyContract(), TestBackend::json(refusal));
        const int depth = app().flowDepth();
        tapIn(QStringLiteral("checkDataForm"), QStringLiteral("calculateButton"));
        onStep(QStringLiteral("MortageCalculatorContactInfoRoute"), QStringLiteral("resultsForm"));
        // The results page takes check data's place, so the depth stays the same.
        QCOMPARE(app().flowDepth(), depth);
        QTRY_COMPARE_WITH_TIMEOUT(bannersTitled(translate(QStringLiteral("forbidden_region_error"))), 1, 20000);
        QTest::qWait(300);
        // The refusal banner is the only snack bar.
        QCOMPARE(OverlayService::instance().snackBars()->rowCount(), 1);
        QCOMPARE(app().calculation->state(), CalculationCubitState{});
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("totalValue")), 20000);
        // The results page no longer offers online issue.
        QVERIFY(!app().item(QStringLiteral("drawUpOnlineButton")));
        // Nothing else was asked for, and the draft still opens at its step.
        QCOMPARE(app().requestsTo(confirm()).size(), 0);
        // The refusal leaves the draft's stored page as it was.
        QCOMPARE(lastPage(), std::optional(MortgageFormPages::insuranceObjectData));
        app().screenshot(QStringLiteral("mortgage_purchase_refused"));
    }

    void failedPriceStaysOnTheCalculator() {
        answerEverything();
        // The health price fails with a server error and a message; the other prices still answer.
        app().server.on("POST", ns(), TestBackend::json(QByteArray("{\"message\":\"Сервис расчёта недоступен\"}"), 500));
        enter();
        QTest::qWait(300);
        fillCalculator();
        calc();
        // Waits for the banner, then for the health result to stop waiting. A short wait then lets
        // any second banner appear before the exact count.
        QTRY_VERIFY(account_screens::bannerCount() > 0);
        QTRY_VERIFY(!app().precalculation->state().healthInsurancePrecalculationResult.isWaiting());
        QTest::qWait(200);
        QCOMPARE(account_screens::bannerCount(), 1);
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorRoute"));
        QCOMPARE(app().flowDepth(), 1);
        // A failed calculation records no page in the draft.
        QVERIFY(!app().drafts->getCurrentDraft().lastPage);
        // What "calc" wrote stays in the shared data; the other prices came.
        QVERIFY(app().data->state().bank.has_value());
        QVERIFY(app().precalculation->state().propertyInsurancePrecalculationResult.data.has_value());
        app().screenshot(QStringLiteral("mortgage_calculator_price_failed"));
    }

    void failedRequestKeepsTheResults() {
        answerEverything();
        // Only the feedback fails; the prices answer as usual.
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
        // One feedback post: the failure is not retried.
        QTRY_COMPARE(app().requestsTo(feedback()).size(), 1);
        QTRY_VERIFY(account_screens::bannerCount() > 0);
        QTest::qWait(300);
        QCOMPARE(app().flowTop(), QStringLiteral("MortageCalculatorContactInfoRoute"));
        // After the failure the submit button is enabled again, so the user can resend.
        QVERIFY(app().item(QStringLiteral("submitButton"))->isEnabled());
        app().screenshot(QStringLiteral("mortgage_results_request_failed"));
    }
};

// QTEST_MAIN supplies main for this class. Because the Q_OBJECT class is declared in this file,
// its generated moc file is included after it.
QTEST_MAIN(TestMortgageFlow)
#include "tst_mortgage_flow.moc"
