// The travel price holder on virtual time: when a pre-calculation runs, what each request leaves
// in the state and in its draft, the two subscriptions to the drafts store, a stale answer, and a
// holder closed while its request runs.

#include "features/product/domain/product_draft_cubit.h"
#include "features/product/domain/product_preliminary_price_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/fake_product_repository.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/travel_samples.h"
#include "tests/support/virtual_clock.h"

#include <QSignalSpy>
#include <QtTest>

using namespace travel_samples;
using namespace std::chrono_literals;

// Registers the draft type with Qt's meta-type system, so guard_data can put whole drafts into a
// QTest column and QFETCH can read them back.
Q_DECLARE_METATYPE(ProductDraftEntity)

namespace {
// The later fields default to empty, so answer("4 500") is a pre-calculation answer with only the
// preliminary price set, and comparing a whole calc with it also checks that every other field
// came back empty.
ProductCalcEntity answer(const char* preliminary, const char* final = "", const char* contract = "") {
    ProductCalcEntity c;
    c.preliminaryPrice = QString::fromUtf8(preliminary);
    c.finalPrice = QString::fromUtf8(final);
    c.contractId = QString::fromUtf8(contract);
    return c;
}

// Members are built in declaration order, so storage, logger and clock exist before the drafts
// store that takes them; the price holder is made only by open(), so that it can start from the
// draft's stored price state.
struct Fixture {
    InMemorySecureStorage storage;
    TalkerService talker;
    // The virtual clock moves only when advance() is called, and the repository is given it, so
    // the tests rely on a delayed answer arriving only after the clock has been moved past its
    // delay.
    VirtualClock clock{QDateTime(QDate(2026, 1, 15), QTime(12, 0))};
    ProductDraftCubit drafts{storage, talker, clock};
    // Shared with the price holder; the test keeps its own pointer to change answers between runs
    // and to count and read the calls that were sent.
    std::shared_ptr<FakeProductRepository> repository = std::make_shared<FakeProductRepository>();
    // Held by unique_ptr so a test can replace the holder or destroy it while a request is still
    // running.
    std::unique_ptr<ProductPreliminaryPriceCubit> price;

    Fixture() {
        // Keeps the logger's output out of the test log.
        talker.setEchoToStderr(false);
        repository->clock = &clock;
        // Defaults for the three calls: the pre-calculation answers only a preliminary price, and
        // the calculation answers a final price and a contract with an empty preliminary price,
        // which lets calcAndConfirmOutcomes show that the holder keeps its own preliminary price.
        repository->preCalc.answer = answer("4 500");
        repository->calc.answer = answer("", "4 812,30", "C-77");
        repository->confirm.answer.paymentUrl = QStringLiteral("https://pay.example/p");
        repository->confirm.answer.qrText = QStringLiteral("https://qr.nspk.ru/1");
        // With false, the confirmation asks for no e-mail code, so the links can be used at once.
        repository->confirm.answer.emailValidate = false;
    }
    // Starts a draft holding the given one's steps and makes the price holder for it, as the price
    // screen does: with the draft's stored price state.
    void open(const ProductDraftEntity& d) {
        // A new current draft comes first so that the steps are written into it and not into a
        // draft left from before.
        drafts.initialDraft(false, ProductType::agrTravelb2c);
        drafts.updateCurrentDraft(travel_samples::stepsOf(d));
        // The holder is made after the steps are written and gets the draft's stored price state,
        // which is nullopt when the sample had none.
        price = std::make_unique<ProductPreliminaryPriceCubit>(current().productPreliminaryPriceState, drafts, repository);
    }
    const ProductDraftEntity& current() const { return drafts.currentDraft(); }
    const ProductPreliminaryPriceState& state() const { return price->state(); }
    // The clock is advanced before waiting so that delayed answers can fire; QTRY_VERIFY then
    // spins the event loop until the coroutine is done and fails after its timeout. With no time
    // given the clock stays still, so only undelayed answers can finish.
    void run(QCoro::Task<> task, std::chrono::milliseconds time = 0ms) {
        if (time.count() > 0) clock.advance(time);
        QTRY_VERIFY(task.isReady());
    }
};
} // namespace

class TestProductPrice : public QObject {
    Q_OBJECT

private slots:
    // ---- the pre-calculation guard --------------------------------------------------------

