// The OSAGO screen parts on screen (offscreen): each loads without a QML warning, and the parts
// that react are driven by taps and typing: the page frame's "out", the error page per platform,
// fields, chips, tiles and lists, the picker sheet, the drafts block, the draft card and its
// removal, the buy sheet.

#include "features/osago/osago_module.h"
#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "libs/uikit/app_theme.h"
#include "foundation/routing/app_auto_router.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/utils/app_validators.h"
#include "foundation/di/service_locator.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/buy/osago_buy_modal.h"
#include "features/osago/presentation/buy/osago_draft_actions.h"
#include "features/osago/presentation/confirmation/osago_payment_successful_dialog.h"
#include "features/osago/presentation/timeline/osago_out_dialog.h"
#include "foundation/presentation/kit/kit_text_styles.h"
#include "features/osago/presentation/widgets/osago_kit.h"
#include "libs/talker_service/talker_service.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/support/in_memory_secure_storage.h"
#include <QQmlExpression>
#include "tests/support/virtual_clock.h"
#include "tests/support/screen_test.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/stand_in_screen.h"

#include <QQmlComponent>
#include <QStandardItemModel>



using namespace screen_test;
using namespace std::chrono_literals;

namespace {
// A window with the part under test (objectName "subject") and the overlay layer.
QByteArray windowWith(const QByteArray& body) {
    // Builds the QML source for a 375×812 window, the same size initTestCase gives
    // ScreenAdaptation. The window has the counters `outs` and `picked` that bodies write to, and
    // a stub router whose pop() only counts calls. The body is spliced in before OverlayLayer, so
    // the layer is the later sibling and draws above the part.
    return "import QtQuick\nimport QtQuick.Window\nimport QtQuick.Controls\nimport Marlevo\n"
           "Window {\n width: 375; height: 812\n"
           " property int outs: 0\n property var picked: []\n"
           " QtObject { id: stubRouter; objectName: \"stubRouter\"; property bool canGoBack: true; property int pops: 0;"
           " function pop() { pops++ } }\n"
           + body + "\n OverlayLayer { tracksWindow: false }\n}\n";
}
} // namespace

// Each test gets a fresh engine, virtual clock, storage, drafts cubit and router from init(), and
// cleanup() tears them down. OverlayService and OSAGOBuyModal are process-wide singletons, so
// their state is cleared by hand between tests.
class TestOSAGOKitQml : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;
    // The window made by load(); resetting it destroys the previous test's window and everything
    // in it.
    std::unique_ptr<QObject> m_root;
    // Drives both the overlays and the drafts cubit; tests advance it by a second before they
    // expect a closing modal to be gone.
    std::unique_ptr<VirtualClock> m_clock;
    std::unique_ptr<InMemorySecureStorage> m_storage;
    std::unique_ptr<TalkerService> m_talker;
    // Shared because the service locator holds a second reference; the cubit lives until both that
    // and this one are dropped in cleanup().
    std::shared_ptr<OSAGODraftCubit> m_drafts;
    std::unique_ptr<ScreenRegistry> m_screens;
    std::unique_ptr<AppAutoRouter> m_router;

    // A singleton: modals left open by one test would still be listed in the next unless cleanup()
    // dismisses them.
    OverlayService& overlays() { return OverlayService::instance(); }
    // Null when the loaded root is not a window, which load() reports as failure.
    QQuickWindow* window() { return qobject_cast<QQuickWindow*>(m_root.get()); }
    // Searches the window's content by objectName and yields null when nothing matches, so callers
    // test the pointer or go through text() and shown().
    QQuickItem* item(const QString& name) { return findItem(window()->contentItem(), name); }
    QQuickItem* subject() { return item(QStringLiteral("subject")); }
    // A missing item yields a "<missing name>" marker rather than an empty string, so a failed
    // QCOMPARE names the item instead of passing against an empty expected value.
    QString text(const QString& name) {
        QQuickItem* i = item(name);
        return i ? i->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }
    // False both for an item that was never made and for one that exists but is hidden; tests that
    // must tell these apart use item() directly.
    bool shown(const QString& name) {
        QQuickItem* i = item(name);
        return i && i->isVisible();
    }

    // Sends one key click per byte, so only single-byte (ASCII) text such as digits types as
    // intended.
    void typeText(const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(window(), *c);
    }
    // Compared with a Text item's textFormat property, which comes back as a plain int.
    static constexpr int kStyledText = 4; // Text.StyledText

    // The new window is created before reset() destroys the old one; a body that fails to build
    // gives a null root and false, and so does a window that is never exposed.
    bool load(const QByteArray& body, const QVariantMap& props = {}) {
        m_root.reset(create(*m_engine, windowWith(body), props));
        if (!window()) return false;
        return exposed(window());
    }
    // Lets animations and queued calls run.
    void settle(int ms = 50) { QTest::qWait(ms); }
    // The modals model lists modals oldest first, so the last row is the most recently shown; null
    // when none is open.
    ModalHandle* topModal() {
        const int n = overlays().modals()->rowCount();
        return n > 0 ? qobject_cast<ModalHandle*>(overlays().modals()->at(n - 1)) : nullptr;
    }
    // Waits until the modal's frame has come in, so taps land where its parts are drawn.
    bool modalSettled() {
        // Waits up to 2000 ms for either a bottom sheet or a dialog frame, whichever the modal
        // uses.
        QQuickItem* frame = nullptr;
        (void)QTest::qWaitFor([&] { return (frame = item("sheet")) || (frame = item("dialog")); }, 2000);
        if (!frame) return false;
        // A fixed pause after the frame appears, for its entry animation to finish.
        settle(400);
        return true;
    }

