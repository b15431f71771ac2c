// The mortgage drafts store: starting and resuming drafts, the step saves, operations by id (an
// unknown id, a removed current draft), the stored form across a restart (keys in order, a full
// snapshot with 17-digit KLADR codes), an unreadable draft skipped alone, and the draft guard on
// the real holder.

#include "features/mortgage/draft_redirection_guard.h"
#include "features/mortgage/mortgage_routes.h"
#include "foundation/utils/uuid_v1.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/support/await_task.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

using namespace mortgage_samples;

namespace {
// Test fixture: each test gets fresh in-memory secure storage, a talker, a virtual clock and one
// cubit built over all three. The cubit sits in a unique_ptr so restarted() can build a second
// cubit over the same storage, talker and clock while this one stays alive.
struct Store {
    InMemorySecureStorage storage;
    TalkerService talker;
    // The clock's start instant becomes the dateTimeCreate text of the first draft, with
    // milliseconds, so the tests compare exact strings such as "…09:07:02.118".
    VirtualClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2, 118))};
    std::unique_ptr<MortgageDraftCubit> cubit;

    Store() {
        // Echo is turned off only to keep test output quiet. The talker still keeps its entries in
        // history(), which errors() and the "payment mark" check in paidContractsByDraft read.
        talker.setEchoToStderr(false);
        cubit = std::make_unique<MortgageDraftCubit>(storage, talker, clock);
    }
    const MortgageDraftState& state() const { return cubit->state(); }
    // Draft ids in list order, so a comparison checks both which drafts are left and their order.
    QStringList ids() const {
        QStringList out;
        for (const auto& d : state().drafts) out << d.id;
        return out;
    }
    // Waits for the cubit's pending saves, so storage holds the text of the latest state before
    // anything reads it.
    void flush() { waitForTask(cubit->flushSaves()); }
    // Simulates a restart. The flush must come first, or the new cubit could read a stale stored
    // state. The new cubit shares the storage, talker and clock, and recoverState() is awaited
    // before it is returned, so callers see the restored state.
    std::unique_ptr<MortgageDraftCubit> restarted() {
        flush();
        auto next = std::make_unique<MortgageDraftCubit>(storage, talker, clock);
        waitForTask(next->recoverState());
        return next;
    }
    // Counts only error-level entries; each bool comparison adds 0 or 1.
    int errors() const {
        int n = 0;
        for (const auto& e : talker.history()) n += e.level == TalkerEntry::Level::error;
        return n;
    }
};

// A snapshot as it stands after the calculator step: bank, city, loan agreement and health
// insurance are set. Every other member keeps the value a default-constructed state gives it.
MortgageCommonDataState calculatorSnapshot() {
    MortgageCommonDataState s;
    s.bank = bank();
    s.city = city();
    s.loanAgreement = loan();
    s.healthInsurance = health();
    return s;
}

// Builds the stored text of one draft at the clock's start time with a null snapshot. lastPage is
// pasted in raw, so callers pass "\"checkData\"" for a page or "null" for none.
QString storedDraft(const QString& id, const QString& lastPage) {
    return QStringLiteral("{\"dateTimeCreate\":\"2024-03-05 09:07:02.118\",\"id\":\"") + id
        + QStringLiteral("\",\"lastPage\":") + lastPage + QStringLiteral(",\"draft\":null}");
}
} // namespace

