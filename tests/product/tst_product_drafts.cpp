// The travel drafts store: starting, resuming, updating and removing drafts by id, the step saves
// made from the price screen, the trip within Russia with the countries guard, the stored state
// across a restart (an unreadable draft skipped alone), and the manual-application rule.

#include "features/product/product_routes.h"
#include "features/product/product_country_selection_guard.h"
#include "foundation/utils/uuid_v1.h"
#include "features/product/domain/product_application_rule.h"
#include "features/product/domain/product_draft_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/await_task.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/travel_samples.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"

#include <QSignalSpy>
#include <QtTest>

using namespace travel_samples;

// Registered so applicationRule_data can carry whole drafts in a data column.
Q_DECLARE_METATYPE(ProductDraftEntity)

namespace {
// Each test gets one holder with its own storage, logger and clock. The cubit is declared last, so
// it is built after the members it is given and destroyed before them.
struct Store {
    InMemorySecureStorage storage;
    TalkerService talker;
    // Fixed time that becomes the dateTimeCreate of new drafts. Its day is also the reference day
    // of the application rule.
    VirtualClock clock{QDateTime(QDate(2023, 8, 31), QTime(10, 15, 30, 250))};
    std::unique_ptr<ProductDraftCubit> cubit;

    Store() {
        // Keeps the log off stderr; tests still read its count and messages.
        talker.setEchoToStderr(false);
        cubit = std::make_unique<ProductDraftCubit>(storage, talker, clock);
    }
    const ProductDraftState& state() const { return cubit->state(); }
    // Draft ids in list order.
    QStringList ids() const {
        QStringList out;
        for (const auto& d : state().drafts) out << d.id;
        return out;
    }
    // Waits for pending saves, so storage holds every write made so far.
    void flush() { waitForTask(cubit->flushSaves()); }
    // A new holder on the same storage, restored.
    std::unique_ptr<ProductDraftCubit> restarted() {
        // Flushed first so the new holder reads everything this one wrote.
        flush();
        auto next = std::make_unique<ProductDraftCubit>(storage, talker, clock);
        waitForTask(next->recoverState());
        return next;
    }
};

// Builds an update carrying only the dates step, with the sample start date replaced. Every other
// step is left unset, which lets tests see whether unset steps are kept.
ProductDraftUpdate datesOnly(const QString& start) {
    ProductDraftUpdate u;
    ProductTravelDatesState d = dates();
    d.startDate = start;
    u.productTravelDatesState = d;
    return u;
}

// The draft with the pieces the rule reads.
ProductDraftEntity ruleDraft(bool travelers) {
    // Has a single birth date, aged 33 on the reference day, so no row is manual by age unless it
    // sets its own dates.
    ProductDraftEntity d = tripDraft();
    d.productNumberAndAgeOfLampoonState = birthDates({QStringLiteral("01.01.1990")});
    if (travelers) d.productTravelersState = travel_samples::travelers();
    return d;
}
} // namespace

class TestProductDrafts : public QObject {
    Q_OBJECT

private slots:
    // ---- starting and resuming ----------------------------------------------------------------

