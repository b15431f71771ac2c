// The drivers step without its screen: what it opens with, the five-driver cap, removal through
// the confirmation dialog and the renumbered cards, the driver form it opens, the save (empty
// list refused, unlimited drivers, draft mode) and leaving with back, which keeps the draft.

#include "drivers_fixture.h"
#include "features/osago/osago_routes.h"
#include "tests/support/overlay_clock.h"

#include <QtTest>

using namespace drivers_fixture;
using namespace std::chrono_literals;

namespace {
// Reads the cards as the step's model holds them: the drivers model is taken as a ValueListModel
// of OSAGODriverRow and its items are copied out, so numbering, position and info text can be
// checked without a view.
QList<OSAGODriverRow> rowsOf(OSAGODriverCubit* holder) {
    return static_cast<ValueListModel<OSAGODriverRow>*>(holder->drivers())->items();
}
} // namespace
// Registers the optional drivers part as a metatype so QTest::addColumn and QFETCH accept it as a
// data column.
Q_DECLARE_METATYPE(std::optional<OSAGODriverState>)

class TestOSAGODriversStep : public QObject {
    Q_OBJECT
    OverlayClock m_overlayClock;

private slots:
    void initTestCase() {
        // Loads the shipped translations so that the translate(...) texts compared below are the
        // ones the step and its dialogs show.
        useShippedTranslations();
    }
    void init() {
        // Each row starts with no overlay left from the row before: open ones are dismissed, then
        // the overlay clock moves on 10 s so their timed closings run out before confirmationOf or
        // snackBarCount look for them.
        OverlayService::instance().dismissAll();
        m_overlayClock.advance(10s);
    }

    void opensWithTheDraftsPart_data() {
        // The rows cover a draft with no drivers part (no cards, no list), two named drivers, and
        // the switch on with a named driver still kept in the list.
        QTest::addColumn<std::optional<OSAGODriverState>>("part");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("unlimited");
        QTest::newRow("no drivers part") << std::optional<OSAGODriverState>() << 0 << false;
        QTest::newRow("two named") << std::optional(namedDrivers(driversNamed({"Сидоров", "Smith"}))) << 2 << false;
        OSAGODriverState unlimited = namedDrivers(driversNamed({"Сидоров"}));
        unlimited.isRestrictionsNumberDriver = true;
        QTest::newRow("unlimited, a named driver kept") << std::optional(unlimited) << 1 << true;
    }
    void opensWithTheDraftsPart() {
        QFETCH(std::optional<OSAGODriverState>, part);
        QFETCH(int, count);
        QFETCH(bool, unlimited);
        // A fresh fixture per row: add stores the draft, openList pushes the drivers route and
        // hands back its step.
        Fixture f;
        OSAGODraftEntity draft = emptyDraft();
        draft.osagoDriverState = part;
        f.add(draft);
        OSAGODriversStep* step = f.openList();
        QVERIFY(step);
        OSAGODriverCubit* holder = step->holder();
        QVERIFY(!holder->loading());
        QCOMPARE(holder->isRestrictionsNumberDriver(), unlimited);
        QCOMPARE(holder->driverCount(), count);
        QCOMPARE(holder->canAddDriver(), !unlimited);
        // A missing drivers part stays missing in the working copy: it is not turned into an empty
        // list, so has_value mirrors the row's part.
        QCOMPARE(holder->state().listOSAGODriver.has_value(), part.has_value());
        const auto rows = rowsOf(holder);
        QCOMPARE(rows.size(), count);
        // Card numbers are one-based in list order, e.g. Smith, second of two, is number 2.
        for (int i = 0; i < rows.size(); ++i) QCOMPARE(rows[i].number, i + 1);
    }