class TestMortgageDrafts : public QObject {
    Q_OBJECT

private slots:
    // Before any initialDraft() the list is empty and the index is 0. currentDraft still carries a
    // parseable v1 UUID id and an empty creation time.
    void startsDrafts() {
        Store s;
        QCOMPARE(s.state().currentDraftIndex, 0);
        QVERIFY(s.state().drafts.isEmpty());
        QVERIFY(parseUuidV1(s.state().currentDraft.id));
        QCOMPARE(s.state().currentDraft.dateTimeCreate, QString());

        s.cubit->initialDraft();
        // The two drafts must differ in time: 02.118 plus 1500 ms gives the 03.618 checked for the
        // second draft.
        s.clock.advance(std::chrono::milliseconds(1500));
        s.cubit->initialDraft();
        QCOMPARE(s.state().drafts.size(), 2);
        // Each initialDraft() appends a draft and makes it current, so after two calls the index
        // is 1 and currentDraft equals drafts[1].
        QCOMPARE(s.state().currentDraftIndex, 1);
        const auto& first = s.state().drafts[0];
        const auto& second = s.state().drafts[1];
        QVERIFY(first.id != second.id);
        QVERIFY(parseUuidV1(first.id) && parseUuidV1(second.id));
        QCOMPARE(first.dateTimeCreate, QStringLiteral("2024-03-05 09:07:02.118"));
        QCOMPARE(second.dateTimeCreate, QStringLiteral("2024-03-05 09:07:03.618"));
        QVERIFY(!first.lastPage && !first.draft);
        QCOMPARE(s.state().currentDraft, second);
        QVERIFY(!s.cubit->currentDraftHasCalculation());

        // For a listed id, setCurrentDraft() returns true and moves both the index and
        // currentDraft to that draft.
        QVERIFY(s.cubit->setCurrentDraft(first.id));
        QCOMPARE(s.state().currentDraftIndex, 0);
        QCOMPARE(s.cubit->getCurrentDraft(), first);
    }

    // A step save changes only the snapshot and the page of the current draft. Its id, creation
    // time and place in the list stay as they were, and the other draft is untouched.
    void updateKeepsIdTimeAndPosition() {
        Store s;
        s.cubit->initialDraft();
        s.cubit->initialDraft();
        const MortgageDraftEntity before = s.state().drafts[0];
        // The older draft is made current so the test can tell an update in place from a write to
        // the most recently added draft.
        QVERIFY(s.cubit->setCurrentDraft(before.id));
        s.cubit->updateCurrentDraft(calculatorSnapshot(), MortgageFormPages::calculator);
        const MortgageDraftEntity& after = s.state().drafts[0];
        QCOMPARE(after.id, before.id);
        QCOMPARE(after.dateTimeCreate, before.dateTimeCreate);
        QCOMPARE(after.lastPage, std::optional(MortgageFormPages::calculator));
        QCOMPARE(after.draft, std::optional(calculatorSnapshot()));
        QCOMPARE(s.state().currentDraft, after);
        QCOMPARE(s.state().drafts.size(), 2);
        QVERIFY(!s.state().drafts[1].draft);
        QVERIFY(s.cubit->currentDraftHasCalculation());
        QCOMPARE(s.cubit->currentDraftLastPage(), std::optional(MortgageFormPages::calculator));
    }

    // An unknown id is refused as a whole. setCurrentDraft() returns false with the state equal to
    // the earlier one, and removeDraft() leaves the list unchanged.
    void unknownIdChangesNothing() {
        Store s;
        s.cubit->initialDraft();
        const MortgageDraftState before = s.state();
        QVERIFY(!s.cubit->setCurrentDraft(QStringLiteral("no-such-draft")));
        QCOMPARE(s.state(), before);
        s.cubit->removeDraft(QStringLiteral("no-such-draft"));
        QCOMPARE(s.state().drafts, before.drafts);
    }