    void startsDrafts() {
        Store s;
        // Before any draft is started there is still a current draft. It has a version-1 UUID and
        // no product, at index 0 of an empty list.
        QCOMPARE(s.state().currentIndex, 0);
        QVERIFY(s.state().drafts.isEmpty());
        QVERIFY(parseUuidV1(s.state().currentDraft.id));
        QCOMPARE(s.state().currentDraft.productType, ProductType::none);

        // The first draft starts without a remote flag and the second with remote and
        // within-Russia flags. The newest becomes current at index 1.
        s.cubit->initialDraft(std::nullopt, ProductType::agrTravelb2c);
        s.cubit->initialDraft(true, ProductType::agrStudent, true);
        QCOMPARE(s.state().drafts.size(), 2);
        QCOMPARE(s.state().currentIndex, 1);
        const auto& first = s.state().drafts[0];
        const auto& second = s.state().drafts[1];
        QVERIFY(first.id != second.id);
        QVERIFY(parseUuidV1(first.id) && parseUuidV1(second.id));
        QCOMPARE(s.state().currentDraft, second);
        // The creation time is the virtual clock's time, to the millisecond.
        QCOMPARE(first.dateTimeCreate, QStringLiteral("2023-08-31 10:15:30.250"));
        QVERIFY(!first.remoteApplicationProcess);
        QCOMPARE(second.remoteApplicationProcess, std::optional<bool>(true));
        QCOMPARE(second.inRussia, true);
        QCOMPARE(second.productType, ProductType::agrStudent);
        // New drafts listen to the price screen by default.
        QCOMPARE(first.isPassListener, true);

        s.cubit->setCurrentDraft(first.id);
        QCOMPARE(s.state().currentIndex, 0);
        QCOMPARE(s.state().currentDraft.id, first.id);
        // The QML door reads the product by name.
        s.cubit->initialDraft(-1, QStringLiteral("agrTravelb2c"), false);
        QCOMPARE(s.state().drafts.size(), 3);
        s.cubit->initialDraft(-1, QStringLiteral("travel"), false);
        QCOMPARE(s.state().drafts.size(), 3);
    }

    void stepSaves() {
        Store s;
        s.cubit->initialDraft(false, ProductType::agrTravelb2c);
        ProductDraftUpdate all;
        all.productCountrySelectionState = countries();
        all.productPurposeOfTheTripState = purpose();
        all.productPreliminaryPriceState = price(QStringLiteral("4 500"));
        // Cleared here so the next lone step can be seen setting it back to true.
        all.isPassListener = false;
        s.cubit->updateCurrentDraft(all);
        QCOMPARE(s.state().currentDraft.isPassListener, false);

        // A step saved alone keeps the others and lets the price screen listen again.
        s.cubit->updateCurrentDraft(datesOnly(QStringLiteral("02.09.2023")));
        // Each earlier step still holds the value set by the first update.
        const ProductDraftEntity& d = s.state().currentDraft;
        QCOMPARE(d.productTravelDatesState->startDate, QStringLiteral("02.09.2023"));
        QCOMPARE(d.productCountrySelectionState, std::optional(countries()));
        QCOMPARE(d.productPurposeOfTheTripState, std::optional(purpose()));
        QCOMPARE(d.productPreliminaryPriceState, std::optional(price(QStringLiteral("4 500"))));
        QCOMPARE(d.isPassListener, true);
        // The list's copy equals the current draft after the update.
        QCOMPARE(s.state().drafts[0], d);
    }

    void stepSavedFromThePriceScreenDropsPrices() {
        Store s;
        s.cubit->initialDraft(false, ProductType::agrTravelb2c);
        ProductDraftUpdate priced;
        // Saves a price with preliminary and final amounts, a payment type, links, a subject id
        // and email validation, as if all had been answered.
        ProductPreliminaryPriceState p = price(QStringLiteral("4 500"), QStringLiteral("4 800"), ProductPaymentType::cTypePaySberbank);
        p.calc.subjId = QStringLiteral("S-7");
        p.calc.paymentUrl = QStringLiteral("https://pay.example/1");
        p.calc.qrText = QStringLiteral("https://qr.nspk.ru/1");
        p.calc.emailValidate = true;
        priced.productPreliminaryPriceState = p;
        s.cubit->updateCurrentDraft(priced);

        ProductDraftUpdate edit = datesOnly(QStringLiteral("05.09.2023"));
        // isDraft marks this as a step saved from the price screen. The ids and the payment type
        // survive it, while everything priced is cleared.
        edit.isDraft = true;
        s.cubit->updateCurrentDraft(edit);
        const auto& after = *s.state().currentDraft.productPreliminaryPriceState;
        QCOMPARE(after.calc.subjId, QStringLiteral("S-7"));
        // The contract id comes from the sample price and survives just like the subject id.
        QCOMPARE(after.calc.contractId, QStringLiteral("C-1001"));
        // Every price and link of the old answers goes; the price screen works it out again.
        QCOMPARE(after.calc.preliminaryPrice, QString());
        QCOMPARE(after.calc.finalPrice, QString());
        QCOMPARE(after.calc.paymentUrl, QString());
        QCOMPARE(after.calc.qrText, QString());
        QCOMPARE(after.calc.emailValidate, std::optional<bool>(false));
        QCOMPARE(after.paymentType, ProductPaymentType::cTypePaySberbank);

        // Without a price state only the step changes.
        Store t;
        t.cubit->initialDraft(false, ProductType::agrTravelb2c);
        const ProductDraftEntity before = t.state().currentDraft;
        t.cubit->updateCurrentDraft(edit);
        ProductDraftEntity expected = before;
        expected.productTravelDatesState = edit.productTravelDatesState;
        QCOMPARE(t.state().currentDraft, expected);
    }