    // The add control shows while the switch is off and fewer than five are named; a refused add
    // opens nothing.
    void addControlAndCap_data() {
        // canAdd follows count < 5 with the switch off: "four" still adds, "five" does not, and
        // the switch on refuses even with none.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("unlimited");
        QTest::addColumn<bool>("canAdd");
        QTest::newRow("none") << 0 << false << true;
        QTest::newRow("four") << 4 << false << true;
        QTest::newRow("five") << 5 << false << false;
        QTest::newRow("none, unlimited") << 0 << true << false;
    }
    void addControlAndCap() {
        QFETCH(int, count);
        QFETCH(bool, unlimited);
        QFETCH(bool, canAdd);
        Fixture f;
        QStringList names;
        for (int i = 0; i < count; ++i) names << QStringLiteral("Водитель%1").arg(i);
        OSAGODraftEntity draft = emptyDraft();
        OSAGODriverState part = namedDrivers(driversNamed(names));
        part.isRestrictionsNumberDriver = unlimited;
        draft.osagoDriverState = part;
        f.add(draft);
        OSAGODriversStep* step = f.openList();
        QVERIFY(step);
        QCOMPARE(step->holder()->canAddDriver(), canAdd);
        // addDriver reports whether it opened the form; a refused add is checked after a short
        // wait so a late navigation would show up as a different top route.
        QCOMPARE(step->addDriver(), canAdd);
        if (!canAdd) {
            QTest::qWait(20);
            QCOMPARE(f.top(), OSAGODriversRoute::name);
            return;
        }
        // The detail route shows up only after the event loop runs, hence the retrying compare.
        QTRY_COMPARE(f.top(), OSAGODriverDetailRoute::name);
        const auto* args = f.topArgs<OSAGODriverDetailRouteArgs>();
        QVERIFY(args);
        // A new driver has no index, countDrivers is the number already named (4 in the "four"
        // row), and the form shares the step's holder so its save lands in the list's working
        // copy.
        QCOMPARE(args->index, std::optional<int>());
        QCOMPARE(args->countDrivers.get(), count);
        QCOMPARE(args->isDraft, false);
        QCOMPARE(args->osagoDriverCubit.get(), step->holder());
    }

    // Five drivers hit the cap; confirming removal of position 4 leaves four and brings the add
    // control back.
    void removingTheFifthShowsTheAddControlAgain() {
        Fixture f;
        OSAGODraftEntity draft = emptyDraft();
        draft.osagoDriverState = namedDrivers(driversNamed({"А", "Б", "В", "Г", "Д"}));
        f.add(draft);
        OSAGODriversStep* step = f.openList();
        QVERIFY(step);
        QVERIFY(!step->holder()->canAddDriver());
        // confirm removes at once: the count is read right after it without waiting on the event
        // loop.
        RemoveConfirmation* confirmation = confirmationOf(step->askRemoveDriver(4));
        QVERIFY(confirmation);
        confirmation->confirm();
        QCOMPARE(step->holder()->driverCount(), 4);
        QVERIFY(step->holder()->canAddDriver());
    }

    // The dialog's "delete" removes the card's driver and closes; the cards behind move up and are
    // numbered again; "cancel" and a position outside the list change nothing.
    void removal_data() {
        // Position 3 of three lies outside the list; like "cancelled" it must leave А, Б, В as
        // they were.
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("second of three") << 1 << true << QStringList{"А", "В"};
        QTest::newRow("first of three") << 0 << true << QStringList{"Б", "В"};
        QTest::newRow("cancelled") << 1 << false << QStringList{"А", "Б", "В"};
        QTest::newRow("outside the list") << 3 << true << QStringList{"А", "Б", "В"};
    }
    void removal() {
        QFETCH(int, position);
        QFETCH(bool, confirm);
        QFETCH(QStringList, left);
        Fixture f;
        OSAGODraftEntity draft = pricedDraft(namedDrivers(driversNamed({"А", "Б", "В"})));
        f.add(draft);
        OSAGODriversStep* step = f.openList();
        QVERIFY(step);
        ModalHandle* dialog = step->askRemoveDriver(position);
        QVERIFY(dialog);
        QCOMPARE(dialog->properties().value("title").toString(), translate("remove_driver_title"));
        // finished is counted for both endings, confirmed or dismissed: each closes the dialog
        // exactly once.
        QSignalSpy finished(dialog, &ModalHandle::finished);
        if (confirm) confirmationOf(dialog)->confirm();
        else dialog->dismiss();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(lastnames(step->holder()->state()), left);
        const auto rows = rowsOf(step->holder());
        QCOMPARE(rows.size(), left.size());
        for (int i = 0; i < rows.size(); ++i) {
            // After a removal positions are zero-based and numbers one-based again, e.g. removing
            // Б from А, Б, В leaves В at position 1 with number 2.
            QCOMPARE(rows[i].position, i);
            QCOMPARE(rows[i].number, i + 1);
            // The info text begins with the driver's lastname followed by a space.
            QVERIFY(rows[i].infoText.startsWith(left[i] + QLatin1Char(' ')));
        }
        // Only the working copy changed.
        QCOMPARE(lastnames(f.current().osagoDriverState), QStringList({"А", "Б", "В"}));
        // The stored draft keeps its drivers and its price until the step saves.
        QVERIFY(f.current().osagoAgrCalcEntity);
    }