    void guard_data() {
        // Each row gives a draft, the loading argument for preCalc and whether exactly one
        // pre-calculation request must go out.
        QTest::addColumn<ProductDraftEntity>("draft");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("runs");
        QTest::newRow("every trip step") << tripDraft() << false << true;
        ProductDraftEntity noAges = tripDraft();
        // Without birth dates nothing runs; without dates nothing runs even when loading is true;
        // a missing risks step still runs.
        noAges.productNumberAndAgeOfLampoonState.reset();
        QTest::newRow("no birth dates") << noAges << false << false;
        ProductDraftEntity noDates = tripDraft();
        noDates.productTravelDatesState.reset();
        QTest::newRow("no dates") << noDates << true << false;
        ProductDraftEntity noRisks = tripDraft();
        noRisks.productProgramInsuredState.reset();
        QTest::newRow("risks are not needed") << noRisks << false << true;
        ProductDraftEntity withHolder = tripDraft();
        // Once the policyholder or the travellers are entered and a preliminary price is stored,
        // even a loading call sends nothing.
        withHolder.productInsuredState = policyholder();
        withHolder.productPreliminaryPriceState = price(QStringLiteral("4 500"));
        QTest::newRow("policyholder entered") << withHolder << true << false;
        ProductDraftEntity withTravelers = tripDraft();
        withTravelers.productTravelersState = travelers();
        withTravelers.productPreliminaryPriceState = price(QStringLiteral("4 500"));
        QTest::newRow("travellers entered") << withTravelers << true << false;
        ProductDraftEntity edited = fullDraft();
        // A full draft with an empty preliminary price still runs, because there is no price yet
        // to keep.
        edited.productPreliminaryPriceState = price(QString());
        QTest::newRow("checkout without a preliminary price") << edited << false << true;
        ProductDraftEntity finalPriced = tripDraft();
        finalPriced.productPreliminaryPriceState = price(QStringLiteral("4 500"), QStringLiteral("4 800"));
        QTest::newRow("final price kept") << finalPriced << false << false;
        // A stored final price blocks a plain call, but loading=true forces the run.
        QTest::newRow("final price, loading") << finalPriced << true << true;
    }
    void guard() {
        QFETCH(ProductDraftEntity, draft);
        QFETCH(bool, loading);
        QFETCH(bool, runs);
        // A fresh fixture for each row, so the request count starts at zero.
        Fixture f;
        f.open(draft);
        f.run(f.price->preCalc(loading));
        QCOMPARE(f.repository->count("preCalc"), runs ? 1 : 0);
    }

    // ---- outcomes --------------------------------------------------------------------------

    void preCalcOutcomes() {
        Fixture f;
        ProductDraftEntity d = tripDraft();
        // The stored state holds a preliminary price, the card method and an old contract and
        // links; the checks below show that a pre-calculation keeps the payment method but
        // replaces the calc as a whole, so the old contract and links are gone.
        ProductPreliminaryPriceState stored = price(QStringLiteral("1"), QString(), ProductPaymentType::cTypePaySberbank);
        stored.calc.contractId = QStringLiteral("C-old");
        stored.calc.paymentUrl = QStringLiteral("https://old");
        stored.calc.qrText = QStringLiteral("https://old-qr");
        d.productPreliminaryPriceState = stored;
        f.open(d);
        // The delay keeps the request open so that the waiting state can be seen before the
        // answer.
        f.repository->preCalc.delay = 2s;
        auto task = f.price->preCalc();
        // Waiting shows, and stays out of the draft.
        QVERIFY(f.state().isWaiting());
        QCOMPARE(f.current().productPreliminaryPriceState, std::optional(stored));
        // Advancing by exactly the delay releases the answer.
        f.run(std::move(task), 2s);
        QCOMPARE(f.state().calc, answer("4 500"));
        QCOMPARE(f.state().paymentType, ProductPaymentType::cTypePaySberbank);
        // After a success the snapshot is the "nothing" one, not a waiting one, and the whole
        // state, snapshot included, is written to the draft.
        QCOMPARE(f.state().asyncSnapshot, std::optional(ProductPreliminaryPriceState::Snapshot::nothing()));
        QCOMPARE(f.current().productPreliminaryPriceState, std::optional(f.state()));
        // The write-back leaves isPassListener false.
        QCOMPARE(f.current().isPassListener, false);
        // The repository recorded the draft the request was sent with; it is the holder's own
        // draft.
        QCOMPARE(f.repository->drafts.first().id, f.current().id);

        // An empty answer, a failure message and no delay, so the next run fails at once.
        f.repository->preCalc = {{}, QStringLiteral("Нет связи"), 0ms};
        const auto before = f.current();
        f.run(f.price->preCalc(true));
        // A failed pre-calculation empties both prices in the state and ends the wait.
        QCOMPARE(f.state().calc.preliminaryPrice, QString());
        QCOMPARE(f.state().calc.finalPrice, QString());
        QVERIFY(!f.state().isWaiting());
        QCOMPARE(f.state().error()->message, QStringLiteral("Нет связи"));
        // The error's stacktrace is an empty JSON string, not a null value.
        QCOMPARE(f.state().error()->stacktrace, json::value(""));
        QCOMPARE(f.current(), before); // failures stay out of the draft
    }