    void tripWithinRussia() {
        Store s;
        s.cubit->initialDraft(false, ProductType::agrTravelb2c);
        s.cubit->initialDraft(false, ProductType::agrTravelb2c, true);
        const QString id = s.state().currentDraft.id;
        // The guard reaches the drafts through a getter typed as the routing interface, so it sees
        // whichever draft is current at each navigation.
        ProductCountrySelectionGuard guard([&] { return static_cast<IProductDraftRouting*>(s.cubit.get()); });
        // On the within-Russia draft, navigation is redirected to the travel dates step, and the
        // countries step is written into that stored draft.
        auto decide = guard.onNavigation({});
        const GuardDecision decision = awaitTask(decide);
        QCOMPARE(decision.kind, GuardDecision::Kind::redirect);
        QCOMPARE(decision.redirectTo->routeName(), QString(ProductTravelDatesRoute::name));
        QCOMPARE(s.state().currentIndex, 1);
        QCOMPARE(s.state().drafts[1].id, id);
        const auto& countriesState = *s.state().drafts[1].productCountrySelectionState;
        // A single fixed country entry is selected, with no other countries and the flag for
        // already being abroad unset.
        QCOMPARE(countriesState.selectedCountries, (QList<ProductCountryEntity>{{2570, QStringLiteral("Россия"), 643, false}}));
        QVERIFY(countriesState.countries.isEmpty());
        QVERIFY(!countriesState.inYouAlreadyAbroad);
        QCOMPARE(s.state().currentDraft, s.state().drafts[1]);

        // A trip abroad goes to the countries step unchanged.
        s.cubit->setCurrentDraft(s.state().drafts[0].id);
        auto abroad = guard.onNavigation({});
        // The guard proceeds and writes no countries state.
        QCOMPARE(awaitTask(abroad).kind, GuardDecision::Kind::proceed);
        QVERIFY(!s.state().drafts[0].productCountrySelectionState);
    }

    // ---- operations by id ----------------------------------------------------------------