private slots:
    // Runs once. The Russian locale makes translate() return the same strings the QML shows.
    void initTestCase() {
        screen_test::setUp(QString());
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        Localization::instance().init(QLocale(QStringLiteral("ru_RU")));
        Localization::instance().setLocale(QStringLiteral("ru"));
    }
    // failOnWarnings() goes first so warnings printed while setting up also fail the test. The
    // clock is handed to the overlays before the cubit is built on it. The cubit is registered in
    // the locator before helpers, screens, router and engine are made.
    void init() {
        screen_test::failOnWarnings();
        m_clock = std::make_unique<VirtualClock>();
        overlays().setClock(m_clock.get());
        m_storage = std::make_unique<InMemorySecureStorage>();
        m_talker = std::make_unique<TalkerService>();
        m_talker->setEchoToStderr(false);
        // The cubit starts with no drafts and reads time only from the virtual clock, so creation
        // times are under the test's control.
        m_drafts = std::make_shared<OSAGODraftCubit>(nullptr, *m_storage, *m_talker, *m_clock);
        locator().registerSingleton<OSAGODraftCubit>(m_drafts);
        installOSAGOHelpers();
        m_screens = std::make_unique<ScreenRegistry>();
        registerAppScreens(*m_screens);
        // The cards only open the timeline; its own page (which makes its draft current) is not
        // what these tests look at.
        m_screens->registerScreen(OSAGOTimelineRoute::name, test_support::standInScreen());
        // Likewise the buy sheet only opens the first vehicle step.
        m_screens->registerScreen(OSAGOVehicleCategoryRoute::name, test_support::standInScreen());
        m_router = std::make_unique<AppAutoRouter>(m_screens.get());
        m_router->start();
        m_engine = makeEngine();
    }
    // Order matters. Sheets and modals are closed while the window still exists, and the clock is
    // advanced so their closing finishes. The window goes before its engine, then the router, then
    // the locator and the cubit. Posted deletions are flushed, and the clock is detached from the
    // overlays before the next init() replaces it. Theme and platform go back to defaults, and any
    // warning collected fails the test.
    void cleanup() {
        OSAGOBuyModal::instance().closeBuySheets();
        overlays().dismissAll();
        m_clock->advance(1s);
        QTest::qWait(10);
        m_root.reset();
        m_engine.reset();
        m_router.reset();
        locator().reset();
        m_drafts.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        overlays().setClock(nullptr);
        AppTheme::instance().setIosLook(false);
        AppPlatformProfile::reset();
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    // ---- every part --------------------------------------------------------------------------

    void eachPartLoadsWithoutWarnings_data() {
        // Each row is a body placed in the window; the part under test carries objectName
        // "subject".
        QTest::addColumn<QByteArray>("body");
        // The third element has an empty name, so the lists are also built over an entry with
        // nothing to show.
        const QByteArray items = R"(ListModel { ListElement { name: "Audi" } ListElement { name: "BMW" } ListElement { name: "" } })";
        // One entry has a label and the other an icon, so both kinds of picker row are built.
        const QByteArray picks = R"([{value: "1 год", label: "Срок"}, {value: "СБП", iconValue: "res/assets/svg/ic_spb.svg"}])";
        // Given a floating part and page content, so both the scaffold's slots are filled.
        QTest::newRow("OSAGOScaffold") << QByteArray(R"(OSAGOScaffold { objectName: "subject"; anchors.fill: parent; router: stubRouter
            floatingPart: Component { Rectangle { width: 40; height: 40 } }
            Rectangle { anchors.fill: parent; color: "white" } })");
        QTest::newRow("OSAGOTitle") << QByteArray(R"(OSAGOTitle { objectName: "subject"; width: 375; text: "Марка" })");
        QTest::newRow("OSAGOInfoNameplate") << QByteArray(R"(OSAGOInfoNameplate { objectName: "subject"; width: 375; texts: ["Kia", "Rio"]; categoryId: 640189240 })");
        QTest::newRow("OSAGOErrorScreen") << QByteArray(R"(OSAGOErrorScreen { objectName: "subject"; anchors.fill: parent })");
        QTest::newRow("FormTextField") << QByteArray(R"(FormTextField { objectName: "subject"; width: 343; label: "Серия"; dropdown: true; suffixIcon: Assets.icSearch; textCapitalization: "characters"; formatters: [AppFormatters.AlwaysToUpperCaseFormatter] })");
        QTest::newRow("OSAGOSingleTextField") << QByteArray(R"(OSAGOSingleTextField { objectName: "subject"; width: 375; label: "Поиск"; hint: "Марка" })");
        QTest::newRow("OSAGOPasswordTextField") << QByteArray(R"(OSAGOPasswordTextField { objectName: "subject"; width: 343 })");
        QTest::newRow("OSAGOSwitchTile") << QByteArray(R"(OSAGOSwitchTile { objectName: "subject"; width: 343; text: "Есть прицеп"; switchName: "trailer" })");
        QTest::newRow("OSAGOChip") << QByteArray(R"(OSAGOChip { objectName: "subject"; text: "СТС"; active: true; pressAction: function () {} })");
        QTest::newRow("ForwardTile") << QByteArray(R"(ForwardTile { objectName: "subject"; width: 375; title: "Audi"; previous: true })");
        QTest::newRow("ItemList") << QByteArray(R"(ItemList { objectName: "subject"; width: 375; previousName: "BMW"; model: )" + items + " }");
        QTest::newRow("AlphabetList") << QByteArray(R"(AlphabetList { objectName: "subject"; width: 375; model: )" + items + " }");
        QTest::newRow("OSAGOItemPickerBottomSheet") << QByteArray(R"(OSAGOItemPickerBottomSheet { objectName: "subject"; width: 375; height: 400; title: "Оплата"; items: OSAGOKit.pickerItems()" + picks + ") }");
        QTest::newRow("OSAGOBottomSheetTitle") << QByteArray(R"(OSAGOBottomSheetTitle { objectName: "subject"; width: 375; title: "Оплата" })");
        QTest::newRow("ExpansionTile") << QByteArray(R"(ExpansionTile { objectName: "subject"; width: 375; accessibleName: "Черновики"; count: 2; initiallyExpanded: true
            title: Component { AppText { text: "Черновики" } }
            Rectangle { width: 300; height: 40 } })");
        QTest::newRow("OsagoKbmAuthButton") << QByteArray(R"(OsagoKbmAuthButton { objectName: "subject"; width: 343 })");
        // Sized by its own implicit height, so its content must report one.
        QTest::newRow("OSAGOBuyModalSheet") << QByteArray(R"(OSAGOBuyModalSheet { objectName: "subject"; width: 375; height: implicitHeight })");
        QTest::newRow("OSAGODraft") << QByteArray(R"(OSAGODraft { objectName: "subject"; width: 343; draftId: "d1"; dateTimeCreate: "2024-03-05 14:07:09.123000" })");
        QTest::newRow("OSAGORemoveDraft") << QByteArray(R"(OSAGORemoveDraft { objectName: "subject"; width: 343 })");
        QTest::newRow("RemoveDialog") << QByteArray(R"(RemoveDialog { objectName: "subject"; width: 300; title: "Удалить?" })");
    }
    // Loads each part and checks that it was found, has a height of its own or an implicit one,
    // and renders. A QML warning at any point fails the test through failOnWarnings().
    void eachPartLoadsWithoutWarnings() {
        QFETCH(QByteArray, body);
        QVERIFY(load(body));
        QVERIFY(subject());
        QVERIFY(subject()->height() > 0 || subject()->implicitHeight() > 0);
        QVERIFY(!window()->grabWindow().isNull());
    }

    // ---- page frame and error page ------------------------------------------------------------

    void nameplateShowsCategoryAndJoinedTexts() {
        // The empty middle text is skipped when the texts are joined: ["A", "", "B"] reads "A •
        // B", not "A •  • B".
        QVERIFY(load(R"(OSAGOInfoNameplate { objectName: "subject"; width: 375; texts: ["A", "", "B"]; categoryId: 640189240 })"));
        QCOMPARE(text("nameplateTitle"), translate("automobile"));
        QCOMPARE(text("nameplateText"), QStringLiteral("A • B"));
        // Set after load, so the title has to follow the property; categoryId 0 switches the
        // heading to special equipment.
        subject()->setProperty("categoryId", 0);
        QCOMPARE(text("nameplateTitle"), translate("special_equipment"));
    }

    // Three pairs of the scaffold's flags; "out hidden" keeps the title, so each flag is checked
    // on its own.
    void scaffoldActionsAndTitle_data() {
        QTest::addColumn<bool>("outHidden");
        QTest::addColumn<bool>("titleShown");
        QTest::newRow("out and title") << false << true;
        QTest::newRow("out hidden") << true << true;
        QTest::newRow("no title") << false << false;
    }
    void scaffoldActionsAndTitle() {
        QFETCH(bool, outHidden);
        QFETCH(bool, titleShown);
        // Loaded with defaults, then the flags are set live, so the bindings must react to changes
        // and not only to initial values.
        QVERIFY(load(R"(OSAGOScaffold { objectName: "subject"; anchors.fill: parent; router: stubRouter })",
                     {}));
        subject()->setProperty("outHidden", outHidden);
        subject()->setProperty("titleShown", titleShown);
        QCOMPARE(shown("osagoOutAction"), !outHidden);
        QVERIFY(shown("osagoActionsGap")); // the gap of 16 is always there
        QCOMPARE(item("osagoActionsGap")->width(), 16.0);
        QCOMPARE(shown("osagoTitle"), titleShown);
        if (titleShown) QCOMPARE(text("osagoTitle"), translate("calculation_osago"));
        // The stub router reports canGoBack as true, so the back arrow is expected in every row.
        QVERIFY(shown("backArrow"));
    }

    // "out" opens the exit dialog and reports at once, while the dialog is still open.
    void outOpensTheExitDialogAndReportsAtOnce() {
        // The exit dialog is replaced by a plain rectangle with the `modal` and `router`
        // properties the scaffold fills in. onOutTapped records how many modals are open and
        // whether the first is already closing at the moment the signal fires.
        QVERIFY(load(R"(
            OSAGOScaffold {
                id: scaffold
                objectName: "subject"; anchors.fill: parent; router: stubRouter
                outDialog: Component { Rectangle { objectName: "exitDialog"; property var modal; property var router
                                                   implicitWidth: 200; implicitHeight: 100 } }
                onOutTapped: { outs++; picked = [Overlays.modals.count, Overlays.modals.at(0).closing] }
            })"));
        tap(window(), item("osagoOutAction"));
        QCOMPARE(m_root->property("outs").toInt(), 1);
        // {1, false} means exactly one modal was open and it was not closing, so the signal was
        // sent after the dialog was shown.
        QCOMPARE(m_root->property("picked").toList(), (QVariantList{1, false}));
        QVERIFY(modalSettled());
        QQuickItem* dialog = item("exitDialog");
        QVERIFY(dialog);
        // The dialog receives the scaffold's own router, here the stub.
        QCOMPARE(dialog->property("router").value<QObject*>(), m_root->findChild<QObject*>("stubRouter"));
        // Opening the dialog alone pops nothing.
        QCOMPARE(m_root->findChild<QObject*>("stubRouter")->property("pops").toInt(), 0);
    }

    // Both looks read "cancel" then "out" from left to right (the Material row is laid out right to
    // left); the iOS look draws them in the OSAGO dialog styles. "out" returns to the root page
    // for good: the buy sheet waiting under the purchase stays closed.
    void exitDialogReadsCancelThenOut_data() {
        QTest::addColumn<bool>("ios");
        QTest::newRow("Material look") << false;
        QTest::newRow("iOS look") << true;
    }
    void exitDialogReadsCancelThenOut() {
        QFETCH(bool, ios);
        // Set before anything is loaded or shown, so every modal in this test is built in the
        // chosen look.
        AppTheme::instance().setIosLook(ios);
        QVERIFY(load(R"(Item { objectName: "subject"; anchors.fill: parent })"));
        OSAGOBuyModal::instance().show(subject(), m_router.get());
        QVERIFY(modalSettled());
        tap(window(), item("osagoBuyButton"));
        QCOMPARE(m_router->depth(), 2);
        // The buy sheet closes on the virtual clock, so it only leaves once the clock moves on.
        m_clock->advance(1s);
        QTRY_VERIFY(!item("osagoBuyButton"));

        // Shown for the top page's router, so "out" acts on the stack that now holds the purchase.
        ModalHandle* dialog = showOSAGOOutDialog(m_router->topPage()->router());
        QVERIFY(modalSettled());
        QQuickItem* cancel = item("dialogActioncancel");
        QQuickItem* out = item("dialogActionout");
        QVERIFY(cancel && out);
        // Scene positions compare both looks alike: the buttons share a row, and cancel's right
        // edge lies at or left of out's left edge.
        const QPointF cancelAt = cancel->mapToScene(QPointF(0, 0));
        const QPointF outAt = out->mapToScene(QPointF(0, 0));
        QCOMPARE(cancelAt.y(), outAt.y());
        QVERIFY2(cancelAt.x() + cancel->width() <= outAt.x(),
                 qPrintable(QStringLiteral("cancel at %1, out at %2").arg(cancelAt.x()).arg(outAt.x())));
        if (ios) {
            auto looksLike = [](QQuickItem* label, const TextStyle& style) {
                QVERIFY(label);
                QCOMPARE(label->property("font").value<QFont>(), style.font());
                QCOMPARE(label->property("color").value<QColor>(), style.color());
            };
            looksLike(item("dialogActionTextcancel"), KitTextStyles::dialogButtonCancelTextStyle());
            looksLike(item("dialogActionTextout"), KitTextStyles::dialogButtonOutTextStyle());
            // Pins the style constants themselves, so a change in KitTextStyles shows up here as
            // well as in the dialog.
            QCOMPARE(KitTextStyles::dialogButtonCancelTextStyle().color(), QColor(0xFF007AFF));
            QCOMPARE(KitTextStyles::dialogButtonOutTextStyle().color(), QColor(0xFFEF4123));
            QCOMPARE(KitTextStyles::dialogButtonOutTextStyle().weight(), 400);
        } else {
            // In the Material look the buttons carry the translated captions, upper-cased.
            QCOMPARE(cancel->property("text").toString(), translate("cancel").toUpper());
            QCOMPARE(out->property("text").toString(), translate("out").toUpper());
        }

        // "out" closes the dialog and pops back to the root page at once.
        tap(window(), out);
        QVERIFY(dialog->closing());
        QCOMPARE(m_router->depth(), 1);
        m_clock->advance(1s);
        settle();
        // After the clock moves on, no buy sheet has come back over the root page.
        QVERIFY(!OSAGOBuyModal::instance().openSheet());
        QVERIFY(!item("osagoBuyButton"));
        // Leaving the purchase keeps the draft the buy tap made.
        QCOMPARE(m_drafts->state().draftCount(), 1); // the draft stays
    }

    // The buy sheet by the names assistive technology reads: the banner's cross closes it, the buy
    // button starts a purchase.
    void buySheetByAccessibleNames() {
        QVERIFY(load(R"(Item { objectName: "subject"; anchors.fill: parent })"));
        OSAGOBuyModal::instance().show(subject(), m_router.get());
        QVERIFY(modalSettled());
        // The buy button is found by its accessible name before any tap.
        QVERIFY(findAccessibleItem(window()->contentItem(), translate("osago_modal_button")));
        // The banner's cross is tapped by its accessible name.
        QVERIFY(tapAccessible(window(), translate("a11y.close")));
        m_clock->advance(1s);
        QTRY_VERIFY(!OSAGOBuyModal::instance().openSheet());
        // Closing the sheet this way makes no draft.
        QCOMPARE(m_drafts->state().draftCount(), 0);

        // A second sheet on the same subject, now to test the buy button by its accessible name.
        OSAGOBuyModal::instance().show(subject(), m_router.get());
        QVERIFY(modalSettled());
        // Buying through the accessible name does what a tap does: it pushes one page and makes
        // one draft.
        QVERIFY(tapAccessible(window(), translate("osago_modal_button")));
        QCOMPARE(m_router->depth(), 2);
        QCOMPARE(m_drafts->state().draftCount(), 1);
    }

    // The "payment accepted" dialog: an upper-cased "ok" in both looks, in the OSAGO styles on iOS.
    void paymentAcceptedDialogLooks_data() {
        QTest::addColumn<bool>("ios");
        QTest::newRow("Material look") << false;
        QTest::newRow("iOS look") << true;
    }
    // Only the look changes between rows; the dialog is shown without a window part of its own and
    // lands on the overlay layer.
    void paymentAcceptedDialogLooks() {
        QFETCH(bool, ios);
        AppTheme::instance().setIosLook(ios);
        QVERIFY(load(R"(Item { objectName: "subject"; anchors.fill: parent })"));
        ModalHandle* dialog = showOSAGOPaymentSuccessfulDialog();
        QVERIFY(modalSettled());
        QQuickItem* ok = item("dialogActionok");
        QVERIFY(ok);
        if (ios) {
            // On iOS the caption is a separate label, drawn in the same style as a cancel button.
            QQuickItem* label = item("dialogActionTextok");
            QVERIFY(label);
            QCOMPARE(label->property("text").toString(), translate("ok").toUpper());
            QCOMPARE(label->property("font").value<QFont>(), KitTextStyles::dialogButtonCancelTextStyle().font());
            QCOMPARE(label->property("color").value<QColor>(), KitTextStyles::dialogButtonCancelTextStyle().color());
        } else {
            // In the Material look the caption is the button's own text.
            QCOMPARE(ok->property("text").toString(), translate("ok").toUpper());
        }
        tap(window(), ok);
        // Tapping "ok" starts closing the dialog.
        QVERIFY(dialog->closing());
    }

    void errorPageOffersTheSiteOnlyOnPhones_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("button");
        // Platform kinds go through the data table as ints and are cast back in the test.
        QTest::newRow("Android") << int(PlatformKind::android) << true;
        QTest::newRow("iOS") << int(PlatformKind::ios) << true;
        QTest::newRow("Aurora OS and desktops") << int(PlatformKind::other) << false;
    }
    // Sets the platform and a recording launcher before the page loads. Then it checks the fixed
    // parts of the error page, and on phones that the button launches the insurer's site and
    // nothing else.
    void errorPageOffersTheSiteOnlyOnPhones() {
        QFETCH(int, platform);
        QFETCH(bool, button);
        AppPlatformProfile::setCurrent(PlatformKind(platform));
        // Records the URLs it is asked to open instead of opening them.
        auto launcher = std::make_shared<RecordingLauncher>();
        RoutingUtils::setLauncher(launcher);
        QVERIFY(load(R"(OSAGOErrorScreen { objectName: "subject"; anchors.fill: parent })"));
        QVERIFY(shown("errorIcon"));
        QCOMPARE(text("errorTitle"), translate("error_screen_title"));
        QCOMPARE(text("errorText"), translate("error_screen_text"));
        QCOMPARE(shown("goToSiteButton"), button);
        if (button) {
            tap(window(), item("goToSiteButton"));
            // Waits up to 2000 ms because the launch need not happen within the tap itself.
            QVERIFY(QTest::qWaitFor([&] { return !launcher->launched.isEmpty(); }, 2000));
            QCOMPARE(launcher->launched, QStringList{OSAGOKit::insurerSiteUrl()});
        }
        // Unsets the launcher so later tests do not record into this one.
        RoutingUtils::setLauncher(nullptr);
    }

    // ---- fields and chips --------------------------------------------------------------------

    void textFieldValidatesOnlyAfterTheFirstEdit() {
        // The formatter inserts the dots: typing "0102" shows "01.02", and "2000" more shows
        // "01.02.2000". The external error is set while the text is shorter than 10 characters.
        // The long message checks that an error wraps to at most two lines. Every edit is appended
        // to `picked`.
        QVERIFY(load(R"(
            FormTextField {
                id: dateField
                objectName: "subject"; width: 343; label: "Дата"
                formatters: [AppFormatters.BirthDateFormatter]
                externalError: dateField.text.length < 10 ? "Введите дату полностью: день, месяц и год, как в документе, без пробелов и лишних знаков" : ""
                onEdited: t => picked = picked.concat([t])
            })"));
        // At load the text is empty, so the external error is already set, yet nothing is shown
        // before the first edit.
        QVERIFY(!shown("fieldError"));
        auto* input = item("fieldInput");
        input->forceActiveFocus();
        typeText("0102");
        QCOMPARE(input->property("text").toString(), QStringLiteral("01.02"));
        QVERIFY(shown("fieldError"));
        QCOMPARE(item("fieldError")->property("maximumLineCount").toInt(), 2);
        // The message is long enough to wrap, and lineCount must stay within the two-line cap.
        QVERIFY(item("fieldError")->property("lineCount").toInt() <= 2);
        typeText("2000");
        QCOMPARE(input->property("text").toString(), QStringLiteral("01.02.2000"));
        // "01.02.2000" is 10 characters, so the external error clears and its line hides.
        QVERIFY(!shown("fieldError"));
        // The last edit reported is the formatted text, dots included.
        QCOMPARE(m_root->property("picked").toList().last().toString(), QStringLiteral("01.02.2000"));
    }

    void untouchedFieldShowsItsErrorWhenTheFormValidates() {
        // No external error here, only a phone validator, and the field is never typed into.
        QVERIFY(load(R"(FormTextField { objectName: "subject"; width: 343; label: "Телефон"; validatorKind: AppValidators.PhoneValidator })"));
        QVERIFY(!shown("fieldError"));
        bool valid = true;
        // validate() on an untouched field returns false and shows the error without any edit.
        QVERIFY(QMetaObject::invokeMethod(subject(), "validate", Q_RETURN_ARG(bool, valid)));
        QCOMPARE(valid, false);
        QVERIFY(shown("fieldError"));
        // The message shown is the validator's message for an empty string.
        QCOMPARE(text("fieldError"), AppValidators(Clock::system()).validate(AppValidators::PhoneValidator, QString()));
    }

    void dropdownWinsOverTheSuffixIconAndTapsAreReported() {
        // With both a dropdown and a suffix icon the dropdown wins, and the suffix icon is not
        // made at all rather than hidden.
        QVERIFY(load(R"(FormTextField { objectName: "subject"; width: 343; label: "Вид"; readOnly: true
                        dropdown: true; suffixIcon: Assets.icSearch; onTapped: outs++ })"));
        QVERIFY(shown("dropdownIcon"));
        QVERIFY(!item("suffixIcon"));
        // A read-only field reports taps on its input through onTapped.
        tap(window(), item("fieldInput"));
        QCOMPARE(m_root->property("outs").toInt(), 1);
        // Clearing the dropdown swaps the icons the other way.
        subject()->setProperty("dropdown", false);
        QVERIFY(shown("suffixIcon"));
        QVERIFY(!item("dropdownIcon"));
    }

    void passwordFieldStartsHiddenAndToggles() {
        // The field starts masked with the "show" icon, and each tap on the button flips both the
        // echo mode and the icon.
        QVERIFY(load(R"(OSAGOPasswordTextField { objectName: "subject"; width: 343 })"));
        auto* input = item("fieldInput");
        auto icon = [&] { return item("obscureIcon")->property("path").toString(); };
        // Echo mode 2 is TextInput.Password and 0 is TextInput.Normal.
        QCOMPARE(input->property("echoMode").toInt(), 2 /* TextInput.Password */);
        QVERIFY(icon().endsWith("ic_show_obscure_text.svg"));
        tap(window(), item("obscureButton"));
        QCOMPARE(input->property("echoMode").toInt(), 0);
        QVERIFY(icon().endsWith("ic_hide_obscure_text.svg"));
        tap(window(), item("obscureButton"));
        QCOMPARE(input->property("echoMode").toInt(), 2 /* TextInput.Password */);
        QVERIFY(icon().endsWith("ic_show_obscure_text.svg"));
    }

    void chipLooksAndTaps_data() {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("pressable");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("border");
        // Colours are #AARRGGBB strings as QColor::HexArgb prints them. A chip with no press
        // action gets its own disabled look, whatever `active` says.
        QTest::newRow("disabled, not active") << false << false << "#ffd1d3d4" << "#ff58595b" << "#ffd1d3d4";
        QTest::newRow("active") << true << true << "#ffef4123" << "#ffffffff" << "#ffef4123";
        QTest::newRow("not active") << false << true << "#00000000" << "#ff000000" << "#ffd1d3d4";
    }
    void chipLooksAndTaps() {
        QFETCH(bool, active);
        QFETCH(bool, pressable);
        QFETCH(QString, fill);
        QFETCH(QString, label);
        QFETCH(QString, border);
        // pressAction is only written into the body for pressable rows, so the other row tests a
        // chip without one.
        QVERIFY(load("OSAGOChip { objectName: \"subject\"; text: \"Паспорт\"; active: " + QByteArray(active ? "true" : "false")
                     + (pressable ? "; pressAction: function () { outs++ }" : "") + " }"));
        // Colours are compared as ARGB text so transparency is part of the check.
        auto argb = [](const QVariant& c) { return c.value<QColor>().name(QColor::HexArgb); };
        QCOMPARE(argb(subject()->property("color")), fill);
        QCOMPARE(argb(item("chipText")->property("color")), label);
        QCOMPARE(argb(subject()->property("border").value<QObject*>()->property("color")), border);
        // Fixed height 32 and a width of at least 106 in every state.
        QCOMPARE(subject()->height(), 32.0);
        QVERIFY(subject()->width() >= 106.0);
        tap(window(), subject());
        // A tap counts only when a press action exists; the chip without one ignores it.
        QCOMPARE(m_root->property("outs").toInt(), pressable ? 1 : 0);
    }

    // ---- tiles and lists ---------------------------------------------------------------------

    void forwardTileMarksThePreviousItem() {
        // The title holds markup characters and the tile is marked as the previous choice.
        QVERIFY(load(R"(ForwardTile { objectName: "subject"; width: 375; title: "<b>Kia</b> & Co"; previous: true; onClicked: outs++ })"));
        auto* title = item("forwardTileTitle");
        QCOMPARE(title->property("textFormat").toInt(), kStyledText);
        const QString shownText = title->property("text").toString();
        // With `previous` the title becomes styled text: the user's title is escaped so it shows
        // as literal text, and the bullet after it is the only markup.
        QVERIFY(shownText.startsWith("&lt;b&gt;Kia&lt;/b&gt; &amp; Co<font color=\"#ef4123\"> •</font>"));
        // The previous item's title is also drawn bold.
        QCOMPARE(title->property("font").value<QFont>().weight(), QFont::Bold);
        QVERIFY(shown("forwardTileArrow"));
        tap(window(), subject());
        QCOMPARE(m_root->property("outs").toInt(), 1);
        // Unmarked, the title reverts to plain text and shows the raw string, markup characters
        // and all, with no bullet.
        subject()->setProperty("previous", false);
        QCOMPARE(title->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(title->property("text").toString(), QStringLiteral("<b>Kia</b> & Co"));
        // The arrow is shown by default; hideArrow removes it.
        subject()->setProperty("hideArrow", true);
        QVERIFY(!shown("forwardTileArrow"));
    }

    void listsSayWhyTheyAreEmpty_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("key");
        for (const QByteArray& type : {QByteArray("ItemList"), QByteArray("AlphabetList")}) {
            // Each list type is checked twice: with a search string the empty text says nothing
            // matched, and without one it says the list is empty.
            QTest::addRow("%s, search given", type.constData()) << type << "Лад" << "not_everything_found";
            QTest::addRow("%s, no search", type.constData()) << type << "" << "list_is_empty";
        }
    }
    void listsSayWhyTheyAreEmpty() {
        QFETCH(QByteArray, type);
        QFETCH(QString, search);
        QFETCH(QString, key);
        // Loaded with an empty model, so only the empty-state text is there at first.
        QVERIFY(load(type + " { objectName: \"subject\"; width: 375; model: ListModel {}\n searchText: \"" + search.toUtf8() + "\" }"));
        QCOMPARE(text("emptyListText"), translate(key));
        // Evaluated in the subject's own QML context so `model` resolves to its ListModel;
        // appending one row must hide the empty text and make the first tile.
        QQmlExpression append(qmlContext(subject()), subject(), QStringLiteral("model.append({ name: \"Lada\" })"));
        append.evaluate();
        QVERIFY2(!append.hasError(), qPrintable(append.error().toString()));
        QVERIFY(!shown("emptyListText"));
        QVERIFY(shown("listTile0"));
    }

    // Header A, tile, header B, tile, divider, tile; taps report the item's position.
    void alphabetListGroupsUnderLetters() {
        // The list sits in a Flickable as tall as the list, so all three rows are made and
        // visible.
        QVERIFY(load(R"(Flickable { anchors.fill: parent; contentHeight: list.height
            AlphabetList { id: list; objectName: "subject"; width: 375
                model: ListModel { ListElement { name: "Audi" } ListElement { name: "BMW" } ListElement { name: "Buick" } }
                previousName: "Buick"
                onItemTapped: p => picked = picked.concat([p]) } })"));
        // Collects every visible header, divider and tile with its scene y, sorts by y, and
        // reduces the order to letters: H for a header, D for a divider, T for a tile.
        QList<QPair<qreal, QString>> rows;
        for (const QString& name : {QStringLiteral("letterHeader"), QStringLiteral("letterDivider"),
                                    QStringLiteral("listTile0"), QStringLiteral("listTile1"), QStringLiteral("listTile2")})
            for (QQuickItem* i : findItems(subject(), name))
                if (i->isVisible()) rows.append({i->mapToScene(QPointF()).y(), name == "letterHeader" ? "H" : name == "letterDivider" ? "D" : "T"});
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList order;
        for (const auto& r : rows) order << r.second;
        // Audi under A, BMW under B, then Buick: same letter as BMW, so a divider and no new
        // header.
        QCOMPARE(order.join(""), QStringLiteral("HTHTDT"));
        // Buick is previousName, so only its title is styled; BMW's stays plain.
        QCOMPARE(findItem(item("listTile2"), "forwardTileTitle")->property("textFormat").toInt(), kStyledText);
        QCOMPARE(findItem(item("listTile1"), "forwardTileTitle")->property("textFormat").toInt(), int(Qt::PlainText));
        tap(window(), item("listTile2"));
        // Tapping the third tile reports its position in the model, 2.
        QCOMPARE(m_root->property("picked").toList(), QVariantList{2});
    }

    // A list row knows its height when it is made, before any layout: the view places its rows
    // then, and rows of no height would have it make every row of the model.
    void listRowsKnowTheirHeightWhenMade_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("header");
        QTest::addColumn<bool>("divider");
        // Both row types are made in each of the three shapes: letter band, divider, plain.
        for (const QByteArray& type : {QByteArray("LetterRow"), QByteArray("MortgageListRow")}) {
            QTest::addRow("%s, letter band", type.constData()) << type << true << false;
            QTest::addRow("%s, divider", type.constData()) << type << false << true;
            QTest::addRow("%s, plain", type.constData()) << type << false << false;
        }
    }
    void listRowsKnowTheirHeightWhenMade() {
        QFETCH(QByteArray, type);
        QFETCH(bool, header);
        QFETCH(bool, divider);
        // Made straight from a component with no window, so no layout pass has run when the height
        // is read.
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport Marlevo\n" + type + " { width: 375 }", QUrl(QStringLiteral("qrc:/tests/Row.qml")));
        QVariantMap properties{{"position", 0}, {"name", "Audi"}, {"letter", "A"}, {"header", header}, {"divider", divider}};
        // MortgageListRow also takes a picker; a null one is enough for its height.
        if (type == "MortgageListRow") properties.insert("picker", QVariant::fromValue<QObject*>(nullptr));
        std::unique_ptr<QObject> made(component.createWithInitialProperties(properties));
        auto* row = qobject_cast<QQuickItem*>(made.get());
        QVERIFY2(row, qPrintable(component.errorString()));
        // Sums the heights of the visible parts; the row must equal that sum and be taller than a
        // tile only when it has a header or a divider.
        qreal parts = 0;
        for (const char* name : {"letterHeader", "letterDivider", "listTile0"}) {
            QQuickItem* part = findItem(row, QString::fromLatin1(name));
            QVERIFY(part);
            if (part->isVisible()) parts += part->height();
        }
        const qreal tile = findItem(row, "listTile0")->height();
        QVERIFY(tile > 0);
        QCOMPARE(row->height(), parts);
        QCOMPARE(row->height() > tile, header || divider);
    }

    // A list given 2,000 rows when it is made makes the rows in view, not one per row: the rows
    // it makes while the page is being made are counted before anything is laid out again.
    void longListsMakeOnlyTheRowsInView_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("ItemList") << QByteArray("ItemList");
        QTest::newRow("AlphabetList") << QByteArray("AlphabetList");
    }
    void longListsMakeOnlyTheRowsInView() {
        QFETCH(QByteArray, type);
        QStandardItemModel rows;
        // The delegates read the "name" role, which this maps to Qt::UserRole + 1.
        rows.setItemRoleNames({{Qt::UserRole + 1, "name"}});
        for (int i = 0; i < 2000; ++i) {
            auto* row = new QStandardItem;
            // The letter steps every 100 rows from 'А', and the index is zero-padded to four
            // digits: row 250 gets the letter two past 'А' and "0250".
            row->setData(QStringLiteral("%1 %2").arg(QChar(u'А' + i / 100)).arg(i, 4, 10, QChar(u'0')), Qt::UserRole + 1);
            rows.appendRow(row);
        }
        // Made with create() and not load(), so the count below is taken before the window is
        // exposed and laid out. The model goes in as an initial property so the list has all 2000
        // rows from the start.
        m_root.reset(create(*m_engine, windowWith("property QtObject names: null\n" + type
                                                  + " { objectName: \"subject\"; anchors.fill: parent; model: names }"),
                            {{"names", QVariant::fromValue<QObject*>(&rows)}}));
        QVERIFY(window());
        QQuickItem* content = item("listView")->property("contentItem").value<QQuickItem*>();
        QVERIFY(content);
        // Delegates are children of the view's content item, so its child count is the number of
        // rows made.
        const qsizetype made = content->childItems().size();
        QVERIFY2(made < 60, qPrintable(QString::number(made)));
        // The count is taken again after the window is exposed and the first tile shows; it must
        // still stay under 60.
        QVERIFY(exposed(window()));
        QVERIFY(shown("listTile0"));
        QVERIFY(content->childItems().size() < 60);
    }

    // ---- picker sheet ------------------------------------------------------------------------

    void pickerMarksTheInitialValueAndReportsAChoiceOnce() {
        // open() shows the picker over the two items, with a callback that appends each choice to
        // `picked`. The initial entry comes from matching the given text against the items'
        // values.
        QVERIFY(load(R"(Item { objectName: "subject"; anchors.fill: parent
            readonly property var items: [{value: "1 год"}, {value: "6 месяцев", label: "Срок"}]
            function open(initialText) {
                return OSAGOKit.showAppealTypePicker(items, function (v) { picked = picked.concat([v]) }, "Период",
                                                     OSAGOKit.initialValueGetEntity(items, initialText), this)
            } })"));
        QVariant handleValue;
        // "6 месяцев" is the second item's value, so only the second row should be checked.
        QMetaObject::invokeMethod(subject(), "open", Q_RETURN_ARG(QVariant, handleValue), Q_ARG(QVariant, QStringLiteral("6 месяцев")));
        auto* handle = qobject_cast<ModalHandle*>(handleValue.value<QObject*>());
        QVERIFY(handle);
        QVERIFY(modalSettled());
        QVERIFY(!shown("sheetCloseIcon")); // the sheet draws its own title bar
        QCOMPARE(text("sheetTitle"), QStringLiteral("Период"));
        QVERIFY(!findItem(item("pickerRow0"), "checkMark")->isVisible());
        QVERIFY(findItem(item("pickerRow1"), "checkMark")->isVisible());
        QCOMPARE(findItem(item("pickerRow1"), "pickerLabel")->property("text").toString(), QStringLiteral("Срок"));
        // A tap on the first row reports its value once, starts closing the sheet and makes the
        // value the handle's result.
        tap(window(), item("pickerRow0"));
        QCOMPARE(m_root->property("picked").toList(), QVariantList{"1 год"});
        QVERIFY(handle->closing());
        QCOMPARE(handle->result().toString(), QStringLiteral("1 год"));
        // Lets the first sheet finish closing before the second is opened.
        m_clock->advance(1s);

        // A part of a value marks nothing; "close" ends the sheet without a choice.
        QMetaObject::invokeMethod(subject(), "open", Q_RETURN_ARG(QVariant, handleValue), Q_ARG(QVariant, QStringLiteral("6 мес")));
        handle = qobject_cast<ModalHandle*>(handleValue.value<QObject*>());
        QVERIFY(modalSettled());
        QVERIFY(!findItem(item("pickerRow0"), "checkMark")->isVisible());
        QVERIFY(!findItem(item("pickerRow1"), "checkMark")->isVisible());
        // Closing through the sheet's button cancels the handle and calls the callback no more, so
        // `picked` still holds the one earlier choice.
        tap(window(), item("sheetCloseButton"));
        QVERIFY(handle->cancelled());
        QCOMPARE(m_root->property("picked").toList(), QVariantList{"1 год"});
    }

    // ---- drafts block ------------------------------------------------------------------------

    void draftsBlockBadgeEmptyStateAndDivider() {
        // The badge shows only for a count above zero. The count is raised to 3, but the tile
        // holds no children, so opening it shows the empty state.
        QVERIFY(load(R"(Column { width: 375
            ExpansionTile { objectName: "subject"; width: 375; accessibleName: "Черновики"; count: 0; onBuyTapped: outs++
                title: Component { AppText { Accessible.ignored: true; text: "Черновики" } } } })"));
        QVERIFY(!shown("osagoCountBadge"));
        subject()->setProperty("count", 3);
        QVERIFY(shown("osagoCountBadge"));
        QCOMPARE(text("osagoCountText"), QStringLiteral("3"));
        QVERIFY(shown("osagoExpansionDivider"));

        // Tapping the header opens the tile at once.
        tap(window(), item("osagoExpansionHeader"));
        QVERIFY(shown("osagoEmptyDraft")); // opens at once, with the invitation to buy
        QCOMPARE(text("osagoBuyPolicyButton"), translate("card_buy_police_title"));
        // The divider hides only when the arrow finishes turning to 180 degrees, and comes back
        // only when it returns to 0 on closing.
        QVERIFY(shown("osagoExpansionDivider")); // until the arrow has turned
        QTRY_VERIFY(!shown("osagoExpansionDivider"));
        QCOMPARE(item("osagoExpansionArrow")->rotation(), 180.0);
        // The invitation's button reports through onBuyTapped.
        tap(window(), item("osagoBuyPolicyButton"));
        QCOMPARE(m_root->property("outs").toInt(), 1); // the user opens the store

        tap(window(), item("osagoExpansionHeader"));
        QVERIFY(!shown("osagoEmptyDraft"));
        QVERIFY(!shown("osagoExpansionDivider")); // comes back only after the turn
        QTRY_VERIFY(shown("osagoExpansionDivider"));
        QCOMPARE(item("osagoExpansionArrow")->rotation(), 0.0);
    }

    void draftsBlockShowsItsChildrenAndStartsOpenWhenAsked() {
        // Starting open with one child, the child shows instead of the empty state, the divider is
        // gone and the arrow ends at 180 degrees.
        QVERIFY(load(R"(ExpansionTile { objectName: "subject"; width: 375; accessibleName: "Черновики"; count: 1; initiallyExpanded: true
                title: Component { AppText { text: "Черновики" } }
                Repeater { model: 1; delegate: Rectangle { objectName: "child"; width: 300; height: 40 } } })"));
        QVERIFY(shown("child"));
        QVERIFY(!shown("osagoEmptyDraft"));
        QVERIFY(!shown("osagoExpansionDivider"));
        QTRY_COMPARE(item("osagoExpansionArrow")->rotation(), 180.0);
    }

    // ---- draft card and removal --------------------------------------------------------------

    void draftCardOpensItsTimelineAndRemovesItsDraft_data() {
        QTest::addColumn<bool>("ios");
        QTest::newRow("Material look") << false;
        QTest::newRow("iOS look") << true;
    }
    void draftCardOpensItsTimelineAndRemovesItsDraft() {
        QFETCH(bool, ios);
        AppTheme::instance().setIosLook(ios);
        // Two drafts, with the clock advanced between them so their creation times differ.
        m_drafts->addNewListItemAndSetCurrentIndex();
        m_clock->advance(1s);
        m_drafts->addNewListItemAndSetCurrentIndex();
        // A copy taken before any removal, used to tell which draft is left afterwards.
        const auto list = *m_drafts->state().osagoDraftList;
        QVERIFY(load(R"(OSAGODraft { objectName: "subject"; width: 343 })"));
        // The cubit and router are given after load, then the card is pointed at the first draft.
        subject()->setProperty("drafts", QVariant::fromValue<QObject*>(m_drafts.get()));
        subject()->setProperty("router", QVariant::fromValue<QObject*>(m_router.get()));
        subject()->setProperty("draftId", list[0].id);
        subject()->setProperty("dateTimeCreate", list[0].dateTimeCreate);
        // The date line is formatted by OSAGODraftActions from the draft's creation time.
        QCOMPARE(text("draftDate"), OSAGODraftActions::instance().draftDateText(list[0].dateTimeCreate));
        QCOMPARE(subject()->objectName(), QStringLiteral("subject"));

        tap(window(), subject());
        QCOMPARE(m_router->topPage()->routeName(), OSAGOTimelineRoute::name);
        QCOMPARE(m_router->topPage()->route().args<OSAGOTimelineRouteArgs>()->index.get(), 0);

        // Slid aside by a drag to the left.
        const QPoint from = centreOf(item("draftCard"));
        // A 120-pixel drag to the left in 10-pixel steps slides the card aside and shows its
        // delete action.
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, from);
        for (int dx = 10; dx <= 120; dx += 10) QTest::mouseMove(window(), from - QPoint(dx, 0), 10);
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, from - QPoint(120, 0), 10);
        QTRY_VERIFY(shown("draftDeleteAction"));
        settle(300);
        // Still two pages, so the drag did not count as a tap that opens another timeline.
        QCOMPARE(m_router->depth(), 2); // the slide opened nothing
        tap(window(), item("draftDeleteAction"));
        QVERIFY(modalSettled());
        QVERIFY(item("dialogActioncancel"));
        tap(window(), item("dialogActioncancel"));
        // Cancelling the confirmation keeps both drafts.
        QVERIFY(topModal()->cancelled());
        QCOMPARE(m_drafts->state().draftCount(), 2);
        m_clock->advance(1s);

        // openActions() slides the card open again without a drag.
        QMetaObject::invokeMethod(subject(), "openActions");
        settle(300);
        tap(window(), item("draftDeleteAction"));
        QVERIFY(modalSettled());
        // Confirming deletes the first draft: the second is left, and it becomes current at index
        // 0.
        tap(window(), item("dialogActiondelete"));
        QCOMPARE(m_drafts->state().draftCount(), 1);
        QCOMPARE(m_drafts->state().osagoDraftList->first().id, list[1].id);
        QCOMPARE(m_drafts->state().currentOSAGODraftIndex, std::optional<int>(0));
    }

    // ---- buy sheet ---------------------------------------------------------------------------

    void buySheetButtonStartsAPurchaseAndTheCrossCloses() {
        QVERIFY(load(R"(Item { objectName: "subject"; anchors.fill: parent })"));
        OSAGOBuyModal::instance().show(subject(), m_router.get());
        QVERIFY(modalSettled());
        // The sheet has no built-in close icon; it is closed from its banner.
        QVERIFY(!shown("sheetCloseIcon"));
        QCOMPARE(text("bannerTitle"), translate("osago_banner_title"));
        QCOMPARE(text("modalTitle"), translate("osago_modal_title"));
        // Four advantage lines are shown.
        QCOMPARE(findItems(window()->contentItem(), "advantageText").size(), 4);
        // Buying makes a draft and pushes the vehicle-category step.
        tap(window(), item("osagoBuyButton"));
        QCOMPARE(m_drafts->state().draftCount(), 1);
        QCOMPARE(m_router->topPage()->routeName(), OSAGOVehicleCategoryRoute::name);
        m_clock->advance(1s);
        QTRY_VERIFY(!item("osagoBuyButton"));

        // Popping back from the purchase brings the buy sheet up again, so a frame is awaited.
        m_router->pop();
        QVERIFY(modalSettled());
        // The banner's cross cancels the sheet and leaves the draft made by the earlier buy.
        tap(window(), item("bannerClose"));
        QVERIFY(topModal()->cancelled());
        QCOMPARE(m_drafts->state().draftCount(), 1);
    }
};

// Builds the application and runs every private slot in declaration order, calling init() before
// each test and cleanup() after it.
QTEST_MAIN(TestOSAGOKitQml)
#include "tst_osago_kit_qml.moc"