    void removingTheLastDriverLeavesAnEmptyList() {
        Fixture f;
        OSAGODraftEntity draft = emptyDraft();
        draft.osagoDriverState = namedDrivers(driversNamed({"А"}));
        f.add(draft);
        OSAGODriversStep* step = f.openList();
        QVERIFY(step);
        confirmationOf(step->askRemoveDriver(0))->confirm();
        // Removing the only driver leaves an empty list, not a missing one as when the draft had
        // no drivers part.
        QCOMPARE(step->holder()->state().listOSAGODriver, std::optional(QList<OSAGODriverEntity>()));
        QVERIFY(step->holder()->canAddDriver());
    }

    void cardOpensTheFormEditingItsDriver() {
        Fixture f;
        OSAGODraftEntity draft = emptyDraft();
        draft.osagoDriverState = namedDrivers(driversNamed({"А", "Б"}));
        f.add(draft);
        OSAGODriversStep* step = f.openList();
        QVERIFY(step);
        // Only positions 0 and 1 exist for two drivers, so 2 opens nothing.
        QVERIFY(!step->openDriver(2));
        QVERIFY(step->openDriver(1));
        QTRY_COMPARE(f.top(), OSAGODriverDetailRoute::name);
        const auto* args = f.topArgs<OSAGODriverDetailRouteArgs>();
        QCOMPARE(args->index, std::optional(1));
        QCOMPARE(args->countDrivers.get(), 1);
        QCOMPARE(args->isDraft, true);
        QCOMPARE(args->osagoDriverCubit.get(), step->holder());
        // No driver state travels in the arguments: the form fills from the shared holder, as the
        // lastname Б read from it shows.
        QVERIFY(!args->osagoDriverState);
        QCOMPARE(f.form()->lastname(), QStringLiteral("Б"));
    }

