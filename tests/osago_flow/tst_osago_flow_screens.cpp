// The checkout screens drawn offscreen through the app's route table and router, with the
// window's overlay: the timeline over a seeded draft (and its exit dialog), the policy period
// save, the document photos and the e-mail code. Any QML warning fails the test.

#include "features/osago/osago_module.h"
#include "foundation/data/storage/storage_keys.h"
#include "foundation/routing/route_page.h"
#include "foundation/di/service_locator.h"
#include "features/osago/domain/osago_attach_document_cubit.h"
#include "features/osago/domain/osago_vehicle_information_cubit.h"
#include "features/osago/presentation/osago_flow_screens.h"
#include "features/osago/presentation/photos/osago_camera_page_model.h"
#include "features/osago/presentation/photos/osago_platform_image_picker.h"
#include "tests/support/fake_camera.h"
#include "features/osago/presentation/policy_period/osago_policy_parameters_form.h"
#include "features/osago/presentation/timeline/osago_timeline_view_model.h"
#include "flow_fixture.h"
#include "screen_helpers.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/assistive_tech.h"
#include "tests/support/screen_test.h"
#include "features/osago/osago_routes.h"

#include <QAbstractItemModelTester>

#include <QTemporaryDir>


using namespace flow_fixture;
using namespace screen_test;
using namespace screen_helpers;
using namespace std::chrono_literals;

namespace {
// The fixed "today" that both the app clock and every date in these tests count from. For example,
// kToday.addDays(3) is 18.01.2026 and addDays(4) is the 19.01.2026 typed in policyPeriodSave.
const QDate kToday(2026, 1, 15);
} // namespace

// Each private slot is one Qt Test function. init gives each test a fresh locator, storage,
// repository, picker and draft cubit, and opens the window. cleanup dismisses overlays, runs the
// overlay clock forward, closes the window and fails the test if any warning was collected,
// including warnings raised during teardown.
class TestOSAGOFlowScreens : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The app-side clock, starting at noon of kToday. The flow screens, the repository and the
    // draft cubit read it, so dates and the repository's calcDelay move only when a test advances
    // it.
    VirtualClock m_clock{QDateTime(kToday, QTime(12, 0))};
    // Drives overlay timing, kept apart from the app clock. Tests advance it in steps to finish
    // banner, sheet and dialog exits, and read sleepers() > 0 as a sign that an exit is waiting on
    // it.
    VirtualClock m_overlayClock;
    // Recreated in init for each test and registered as the IAppSecureStorage singleton. The test
    // keeps its own pointer so it can check stored keys directly.
    std::shared_ptr<InMemorySecureStorage> m_storage;
    // The scripted backend shared by the draft cubit and the attach-document cubit. Tests set
    // calcDelay, scanList or scanListError on it before the screen that uses them opens.
    std::shared_ptr<ScriptedRepository> m_repository;
    // Tests fill its files list before a photo is requested; the attach-document cubit receives
    // this same instance.
    std::shared_ptr<QueuedPicker> m_picker;
    // The draft cubit is recreated in init and released in cleanup. Tests seed drafts through
    // add() and read them back through draftAt().
    std::shared_ptr<OSAGODraftCubit> m_drafts;
    // Holds the window, the QML engine and the router. It is opened at the end of init and closed
    // in cleanup, so every test starts from a depth of 1.
    RouterWindow m_app;
    // Passed by reference to the cubits; its stderr echo is switched off once in initTestCase.
    TalkerService m_talker;

    QQuickWindow* window() { return m_app.window(); }
    // Looks the name up in the whole content tree on each call and returns nullptr when nothing
    // matches. Pages come and go as the router pushes and pops, so results are not cached.
    QQuickItem* item(const QString& name) { return findItem(window()->contentItem(), name); }
    // Waits up to 3 s for the item to exist, be visible and have a width. After a timeout it still
    // returns whatever was last found, possibly an invisible item or nullptr, so callers check
    // visibility or null themselves.
    QQuickItem* screen(const QString& name) {
        QQuickItem* found = nullptr;
        (void)QTest::qWaitFor([&] { return (found = item(name)) != nullptr && found->isVisible() && found->width() > 0; }, 3000);
        return found;
    }
    // Appends an empty draft, makes it current, then fills all its parts from the given entity.
    // The returned index is the one the routes take, and the draft stays current, so later patches
    // on the cubit land on it.
    int add(const OSAGODraftEntity& draft) {
        m_drafts->addNewListItemAndSetCurrentIndex();
        m_drafts->updateDraftListItem(allParts(draft));
        return *m_drafts->state().currentOSAGODraftIndex;
    }
    // Returns the stored draft by value, so a test can compare it with what it expects after the
    // cubit's state has moved on.
    OSAGODraftEntity draftAt(int index) { return m_drafts->state().osagoDraftList->at(index); }
    // Gives the top page's display name, or an empty string when the router has no page. Tests
    // compare it with route names.
    QString top() const { return m_app.router->topPage() ? m_app.router->topPage()->displayName() : QString(); }
    // Writes a 40×30 JPEG of one colour into the temporary directory and returns its path.
    // Different names and colours give separate files, and they last as long as the test object.
    QString picture(const QString& name, const QColor& color) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(color);
        const QString path = m_dir.filePath(name);
        image.save(path, "JPEG");
        return path;
    }
    // Waits until the target is visible, laid out and settled, scrolls it into view and waits
    // again. The second wait makes the tap land where the item is drawn once the scroll has
    // finished.
    void tapItem(QQuickItem* target) {
        QVERIFY(target);
        QTRY_VERIFY(target->isVisible() && target->width() > 0);
        QVERIFY(settled(target));
        scrollIntoView(target);
        QVERIFY(settled(target));
        tap(window(), target);
    }
    // Waits until the sheet has slid into place, so taps land where the rows are drawn.
    bool sheetSettled() {
        QQuickItem* sheet = nullptr;
        (void)QTest::qWaitFor([&] { return (sheet = item(QStringLiteral("sheet"))) != nullptr; }, 3000);
        if (!sheet) return false;
        // The sheet counts as settled when its bottom edge meets its parent's bottom edge. For
        // example, with a parent 812 high and a sheet 300 high, that happens at y = 512. Returns
        // false if no sheet appears, or it never arrives, within 3 s.
        return QTest::qWaitFor([&] { return qFuzzyCompare(sheet->y() + sheet->height(), sheet->parentItem()->height()); }, 3000);
    }
    // The named dialog content is in its frame, fully faded in.
    bool dialogShown(const QString& name) {
        // Climbs from the named content to its nearest ancestor named "dialog". It returns true
        // once that frame's opacity reaches 1, and false if the content or the frame is missing
        // for 3 s.
        return QTest::qWaitFor([&] {
            QQuickItem* frame = item(name);
            while (frame && frame->objectName() != QLatin1String("dialog")) frame = frame->parentItem();
            return frame && qFuzzyCompare(frame->opacity(), 1.0);
        }, 3000);
    }