    // Removing keeps currentDraft; the index follows it while it is listed. An update of a removed
    // current draft is a logged no-op, never a write over another draft.
    void removals_data() {
        // Letters name the drafts in creation order, and B is always current. "current" removes B
        // through removeCurrentDraft(); any other value removes by id.
        QTest::addColumn<QString>("removed");   // A, B or C; "current" = removeCurrentDraft
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("updateLands");
        // When B is removed, the index stays 1, which now points at C, and currentDraft still
        // holds B. The update that follows then lands on no draft.
        QTest::newRow("current draft from the check step") << "current" << QStringList{"A", "C"} << 1 << false;
        QTest::newRow("current draft from its home card") << "B" << QStringList{"A", "C"} << 1 << false;
        // When A is removed, B moves from 1 to 0 and the index follows it. When C is removed, B
        // stays at 1. In both cases the update reaches B.
        QTest::newRow("an earlier draft") << "A" << QStringList{"B", "C"} << 0 << true;
        QTest::newRow("a later draft") << "C" << QStringList{"A", "B"} << 1 << true;
    }
    void removals() {
        QFETCH(QString, removed);
        QFETCH(QStringList, left);
        QFETCH(int, index);
        QFETCH(bool, updateLands);
        Store s;
        for (int i = 0; i < 3; ++i) s.cubit->initialDraft();
        const QStringList ids = s.ids();
        // Maps a letter to an id by its offset from 'A'. For example, "C" gives offset 2, which is
        // the third draft created.
        auto idOf = [&](const QString& letter) { return ids.at(letter.at(0).unicode() - 'A'); };
        QVERIFY(s.cubit->setCurrentDraft(idOf("B")));
        // currentDraft is copied before the removal, because the removal must leave it exactly as
        // it was.
        const MortgageDraftEntity current = s.state().currentDraft;

        if (removed == QStringLiteral("current")) s.cubit->removeCurrentDraft();
        else s.cubit->removeDraft(idOf(removed));
        QStringList expected;
        for (const auto& l : left) expected << idOf(l);
        QCOMPARE(s.ids(), expected);
        QCOMPARE(s.state().currentDraft, current);
        QCOMPARE(s.state().currentDraftIndex, index);

        // Counts the drafts that carry a snapshot: 1 only when B is still listed, in which case it
        // must be the draft at the expected index; 0 means the update wrote over no other draft.
        s.cubit->updateCurrentDraft(calculatorSnapshot(), MortgageFormPages::calculator);
        int withData = 0;
        for (const auto& d : s.state().drafts) withData += d.draft.has_value();
        QCOMPARE(withData, updateLands ? 1 : 0);
        if (updateLands) QCOMPARE(s.state().drafts[index].id, idOf("B"));
    }

    // ---- the stored form ---------------------------------------------------------------------

    void restartKeepsTwoDrafts() {
        // Two drafts, one holding the full snapshot at checkData and one holding the calculator
        // snapshot, with the older draft made current, so index, list and currentDraft all take
        // part in the restart.
        Store s;
        s.cubit->initialDraft();
        s.cubit->updateCurrentDraft(fullState(), MortgageFormPages::checkData);
        s.cubit->initialDraft();
        s.cubit->updateCurrentDraft(calculatorSnapshot(), MortgageFormPages::calculator);
        QVERIFY(s.cubit->setCurrentDraft(s.state().drafts[0].id));
        const MortgageDraftState before = s.state();

        auto restored = s.restarted();
        QCOMPARE(restored->state(), before);
        // The 17-digit KLADR code must come back exactly, as a 64-bit integer and not through a
        // rounded double. The bank's aisId is checked alongside it.
        QCOMPARE(restored->state().drafts[0].draft->propertyInsurance->cladrAddressEntity->kladr, 69000001000012345LL);
        QCOMPARE(restored->state().drafts[0].draft->bank->aisId, qint64(42));

        // The state is stored as JSON text under the "MortgageDraftCubit" key. The keys are read
        // in the object's iteration order, so this checks the order in which they were written.
        const json::value stored = parseJson(*s.storage.value(QStringLiteral("MortgageDraftCubit")));
        QStringList keys;
        for (const auto& kv : stored.as_object()) keys << fromStd(kv.key());
        QCOMPARE(keys, (QStringList{"currentDraftIndex", "drafts", "currentDraft"}));
        QStringList draftKeys;
        // drafts[1] has no payment marks, so it has exactly four keys and no "paidContracts" key.
        for (const auto& kv : stored.at("drafts").as_array()[1].as_object()) draftKeys << fromStd(kv.key());
        QCOMPARE(draftKeys, (QStringList{"dateTimeCreate", "id", "lastPage", "draft"}));
        // The page is stored by its name as text, not as a number.
        QCOMPARE(stored.at("drafts").as_array()[0].at("lastPage").as_string(), "checkData");
        // Writing the restored state again gives the same text.
        waitForTask(restored->flushSaves());
        QCOMPARE(toJsonText(restored->state()), serializeJson(stored));
    }