    // Two drafts A (0) and B (1); a script of operations; then the list, the current draft and
    // where the dates step landed.
    void operationsById_data() {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("drafts");       // letters in list order
        QTest::addColumn<int>("currentIndex");
        QTest::addColumn<QString>("current");          // letter of currentDraft
        QTest::addColumn<QString>("withDates");        // letters whose draft got the dates step
        // Traces: removing the current B leaves list A with index still 1 and B still current, so
        // update and russia are ignored and nothing gets dates. Removing A before B shifts B to
        // index 0. An unknown id changes nothing, so the update lands on B. updateA gives A the
        // dates while B stays current.
        QTest::newRow("update current") << QStringList{"update"} << QStringList{"A", "B"} << 1 << "B" << "B";
        QTest::newRow("remove other, update")
            << QStringList{"current A", "remove B", "update"} << QStringList{"A"} << 0 << "A" << "A";
        QTest::newRow("remove earlier, index follows")
            << QStringList{"remove A", "update"} << QStringList{"B"} << 0 << "B" << "B";
        QTest::newRow("remove current, update ignored")
            << QStringList{"removeCurrent", "update", "russia"} << QStringList{"A"} << 1 << "B" << "";
        QTest::newRow("remove current by id, update ignored")
            << QStringList{"current A", "remove A", "update"} << QStringList{"B"} << 0 << "A" << "";
        QTest::newRow("unknown id") << QStringList{"remove X", "current X", "update"} << QStringList{"A", "B"} << 1
                                    << "B" << "B";
        QTest::newRow("resume after removal")
            << QStringList{"removeCurrent", "current A", "update"} << QStringList{"A"} << 0 << "A" << "A";
        QTest::newRow("update by id of another draft")
            << QStringList{"updateA"} << QStringList{"A", "B"} << 1 << "B" << "A";
        QTest::newRow("update by id of a removed draft")
            << QStringList{"remove A", "updateA"} << QStringList{"B"} << 0 << "B" << "";
    }
    void operationsById() {
        QFETCH(QStringList, script);
        QFETCH(QStringList, drafts);
        QFETCH(int, currentIndex);
        QFETCH(QString, current);
        QFETCH(QString, withDates);
        Store s;
        s.cubit->initialDraft(false, ProductType::agrTravelb2c);
        s.cubit->initialDraft(false, ProductType::agrTravelb2c);
        // X maps to an id that is never in the list, for the unknown-id row.
        QMap<QString, QString> idOf{{"A", s.state().drafts[0].id}, {"B", s.state().drafts[1].id}, {"X", "no-such-id"}};
        // Log count before the script, used to check that ignored operations log something.
        const int logsBefore = s.talker.count();
        for (const QString& step : script) {
            const QStringList parts = step.split(' ');
            // Each step names one operation; remove and current take a draft letter after a space.
            if (parts[0] == "update") s.cubit->updateCurrentDraft(datesOnly(QStringLiteral("10.09.2023")));
            else if (parts[0] == "updateA") s.cubit->updateDraft(idOf["A"], datesOnly(QStringLiteral("10.09.2023")));
            else if (parts[0] == "russia") s.cubit->updateCurrentDraftIfInRussian();
            else if (parts[0] == "current") s.cubit->setCurrentDraft(idOf[parts[1]]);
            else if (parts[0] == "remove") s.cubit->removeDraft(idOf[parts[1]]);
            else if (parts[0] == "removeCurrent") s.cubit->removeCurrentDraft();
        }
        QStringList letters;
        // Maps each listed id back to its letter through the reverse lookup of idOf.
        for (const auto& d : s.state().drafts) letters << idOf.key(d.id);
        QCOMPARE(letters, drafts);
        QCOMPARE(s.state().currentIndex, currentIndex);
        QCOMPARE(idOf.key(s.state().currentDraft.id), current);
        QString dated;
        for (const auto& d : s.state().drafts)
            if (d.productTravelDatesState) dated += idOf.key(d.id);
        QCOMPARE(dated, withDates);
        // The current draft is the list's copy while it is in the list.
        if (auto i = s.state().indexOf(s.state().currentDraft.id)) QCOMPARE(s.state().drafts[*i], s.state().currentDraft);
        // Operations that found nothing said so in the log.
        if (withDates.isEmpty() || script.contains("remove X")) QVERIFY(s.talker.count() > logsBefore);
    }

    void removingAnUnknownIdWritesTheSameStateAgain() {
        Store s;
        s.cubit->initialDraft(false, ProductType::agrTravelb2c);
        s.flush();
        // Number of writes so far, taken after starting one draft and flushing.
        const int writes = int(s.storage.history(QStringLiteral("ProductDraftCubit")).size());
        QSignalSpy changed(s.cubit.get(), &CubitBase::stateChanged);
        // An unknown id leaves the state equal, so no stateChanged is emitted, yet one more write
        // is still made.
        s.cubit->removeDraft(QStringLiteral("no-such-id"));
        s.flush();
        const QStringList history = s.storage.history(QStringLiteral("ProductDraftCubit"));
        QCOMPARE(history.size(), writes + 1);
        // The extra write has the same content as the one before it.
        QCOMPARE(history.last(), history.at(history.size() - 2));
        QCOMPARE(changed.count(), 0);
    }