    void calcAndConfirmOutcomes() {
        Fixture f;
        ProductDraftEntity d = fullDraft();
        d.productPreliminaryPriceState = price(QStringLiteral("4 500"));
        f.open(d);
        // The calculation takes the contract and final price from the answer but keeps the
        // preliminary price the state already had, although the answer's preliminary price is
        // empty.
        f.run(f.price->calc());
        QCOMPARE(f.state().calc.contractId, QStringLiteral("C-77"));
        QCOMPARE(f.state().calc.finalPrice, QStringLiteral("4 812,30"));
        QCOMPARE(f.state().calc.preliminaryPrice, QStringLiteral("4 500"));
        QCOMPARE(f.current().productPreliminaryPriceState->calc.finalPrice, QStringLiteral("4 812,30"));

        // A failed calculation keeps the contract of the earlier one, drops the final price.
        f.repository->calc.failWith = QStringLiteral("Ошибка расчёта");
        // The failure is only in the state: the draft's final price, checked next, is still the
        // earlier one.
        f.run(f.price->calc());
        QCOMPARE(f.state().calc.contractId, QStringLiteral("C-77"));
        QCOMPARE(f.state().calc.finalPrice, QString());
        QCOMPARE(f.state().error()->message, QStringLiteral("Ошибка расчёта"));
        QCOMPARE(f.current().productPreliminaryPriceState->calc.finalPrice, QStringLiteral("4 812,30"));

        f.repository->calc.failWith.reset();
        f.run(f.price->calc());
        QVERIFY(!f.state().error()); // a success clears the earlier error
        // A confirmation writes the links and the code flag into the state and then into the
        // draft.
        f.run(f.price->confirm());
        QCOMPARE(f.state().calc.paymentUrl, QStringLiteral("https://pay.example/p"));
        QCOMPARE(f.state().calc.qrText, QStringLiteral("https://qr.nspk.ru/1"));
        QCOMPARE(f.state().calc.emailValidate, std::optional<bool>(false));
        // The repository recorded an empty optional as this confirmation's e-mail code, so it was
        // sent without one.
        QCOMPARE(f.repository->codes.last(), std::optional<QString>());
        QCOMPARE(f.current().productPreliminaryPriceState->calc.paymentUrl, QStringLiteral("https://pay.example/p"));

        const auto confirmed = f.state().calc;
        f.repository->confirm.failWith = QStringLiteral("Оплата недоступна");
        // Unlike a failed calculation, a failed confirmation leaves the calc exactly as it was and
        // only sets the error.
        f.run(f.price->confirm());
        QCOMPARE(f.state().calc, confirmed);
        QCOMPARE(f.state().error()->message, QStringLiteral("Оплата недоступна"));

        // The e-mail code answer brings the links; the choice of payment is stored without a
        // new calculation. The links answered the confirmation for the method chosen then: another
        // method drops them (paying confirms it anew), the same one again keeps them.
        ProductCalcEntity withCode;
        withCode.paymentUrl = QStringLiteral("https://pay.example/after-code");
        withCode.emailValidate = false;
        // updateCalc takes the link fields from the answer as a set, so the earlier QR text goes
        // while both prices stay.
        f.price->updateCalc(withCode);
        QCOMPARE(f.state().calc.paymentUrl, QStringLiteral("https://pay.example/after-code"));
        QCOMPARE(f.state().calc.qrText, QString());
        QCOMPARE(f.state().calc.finalPrice, QStringLiteral("4 812,30"));
        // The rows from here expect the fast method to be the one already chosen, so picking it
        // again leaves the links in the draft.
        f.price->setPaymentType(ProductPaymentType::cTypePaySBPElplat);
        QCOMPARE(f.current().productPreliminaryPriceState->calc.paymentUrl, QStringLiteral("https://pay.example/after-code"));
        // Switching to the card method clears both links in the draft but keeps the final price
        // and the contract, so the next press confirms again instead of recalculating.
        f.price->setPaymentType(ProductPaymentType::cTypePaySberbank);
        QCOMPARE(f.current().productPreliminaryPriceState->paymentType, ProductPaymentType::cTypePaySberbank);
        QCOMPARE(f.current().productPreliminaryPriceState->calc.paymentUrl, QString());
        QCOMPARE(f.current().productPreliminaryPriceState->calc.qrText, QString());
        QCOMPARE(f.current().productPreliminaryPriceState->calc.finalPrice, QStringLiteral("4 812,30"));
        QCOMPARE(f.current().productPreliminaryPriceState->calc.contractId, QStringLiteral("C-77"));
        QCOMPARE(f.current().isPassListener, false);
        // Over the whole test, neither updateCalc nor setPaymentType made the drafts store start a
        // pre-calculation.
        QCOMPARE(f.repository->count("preCalc"), 0);
    }

