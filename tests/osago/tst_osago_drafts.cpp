// The persisted OSAGO drafts: list operations addressed by id, bounds, clearing a draft's
// results, the stored form across a restart (unreadable drafts skipped), the order of stores,
// photo folders of removed drafts, and the vehicle-document holder.

#include "foundation/utils/uuid_v1.h"
#include "features/osago/data/osago_photo_store.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_vehicle_information_cubit.h"
#include "osago_samples.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/wait_for_task.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace osago_samples;

namespace {
using Snapshot = AsyncSnapshot<bool, ErrorModel>;

struct Drafts {
    InMemorySecureStorage storage;
    TalkerService talker;
    VirtualClock clock;
    std::unique_ptr<OSAGODraftCubit> cubit;
    Drafts() {
        talker.setEchoToStderr(false);
        // No photo store is passed here, unlike removedDraftsTakeTheirPhotos, which gives the
        // cubit a fifth argument.
        cubit = std::make_unique<OSAGODraftCubit>(nullptr, storage, talker, clock);
    }
    // States are written off the GUI thread: both wait for the writes started so far.
    std::unique_ptr<OSAGODraftCubit> restarted() {
        // Flushing first lets the new cubit read every write the old one started; without it,
        // recoverState could read an older stored text.
        waitForTask(cubit->flushSaves());
        // The new cubit shares the storage, talker and clock, so it stands for the app after a
        // restart; its state is only valid once recoverState has completed.
        auto c = std::make_unique<OSAGODraftCubit>(nullptr, storage, talker, clock);
        waitForTask(c->recoverState());
        return c;
    }
    QString stored() {
        waitForTask(cubit->flushSaves());
        // Reads the raw text under the cubit's storage key; an absent key gives an empty string,
        // which then fails any comparison with real JSON.
        return storage.value(QStringLiteral("OSAGODraftCubit")).value_or(QString());
    }
};

// Sets only paymentMethod; every other patch field stays unset and leaves the draft as it was, as
// updateReplacesOnlyGivenParts checks.
OSAGODraftPatch payByCard() {
    OSAGODraftPatch p;
    p.paymentMethod = OSAGOPaymentMethod::card;
    return p;
}
} // namespace