    // ---- restart ----------------------------------------------------------------------------

    void restartRestoresDraftsAndCurrent() {
        Store s;
        s.cubit->initialDraft(false, ProductType::agrTravelb2c);
        ProductDraftUpdate full;
        full.productCountrySelectionState = countries();
        full.productTravelDatesState = dates(PolicyParametersType::multiple);
        full.productPurposeOfTheTripState = purpose();
        full.productSumInsuredState = sumInsured();
        full.productInsuranceProgramState = program();
        full.productNumberAndAgeOfLampoonState = birthDates();
        full.productProgramInsuredState = risks();
        full.productInsuredState = policyholder();
        full.productTravelersState = travelers();
        full.productPreliminaryPriceState = price(QStringLiteral("4 500"), QStringLiteral("4 800"));
        s.cubit->updateCurrentDraft(full);
        // Draft 1 starts within Russia and gets its countries filled, and draft 2 has no remote
        // flag. Draft 1 is then made current, so the restored index is not simply the newest.
        s.cubit->initialDraft(true, ProductType::agrTravelb2c, true);
        s.cubit->updateCurrentDraftIfInRussian();
        s.cubit->initialDraft(std::nullopt, ProductType::agrTravelb2c);
        s.cubit->setCurrentDraft(s.state().drafts[1].id);

        auto restored = s.restarted();
        QCOMPARE(restored->state(), s.state());
        QCOMPARE(restored->state().currentIndex, 1);
        // A value nested deep inside the policyholder's address picker state survives the round
        // trip.
        QCOMPARE(restored->state().drafts[0].productInsuredState->productEnteringAnAddressState.selectedAddress()->kladr,
                 kKladr);
        // The within-Russia flag of the current draft is read back from storage.
        QVERIFY(restored->currentDraftInRussia());
    }

    void restoreSkipsAnUnreadableDraft() {
        Store s;
        s.cubit->initialDraft(false, ProductType::agrTravelb2c);
        s.cubit->initialDraft(false, ProductType::agrTravelb2c);
        s.cubit->initialDraft(false, ProductType::agrTravelb2c);
        s.flush();
        const ProductDraftEntity first = s.state().drafts[0];
        const ProductDraftEntity last = s.state().drafts[2];
        // Reads back what the first holder wrote, which was flushed above.
        json::value stored = parseJson(*s.storage.value(QStringLiteral("ProductDraftCubit")));
        // Gives the middle draft a product type the restore cannot read; the test expects only
        // that draft to be dropped.
        stored.as_object()["drafts"].as_array()[1].as_object()["productType"] = "agrTravel";
        s.storage.set(QStringLiteral("ProductDraftCubit"), serializeJson(stored));

        auto restored = std::make_unique<ProductDraftCubit>(s.storage, s.talker, s.clock);
        waitForTask(restored->recoverState());
        QCOMPARE(restored->state().drafts, (QList<ProductDraftEntity>{first, last}));
        // The stored index was 2. With the middle draft skipped, the last draft sits at 1 and
        // stays current.
        QCOMPARE(restored->state().currentIndex, 1);
        QCOMPARE(restored->state().currentDraft, last);
        // The log names the skipped draft by its stored position, 1.
        QVERIFY(s.talker.messages().join('\n').contains(QStringLiteral("Черновик путешествия 1 не прочитан")));
        waitForTask(restored->flushSaves()); // its restored state is written before the store is edited below

        // An unreadable current draft falls back to the list's draft at its position.
        stored.as_object()["currentDraft"].as_object().erase("id");
        stored.as_object()["currentIndex"] = 0;
        s.storage.set(QStringLiteral("ProductDraftCubit"), serializeJson(stored));
        auto again = std::make_unique<ProductDraftCubit>(s.storage, s.talker, s.clock);
        waitForTask(again->recoverState());
        QCOMPARE(again->state().currentDraft, first);
    }

