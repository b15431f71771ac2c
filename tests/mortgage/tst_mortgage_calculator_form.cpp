// The calculator page's form without its QML: start values from the shared data, what the bank's
// flags show, the field checks, the checks that stop "calc", what "calc" writes, the three price
// requests in order over the loopback server, the draft saved at "calculator" and the results
// opened; a failed price: one banner, only while the page is on top, and no navigation.

#include "foundation/localization/localization.h"
#include "features/mortgage/mortgage_calculator/presentation/calculator_form.h"
#include "libs/talker_service/talker_service.h"
#include "tests/mortgage/calculator_fill.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"

#include <QSignalSpy>
#include <QtTest>

using namespace mortgage_samples;

namespace {
// Price routes for bank id 42. The tests expect them in this order when all three insurances are
// chosen: life and health, then property, then title.
const QString kHealth = QStringLiteral("/api/v1/ais/NsByBankId/42/calc");
const QString kProperty = QStringLiteral("/api/v1/ais/IpotekByBankId/42/calc");
const QString kTitle = QStringLiteral("/api/v1/ais/TitleByBankId/42/calc");

// Looks up a translation by a Latin-1 key. It gives the same text the form emits under the "ru"
// locale set in initTestCase.
QString tr_(const char* key) { return translate(QString::fromLatin1(key)); }

// One calculator page over real cubits and the loopback server. The VirtualClock fixes "today" for
// the age and date checks: a birth date eighteen years back on the clock's day passes, and the
// following day fails.
struct Page {
    TestBackend server;
    TalkerService talker;
    LoopbackClient link{server, talker};
    InMemorySecureStorage storage;
    VirtualClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 0))};
    MortgageCommonDataCubit data;
    // Each cubit gets its own NetMortageCalc, both on the same loopback dio, so all their requests
    // reach the same server log.
    InsurancePrecalculationCubit precalculation{std::make_shared<NetMortageCalc>(*link.dio)};
    QuestionsListCubit questions{std::make_shared<NetMortageCalc>(*link.dio)};
    MortgageDraftCubit drafts{storage, talker, clock};
    // Counts calls of the navigation callback the form receives; a value of 1 means the results
    // page was opened once.
    int resultsOpened = 0;
    // Read through the form's is-on-top callback each time it asks; failedPriceShowsOneBanner
    // flips it to hide the banner.
    bool onTop = true;
    // Held by unique_ptr so leftPageAsksNoMore can destroy the form while a calculation is still
    // running.
    std::unique_ptr<CalculatorForm> form;

    // The shared state is replaced and the first draft is made before the form is built, because
    // the form reads its start values at construction. Every price route then answers
    // kPriceAnswer, and single tests override one route later.
    explicit Page(const MortgageCommonDataState& start = {}) {
        talker.setEchoToStderr(false);
        talker.init();
        data.replaceState(start);
        drafts.initialDraft();
        form = std::make_unique<CalculatorForm>(data, precalculation, &questions, drafts, [this] { ++resultsOpened; },
                                                [this] { return onTop; }, clock);
        for (const QString& path : {kHealth, kProperty, kTitle})
            server.on("POST", path, TestBackend::json(QByteArray(kPriceAnswer)));
    }
    // Everything the page needs for a life-and-health calculation.
    void fillHealth() { fillHealthCalculation(*form); }
    // Runs one press of "calc" and waits for it. It returns false when a check stops the press or
    // a price fails, and true when the results open.
    bool calc() { return waitForTask(form->calculate()); }
};
} // namespace

class TestMortgageCalculatorForm : public QObject {
    Q_OBJECT

private slots:
    // Messages are compared through translate(), so the locale is fixed once for every test.
    void initTestCase() { Localization::instance().setLocale(QStringLiteral("ru")); }