    // Paid contracts go with their draft, by id: marked once, kept by later step saves, stored
    // under "paidContracts" after the other keys; an unknown id is a logged no-op.
    void paidContractsByDraft() {
        // Marks are made on the older draft while the newer one is current, so the test shows that
        // marks go by id and not to the current draft.
        Store s;
        s.cubit->initialDraft();
        const QString first = s.state().drafts[0].id;
        s.cubit->initialDraft(); // the newer draft is current
        const MortgagePaidContract property{QStringLiteral("AgrSberIpotek"), QStringLiteral("IP-1")};
        s.cubit->markContractPaid(first, property);
        // The same contract is marked twice, yet the list holds it once, so a repeated mark adds
        // nothing.
        s.cubit->markContractPaid(first, property);
        QCOMPARE(s.state().drafts[0].paidContracts, QList<MortgagePaidContract>{property});
        // paid() looks up a contract by its product name. A product that was never marked reads as
        // unpaid.
        QVERIFY(s.state().drafts[0].paid(QStringLiteral("AgrSberIpotek")));
        QVERIFY(!s.state().drafts[0].paid(QStringLiteral("AgrSberNs")));
        QVERIFY(s.state().drafts[1].paidContracts.isEmpty());
        QVERIFY(s.state().currentDraft.paidContracts.isEmpty());

        QVERIFY(s.cubit->setCurrentDraft(first));
        // A later step save on the marked draft must keep its marks; the snapshot it writes does
        // not replace them.
        s.cubit->updateCurrentDraft(fullState(), MortgageFormPages::checkData);
        QCOMPARE(s.state().currentDraft.paidContracts, QList<MortgagePaidContract>{property});

        const MortgageDraftState before = s.state();
        // An unknown id changes nothing, and a talker entry containing "payment mark" records the
        // attempt.
        s.cubit->markContractPaid(QStringLiteral("no-such-draft"), property);
        QCOMPARE(s.state(), before);
        bool logged = false;
        for (const auto& e : s.talker.history()) logged |= e.message.contains(QLatin1String("payment mark"));
        QVERIFY(logged);

        auto restored = s.restarted();
        QCOMPARE(restored->state(), before);
        const json::value stored = parseJson(*s.storage.value(QStringLiteral("MortgageDraftCubit")));
        QStringList keys;
        for (const auto& kv : stored.at("drafts").as_array()[0].as_object()) keys << fromStd(kv.key());
        // "paidContracts" is written after the four draft keys, and only for drafts that have
        // marks.
        QCOMPARE(keys, (QStringList{"dateTimeCreate", "id", "lastPage", "draft", "paidContracts"}));
        QVERIFY(!stored.at("drafts").as_array()[1].as_object().contains("paidContracts"));
    }