    void restoreRejectsAStateWithoutItsKeys_data() {
        QTest::addColumn<QString>("stored");
        // Each row drops or mistypes one top-level key the restore needs: the index as a number,
        // the drafts as a list, or the current draft.
        QTest::newRow("no index") << R"({"drafts": [], "currentDraft": {"id": "a", "productType": "none"}})";
        QTest::newRow("index as text") << R"({"currentIndex": "0", "drafts": [], "currentDraft": {"id": "a", "productType": "none"}})";
        QTest::newRow("no drafts") << R"({"currentIndex": 0, "currentDraft": {"id": "a", "productType": "none"}})";
        QTest::newRow("drafts not a list") << R"({"currentIndex": 0, "drafts": {}, "currentDraft": {"id": "a", "productType": "none"}})";
        QTest::newRow("no current draft") << R"({"currentIndex": 0, "drafts": []})";
    }
    void restoreRejectsAStateWithoutItsKeys() {
        QFETCH(QString, stored);
        Store s;
        // The malformed text is stored before recovery is asked for.
        s.storage.set(QStringLiteral("ProductDraftCubit"), stored);
        const ProductDraftState initial = s.state();
        // The restore throws and leaves the holder's state untouched.
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, waitForTask(s.cubit->recoverState()));
        QCOMPARE(s.state(), initial);
    }

    void nothingStoredKeepsTheInitialState() {
        Store s;
        const ProductDraftState initial = s.state();
        // With nothing under the key, the restore returns normally and changes nothing.
        waitForTask(s.cubit->recoverState());
        QCOMPARE(s.state(), initial);
    }

    // ---- the manual-application rule ------------------------------------------------------

    void applicationRule_data() {
        QTest::addColumn<ProductDraftEntity>("draft");
        QTest::addColumn<bool>("manual");
        ProductDraftEntity d = ruleDraft(true);
        // A remote-link demand makes the application manual only once travellers are entered. The
        // same holds for work purpose 3, while work purpose 2 never does.
        QTest::newRow("nothing special") << d << false;
        ProductDraftEntity linkNoTravelers = ruleDraft(false);
        linkNoTravelers.remoteApplicationProcess = true;
        QTest::newRow("link demand, no travellers yet") << linkNoTravelers << false;
        ProductDraftEntity link = ruleDraft(true);
        link.remoteApplicationProcess = true;
        QTest::newRow("link demand with travellers") << link << true;
        ProductDraftEntity work2 = ruleDraft(true);
        work2.productPurposeOfTheTripState = purpose(ProductPurposeOfTheTripType::clsWork2);
        QTest::newRow("work 2") << work2 << false;
        ProductDraftEntity work3 = ruleDraft(true);
        work3.productPurposeOfTheTripState = purpose(ProductPurposeOfTheTripType::clsWork3);
        QTest::newRow("work 3") << work3 << true;
        ProductDraftEntity work3NoTravelers = ruleDraft(false);
        work3NoTravelers.productPurposeOfTheTripState = purpose(ProductPurposeOfTheTripType::clsWork3);
        QTest::newRow("work 3, no travellers yet") << work3NoTravelers << false;
        // Prices use spaced thousands and a comma decimal. Above 100 000 is manual, while 100 000
        // itself, 100 000,00 and text that is not a number are not. The final price is judged when
        // the preliminary one is empty.
        for (const auto& [label, preliminary, final, manual] :
             std::initializer_list<std::tuple<const char*, const char*, const char*, bool>>{
                 {"price 100 000", "100 000", "", false},   {"price 100 001", "100 001", "", true},
                 {"price 150 000,50", "150 000,50", "", true}, {"price not a number", "много", "", false},
                 {"final 100 001", "", "100 001", true},    {"final 100 000,00", "", "100 000,00", false}}) {
            ProductDraftEntity priced = ruleDraft(true);
            priced.productPreliminaryPriceState = price(QString::fromUtf8(preliminary), QString::fromUtf8(final));
            QTest::newRow(label) << priced << manual;
        }
        // Ages are taken on the reference day. Any traveller reaching 80 makes it manual whatever
        // their position, so 80 today is manual and 80 tomorrow is not. An impossible or empty
        // birth date is treated as manual.
        for (const auto& [label, births, manual] : std::initializer_list<std::tuple<const char*, QStringList, bool>>{
                 {"aged 85 and 30", {"15.06.1938", "15.06.1993"}, true},
                 {"aged 30 and 85", {"15.06.1993", "15.06.1938"}, true},
                 {"aged 79 and 30", {"15.06.1944", "15.06.1993"}, false},
                 {"80 today", {"31.08.1943"}, true},
                 {"80 tomorrow", {"01.09.1943"}, false},
                 {"unreadable birth date", {"15.06.1993", "31.02.1990"}, true},
                 {"empty birth date", {""}, true}}) {
            ProductDraftEntity aged = ruleDraft(true);
            aged.productNumberAndAgeOfLampoonState = birthDates(births);
            QTest::newRow(label) << aged << manual;
        }
        // A chosen sport of group 3 makes it manual. Groups 1 and 2, a sport risk with nothing
        // chosen, and risks still loading do not.
        const auto sports = [](QList<ProductProgramInsuredValueEntity> chosen) {
            ProductDraftEntity withSports = ruleDraft(true);
            withSports.productProgramInsuredState =
                risks({risk(ProductProgramInsuredType::risksBaggage), risk(ProductProgramInsuredType::risksSport, {}, chosen)});
            return withSports;
        };
        QTest::newRow("sport of group 3") << sports({sport("Бег", "run", "cGroupSport1"), sport("Альпинизм", "alp", "cGroupSport3")})
                                          << true;
        QTest::newRow("sports of other groups") << sports({sport("Бег", "run", "cGroupSport1"), sport("Дайвинг", "div", "cGroupSport2")})
                                                << false;
        QTest::newRow("sport risk, nothing chosen") << sports({}) << false;
        ProductDraftEntity loadingRisks = ruleDraft(true);
        loadingRisks.productProgramInsuredState = ProductProgramInsuredState{UnionLoading{}};
        QTest::newRow("risks still loading") << loadingRisks << false;
    }
    void applicationRule() {
        QFETCH(ProductDraftEntity, draft);
        QFETCH(bool, manual);
        // The rule is checked against the same day the Store's virtual clock uses, so ages agree
        // with everyUpdateRecomputesTheRule.
        QCOMPARE(ProductApplicationRule::applicationProcess(draft, QDate(2023, 8, 31)), manual);
    }

    void everyUpdateRecomputesTheRule() {
        Store s;
        // The remote flag is set at start. With no travellers yet the rule stays false after the
        // dates step, then turns true once travellers are saved.
        s.cubit->initialDraft(true, ProductType::agrTravelb2c);
        s.cubit->updateCurrentDraft(datesOnly(QStringLiteral("05.09.2023")));
        QCOMPARE(s.state().currentDraft.applicationProcess, false);
        ProductDraftUpdate travellers;
        travellers.productTravelersState = travelers();
        s.cubit->updateCurrentDraft(travellers);
        QCOMPARE(s.state().currentDraft.applicationProcess, true);
        // The trip within Russia does not recompute it.
        s.cubit->updateCurrentDraftIfInRussian();
        QCOMPARE(s.state().currentDraft.applicationProcess, true);
    }
};

// Runs without a GUI application, since no page is shown in these tests.
QTEST_GUILESS_MAIN(TestProductDrafts)
#include "tst_product_drafts.moc"