    // The button: the working copy goes into the draft with its multidrive mark, the draft's
    // price, payment and photos are dropped, then the policy period or (draft mode) the timeline.
    // No driver with the switch off is refused with a banner and saves nothing.
    void save_data() {
        // multidrive is "Y" with the switch on and "N" with it off; an empty list is refused only
        // with the switch off, and next is the route on top after the press.
        QTest::addColumn<QStringList>("drivers");
        QTest::addColumn<bool>("unlimited");
        QTest::addColumn<bool>("isDraft");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("multidrive");
        QTest::addColumn<QString>("next");
        const QString params = OSAGOPolicyParametersRoute::name;
        const QString timeline = OSAGOTimelineRoute::name;
        QTest::newRow("no driver") << QStringList{} << false << false << false << "" << QString(OSAGODriversRoute::name);
        QTest::newRow("no driver, draft mode") << QStringList{} << false << true << false << "" << QString(OSAGODriversRoute::name);
        QTest::newRow("unlimited, empty list") << QStringList{} << true << false << true << "Y" << params;
        QTest::newRow("unlimited keeps the named drivers") << QStringList{"А", "Б"} << true << false << true << "Y" << params;
        QTest::newRow("two named") << QStringList{"А", "Б"} << false << false << true << "N" << params;
        QTest::newRow("two named, draft mode") << QStringList{"А", "Б"} << false << true << true << "N" << timeline;
    }
    void save() {
        QFETCH(QStringList, drivers);
        QFETCH(bool, unlimited);
        QFETCH(bool, isDraft);
        QFETCH(bool, saved);
        QFETCH(QString, multidrive);
        QFETCH(QString, next);
        Fixture f;
        OSAGODriverState part = namedDrivers(driversNamed(drivers));
        // The mark is cleared before the draft is stored, so the multidrive value checked after
        // saving can only have been written by save.
        part.multidrive.reset();
        const OSAGODraftEntity draft = pricedDraft(part);
        f.add(draft);
        OSAGODriversStep* step = f.openList(isDraft);
        QVERIFY(step);
        QCOMPARE(step->isDraft(), isDraft);
        step->setUnlimited(unlimited);
        // The banner count is taken before saving so a refusal shows as exactly one new snack bar.
        const int snacks = snackBarCount();
        QCOMPARE(step->save(), saved);
        if (!saved) {
            QCOMPARE(snackBarCount(), snacks + 1);
            QCOMPARE(lastSnackBar()->title(), translate("error"));
            QCOMPARE(lastSnackBar()->subtitle(), translate("error_empty_drivers"));
            QCOMPARE(lastSnackBar()->maxlines(), 5);
            // A refused save leaves the stored part and price untouched and keeps the drivers
            // route on top.
            QCOMPARE(f.current().osagoDriverState, draft.osagoDriverState);
            QVERIFY(f.current().osagoAgrCalcEntity);
            QTest::qWait(20);
            QCOMPARE(f.top(), next);
            return;
        }
        const auto stored = f.current().osagoDriverState;
        QVERIFY(stored);
        QCOMPARE(stored->multidrive, std::optional(multidrive));
        QCOMPARE(stored->isRestrictionsNumberDriver, std::optional(unlimited));
        QCOMPARE(lastnames(stored), drivers);
        // A successful save drops the draft's price and its attached documents along with writing
        // the drivers.
        QVERIFY(!f.current().osagoAgrCalcEntity);
        QVERIFY(!f.current().osagoAttachDocumentState);
        QTRY_COMPARE(f.top(), next);
        // The policy period opens outside draft mode; draft mode returns to the timeline at index
        // 0.
        if (next == OSAGOPolicyParametersRoute::name) QCOMPARE(f.topArgs<OSAGOPolicyParametersRouteArgs>()->isDraft, false);
        else QCOMPARE(f.topArgs<OSAGOTimelineRouteArgs>()->index.get(), 0);
    }

    // Back saves nothing: removals and the switch stay in the page's working copy.
    void backKeepsTheDraft() {
        Fixture f;
        const OSAGODraftEntity draft = pricedDraft(namedDrivers(driversNamed({"А", "Б"})));
        f.add(draft);
        OSAGODriversStep* step = f.openList();
        QVERIFY(step);
        // A QPointer because popping may delete the holder; the retrying check below accepts it
        // deleted or closed.
        QPointer<OSAGODriverCubit> holder = step->holder();
        confirmationOf(step->askRemoveDriver(0))->confirm();
        step->setUnlimited(true);
        QVERIFY(f.router->pop());
        QTRY_VERIFY(!holder || holder->isClosed());
        QCOMPARE(f.current().osagoDriverState, draft.osagoDriverState);
        QVERIFY(f.current().osagoAgrCalcEntity);
        // Opened again, the step shows the draft's part.
        OSAGODriversStep* again = f.openList();
        QVERIFY(again);
        QCOMPARE(lastnames(again->holder()->state()), QStringList({"А", "Б"}));
        QVERIFY(!again->holder()->isRestrictionsNumberDriver());
    }
};

QTEST_MAIN(TestOSAGODriversStep)
#include "tst_osago_drivers_step.moc"