    void startsFromTheSharedData() {
        Page p(fullState());
        const CalculatorValues& v = p.form->values();
        // The bank and the other start values come from fullState(), passed to the constructor.
        QCOMPARE(v.bank, std::optional(bank()));
        QCOMPARE(v.loanAmount, std::optional<QString>(QStringLiteral("3 500 000")));
        QVERIFY(v.healthChosen && v.propertyChosen && v.titleChosen);
        QCOMPARE(v.gender, GenderType::male);
        // The stored co-borrower shows, so "calc" keeps it unless the switch is moved.
        QVERIFY(v.coborrowerInsured);
        QCOMPARE(v.coborrowerGender, GenderType::female);
        QCOMPARE(v.propertyType, std::optional(PropertyType::house));
        QVERIFY(v.woodenElements && v.insureFinishing);
        QCOMPARE(v.numberOfTransactions, std::optional<QString>(QStringLiteral("2")));
        // Loan-agreement details start empty.
        QVERIFY(!v.interestRate && !v.agreementDate && !v.agreementCity);
    }

    void bankFlagsDecideTheFields() {
        Page p;
        // With no bank picked, the flag-driven blocks stay hidden.
        QVERIFY(!p.form->showPercentBlock() && !p.form->showTitle() && !p.form->showTownhouse());
        BankEntity b = bank();
        b.showDate = 2; // on only at 1
        b.showTitle = 0;
        p.form->pickBank(b);
        // The percent block follows the sample bank's own flag, which pickBank(b) kept.
        QVERIFY(p.form->showPercentBlock());
        QVERIFY(!p.form->showDate());
        QVERIFY(!p.form->showTitle());
        p.form->change([](CalculatorValues& v) { v.propertyType = PropertyType::flat; });
        // Choosing a flat brings up the built-before-1981 question, while the townhouse tick stays
        // hidden.
        QVERIFY(p.form->showBuiltBefore1981());
        QVERIFY(!p.form->showTownhouse());
        p.form->setTownhouse(true);
        QCOMPARE(p.form->values().propertyType, std::optional(PropertyType::townhouse));
        QVERIFY(p.form->showTownhouse()); // the tick stays to be cleared
        p.form->setTownhouse(false);
        // Clearing the townhouse tick sets the type to house, not back to the flat chosen before
        // it.
        QCOMPARE(p.form->values().propertyType, std::optional(PropertyType::house));
    }