private slots:
    // Runs once before all tests. It fixes a 375×812 screen for layout and hands the overlay and
    // the flow screens their virtual clocks before any window opens.
    void initTestCase() {
        screen_test::setUp();
        QVERIFY(m_dir.isValid());
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        OverlayService::instance().setClock(&m_overlayClock);
        OSAGOFlowScreens::setClock(&m_clock);
        m_talker.setEchoToStderr(false);
    }
    void init() {
        // Switched on first, so that warnings raised while the services and the window are built
        // also fail the test.
        screen_test::failOnWarnings();
        // Clears the registrations left by the previous test before new instances are registered.
        locator().reset();
        m_storage = std::make_shared<InMemorySecureStorage>();
        m_repository = std::make_shared<ScriptedRepository>();
        // The repository measures calcDelay on the app clock, so a delayed calculation runs only
        // when a test advances m_clock.
        m_repository->clock = &m_clock;
        m_picker = std::make_shared<QueuedPicker>();
        m_drafts = std::make_shared<OSAGODraftCubit>(m_repository, *m_storage, m_talker, m_clock);
        locator().registerSingleton<IAppSecureStorage>(m_storage);
        locator().registerSingleton<OSAGODraftCubit>(m_drafts);
        installOSAGOHelpers();
        locator().registerSingleton<OSAGOVehicleInformationCubit>(
            std::make_shared<OSAGOVehicleInformationCubit>(*m_storage, m_talker));
        locator().registerSingleton<OSAGOAttachDocumentCubit>(
            std::make_shared<OSAGOAttachDocumentCubit>(m_repository, m_picker));
        // The registrations above come before this, so the app opens with this test's instances in
        // the locator.
        QVERIFY(m_app.open());
    }
    void cleanup() {
        // Closes any dialog, sheet or banner a test left open before the window goes away.
        OverlayService::instance().dismissAll();
        // Six 5 s steps give the overlay 30 s of its own time to finish exits and auto-hiding
        // banners; the 50 ms wait after them lets queued events run.
        for (int i = 0; i < 6; ++i) m_overlayClock.advance(5s); // banners and dialogs run their course
        QTest::qWait(50);
        m_app.close();
        locator().reset();
        m_drafts.reset();
        // Checked last, so warnings raised while closing the window and dropping the services also
        // fail the test.
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    void timelineShowsTheSeededDraft() {
        OSAGODraftEntity draft = fullDraft(QStringLiteral("t1"));
        // Seeds a start 10 days after kToday (25.01.2026), later than the 3 days that
        // policyPeriodSave shows being refused.
        draft.osagoPolicyParametersEntity = policyStarting(kToday.addDays(10));
        const int index = add(draft);
        (void)m_app.router->push(OSAGOTimelineRoute({.index = index}));
        QQuickItem* page = screen(QStringLiteral("OSAGOTimelineScreen"));
        QVERIFY(page);
        // A full draft without photos shows exactly rows 0 to 5. The next tests show a seventh row
        // once photos are present.
        for (int i = 0; i < 6; ++i) QVERIFY2(item(QStringLiteral("timelineItem%1").arg(i)), qPrintable(QString::number(i)));
        QVERIFY(!item(QStringLiteral("timelineItem6")));
        QCOMPARE(findItem(item("nameplate3_0"), "nameplateText")->property("text").toString(), translate("is_the_insured"));
        QCOMPARE(findItem(item("nameplate4_1"), "nameplateTitle")->property("text").toString(), QStringLiteral("ВОДИТЕЛЬ 2"));
        QCOMPARE(findItem(item("bottomButton"), "timelineButton")->property("text").toString(), translate("calculate_the_cost"));
        QVERIFY(item(QStringLiteral("privacyLine")));
        // No payment method row is shown for this draft.
        QVERIFY(!item(QStringLiteral("methodPayment"))->isVisible());

        // A filled step opens its screen for editing.
        tapItem(findItem(item("nameplate1_0"), "nameplateArea"));
        QTRY_COMPARE(top(), OSAGOVehicleInformationRoute::name);
        QVERIFY(m_app.router->topPage()->route().args<OSAGOVehicleInformationRouteArgs>()->isDraft);
        m_app.router->pop();
        QTRY_VERIFY(item(QStringLiteral("OSAGOTimelineScreen"))->isVisible());
    }

    // Every step of the timeline reaches a screen reader as a control with a name, the photos
    // step (a caption and no title) by its caption, and is read once: no caption beside it
    // repeats that name, in capitals or not. The photos step opens on the press action.
    void everyTimelineStepHasAName() {
        OSAGODraftEntity draft = fullDraft(QStringLiteral("t1"));
        draft.osagoPolicyParametersEntity = policyStarting(kToday.addDays(10));
        // Ready photos, with a real image file in slot 0, give the timeline its photos step to
        // check.
        draft.osagoAttachDocumentState = readyPhotos();
        draft.osagoAttachDocumentState->addedDocuments[0].imagePath = picture(QStringLiteral("p.jpg"), Qt::red);
        const int index = add(draft);
        (void)m_app.router->push(OSAGOTimelineRoute({.index = index}));
        QVERIFY(screen(QStringLiteral("OSAGOTimelineScreen")));
        // The seventh row appears only once the list has laid it out, so the test waits for it.
        QTRY_VERIFY(item(QStringLiteral("timelineItem6")));

        int steps = 0;
        // Only the step plates (objects named nameplateArea) are checked. Each must be a Button
        // with a non-blank name, and a failure prints the whole accessible tree.
        for (QAccessibleInterface* node : assistive::shownNodes(window())) {
            if (node->object()->objectName() != QLatin1String("nameplateArea")) continue;
            ++steps;
            QCOMPARE(node->role(), QAccessible::Button);
            QVERIFY2(!node->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(assistive::describe(window()).join(" | ")));
        }
        // At least seven steps are expected: the six rows of a full draft plus the photos step.
        QVERIFY(steps >= 7);
        // An empty list means no accessible name is read twice.
        QCOMPARE(assistive::repeatedNames(window()), QStringList());

        // The photos step is found by its caption in capitals, the same text a screen reader
        // meets.
        const QString photos = translate("photos_of_documents").toUpper();
        QVERIFY(assistive::press(window(), photos));
        QTRY_COMPARE(top(), OSAGOAttachPhotoRoute::name);
    }

    // A change of one step keeps every step's delegate and the place the list was scrolled to:
    // the steps are a model that tells the changed row only.
    void oneChangedStepKeepsTheOthersAndTheScroll() {
        OSAGODraftEntity draft = fullDraft(QStringLiteral("t1"));
        draft.osagoPolicyParametersEntity = policyStarting(kToday.addDays(10));
        const int index = add(draft);
        (void)m_app.router->push(OSAGOTimelineRoute({.index = index}));
        QVERIFY(screen(QStringLiteral("OSAGOTimelineScreen")));
        // The steps model is the view model's items property; the test watches its signals
        // directly.
        auto* steps = item(QStringLiteral("OSAGOTimelineScreen"))->property("viewModel").value<QObject*>()
                          ->property("items").value<QAbstractItemModel*>();
        QVERIFY(steps);
        // Checks the model's consistency on every change and reports through QtTest, so a
        // malformed update fails the test.
        QAbstractItemModelTester tester(steps, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(steps, &QAbstractItemModel::modelReset);
        QSignalSpy changes(steps, &QAbstractItemModel::dataChanged);
        QQuickItem* list = item(QStringLiteral("timelineList"));
        // Waits for layout; before it, contentHeight is 0 and the scroll target below would be 0.
        QTRY_VERIFY(list->property("contentHeight").toReal() > 0);
        QTest::qWait(50); // the page's own scroll rule runs once laid out
        // A customer's drag ends the rule's hold on the list (its movement marks the page): setting
        // contentY alone would not, and the list's growing estimate would apply the rule again.
        item(QStringLiteral("OSAGOTimelineScreen"))->setProperty("_userScrolled", true);
        QTest::qWait(50); // a run of the rule queued before the drag has its turn first
        // Half the scroll range, never negative. For example, contentHeight 1400 and a list height
        // of 700 give maxY 700, and the list is set to contentY 350.
        const qreal maxY = std::max<qreal>(0, list->property("contentHeight").toReal() - list->height());
        list->setProperty("contentY", maxY / 2);
        // Read back rather than assumed, because the list may adjust the value it was given.
        const qreal y = list->property("contentY").toReal();
        QList<QQuickItem*> before;
        // Keeps the delegate pointers, so the comparison after the change checks identity, not
        // only content.
        for (int i = 0; i < 6; ++i) before << item(QStringLiteral("timelineItem%1").arg(i));

        OSAGODraftPatch patch;
        patch.osagoPolicyParametersEntity = policyStarting(kToday.addDays(11));
        // The patch lands on the draft that add() made current; only its policy period changes.
        m_drafts->updateDraftListItem(patch);
        QTRY_COMPARE(findItem(item("nameplate5_0"), "nameplateText")->property("text").toString(),
                     OSAGOTimeline::policySummary(patch.osagoPolicyParametersEntity));
        // A short pause lets any further model signal arrive before the counts are checked.
        QTest::qWait(50);
        QCOMPARE(resets.size(), 0);
        // A single dataChanged for row 5 (the policy step) and no reset: only that row was told to
        // update.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].toModelIndex().row(), 5);
        for (int i = 0; i < 6; ++i) QCOMPARE(item(QStringLiteral("timelineItem%1").arg(i)), before[i]);
        QCOMPARE(list->property("contentY").toReal(), y);
    }

    // An error the timeline cannot explain opens the OSAGO error page; the remove row removes the
    // shown draft and returns to the root page.
    void timelineErrorPageAndRemoveRow() {
        // The draft to keep is added first; the one to remove is added second, becomes current and
        // is shown.
        add(fullDraft(QStringLiteral("keep")));
        const int index = add(fullDraft(QStringLiteral("gone")));
        const QString goneId = draftAt(index).id;
        (void)m_app.router->push(OSAGOTimelineRoute({.index = index}));
        QVERIFY(screen(QStringLiteral("OSAGOTimelineScreen")));
        ErrorModel e;
        e.message = QStringLiteral("Internal error");
        // Clearing a part with an error the timeline has no case for sends it to the error page.
        m_drafts->clearPartDraftListItem(e);
        QTRY_COMPARE(top(), OSAGOErrorRoute::name);
        QVERIFY(screen(QStringLiteral("OSAGOErrorScreen")));
        m_app.router->pop();
        QVERIFY(screen(QStringLiteral("OSAGOTimelineScreen")));

        tapItem(item(QStringLiteral("removeDraft")));
        // The delete action is tapped only once the dialog has fully faded in, so the tap is not
        // lost to the fade.
        QVERIFY(dialogShown(QStringLiteral("dialogActiondelete")));
        tapItem(item(QStringLiteral("dialogActiondelete")));
        // A depth of 1 means only the root page is left.
        QTRY_COMPARE(m_app.router->depth(), 1);
        QCOMPARE(m_drafts->state().draftCount(), 1);
        // The removed draft's id no longer resolves to an index; the other draft stays.
        QVERIFY(!m_drafts->state().indexOfDraft(goneId));
    }

    // Photos accepted or a step saved: a new timeline over the old one. A failure then opens one
    // error page, from the timeline on top.
    void twoTimelinesOpenOneErrorPage() {
        const int index = add(fullDraft(QStringLiteral("two")));
        (void)m_app.router->push(OSAGOTimelineRoute({.index = index}));
        QVERIFY(screen(QStringLiteral("OSAGOTimelineScreen")));
        (void)m_app.router->push(OSAGOTimelineRoute({.index = index}));
        // Depth 3: the root page and two timelines over the same draft.
        QTRY_COMPARE(m_app.router->depth(), 3);
        m_drafts->clearPartDraftListItem(error(QStringLiteral("Internal error")));
        QTRY_COMPARE(top(), OSAGOErrorRoute::name);
        QTest::qWait(50);
        // After the pause the depth is still 4, so exactly one error page was pushed, over the
        // upper timeline at position 2.
        QCOMPARE(m_app.router->depth(), 4);
        QCOMPARE(m_app.router->pages().at(2)->routeName(), OSAGOTimelineRoute::name);
        QVERIFY(screen(QStringLiteral("OSAGOErrorScreen")));
    }

    // Leaving through "out" ends a running calculation only when the customer confirms.
    void exitDialogResetsLoadingOnlyOnLeaving() {
        OSAGODraftEntity draft = fullDraft(QStringLiteral("t2"));
        draft.osagoPolicyParametersEntity = policyStarting(kToday.addDays(10));
        const int index = add(draft);
        (void)m_app.router->push(OSAGOTimelineRoute({.index = index}));
        QVERIFY(screen(QStringLiteral("OSAGOTimelineScreen")));
        // The calculation waits a minute on the app clock, which this test does not advance until
        // its end, so the draft stays waiting throughout.
        m_repository->calcDelay = 1min;
        tapItem(findItem(item("bottomButton"), "timelineButton"));
        QTRY_VERIFY(m_drafts->state().isWaiting());
        QTRY_VERIFY(item(QStringLiteral("timelineProgress"))->isVisible());

        // The "please wait" banner covers the app bar until it goes.
        QCOMPARE(lastSnackBar()->title(), translate("agr_calc_waiting_text"));
        // Tapping the banner and moving the overlay clock 1 s ends its exit, uncovering the app
        // bar's out action.
        lastSnackBar()->tap();
        m_overlayClock.advance(1s);
        QTRY_VERIFY(!item(QStringLiteral("topSnackBar")) || !item(QStringLiteral("topSnackBar"))->isVisible());
        tapItem(item(QStringLiteral("osagoOutAction")));
        QVERIFY(dialogShown(QStringLiteral("OSAGOOutDialog")));
        // Only opening the dialog does not stop the calculation.
        QVERIFY(m_drafts->state().isWaiting());
        tapItem(item(QStringLiteral("dialogActioncancel")));
        // Waits until the dialog is gone or its exit is waiting on the overlay clock, then
        // advances that clock 1 s to finish the exit.
        QTRY_VERIFY(!item(QStringLiteral("OSAGOOutDialog")) || m_overlayClock.sleepers() > 0);
        m_overlayClock.advance(1s);
        QTRY_VERIFY(!item(QStringLiteral("OSAGOOutDialog")));
        QVERIFY(m_drafts->state().isWaiting());
        // Cancelling keeps the timeline open above the root page.
        QCOMPARE(m_app.router->depth(), 2);

        tapItem(item(QStringLiteral("osagoOutAction")));
        QVERIFY(dialogShown(QStringLiteral("OSAGOOutDialog")));
        tapItem(item(QStringLiteral("dialogActionout")));
        QTRY_COMPARE(m_app.router->depth(), 1);
        QVERIFY(!m_drafts->state().isWaiting());
        QCOMPARE(m_drafts->state().draftCount(), 1); // the draft stays
        // Moves the app clock past the 1 min calcDelay, so the delay set above has run out before
        // the next test.
        m_clock.advance(2min);
    }

    void policyPeriodSave() {
        OSAGODraftEntity draft = fullDraft(QStringLiteral("p1"));
        // No period is stored yet, so the test can check that a refused save stores none.
        draft.osagoPolicyParametersEntity.reset();
        // Premium, payment and photos are filled so the test can check that saving a period drops
        // them.
        draft.osagoAgrCalcEntity = premium();
        draft.osagoPaymentEntity = OSAGOPaymentEntity{QStringLiteral("https://pay"), {}, {}};
        draft.osagoAttachDocumentState = readyPhotos();
        const int index = add(draft);
        (void)m_app.router->push(OSAGOPolicyParametersRoute({.isDraft = true}));
        QQuickItem* page = screen(QStringLiteral("OSAGOPolicyParametersScreen"));
        QVERIFY(page);
        auto* form = page->property("form").value<OSAGOPolicyParametersForm*>();
        QVERIFY(form);
        QCOMPARE(findItem(page, "saveButton")->property("text").toString(), translate("save"));

        // Too early a start: refused, nothing stored.
        QQuickItem* start = findItem(page, QStringLiteral("startField"));
        tapItem(start);
        // Only digits are typed; the form shows them with dots, e.g. "18012026" becomes
        // "18.01.2026".
        typeText(window(), kToday.addDays(3).toString(QStringLiteral("ddMMyyyy")));
        QTRY_COMPARE(form->start(), kToday.addDays(3).toString(QStringLiteral("dd.MM.yyyy")));
        form->setPeriod(form->pickerValues().first()); // one year
        // With the refused start, no end date is shown.
        QVERIFY(!form->endVisible());
        tapItem(findItem(page, "saveButton"));
        QCOMPARE(draftAt(index).osagoPolicyParametersEntity, std::optional<OSAGOPolicyParametersEntity>());
        QVERIFY(!start->property("errorText").toString().isEmpty());
        // A refused start writes nothing to secure storage either.
        QVERIFY(!m_storage->contains(QString::fromLatin1(StorageKeys::insurancePeriodStartDate)));

        // 4 days ahead is accepted; the end follows.
        for (int i = 0; i < 10; ++i) QTest::keyClick(window(), Qt::Key_Backspace);
        typeText(window(), QStringLiteral("19012026"));
        QTRY_COMPARE(form->start(), QStringLiteral("19.01.2026"));
        QVERIFY(form->endVisible());
        // A one-year period ends the day before the same date next year: 19.01.2026 gives
        // 18.01.2027.
        QCOMPARE(form->end(), QStringLiteral("18.01.2027"));
        QTRY_VERIFY(findItem(page, "endField")->isVisible());
        tapItem(findItem(page, "saveButton"));

        const OSAGODraftEntity saved = draftAt(index);
        QCOMPARE(saved.osagoPolicyParametersEntity,
                 std::optional(OSAGOPolicyParametersEntity{form->pickerValues().first(), QStringLiteral("19.01.2026"),
                                                           QStringLiteral("18.01.2027")}));
        // Saving the period cleared the premium, payment and photos that depend on it, while the
        // insured part stayed.
        QVERIFY(!saved.osagoAgrCalcEntity);
        QVERIFY(!saved.osagoPaymentEntity);
        QVERIFY(!saved.osagoAttachDocumentState);
        QCOMPARE(saved.osagoInsuredState, draft.osagoInsuredState);
        // The stored start date is kToday's date, not the typed start.
        QCOMPARE(m_storage->value(QString::fromLatin1(StorageKeys::insurancePeriodStartDate)),
                 std::optional<QString>(QStringLiteral("15.01.2026")));
        QTRY_COMPARE(top(), OSAGOTimelineRoute::name);
        // Saving returns to a timeline over the same draft index.
        QCOMPARE(m_app.router->topPage()->route().args<OSAGOTimelineRouteArgs>()->index.get(), index);
        QVERIFY(screen(QStringLiteral("OSAGOTimelineScreen")));
    }

    void photos() {
        // Three document types fill slots 0 to 2 with the ids 11, 22 and 33, so boxes 0 to 2
        // appear and box 3 does not.
        m_repository->scanList = {OSAGOAttachDocumentEntity{QStringLiteral("11"), QStringLiteral("Паспорт"), {}, {}},
                                  OSAGOAttachDocumentEntity{QStringLiteral("22"), QStringLiteral("СТС"), {}, {}},
                                  OSAGOAttachDocumentEntity{QStringLiteral("33"), QStringLiteral("ВУ"), {}, {}}};
        OSAGODraftEntity draft = fullDraft(QStringLiteral("f1"));
        draft.osagoAgrCalcEntity = premium();
        const int index = add(draft);
        (void)m_app.router->push(OSAGOAttachPhotoRoute(
            {.osagoDraftEntity = std::make_shared<const OSAGODraftEntity>(draftAt(index)), .isDraft = false}));
        QQuickItem* page = screen(QStringLiteral("OSAGOAttachPhotoScreen"));
        QVERIFY(page);
        QTRY_VERIFY(item(QStringLiteral("documentBox2")));
        QVERIFY(!item(QStringLiteral("documentBox3")));
        QCOMPARE(findItem(page, "confirmButton")->property("text").toString(), translate("complete"));
        // The attach-document cubit from the locator, whose state the test reads directly.
        auto& cubit = locator().ref<OSAGOAttachDocumentCubit>();

        // Confirming without a photo: a snack bar, the draft unchanged.
        const int snacks = snackBarCount();
        tapItem(findItem(page, "confirmButton"));
        QCOMPARE(snackBarCount(), snacks + 1);
        QCOMPARE(lastSnackBar()->title(), translate("to_attach_documents"));
        QCOMPARE(lastSnackBar()->subtitle(), translate("error_no_attach_documents"));
        QVERIFY(!draftAt(index).osagoAttachDocumentState);

        // A photo through the source picker fills slot 2 only.
        m_picker->files = {picture(QStringLiteral("a.jpg"), Qt::red)};
        tapItem(findItem(item("documentBox1"), "documentBoxArea"));
        // The source sheet must finish sliding in before its first row is tapped.
        QVERIFY(sheetSettled());
        QQuickItem* camera = item(QStringLiteral("pickerRow0"));
        QVERIFY(camera);
        tap(window(), camera);
        // Slot 1 takes id 22, the type of the second entry in scanList.
        QTRY_COMPARE(cubit.state().addedDocuments[1].imageType, QStringLiteral("22"));
        // The closing sheet takes every touch until its exit (on the overlay's clock) is over.
        QTRY_VERIFY(m_overlayClock.sleepers() > 0);
        // Finishes the sheet's exit; afterwards no modal is left.
        m_overlayClock.advance(1s);
        QTRY_COMPARE(modalCount(), 0);
        QVERIFY(cubit.state().addedDocuments[0].imageType.isEmpty());
        QVERIFY(cubit.state().addedDocuments[2].imageType.isEmpty());
        // Kept to show that a replacement writes a new path into the same slot.
        const QString first = cubit.state().addedDocuments[1].imagePath;
        QTRY_VERIFY(findItem(item("documentBox1"), "removeIcon")->isVisible());
        QVERIFY(!findItem(item("documentBox0"), "removeIcon")->isVisible());

        // Replacing keeps the slot; removing empties it.
        m_picker->files = {picture(QStringLiteral("b.jpg"), Qt::blue)};
        // Calls the page controller's addPhoto with a source caption and a slot index, skipping
        // the sheet; replacing slot 1 keeps its type and the slot count at 3.
        page->property("controller").value<QObject*>()->metaObject()->invokeMethod(
            page->property("controller").value<QObject*>(), "addPhoto", Q_ARG(QString, translate("take_a_photo")), Q_ARG(int, 1));
        QTRY_VERIFY(cubit.state().addedDocuments[1].imagePath != first);
        QCOMPARE(cubit.state().addedDocuments[1].imageType, QStringLiteral("22"));
        QCOMPARE(cubit.state().addedDocuments.size(), 3);
        m_picker->files = {picture(QStringLiteral("c.jpg"), Qt::green)};
        // The gallery caption with slot 2 fills the third slot with type 33.
        page->property("controller").value<QObject*>()->metaObject()->invokeMethod(
            page->property("controller").value<QObject*>(), "addPhoto", Q_ARG(QString, translate("selected_from_gallery")), Q_ARG(int, 2));
        QTRY_COMPARE(cubit.state().addedDocuments[2].imageType, QStringLiteral("33"));
        // Removing clears slot 1 only; slot 2 keeps its photo.
        tapItem(findItem(item("documentBox1"), "removeButton"));
        QTRY_VERIFY(cubit.state().addedDocuments[1].imageType.isEmpty());
        QCOMPARE(cubit.state().addedDocuments[2].imageType, QStringLiteral("33"));

        // Confirming with one photo is accepted. The stored state is ready, keeps all three slots
        // and holds slot 2's image as base64, and the timeline gains its photos row.
        tapItem(findItem(page, "confirmButton"));
        QTRY_COMPARE(top(), OSAGOTimelineRoute::name);
        const auto stored = draftAt(index).osagoAttachDocumentState;
        QVERIFY(stored && stored->isDocumentsReady);
        QCOMPARE(stored->addedDocuments.size(), 3);
        QCOMPARE(stored->addedDocuments[2].imageType, QStringLiteral("33"));
        QVERIFY(!stored->addedDocuments[2].imageBase64.isEmpty());
        QVERIFY(screen(QStringLiteral("OSAGOTimelineScreen")));
        QVERIFY(item(QStringLiteral("timelineItem6")));
    }

    void photosListFailure() {
        // The error text of the failing document list is the title of the banner the page shows.
        m_repository->scanListError = QStringLiteral("Сервис документов недоступен");
        const int index = add(fullDraft(QStringLiteral("f2")));
        // Counted before the push, so the failure's banner is the one new snack bar.
        const int snacks = snackBarCount();
        (void)m_app.router->push(OSAGOAttachPhotoRoute(
            {.osagoDraftEntity = std::make_shared<const OSAGODraftEntity>(draftAt(index)), .isDraft = true}));
        QVERIFY(screen(QStringLiteral("OSAGOAttachPhotoScreen")));
        QTRY_COMPARE(snackBarCount(), snacks + 1);
        QCOMPARE(lastSnackBar()->title(), QStringLiteral("Сервис документов недоступен"));
        // On failure, neither the list nor its progress indicator stays visible.
        QVERIFY(!item(QStringLiteral("photosList"))->isVisible());
        QVERIFY(!item(QStringLiteral("photosProgress"))->isVisible());
    }

    // The camera page over a fake camera: drawn, then closed by its cross with no photo.
    void cameraPage() {
        // The picker pushes its camera page through the router getter and builds a FakeCamera from
        // the factory. Calling shot() starts the task, which resolves when the page closes.
        auto shot = OSAGOPlatformImagePicker::cameraPageOn([this] { return m_app.router.get(); },
                                                           [] { return std::make_unique<FakeCamera>(); });
        auto task = shot();
        QVERIFY(screen(QStringLiteral("OSAGOCameraPage")));
        // The page model comes from the top page's properties; the test waits until it is
        // initialized and the preview is shown.
        auto* model = m_app.router->topPage()->properties().value(QStringLiteral("model")).value<OSAGOCameraPageModel*>();
        QTRY_VERIFY(model->initialized());
        QTRY_VERIFY(item(QStringLiteral("livePreview"))->isVisible());
        tapItem(item(QStringLiteral("closeButton")));
        QTRY_COMPARE(m_app.router->depth(), 1);
        // Closing by the cross ends the task with an empty optional, meaning no photo.
        QCOMPARE(waitForTask(std::move(task)), std::optional<QByteArray>());
    }

    // The gallery of this platform: a file dialog in the overlay; cancelling picks nothing.
    void galleryDialogCancel() {
        const int modals = modalCount();
        // The file dialog opens as one more modal in the overlay, and its task resolves when that
        // modal closes.
        auto choose = OSAGOPlatformImagePicker::fileDialog();
        auto task = choose();
        QTRY_COMPARE(modalCount(), modals + 1);
        // The newest modal is this dialog's handle; after 200 ms it is dismissed.
        auto* handle = qobject_cast<ModalHandle*>(OverlayService::instance().modals()->items().last());
        QTest::qWait(200);
        handle->dismiss();
        // Dismissing ends the task with an empty optional, meaning no file was picked.
        QCOMPARE(waitForTask(std::move(task)), std::optional<QString>());
    }

    // The timeline parts on their own: colours of the dot, the arrow and taps of a plate, the
    // price line of the button.
    void timelineParts() {
        // Builds the parts from inline QML in the app's engine. The Column counts taps in its taps
        // property: the inner plate reaches it through parent.parent (timeline item, then column),
        // the standalone plate through parent.
        std::unique_ptr<QObject> parts(create(*m_app.engine, R"(
            import QtQuick
            import Marlevo
            Column {
                width: 343
                property int taps: 0
                OSAGOTimelineItem { objectName: "filled"; index: 2; isFilled: true; hasLine: true; width: 343
                    OSAGODraftNameplate { objectName: "plain"; title: "T"; text: "Текст"; onTapped: parent.parent.taps++ } }
                OSAGOTimelineItem { objectName: "empty"; index: 6; isFilled: false; hasLine: false; width: 343 }
                OSAGODraftNameplate { objectName: "tappable"; title: "T"; text: "Текст"; tappable: true; onTapped: parent.taps++ }
                OSAGOTimelineButton { objectName: "plainButton"; text: "Продолжить" }
                OSAGOTimelineButton { objectName: "priceButton"; text: "Оплатить"; title: "ИТОГО:"; sum: "7999"; bottomText: "Примечание" }
            })"));
        QVERIFY(parts);
        auto* column = qobject_cast<QQuickItem*>(parts.get());
        // Parented into the window's content and moved to y 200, so the parts are drawn and can be
        // tapped.
        column->setParentItem(window()->contentItem());
        column->setY(200);
        // A filled step and an empty step draw different dot colours, and only a step with hasLine
        // shows its line.
        QCOMPARE(findItem(column, "filled")->property("dotColor").value<QColor>(), QColor(0xEF, 0x41, 0x23));
        QCOMPARE(findItem(column, "empty")->property("dotColor").value<QColor>(), QColor(0xD1, 0xD3, 0xD4));
        QVERIFY(findItem(findItem(column, "filled"), "timelineLine")->isVisible());
        QVERIFY(!findItem(findItem(column, "empty"), "timelineLine")->isVisible());
        QVERIFY(!findItem(findItem(column, "plain"), "nameplateArrow")->isVisible());
        QVERIFY(findItem(findItem(column, "tappable"), "nameplateArrow")->isVisible());
        // A plate without tappable ignores taps even though it has an onTapped handler; only the
        // tappable plate shows an arrow and counts a tap.
        tapItem(findItem(findItem(column, "plain"), "nameplateArea"));
        QCOMPARE(column->property("taps").toInt(), 0);
        tapItem(findItem(findItem(column, "tappable"), "nameplateArea"));
        QCOMPARE(column->property("taps").toInt(), 1);
        // A button with only text shows no price or bottom line; with title, sum and bottomText it
        // shows both, with the given sum and note.
        QVERIFY(!findItem(findItem(column, "plainButton"), "priceLine")->isVisible());
        QVERIFY(!findItem(findItem(column, "plainButton"), "bottomLine")->isVisible());
        QVERIFY(findItem(findItem(column, "priceButton"), "priceLine")->isVisible());
        QCOMPARE(findItem(findItem(column, "priceButton"), "priceSum")->property("text").toString(), QStringLiteral("7999"));
        QCOMPARE(findItem(findItem(column, "priceButton"), "bottomText")->property("text").toString(), QStringLiteral("Примечание"));
    }

    void confirmationCode() {
        OSAGODraftEntity draft = fullDraft(QStringLiteral("c1"));
        // The payment entity starts with its third field set to true; the test checks it is false
        // after a valid code.
        draft.osagoPaymentEntity = OSAGOPaymentEntity{{}, {}, true};
        const int index = add(draft);
        int calls = 0;
        (void)m_app.router->push(OSAGOConfirmationOfPurchaseRoute(
            {.osagoDraftCubit = m_drafts.get(), .onTap = std::function<void()>([&calls] { ++calls; })}));
        QQuickItem* page = screen(QStringLiteral("OSAGOConfirmationOfPurchaseScreen"));
        QVERIFY(page);
        // The explanation is the translated text followed by an e-mail address.
        QCOMPARE(findItem(page, "codeExplanation")->property("text").toString(),
                 translate("osago_enter_cod_text") + " ivanov@example.ru");

        // An empty code: the field says so, nothing is stored.
        tapItem(findItem(page, "confirmButton"));
        QTRY_VERIFY(!findItem(page, "codeField")->property("errorText").toString().isEmpty());
        QVERIFY(!draftAt(index).emailValidCode);
        QCOMPARE(calls, 0);
        QCOMPARE(m_app.router->depth(), 2);

        tapItem(findItem(page, "codeField"));
        // The code is stored exactly as typed, space included.
        typeText(window(), QStringLiteral("12 34"));
        tapItem(findItem(page, "confirmButton"));
        // A non-empty code closes the page back to the root, calls onTap once and sets the
        // payment's third field to false.
        QTRY_COMPARE(m_app.router->depth(), 1);
        QCOMPARE(calls, 1);
        QCOMPARE(draftAt(index).emailValidCode, std::optional<QString>(QStringLiteral("12 34")));
        QCOMPARE(draftAt(index).osagoPaymentEntity, std::optional(OSAGOPaymentEntity{{}, {}, false}));
    }
};

// QTEST_MAIN creates the application and runs initTestCase once, then init, the test and cleanup
// around each test. The .moc include is needed because the Q_OBJECT class is declared in this
// .cpp.
QTEST_MAIN(TestOSAGOFlowScreens)
#include "tst_osago_flow_screens.moc"