class TestOSAGODrafts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useShippedTranslations(); }

    // ---- list operations --------------------------------------------------------------------

    void operations_data() {
        // Steps are separated by ';': add, set N, rmi N (remove by index), rmid dK (remove the
        // K-th added draft by its id, or a literal id) and pay (card payment on the current
        // draft).
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("index"); // -1: none
        // Expected list as "dK:method", where K is the add order and any method other than card
        // prints as sbp.
        QTest::addColumn<QString>("drafts");
        QTest::newRow("first draft") << "add" << 0 << "d0:sbp";
        QTest::newRow("third draft") << "add;add;add" << 2 << "d0:sbp,d1:sbp,d2:sbp";
        QTest::newRow("set in range") << "add;add;set 0" << 0 << "d0:sbp,d1:sbp";
        // With two drafts, indexes 5 and -1 are both outside 0..1, so the index stays at 1 from
        // the last add.
        QTest::newRow("set out of range: no-op") << "add;add;set 5;set -1" << 1 << "d0:sbp,d1:sbp";
        QTest::newRow("update writes the current draft only") << "add;add;set 0;pay" << 0 << "d0:card,d1:sbp";
        // Removing the current draft clears the index, so the following pay has no target and d0
        // keeps sbp.
        QTest::newRow("remove current by id, then update: nothing written") << "add;add;rmid d1;pay" << -1 << "d0:sbp";
        // With index 1, removing index 0 shifts d1 down to 0 and it stays current, so pay lands on
        // d1.
        QTest::newRow("remove earlier by index keeps the same draft") << "add;add;rmi 0;pay" << 0 << "d1:card";
        QTest::newRow("remove earlier by id keeps the same draft") << "add;add;add;set 2;rmid d0;pay" << 1 << "d1:sbp,d2:card";
        QTest::newRow("remove later draft") << "add;add;set 0;rmid d1;pay" << 0 << "d0:card";
        QTest::newRow("remove current by index") << "add;add;rmi 1;pay" << -1 << "d0:sbp";
        QTest::newRow("remove out of range: no-op") << "add;add;rmi 7;rmi -1" << 1 << "d0:sbp,d1:sbp";
        // "x" matches no id, so nothing is removed and d0 stays current.
        QTest::newRow("remove unknown id") << "add;rmid x;pay" << 0 << "d0:card";
        QTest::newRow("update without a draft") << "pay" << -1 << "";
        // Numbering follows the add order, so the third add is d2 even though d0 and d1 are gone.
        QTest::newRow("new draft after removals") << "add;add;rmid d1;rmid d0;add;pay" << 0 << "d2:card";
    }
    void operations() {
        QFETCH(QString, script);
        QFETCH(int, index);
        QFETCH(QString, drafts);
        Drafts d;
        QStringList ids;
        for (const QString& step : script.split(QLatin1Char(';'))) {
            const QStringList w = step.split(QLatin1Char(' '));
            if (w[0] == "add") {
                d.cubit->addNewListItemAndSetCurrentIndex();
                // Records each new id in add order; "dK" tokens and the expected list both resolve
                // through this list.
                ids << d.cubit->state().osagoDraftList->last().id;
            } else if (w[0] == "set") d.cubit->setCurrentIndex(w[1].toInt());
            else if (w[0] == "rmi") d.cubit->removeItemListToIndex(w[1].toInt());
            else if (w[0] == "rmid") d.cubit->removeItemListToId(w[1].startsWith('d') ? ids.value(w[1].mid(1).toInt()) : w[1]);
            else if (w[0] == "pay") d.cubit->updateDraftListItem(payByCard());
        }
        const auto& s = d.cubit->state();
        // A missing index is compared as -1.
        QCOMPARE(s.currentOSAGODraftIndex.value_or(-1), index);
        QStringList got;
        // A missing list counts as empty, so "update without a draft" expects an empty string.
        for (const auto& draft : s.osagoDraftList.value_or(QList<OSAGODraftEntity>()))
            got << QStringLiteral("d%1:%2").arg(ids.indexOf(draft.id)).arg(draft.paymentMethod == OSAGOPaymentMethod::card ? "card" : "sbp");
        QCOMPARE(got.join(QLatin1Char(',')), drafts);
    }

    void newDraft() {
        Drafts d;
        // With no drafts, getCurrentDraftItem returns a default entity, and the next line shows it
        // is not inserted into the list.
        QVERIFY(d.cubit->getCurrentDraftItem() == OSAGODraftEntity{});
        QVERIFY(!d.cubit->state().osagoDraftList); // the fallback draft is not added
        d.cubit->addNewListItemAndSetCurrentIndex();
        const auto draft = d.cubit->getCurrentDraftItem();
        QVERIFY(parseUuidV1(draft.id).has_value());
        // The creation time comes from the virtual clock and has six fractional digits.
        QCOMPARE(draft.dateTimeCreate, QStringLiteral("2026-01-15 12:00:00.000000"));
        QCOMPARE(draft.productType, ProductType::vadEdode);
        QCOMPARE(draft.paymentMethod, QStringLiteral("cTypePaySBPElplat"));
        d.clock.advance(std::chrono::milliseconds(1234));
        d.cubit->addNewListItemAndSetCurrentIndex();
        // Advancing 1234 ms adds one second and turns the fraction .000000 into .234000.
        QCOMPARE(d.cubit->getCurrentDraftItem().dateTimeCreate, QStringLiteral("2026-01-15 12:00:01.234000"));
        // A plain string comparison orders these times because the format has fixed width.
        QVERIFY(d.cubit->state().osagoDraftList->at(0).dateTimeCreate < d.cubit->getCurrentDraftItem().dateTimeCreate);
    }

    void updateReplacesOnlyGivenParts() {
        Drafts d;
        d.cubit->addNewListItemAndSetCurrentIndex();
        OSAGODraftPatch parts;
        parts.osagoInsuredState = insured();
        parts.osagoPolicyParametersEntity = policy();
        d.cubit->updateDraftListItem(parts);
        // Snapshot taken after insured and policy are set, so the next update can be checked
        // against it.
        const OSAGODraftEntity before = d.cubit->getCurrentDraftItem();
        d.cubit->updateDraftListItem(payByCard());
        OSAGODraftEntity expected = before;
        expected.paymentMethod = OSAGOPaymentMethod::card;
        QVERIFY(d.cubit->getCurrentDraftItem() == expected);
        d.cubit->updateDraftListItem(OSAGODraftPatch{}); // nothing given: nothing changes
        QVERIFY(d.cubit->getCurrentDraftItem() == expected);
    }

    void clearPartDropsResultsOnly() {
        Drafts d;
        d.cubit->addNewListItemAndSetCurrentIndex();
        OSAGODraftEntity full = fullDraft();
        OSAGODraftPatch parts;
        parts.osagoVehicleState = full.osagoVehicleState;
        parts.osagoVehicleInformationState = full.osagoVehicleInformationState;
        parts.osagoInsuredState = full.osagoInsuredState;
        parts.osagoOwnerState = owner();
        parts.osagoDriverState = full.osagoDriverState;
        parts.osagoPolicyParametersEntity = full.osagoPolicyParametersEntity;
        parts.osagoAttachDocumentState = OSAGOAttachDocumentState{};
        parts.osagoAgrCalcEntity = OSAGOAgrCalcEntity{QStringLiteral("C"), {}, QStringLiteral("1")};
        parts.osagoPaymentEntity = OSAGOPaymentEntity{QStringLiteral("u"), {}, {}};
        parts.paymentMethod = OSAGOPaymentMethod::card;
        parts.emailValidCode = QStringLiteral("1234");
        d.cubit->updateDraftListItem(parts);

        // Keeps the inputs (vehicle, insured, owner, driver, policy, payment method) and drops the
        // attached documents, calculation, payment and email code; with no argument the snapshot
        // becomes nothing.
        d.cubit->clearPartDraftListItem();
        const auto draft = d.cubit->getCurrentDraftItem();
        QVERIFY(draft.osagoVehicleState == full.osagoVehicleState);
        QVERIFY(draft.osagoInsuredState == full.osagoInsuredState);
        QVERIFY(draft.osagoOwnerState.has_value() && draft.osagoDriverState && draft.osagoPolicyParametersEntity);
        QCOMPARE(draft.paymentMethod, OSAGOPaymentMethod::card);
        QVERIFY(!draft.osagoAttachDocumentState && !draft.osagoAgrCalcEntity && !draft.osagoPaymentEntity);
        QVERIFY(!draft.emailValidCode); // the code belonged to the dropped contract
        QVERIFY(*d.cubit->state().asyncSnapshot == Snapshot::nothing());

        ErrorModel error;
        error.message = QStringLiteral("Ошибка");
        // With an error argument, the snapshot carries that error with ConnectionState::none
        // instead.
        d.cubit->clearPartDraftListItem(error);
        QVERIFY(*d.cubit->state().asyncSnapshot == Snapshot::withError(ConnectionState::none, error));
    }

    void qmlFacing() {
        Drafts d;
        d.cubit->addNewListItemAndSetCurrentIndex();
        // The map form used from QML; the nested map fills only insurancePeriod in the policy.
        d.cubit->updateDraftListItem(QVariantMap{{"paymentMethod", "cTypePaySberbank"},
                                                 {"osagoPolicyParametersEntity", QVariantMap{{"insurancePeriod", "1 год"}}}});
        // The map's payment string is read as OSAGOPaymentMethod::card.
        QCOMPARE(d.cubit->getCurrentDraftItem().paymentMethod, OSAGOPaymentMethod::card);
        QCOMPARE(d.cubit->getCurrentDraftItem().osagoPolicyParametersEntity->insurancePeriod, std::optional<QString>("1 год"));
        // The value has the wrong shape, so the update is dropped and earlier values stay.
        d.cubit->updateDraftListItem(QVariantMap{{"osagoInsuredState", 5}}); // wrong shape: ignored
        QCOMPARE(d.cubit->getCurrentDraftItem().paymentMethod, OSAGOPaymentMethod::card);

        // Properties are read through the Qt meta-object system, the same way QML reads them.
        QCOMPARE(d.cubit->property("currentIndex").toInt(), 0);
        const AsyncStatus status = d.cubit->property("status").value<AsyncStatus>();
        QVERIFY(status.started() && !status.waiting() && !status.hasError());
        // The drafts property exposes a list model with one row per draft.
        auto* cards = d.cubit->property("drafts").value<ValueListModelBase*>();
        QVERIFY(cards);
        QCOMPARE(cards->rowCount(), 1);
        const QHash<int, QByteArray> roles = cards->roleNames();
        // The draftId role is looked up by name in roleNames, so the check does not depend on role
        // numbers.
        QCOMPARE(cards->data(cards->index(0), roles.key("draftId")).toString(), d.cubit->getCurrentDraftItem().id);
    }

    // ---- persistence ------------------------------------------------------------------------

    void lastOfQuickEmitsStays() {
        Drafts d;
        // Held writes pile up, so the three state changes below leave three pending saves.
        d.storage.setHoldWrites(true);
        d.cubit->addNewListItemAndSetCurrentIndex();
        d.cubit->updateDraftListItem(payByCard());
        OSAGODraftPatch calc;
        calc.osagoAgrCalcEntity = OSAGOAgrCalcEntity{QStringLiteral("C-1"), {}, {}};
        d.cubit->updateDraftListItem(calc);
        auto flushed = d.cubit->flushSaves();
        // Held writes finish in reverse order, the newest first, until the flush is ready; the
        // stored text must still match the latest state, so an older write may not overwrite a
        // newer one.
        QTRY_VERIFY((d.storage.completeAllInReverse(), flushed.isReady()));
        QCOMPARE(d.stored(), toJsonText(d.cubit->state()));
        QVERIFY(d.restarted()->state() == d.cubit->state());
        // The restarted holder's last writes are held too: they finish before the test ends.
        d.storage.completeAll();
    }

    void restartRestoresDraftsAndVehicleDocument() {
        Drafts d;
        d.cubit->addNewListItemAndSetCurrentIndex();
        // The second add makes index 1 current, so the patch below goes to the second draft.
        d.cubit->addNewListItemAndSetCurrentIndex();
        const OSAGODraftEntity full = fullDraft();
        OSAGODraftPatch parts;
        parts.osagoVehicleState = full.osagoVehicleState;
        parts.osagoInsuredState = full.osagoInsuredState;
        parts.osagoDriverState = full.osagoDriverState;
        parts.emailValidCode = QStringLiteral("12 34");
        d.cubit->updateDraftListItem(parts);
        // Moving back to the first draft means the pay update lands there, so both drafts differ
        // after the restart.
        d.cubit->setCurrentIndex(0);
        // A request was running when the app went away.
        d.cubit->updateDraftListItem(payByCard());
        // The vehicle document holder saves under its own key in the same storage; both holders
        // are flushed before the restart.
        OSAGOVehicleInformationCubit document(d.storage, d.talker);
        document.setValues(sts());
        waitForTask(d.cubit->flushSaves());
        waitForTask(document.flushSaves());

        auto again = d.restarted();
        QVERIFY(again->state() == d.cubit->state());
        // The insured kladrId is restored as a qint64 from the stored text.
        QCOMPARE(again->state().osagoDraftList->at(1).osagoInsuredState->kladrId, std::optional<qint64>(kKladr));
        OSAGOVehicleInformationCubit documentAgain(d.storage, d.talker);
        waitForTask(documentAgain.recoverState());
        QVERIFY(documentAgain.state() == sts());
    }

    void waitingIsNotRestored() {
        Drafts d;
        // Stored while a request was waiting; the draft has no paymentMethod.
        d.storage.set(QStringLiteral("OSAGODraftCubit"), QStringLiteral(
            R"({"asyncSnapshot": {"asyncSnapshot": "ConnectionState.waiting"}, "currentOSAGODraftIndex": 0,
                "osagoDraftList": [{"id": "a", "dateTimeCreate": "2026-01-01 10:00:00.000000", "productType": "vadEdode"}]})"));
        auto c = d.restarted();
        // A waiting snapshot is restored as nothing, so no request looks as if it were still
        // running.
        QVERIFY(*c->state().asyncSnapshot == Snapshot::nothing());
        // A draft stored without a payment method gets the SBP default.
        QCOMPARE(c->getCurrentDraftItem().paymentMethod, QStringLiteral("cTypePaySBPElplat"));
        QCOMPARE(c->getCurrentDraftItem().id, QStringLiteral("a"));
    }

    void unreadableDraftIsSkipped_data() {
        QTest::addColumn<int>("storedIndex");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("current");
        // Draft b has a productType the restore rejects, so it is skipped; index 2 pointed at c
        // and moves down to 1.
        QTest::newRow("index after the bad draft moves down") << 2 << 1 << "c";
        QTest::newRow("index before it stays") << 0 << 0 << "a";
        // An index on the skipped draft is cleared, and getCurrentDraftItem then returns the first
        // draft, a.
        QTest::newRow("index on it is cleared") << 1 << -1 << "a";
    }
    void unreadableDraftIsSkipped() {
        QFETCH(int, storedIndex);
        QFETCH(int, index);
        QFETCH(QString, current);
        Drafts d;
        d.storage.set(QStringLiteral("OSAGODraftCubit"), QStringLiteral(
            R"({"asyncSnapshot": null, "currentOSAGODraftIndex": %1, "osagoDraftList": [
                {"id": "a", "productType": "vadEdode"},
                {"id": "b", "productType": "agrKasko"},
                {"id": "c", "productType": "vadEdode", "paymentMethod": "cTypePaySberbank"}]})").arg(storedIndex));
        auto c = d.restarted();
        QCOMPARE(c->state().draftCount(), 2);
        QCOMPARE(c->state().currentOSAGODraftIndex.value_or(-1), index);
        QCOMPARE(c->getCurrentDraftItem().id, current);
        // A stored null snapshot stays absent, whereas a waiting one becomes nothing.
        QVERIFY(!c->state().asyncSnapshot.has_value());
        bool logged = false;
        // The skip must be written to the talker history; the message is matched by a keyword.
        for (const auto& e : d.talker.history()) logged = logged || e.message.contains(QStringLiteral("ОСАГО"));
        QVERIFY(logged);
    }

    void brokenStateFailsTheRestore_data() {
        QTest::addColumn<QString>("stored");
        // A list or index of the wrong type is not skipped like a single bad draft; the whole
        // restore fails.
        QTest::newRow("list not a list") << R"({"osagoDraftList": {"id": "a"}})";
        QTest::newRow("index not an integer") << R"({"currentOSAGODraftIndex": "0"})";
        QTest::newRow("not an object") << R"([1, 2])";
    }
    void brokenStateFailsTheRestore() {
        QFETCH(QString, stored);
        Drafts d;
        d.storage.set(QStringLiteral("OSAGODraftCubit"), stored);
        OSAGODraftCubit c(nullptr, d.storage, d.talker, d.clock);
        // The exception passes through waitForTask, and the state stays at its default.
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, waitForTask(c.recoverState()));
        QVERIFY(c.state() == OSAGODraftState{});
    }

    void everyStateIsStoredEvenWhenEqual() {
        Drafts d;
        d.cubit->addNewListItemAndSetCurrentIndex();
        waitForTask(d.cubit->flushSaves());
        // Write count taken after the first flush, so only the next save is counted.
        const int writes = d.storage.counts().writes;
        QSignalSpy changed(d.cubit.get(), &CubitBase::stateChanged);
        // resetLoading leaves the state equal: no stateChanged signal, yet one more write reaches
        // storage.
        d.cubit->resetLoading(); // equal state
        waitForTask(d.cubit->flushSaves());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(d.storage.counts().writes, writes + 1);
    }

    // ---- photos of removed drafts -----------------------------------------------------------

    void removedDraftsTakeTheirPhotos() {
        QTemporaryDir dir;
        // Photos live in a temporary folder, so each run starts empty.
        auto photos = std::make_shared<OSAGOPhotoStore>(dir.path());
        InMemorySecureStorage storage;
        TalkerService talker;
        talker.setEchoToStderr(false);
        // The system clock is used here, since photo handling does not depend on timestamps.
        OSAGODraftCubit c(nullptr, storage, talker, Clock::system(), photos);
        c.addNewListItemAndSetCurrentIndex();
        c.addNewListItemAndSetCurrentIndex();
        c.addNewListItemAndSetCurrentIndex();
        const auto list = *c.state().osagoDraftList;
        QStringList paths;
        // keep stores bytes under the draft's folder and returns the file path.
        for (const auto& draft : list) paths << photos->keep(draft.id, QByteArray("jpeg"), QStringLiteral("jpg"));
        for (const auto& p : paths) QVERIFY(QFile::exists(p));

        // Removing by id deletes the whole photo folder of that draft.
        c.removeItemListToId(list[0].id);
        QVERIFY(!QDir(photos->draftDir(list[0].id)).exists());
        // After the first removal the list is [second, third], so index 1 is the third draft.
        c.removeItemListToIndex(1); // the third draft
        QVERIFY(!QFile::exists(paths[2]));
        QVERIFY(QFile::exists(paths[1]));

        // A restart keeps the photos of existing drafts only (a skipped or lost draft leaves none behind).
        const QString orphan = photos->keep(generateUuidV1(), QByteArray("jpeg"), QStringLiteral("jpg"));
        waitForTask(c.flushSaves());
        OSAGODraftCubit again(nullptr, storage, talker, Clock::system(), photos);
        waitForTask(again.recoverState());
        QVERIFY(!QFile::exists(orphan));
        QVERIFY(QFile::exists(paths[1]));

        // Ids that are no plain draft ids never reach the file system.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, photos->keep(QStringLiteral("../x"), "a", "jpg"));
        // removeDraft with ".." leaves the base folder in place, as the next check shows.
        photos->removeDraft(QStringLiteral(".."));
        QVERIFY(QDir(dir.path()).exists());
    }

    // ---- vehicle document holder ----------------------------------------------------------

    void vehicleDocumentHolder() {
        InMemorySecureStorage storage;
        TalkerService talker;
        talker.setEchoToStderr(false);
        OSAGOVehicleInformationCubit c(storage, talker);
        // initState fills the holder with a whole entity.
        c.initState(sts());
        OSAGOVehicleInformationEntity change;
        change.isRegistered = true;
        change.activeChipIndex = 1;
        // Only the fields set in the change are applied; the rest stay as in sts().
        c.setValues(change);
        OSAGOVehicleInformationEntity expected = sts();
        expected.isRegistered = true;
        expected.activeChipIndex = 1;
        QVERIFY(c.state() == expected);
        // The map form changes only documentType; the registration number is kept.
        c.setValues(QVariantMap{{"documentType", "msTDTS_PTS"}});
        QCOMPARE(c.state().documentType, std::optional<QString>("msTDTS_PTS"));
        QCOMPARE(c.state().registrationNumber, sts().registrationNumber);
        // initState without an argument resets the holder to a default entity.
        c.initState();
        QVERIFY(c.state() == OSAGOVehicleInformationEntity{});
        waitForTask(c.flushSaves());
        // The stored text is the JSON of the default entity under the holder's own key.
        QCOMPARE(storage.value(QStringLiteral("OSAGOVehicleInformationCubit")), std::optional<QString>(toJsonText(OSAGOVehicleInformationEntity{})));
    }
};

// Runs every private slot as a test with a console application object and no GUI.
QTEST_GUILESS_MAIN(TestOSAGODrafts)
#include "tst_osago_drafts.moc"