    // A draft that cannot be read is skipped and logged; the others and the current one survive.
    void unreadableDraftSkipped_data() {
        // Each row gives one bad draft that is placed between two good ones.
        QTest::addColumn<QString>("badDraft");
        QTest::addColumn<int>("index");
        // The stored index 2 points at d-2 among three drafts. Once the bad draft is dropped, d-2
        // sits at 1, so every row expects index 1.
        QTest::newRow("unknown page") << storedDraft(QStringLiteral("bad"), QStringLiteral("\"nowhere\"")) << 1;
        QTest::newRow("id missing")
            << QStringLiteral("{\"dateTimeCreate\":\"2024-03-05 09:07:02.118\",\"lastPage\":null}") << 1;
        QTest::newRow("unreadable snapshot")
            << QStringLiteral("{\"dateTimeCreate\":\"x\",\"id\":\"bad\",\"lastPage\":\"calculator\",\"draft\":{\"subjId\":1}}")
            << 1;
        QTest::newRow("payment mark without its contract")
            << QStringLiteral("{\"dateTimeCreate\":\"x\",\"id\":\"bad\",\"lastPage\":\"checkData\",\"paidContracts\":[{\"product\":\"AgrSberNs\"}]}")
            << 1;
    }
    void unreadableDraftSkipped() {
        QFETCH(QString, badDraft);
        QFETCH(int, index);
        Store s;
        const QString good1 = storedDraft(QStringLiteral("d-1"), QStringLiteral("\"checkData\""));
        const QString good2 = storedDraft(QStringLiteral("d-2"), QStringLiteral("null"));
        // The stored text lists good1, the bad draft and good2, with currentDraft equal to good2.
        s.storage.set(QStringLiteral("MortgageDraftCubit"),
                      QStringLiteral("{\"currentDraftIndex\":2,\"drafts\":[") + good1 + "," + badDraft + "," + good2
                          + QStringLiteral("],\"currentDraft\":") + good2 + "}");
        waitForTask(s.cubit->recoverState());
        QCOMPARE(s.ids(), (QStringList{"d-1", "d-2"}));
        QCOMPARE(s.state().currentDraftIndex, index);
        QCOMPARE(s.state().currentDraft.id, QStringLiteral("d-2"));
        QCOMPARE(s.state().drafts[0].lastPage, std::optional(MortgageFormPages::checkData));
        // Exactly one error is logged, for the one skipped draft; the good drafts add none.
        QCOMPARE(s.errors(), 1);
    }

    // The state as a whole must have its shape; otherwise the restore fails and the holder keeps
    // its start.
    void unreadableStateFails_data() {
        // Each row breaks the whole state's shape: the index as a string, the drafts key missing,
        // or currentDraft as an array.
        QTest::addColumn<QString>("stored");
        QTest::newRow("index as text") << QStringLiteral("{\"currentDraftIndex\":\"0\",\"drafts\":[],\"currentDraft\":{}}");
        QTest::newRow("drafts missing") << QStringLiteral("{\"currentDraftIndex\":0,\"currentDraft\":{}}");
        QTest::newRow("current draft a list") << QStringLiteral("{\"currentDraftIndex\":0,\"drafts\":[],\"currentDraft\":[]}");
    }
    void unreadableStateFails() {
        QFETCH(QString, stored);
        Store s;
        const MortgageDraftState before = s.state();
        s.storage.set(QStringLiteral("MortgageDraftCubit"), stored);
        // recoverState() must throw, and the cubit must keep the state it started with, with no
        // partial restore.
        QVERIFY_THROWS_EXCEPTION(std::exception, waitForTask(s.cubit->recoverState()));
        QCOMPARE(s.state(), before);
    }

    // ---- the guard on the real holder --------------------------------------------------------

    void guardFollowsTheCurrentDraft() {
        Store s;
        // The guard gets its routing source through a callback that returns the cubit viewed as
        // IMortgageDraftRouting.
        DraftRedirectionGuard guard([&] { return static_cast<IMortgageDraftRouting*>(s.cubit.get()); });
        s.cubit->initialDraft();
        // A fresh draft has no page yet, so navigation proceeds.
        auto fresh = guard.onNavigation({});
        QCOMPARE(awaitTask(fresh).kind, GuardDecision::Kind::proceed);

        // A draft saved at the personal-info page makes the guard redirect to that page's route.
        s.cubit->updateCurrentDraft(fullState(), MortgageFormPages::personalInfo);
        auto resumed = guard.onNavigation({});
        const GuardDecision decision = awaitTask(resumed);
        QCOMPARE(decision.kind, GuardDecision::Kind::redirect);
        QCOMPARE(decision.redirectTo->routeName(), QString(MortgagePersonalInfoRoute::name));

        // A draft saved at the calculator page lets navigation proceed. Only pages past the
        // calculator cause a redirect here.
        s.cubit->updateCurrentDraft(fullState(), MortgageFormPages::calculator);
        auto atCalculator = guard.onNavigation({});
        QCOMPARE(awaitTask(atCalculator).kind, GuardDecision::Kind::proceed);
    }
};

// Runs the test class without creating a GUI application.
QTEST_GUILESS_MAIN(TestMortgageDrafts)
#include "tst_mortgage_drafts.moc"