    // Bounds these rows pin down: height 1 to 300, weight a whole number up to 200 with no leading
    // zero or decimals, percentage up to 100, and a rate of 101 refused.
    void fieldChecks_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("messageKey"); // "" passes; "required" the empty-field message
        using F = CalculatorForm;
        QTest::newRow("birth date empty") << int(F::BirthDate) << "" << "required";
        QTest::newRow("birth date 31.02") << int(F::BirthDate) << "31.02.1990" << "validator_birthday";
        QTest::newRow("exactly 18") << int(F::BirthDate) << "05.03.2006" << "";
        QTest::newRow("a day under 18") << int(F::BirthDate) << "06.03.2006" << "insured_invalid_age";
        QTest::newRow("height 0") << int(F::Height) << "0" << "invalid_value";
        QTest::newRow("height 300") << int(F::Height) << "300" << "";
        QTest::newRow("height 301") << int(F::Height) << "301" << "invalid_value";
        QTest::newRow("weight 075") << int(F::Weight) << "075" << "invalid_value";
        QTest::newRow("weight 12.5") << int(F::Weight) << "12.5" << "invalid_value";
        QTest::newRow("weight 201") << int(F::Weight) << "201" << "invalid_value";
        QTest::newRow("weight 200") << int(F::Weight) << "200" << "";
        QTest::newRow("percentage 100") << int(F::CoborrowerPercentage) << "100" << "";
        QTest::newRow("percentage 100.5") << int(F::CoborrowerPercentage) << "100.5" << "invalid_value";
        QTest::newRow("rate 101") << int(F::InterestRate) << "101" << "invalid_value";
        QTest::newRow("rate 7.5") << int(F::InterestRate) << "7.5" << "";
        QTest::newRow("contract date bad") << int(F::AgreementDate) << "32.01.2020" << "invalid_date";
    }
    // The bank is picked and the health and co-borrower switches are on, so every field in the
    // table is checked.
    void fieldChecks() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, messageKey);
        Page p;
        p.form->pickBank(bank());
        p.form->change([&](CalculatorValues& v) {
            v.healthChosen = true;
            v.coborrowerInsured = true;
            std::optional<QString> t = text;
            switch (CalculatorForm::Field(field)) {
            case CalculatorForm::BirthDate: v.birthDate = t; break;
            case CalculatorForm::Height: v.height = t; break;
            case CalculatorForm::Weight: v.weight = t; break;
            case CalculatorForm::CoborrowerPercentage: v.coborrowerPercentage = t; break;
            case CalculatorForm::InterestRate: v.interestRate = t; break;
            case CalculatorForm::AgreementDate: v.agreementDate = t; break;
            default: break;
            }
        });
        // An empty required field gives a leading space followed by the "error_empty_field" text;
        // every other row expects translate(messageKey) exactly.
        const QString expected = messageKey.isEmpty() ? QString()
            : messageKey == QStringLiteral("required") ? QLatin1Char(' ') + tr_("error_empty_field")
                                                        : translate(messageKey);
        QCOMPARE(p.form->errorOf(CalculatorForm::Field(field)), expected);
    }

    // Entering a rate makes the agreement date and city required. Marking the agreement as not
    // concluded clears both values and their errors, and makes later city picks no-ops. "Unknown
    // rate" clears the rate and its error the same way.
    void marksLiftTheirChecks() {
        Page p;
        p.form->pickBank(bank());
        p.form->change([](CalculatorValues& v) { v.interestRate = QStringLiteral("7"); });
        QVERIFY(!p.form->errorOf(CalculatorForm::AgreementDate).isEmpty());
        QVERIFY(!p.form->errorOf(CalculatorForm::AgreementCity).isEmpty());
        p.form->pickAgreementCity(city());
        p.form->change([](CalculatorValues& v) { v.agreementDate = QStringLiteral("01.02.2023"); });
        p.form->setAgreementNotConcluded(true);
        QVERIFY(!p.form->values().agreementDate && !p.form->values().agreementCity);
        QCOMPARE(p.form->errorOf(CalculatorForm::AgreementDate), QString());
        QCOMPARE(p.form->errorOf(CalculatorForm::AgreementCity), QString());
        p.form->pickAgreementCity(city()); // no taps while not concluded
        QVERIFY(!p.form->values().agreementCity);
        p.form->setUnknownInterestRate(true);
        QVERIFY(!p.form->values().interestRate);
        QCOMPARE(p.form->errorOf(CalculatorForm::InterestRate), QString());
    }

    // ---- checks that stop "calc" -------------------------------------------------------------

    void stoppedBeforeAnythingIsWritten_data() {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<QString>("banner");
        QTest::newRow("nothing chosen") << 0 << "necessary_to_specify_what_to_insure";
        QTest::newRow("no gender") << 1 << "necessary_to_specify_the_gender";
        QTest::newRow("co-borrower without gender") << 2 << "necessary_to_specify_the_gender";
        QTest::newRow("property without type") << 3 << "necessary_to_specify_what_to_insure";
        QTest::newRow("a field fails") << 4 << "";
    }
    // Each scenario starts from a full health calculation and breaks one thing. calc must then
    // return false with nothing written to the shared state, no request sent and no navigation.
    // Only the failing-field scenario gives no banner.
    void stoppedBeforeAnythingIsWritten() {
        QFETCH(int, scenario);
        QFETCH(QString, banner);
        Page p;
        p.fillHealth();
        p.form->change([&](CalculatorValues& v) {
            if (scenario == 0) v.healthChosen = false;
            if (scenario == 1) v.gender = GenderType::none;
            // Every co-borrower field except the gender is filled, so the gender banner can only
            // come from the co-borrower.
            if (scenario == 2) {
                v.coborrowerInsured = true;
                v.coborrowerBirthDate = QStringLiteral("01.01.1990");
                v.coborrowerPercentage = QStringLiteral("30");
                v.coborrowerHeight = QStringLiteral("170");
                v.coborrowerWeight = QStringLiteral("60");
            }
            // Property is chosen but no type is given, which gives the same banner as choosing
            // nothing at all.
            if (scenario == 3) v.propertyChosen = true;
            if (scenario == 4) v.weight = QStringLiteral("0");
        });
        // The spy is attached before calc so it catches a banner emitted during the press.
        QSignalSpy banners(p.form.get(), &CalculatorForm::errorBanner);
        QVERIFY(!p.calc());
        QCOMPARE(banners.count(), banner.isEmpty() ? 0 : 1);
        if (!banner.isEmpty()) QCOMPARE(banners.first().first().toString(), translate(banner));
        // An unchanged default state shows that the checks ran before anything was written.
        QCOMPARE(p.data.state(), MortgageCommonDataState{});
        QCOMPARE(p.server.count(), 0);
        QCOMPARE(p.resultsOpened, 0);
    }

    // ---- the sequence ------------------------------------------------------------------------

    void calcWritesRequestsAndOpensResults() {
        MortgageCommonDataState stored;
        stored.healthInsurance = health(true); // a co-borrower of an earlier calculation
        Page p(stored);
        p.fillHealth();
        p.form->change([](CalculatorValues& v) {
            v.coborrowerInsured = false; // the switch moved off
            v.propertyChosen = true;
            v.propertyType = PropertyType::flat;
            v.insureFinishing = true;
            v.titleChosen = true;
            v.numberOfTransactions = QStringLiteral("3");
        });
        QSignalSpy busy(p.form.get(), &CalculatorForm::busyChanged);
        QVERIFY(p.calc());
        // busy changes exactly twice, on at the start and off at the end.
        QCOMPARE(busy.count(), 2);
        QCOMPARE(p.resultsOpened, 1);

        const MortgageCommonDataState& s = p.data.state();
        // The stored co-borrower is dropped because the switch is off, while other stored health
        // fields such as bloodPressure survive.
        QVERIFY(!s.healthInsurance->coborrower);
        QCOMPARE(s.healthInsurance->bloodPressure, std::optional<QString>(QStringLiteral("120/80"))); // kept
        QCOMPARE(s.propertyInsurance->tariffType, TariffType::finishing);
        // With titleChosen set, numberOfTransactions "3" is written as the title entity.
        QCOMPARE(s.titleInsurance, std::optional(TitleInsuranceEntity{QStringLiteral("3")}));
        QCOMPARE(s.loanAgreement->loanAmount, QStringLiteral("3 500 000"));
        QCOMPARE(s.loanAgreement->areementCity, std::optional<QString>(QStringLiteral("7700000000000")));
        QVERIFY(!s.loanAgreement->unknownInterestRate && !s.loanAgreement->agreementNotConcluded);

        // The three price requests go out one after another in the order health, property, title.
        QCOMPARE(p.server.count(), 3);
        QCOMPARE(p.server.requests()[0].path, kHealth);
        QCOMPARE(p.server.requests()[1].path, kProperty);
        QCOMPARE(p.server.requests()[2].path, kTitle);
        // The form's "3 500 000" is sent without spaces. The agreement city reaches the health and
        // title bodies, while the property body has null.
        QCOMPARE(p.server.requests()[0].json().at("insured_sum").as_string(), "3500000");
        QCOMPARE(p.server.requests()[0].json().at("city_of_the_agreement").as_string(), "7700000000000");
        QVERIFY(p.server.requests()[1].json().at("city_of_the_agreement").is_null());
        QCOMPARE(p.server.requests()[2].json().at("city_of_the_agreement").as_string(), "7700000000000");

        // The draft is saved only after the prices arrive, with the page set to calculator and a
        // copy of the written state.
        QCOMPARE(p.drafts.getCurrentDraft().lastPage, std::optional(MortgageFormPages::calculator));
        QCOMPARE(p.drafts.getCurrentDraft().draft, std::optional(s));
    }

    // The customer leaves while a price is asked for: the page goes, and no price request of the
    // sequence goes out after that.
    void leftPageAsksNoMore_data() {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("during life and health") << kHealth << QStringList{kHealth};
        QTest::newRow("during property") << kProperty << QStringList{kHealth, kProperty};
    }
    void leftPageAsksNoMore() {
        QFETCH(QString, held);
        QFETCH(QStringList, sent);
        Page p;
        p.fillHealth();
        p.form->change([](CalculatorValues& v) {
            v.propertyChosen = true;
            v.propertyType = PropertyType::flat;
            v.titleChosen = true;
            v.numberOfTransactions = QStringLiteral("2");
        });
        // The held route answers after 200 ms, so the form is destroyed while that request is
        // still in flight.
        p.server.on("POST", held, TestBackend::json(QByteArray(kPriceAnswer)).after(std::chrono::milliseconds(200)));
        auto run = p.form->calculate();
        // Blocks until as many requests as the row lists have reached the server, so the form is
        // destroyed at the held step.
        QVERIFY(p.server.waitForRequests(int(sent.size())));
        p.form.reset();
        // The task outlives the form it came from and must still finish, returning false.
        QVERIFY(!waitForTask(std::move(run)));
        // The wait is longer than the 200 ms delay, so any request sent after the held reply would
        // be in the log by now.
        QTest::qWait(300);
        QStringList paths;
        for (const auto& r : p.server.requests()) paths << r.path;
        QCOMPARE(paths, sent);
        QCOMPARE(p.resultsOpened, 0);
        QVERIFY(!p.drafts.getCurrentDraft().lastPage);
    }

    // All four flags are 0, so the loan fields entered by fillHealth and the title chosen earlier
    // are hidden under this bank.
    void writesOnlyWhatTheBankAsks() {
        Page p;
        p.fillHealth();
        BankEntity plain = bank();
        plain.showPercentBlock = 0;
        plain.showDate = 0;
        plain.showCityOfTheAgreement = 0;
        plain.showTitle = 0;
        p.form->pickBank(plain);
        p.form->change([](CalculatorValues& v) {
            v.titleChosen = true; // chosen under the earlier bank
            v.numberOfTransactions = QStringLiteral("1");
        });
        QVERIFY(p.calc());
        const LoanAgreementEntity& loan = *p.data.state().loanAgreement;
        // Hidden fields are not written: the rate, date and city stay empty, and
        // unknownInterestRate and agreementNotConcluded are stored as true.
        QVERIFY(!loan.interestRate && !loan.agreementDate && !loan.areementCity);
        QVERIFY(loan.unknownInterestRate && loan.agreementNotConcluded);
        QVERIFY(!p.data.state().titleInsurance);
        // The title stays out of the state and no title request is sent, even though titleChosen
        // was set.
        QCOMPARE(p.server.requestsTo(kTitle).size(), 0);
    }

    void failedPriceShowsOneBanner_data() {
        QTest::addColumn<bool>("onTop");
        QTest::newRow("page on top") << true;
        QTest::newRow("another page above") << false;
    }
    // The life-and-health price fails with a 500. The press returns false, busy ends false, the
    // results stay closed and the draft is unchanged, while the values already written remain.
    void failedPriceShowsOneBanner() {
        QFETCH(bool, onTop);
        Page p;
        p.onTop = onTop;
        p.fillHealth();
        p.form->change([](CalculatorValues& v) {
            v.propertyChosen = true;
            v.propertyType = PropertyType::flat;
        });
        // Only the health route fails; the property route still answers with kPriceAnswer.
        p.server.on("POST", kHealth, TestBackend::json(QByteArray("{\"message\":\"down\"}"), 500));
        const MortgageDraftEntity before = p.drafts.getCurrentDraft();
        QSignalSpy banners(p.form.get(), &CalculatorForm::errorBanner);
        QVERIFY(!p.calc());
        // At most one banner is shown, and none while another page is above this one.
        QCOMPARE(banners.count(), onTop ? 1 : 0);
        QCOMPARE(p.resultsOpened, 0);
        QCOMPARE(p.drafts.getCurrentDraft(), before);
        QVERIFY(!p.form->busy());
        // The property price is still there.
        QVERIFY(p.precalculation.state().propertyInsurancePrecalculationResult.hasData());
        // The written values stay for the next press.
        QVERIFY(p.data.state().healthInsurance);
    }
};

// A GUI-less test main with an event loop for the loopback requests, the delayed reply and
// QTest::qWait.
QTEST_GUILESS_MAIN(TestMortgageCalculatorForm)
#include "tst_mortgage_calculator_form.moc"