    void manualApplication() {
        Fixture f;
        f.open(fullDraft());
        // The first application request fails, the second succeeds.
        f.repository->applicationFailWith = QStringLiteral("Не отправлено");
        f.run(f.price->applicationProcess(f.current()));
        // A failure leaves the success flag unset and puts the message in the error.
        QCOMPARE(f.state().applicationProcessSuccess, std::optional<bool>());
        QCOMPARE(f.state().error()->message, QStringLiteral("Не отправлено"));
        f.repository->applicationFailWith.reset();
        f.run(f.price->applicationProcess(f.current()));
        QCOMPARE(f.state().applicationProcessSuccess, std::optional<bool>(true));
        QVERIFY(!f.state().error());
        // Only the success is written back into the draft.
        QCOMPARE(f.current().productPreliminaryPriceState->applicationProcessSuccess, std::optional<bool>(true));
    }

    // ---- the subscriptions --------------------------------------------------------------------

    void stepSavedWithTheListenerRecalculates() {
        Fixture f;
        ProductDraftEntity d = tripDraft();
        // A stored final price, so the guard refuses a plain pre-calculation on opening.
        d.productPreliminaryPriceState = price(QStringLiteral("4 500"), QStringLiteral("4 800"));
        f.open(d);
        // Opening does not recalculate a final price...
        f.run(f.price->preCalc());
        QCOMPARE(f.repository->count("preCalc"), 0);
        // ...a step saved on the way does.
        ProductDraftUpdate u;
        u.productPurposeOfTheTripState = purpose(ProductPurposeOfTheTripType::clsLearning);
        // Saving a step through the drafts store reaches the holder's subscription, which starts a
        // pre-calculation with the draft as updated.
        f.drafts.updateCurrentDraft(u);
        QTRY_COMPARE(f.repository->count("preCalc"), 1);
        QCOMPARE(f.repository->drafts.last().productPurposeOfTheTripState->productPurposeOfTheTripType,
                 ProductPurposeOfTheTripType::clsLearning);
        // QTRY because the state is set only after the request's coroutine resumes, even with no
        // delay.
        QTRY_COMPARE(f.state().calc, answer("4 500"));
        // Its own write-back and other drafts' changes start nothing.
        f.drafts.initialDraft(false, ProductType::agrTravelb2c);
        f.drafts.updateCurrentDraft(u);
        // The short wait gives any request started by these changes time to be counted.
        QTest::qWait(10);
        QCOMPARE(f.repository->count("preCalc"), 1);
    }

    void stepEditedFromThePriceScreenTakesTheDraftsPrice() {
        Fixture f;
        ProductDraftEntity d = fullDraft();
        ProductPreliminaryPriceState p = price(QStringLiteral("4 500"), QStringLiteral("4 812,30"));
        p.calc.paymentUrl = QStringLiteral("https://pay.example/p");
        d.productPreliminaryPriceState = p;
        f.open(d);
        // The delay keeps the new request open, so the waiting state is seen right after the edit.
        f.repository->preCalc.delay = 1s;
        ProductDraftUpdate edit;
        edit.productTravelDatesState = dates(PolicyParametersType::multiple);
        // isDraft marks the edit as made from the price screen; the drafts store then empties the
        // final price and the payment link but keeps the contract.
        edit.isDraft = true;
        f.drafts.updateCurrentDraft(edit);
        // The draft's emptied prices come over, and the price is worked out again even though the
        // policyholder and travellers are entered.
        QCOMPARE(f.state().calc.finalPrice, QString());
        QCOMPARE(f.state().calc.paymentUrl, QString());
        // This contract is the one the full sample carries, so it shows that the contract came
        // over from the draft unchanged.
        QCOMPARE(f.state().calc.contractId, QStringLiteral("C-1001"));
        QVERIFY(f.state().isWaiting());
        // The request went out during updateCurrentDraft itself, before the clock moved, even
        // though the guard would refuse a draft with a policyholder and travellers.
        QCOMPARE(f.repository->count("preCalc"), 1);
        f.clock.advance(1s);
        QTRY_COMPARE(f.state().calc.preliminaryPrice, QStringLiteral("4 500"));
        QVERIFY(!f.state().isWaiting());
    }

    // ---- concurrency ---------------------------------------------------------------------------

    void staleAnswerIsDropped() {
        Fixture f;
        f.open(tripDraft());
        // The earlier request answers later and with its own price, so that a stale answer could
        // be told apart if it landed.
        f.repository->preCalc.delay = 5s;
        f.repository->preCalc.answer = answer("9 999");
        f.repository->calc.delay = 1s;
        auto pre = f.price->preCalc();
        auto calc = f.price->calc();
        // The calculation answers after 1 s; the pre-calculation is still running.
        f.run(std::move(calc), 1s);
        QCOMPARE(f.state().calc.finalPrice, QStringLiteral("4 812,30"));
        // The pre-calculation answers at 5 s, 1 s plus 4 s, after a newer request, and is dropped:
        // the final price stays and the preliminary price stays empty, so its price was never
        // taken, not even into the draft.
        f.run(std::move(pre), 4s);
        QCOMPARE(f.state().calc.finalPrice, QStringLiteral("4 812,30"));
        QCOMPARE(f.state().calc.preliminaryPrice, QString());
        QCOMPARE(f.current().productPreliminaryPriceState->calc.finalPrice, QStringLiteral("4 812,30"));
    }

    void closedMidRequest() {
        Fixture f;
        f.open(tripDraft());
        // The holder is closed while this 2 s request still runs.
        f.repository->preCalc.delay = 2s;
        auto task = f.price->preCalc();
        QVERIFY(f.state().isWaiting());
        const ProductDraftEntity before = f.current();
        // Counts the holder's state signals from the close onwards; none may fire when the answer
        // comes.
        QSignalSpy changed(f.price.get(), &CubitBase::stateChanged);
        f.price->close();
        f.run(std::move(task), 2s);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(f.current(), before);
        // A closed holder listens no more.
        ProductDraftUpdate u;
        u.productPurposeOfTheTripState = purpose(ProductPurposeOfTheTripType::clsLearning);
        // After close() a saved step starts nothing: the count stays at the one request made
        // before the close.
        f.drafts.updateCurrentDraft(u);
        QTest::qWait(10);
        QCOMPARE(f.repository->count("preCalc"), 1);
        // Gone entirely while a request runs: nothing happens either.
        f.price = std::make_unique<ProductPreliminaryPriceCubit>(std::nullopt, f.drafts, f.repository);
        f.repository->calc.delay = 1s;
        auto orphan = f.price->calc();
        f.price.reset();
        const ProductDraftEntity untouched = f.current();
        f.run(std::move(orphan), 1s);
        QCOMPARE(f.current(), untouched);
    }

    void writesGoToItsOwnDraft() {
        Fixture f;
        f.open(fullDraft());
        const QString own = f.current().id;
        f.repository->calc.delay = 1s;
        auto task = f.price->calc();
        // Another draft becomes current while the calculation runs.
        f.drafts.initialDraft(false, ProductType::agrTravelb2c);
        f.run(std::move(task), 1s);
        // The answer went to the holder's own draft, found by its id, and the new current draft
        // got no price state.
        QCOMPARE(f.drafts.draft(own)->productPreliminaryPriceState->calc.finalPrice, QStringLiteral("4 812,30"));
        QVERIFY(!f.current().productPreliminaryPriceState);
        QVERIFY(f.current().id != own);
        // With its draft removed, it writes nowhere.
        f.drafts.removeDraft(own);
        f.run(f.price->confirm());
        QVERIFY(!f.drafts.draft(own));
        QCOMPARE(f.repository->count("confirm"), 0);
    }
};

QTEST_GUILESS_MAIN(TestProductPrice)
#include "tst_product_price.moc"
