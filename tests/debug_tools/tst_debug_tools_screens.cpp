// The hidden debug entry and the debug screen, offscreen: the PIN input, the access-code sheet,
// the gesture gate around the About page's body, the debug screen with
// its test push, and the log viewer. Any QML warning fails the test.

#include "build_settings.h"

#include "foundation/environment/app_platform_profile.h"
#include "foundation/environment/debug_tools.h"
#include "foundation/routing/routing_utils.h"
#include "features/about/presentation/about_pages.h"
#include "foundation/presentation/content_page_tools.h"
#include "tests/support/recording_launcher.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "debug_tools_backend.h"
#include "foundation/di/service_locator.h"
#include "features/debug_mode/domain/easter_egg_debug_mode.h"
#include "features/debug_mode/presentation/debug_mode_tools.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/screen_test.h"
#include "tests/support/stand_in_screen.h"

#include <QAbstractItemModelTester>



using namespace screen_test;
using namespace std::chrono_literals;

namespace {
// The access code the About page and the sheet are given in these tests; typing it opens the debug
// screen, and a near miss such as "4822" (last digit off) is refused.
const QString kCode = QStringLiteral("4821");

QUrl aboutUrl() { return AboutPages::about().component; }
// The access-code sheet's QML, which openSheet shows directly through the overlay service without
// going through the gesture gate.
QUrl accessSheetUrl() { return QUrl(QStringLiteral("qrc:/Marlevo/features/debug_mode/presentation/AccessToDebugModal.qml")); }

// Concatenates the text of the pinDigit child of cells pinCell0 to pinCell3 in order, so an empty
// cell adds nothing: after typing "123" it returns "123". It expects all four cells and their
// digit items to be found.
QString digitsShown(QQuickItem* pin) {
    QString out;
    for (int i = 0; i < 4; ++i) {
        QQuickItem* cell = findItem(pin, QStringLiteral("pinCell%1").arg(i));
        out += findItem(cell, QStringLiteral("pinDigit"))->property("text").toString();
    }
    return out;
}
// Reads the cell's border grouped property as a QObject, then that object's color; the tests use
// it to tell the plain border from the one shown in the error state.
QColor cellBorder(QQuickItem* pin, int i) {
    QObject* border = findItem(pin, QStringLiteral("pinCell%1").arg(i))->property("border").value<QObject*>();
    return border->property("color").value<QColor>();
}
} // namespace

// Each test function gets a new backend, holder, log, engine, router and window from init; cleanup
// tears them down and checks that no request carried an Authorization header and that no QML
// warning was collected.
class TestDebugToolsScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<DebugToolsBackend> m_backend;
    // Shared because both the locator singleton and the DebugModeTools lambda hand out this one
    // object; it is built by taking over the pointer that makeCubit returns.
    std::shared_ptr<TestCubit> m_cubit;
    // A log separate from the backend's own talker; this is the one the log viewer and
    // DebugModeTools show.
    std::shared_ptr<TalkerService> m_log;
    // Published through DebugModeTools::setInstance for the QML side; the instance must be cleared
    // before this object is destroyed, which cleanup does.
    std::unique_ptr<DebugModeTools> m_tools;
    // Drives the overlay service's timing, so tests move sheet animations on with advance()
    // instead of waiting.
    std::unique_ptr<VirtualClock> m_clock;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<StackRouter> m_router;
    // The created Window; window() casts it, so it must be reset before the router and engine it
    // refers to.
    std::unique_ptr<QObject> m_root;
    // Records URLs the app asks to open instead of opening them; gateOffDoesNothing checks its
    // launched list.
    std::shared_ptr<RecordingLauncher> m_launcher;
    // The About page's list shows on Android and iOS only.
    AppPlatformProfile::Override m_android{PlatformKind::android};

    OverlayService& overlays() { return OverlayService::instance(); }
    // Null when the created root is not a QQuickWindow; init verifies it is not.
    QQuickWindow* window() { return qobject_cast<QQuickWindow*>(m_root.get()); }
    // Searches from the window's content item, so it finds items on router pages and on the
    // overlay layer alike.
    QQuickItem* item(const QString& name) { return findItem(window()->contentItem(), name); }
    // Counts the rows of the overlay service's modal list; zero means no sheet is open or still
    // closing.
    int openModals() { return overlays().modals()->rowCount(); }
    // Returns an empty string when the stack has no page, so comparisons fail instead of
    // dereferencing null.
    QString topPageComponent() { return m_router->topPage() ? m_router->topPage()->component().toString() : QString(); }

    // The About page as the first page, its gate set as given.
    void showAbout(bool debugEnabled, const QString& code = kCode) {
        // Parented to the root window so it is deleted along with it; the three null arguments
        // leave its services unset for these tests.
        auto* tools = new ContentPageTools(nullptr, nullptr, nullptr, m_root.get());
        // Pushes About as the first page (depth 1), with the gate flag, the code and the tools
        // object as page properties.
        m_router->pushScreenUrl(aboutUrl(), {{QStringLiteral("debugEnabled"), debugEnabled},
                                             {QStringLiteral("accessCode"), code},
                                             {QStringLiteral("tools"), QVariant::fromValue<QObject*>(tools)}});
        QTRY_VERIFY(item(QStringLiteral("aboutHeader")));
        // A zero height means the header has not been laid out yet, and gestures aimed at its
        // centre would miss.
        QTRY_VERIFY(item(QStringLiteral("aboutHeader"))->height() > 0);
        // Gestures go to where the page stands once its push transition is over.
        QTRY_COMPARE(item(QStringLiteral("AboutScreen"))->mapToScene(QPointF(0, 0)), QPointF(0, 0));
        // The page's rows are laid out in a frame: draw one before gestures land on the header.
        QSignalSpy swapped(window(), &QQuickWindow::frameSwapped);
        // Requests a frame and waits up to 2 s for it to be swapped, so the rows have been laid
        // out before any tap or long press.
        window()->update();
        QVERIFY(swapped.wait(2000));
    }
    // True once the sheet item exists and its bottom edge sits on its parent's bottom edge,
    // meaning the slide-in has finished; false if either 2 s wait runs out.
    bool sheetSettled() {
        QQuickItem* sheet = nullptr;
        (void)QTest::qWaitFor([&] { return (sheet = item(QStringLiteral("sheet"))) != nullptr; }, 2000);
        if (!sheet) return false;
        // For example, with a parent 812 high, a sheet 300 high has settled when its y is 512.
        return QTest::qWaitFor([&] { return qFuzzyCompare(sheet->y() + sheet->height(), sheet->parentItem()->height()); }, 2000);
    }
    QQuickItem* pin() { return item(QStringLiteral("authPinInput")); }
    // Keys go to the focused item, so typing before this holds would be lost; waits up to 2 s for
    // the input's inputFocused flag.
    bool pinFocused() { return QTest::qWaitFor([&] { return pin() && pin()->property("inputFocused").toBool(); }, 2000); }
    // Opens the sheet with the code it checks against, the screen to open on success and the
    // router to push it on; the returned handle is polled for closing() and cancelled().
    ModalHandle* openSheet(const QString& code) {
        auto* h = overlays().showAppModalBottom(QVariant(accessSheetUrl()),
                                                {{QStringLiteral("accessCode"), code},
                                                 {QStringLiteral("screen"), DebugModeTools::testScreenUrl()},
                                                 {QStringLiteral("router"), QVariant::fromValue<QObject*>(m_router.get())}},
                                                true);
        return h;
    }
    void type(const QString& text) {
        // Each character becomes a separate key click on the window, so the input sees letters and
        // signs as well as digits and must filter them itself.
        for (QChar c : text) QTest::keyClick(window(), char(c.toLatin1()));
        // Lets the QML handlers for the clicks run before the caller reads the input's state.
        QCoreApplication::processEvents();
    }
    void longPress(QQuickItem* on) {
        const QPoint p = centreOf(on);
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, p);
        // Waits real time because the long-press timer does not follow the virtual clock.
        QTest::qWait(700); // the long-press timer runs on real time
        // The events carry their own clock: move it on as well, as a real release would.
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, p, 700);
        QCoreApplication::processEvents();
    }
    void gesture(int g, QQuickItem* on) {
        // Any value other than Tap is treated as a long press.
        if (g == EasterEggDebugMode::Tap) {
            tap(window(), on);
            // Without the pause, two taps in a row could be merged into a double tap and recorded
            // wrongly.
            QTest::qWait(50); // taps stay taps, not a double tap
        } else {
            longPress(on);
        }
    }
    void settleModals() {
        // Moving the overlay clock on by 1 s lets closing sheets finish, so the modal list
        // empties.
        m_clock->advance(1s);
        QTRY_COMPARE(openModals(), 0);
    }

private slots:
    void initTestCase() {
        // Runs once for the whole class: shared set-up, then a 375 by 812 screen that matches the
        // window created in init.
        screen_test::setUp(QString());
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        auto& loc = Localization::instance();
        loc.init(QLocale(QStringLiteral("ru_RU"))); // tables and the translator behind qsTr
        // The tests start in Russian; textsAreFixedInEveryLanguage changes this and sets it back.
        loc.setLocale(QStringLiteral("ru"));
    }
    void init() {
        // Turns QML warnings into failures for the test that follows; cleanup also checks that no
        // warnings were collected.
        screen_test::failOnWarnings();
        m_launcher = std::make_shared<RecordingLauncher>();
        // Replaces the routing launcher so that opening a link only records its URL.
        RoutingUtils::setLauncher(m_launcher);
        // The gate runs here whatever the build: as a build with the tools does.
        EasterEggDebugMode::setBuiltWithTools(true);
        // A new loopback server for each test, so the requests checked in cleanup belong to this
        // test only.
        m_backend = std::make_unique<DebugToolsBackend>();
        // Moves the unique_ptr's object into a shared_ptr so the locator and the tools lambda can
        // share it.
        m_cubit = std::shared_ptr<TestCubit>(m_backend->makeCubit().release());
        m_log = std::make_shared<TalkerService>();
        m_log->setEchoToStderr(false);
        // The holder and the log are registered so code resolving them through the locator gets
        // this test's objects; cleanup resets the locator before they are released.
        locator().registerSingleton<TestCubit>(m_cubit);
        locator().registerSingleton<TalkerService>(m_log);
        // The tools QML reads, over this test's holder and log.
        m_tools = std::make_unique<DebugModeTools>(
            DebugModeTools::Services{.testCubit = [this] { return m_cubit.get(); }, .talker = [this] { return m_log.get(); }});
        // Set before the engine is made, so QML created afterwards finds the tools.
        DebugModeTools::setInstance(m_tools.get());
        m_clock = std::make_unique<VirtualClock>();
        // Overlay animations now follow m_clock; cleanup sets the clock back to null after the
        // window is gone.
        overlays().setClock(m_clock.get());
        m_engine = makeEngine();
        // An empty stack; each test pushes its own first page.
        m_router = std::make_unique<StackRouter>(QList<RouteEntry>{});
        // The window holds a RouterView on the test's router and an OverlayLayer for sheets; the
        // router is passed in as a property when the window is created.
        m_root.reset(create(*m_engine, R"(
            import QtQuick
            import QtQuick.Window
            import Marlevo
            Window {
                id: root
                width: 375; height: 812
                property var router: null
                RouterView { anchors.fill: parent; router: root.router }
                OverlayLayer { tracksWindow: false }
            })", {{QStringLiteral("router"), QVariant::fromValue<QObject*>(m_router.get())}}));
        QVERIFY(window());
        QVERIFY(exposed(window()));
        // The input and the sheet take key focus only in an active window, so typing depends on
        // this.
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }
    void cleanup() {
        // Dismisses open sheets and moves the clock on so they close while the window still
        // exists.
        overlays().dismissAll();
        m_clock->advance(1s);
        QCoreApplication::processEvents();
        // The root goes first, then the router and the engine its items use.
        m_root.reset();
        m_router.reset();
        m_engine.reset();
        // Cleared before m_tools is destroyed, so nothing reaches a deleted instance through it.
        DebugModeTools::setInstance(nullptr);
        m_tools.reset();
        overlays().setClock(nullptr);
        // The locator is emptied before the holder and log are released, so it no longer hands
        // them out.
        locator().reset();
        m_cubit.reset();
        m_log.reset();
        // Every request the loopback server saw must lack an Authorization header, although the
        // backend's client has a user's token installed.
        if (m_backend)
            for (const auto& r : m_backend->server.requests()) QVERIFY2(!r.hasHeader("Authorization"), r.target.constData());
        m_backend.reset();
        // Both globals go back to their defaults, because some tests change them.
        debug_tools::setEnabled(false);
        EasterEggDebugMode::setBuiltWithTools(std::nullopt);
        // Shows every collected warning in the failure message.
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    // ---- PIN input -----------------------------------------------------------------------

    void pinInputTakesDigitsOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("completions");
        QTest::newRow("digits") << "123" << "123" << 0;
        QTest::newRow("letters and signs dropped") << "1a-2 b3" << "123" << 0;
        QTest::newRow("only letters") << "abcd" << "" << 0;
        // Letters between digits are dropped: "9x0y7z5" keeps "9075", and the fourth digit fires
        // completed once with that code.
        QTest::newRow("four digits complete") << "9x0y7z5" << "9075" << 1;
        // After four digits the input is full, so "123456" keeps "1234" and completes only once.
        QTest::newRow("a fifth digit is dropped") << "123456" << "1234" << 1;
    }
    void pinInputTakesDigitsOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(int, completions);
        // A bare AuthPinInput that stores each completed code in done and counts edited signals.
        std::unique_ptr<QObject> input(create(*m_engine, R"(
            import QtQuick
            import Marlevo
            AuthPinInput {
                property var done: []
                property int edits: 0
                width: 375
                onCompleted: code => done = done.concat([code])
                onEdited: edits++
            })"));
        QVERIFY(input);
        auto* pinItem = qobject_cast<QQuickItem*>(input.get());
        // Attaching it to the window's item tree lets it be shown and take focus.
        pinItem->setParentItem(window()->contentItem());
        QMetaObject::invokeMethod(pinItem, "forceInputFocus");
        QTRY_VERIFY(pinItem->property("inputFocused").toBool());
        type(typed);
        QCOMPARE(pinItem->property("text").toString(), kept);
        QCOMPARE(digitsShown(pinItem), kept);
        const QVariantList done = pinItem->property("done").toList();
        QCOMPARE(done.size(), completions);
        // The completed code must be what was kept, e.g. "9075".
        if (completions) QCOMPARE(done.first().toString(), kept);
        // Dropped characters emit no edited signal: "1a-2 b3" gives 3 edits, one for each kept
        // digit.
        QCOMPARE(pinItem->property("edits").toInt(), int(kept.size())); // dropped characters change nothing
        // Four cells; the cursor stands in the first empty one.
        QVERIFY(findItem(pinItem, QStringLiteral("pinCell3")));
        QVERIFY(!findItem(pinItem, QStringLiteral("pinCell4")));
        for (int i = 0; i < 4; ++i) {
            QQuickItem* cursor = findItem(findItem(pinItem, QStringLiteral("pinCell%1").arg(i)), QStringLiteral("pinCursor"));
            // The cursor shows in the cell at index kept.size(): with "123" it is in cell 3; with
            // four digits it is in no cell.
            QCOMPARE(cursor->isVisible(), i == kept.size());
        }
        QVERIFY(!findItem(pinItem, QStringLiteral("pinErrorText"))->isVisible());
    }

    void pinInputErrorState() {
        std::unique_ptr<QObject> input(create(*m_engine, "import QtQuick\nimport Marlevo\nAuthPinInput { width: 375 }\n"));
        auto* pinItem = qobject_cast<QQuickItem*>(input.get());
        QVERIFY(pinItem);
        pinItem->setParentItem(window()->contentItem());
        // The border of the first cell without the error state.
        QCOMPARE(cellBorder(pinItem, 0), QColor(0xE5, 0xE5, 0xE5));
        // Waits until layout gives the input its plain height before recording it for comparison.
        QTRY_VERIFY(pinItem->implicitHeight() >= 56);
        const qreal plainHeight = pinItem->implicitHeight();
        pinItem->setProperty("hasError", true);
        // Once hasError is set, a later cell takes the error border too.
        QCOMPARE(cellBorder(pinItem, 2), QColor(0xD2, 0x26, 0x30));
        QQuickItem* error = findItem(pinItem, QStringLiteral("pinErrorText"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(), QStringLiteral("Неверный код"));
        // The error text adds height, so the implicit height grows above the plain one.
        QTRY_VERIFY(pinItem->implicitHeight() > plainHeight);
        QTRY_COMPARE(pinItem->height(), pinItem->implicitHeight()); // grows over 180 ms
    }

    // ---- access-code sheet -----------------------------------------------------------------

    void wrongCodeClearsAndShowsTheErrorUntilTheNextDigit() {
        showAbout(false);
        auto* handle = openSheet(kCode);
        QVERIFY(sheetSettled());
        QVERIFY(pinFocused());
        // Four digits that miss the code complete the input without closing the sheet.
        type(QStringLiteral("4822"));
        QVERIFY(!handle->closing());
        // A wrong code empties the input, so the next attempt starts from the first cell.
        QCOMPARE(pin()->property("text").toString(), QString());
        QCOMPARE(digitsShown(pin()), QString());
        QQuickItem* error = findItem(pin(), QStringLiteral("pinErrorText"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(), QStringLiteral("Неверный код"));
        QCOMPARE(cellBorder(pin(), 0), QColor(0xD2, 0x26, 0x30));
        QVERIFY(pinFocused()); // the focus is back on the input
        // Only the About page is on the stack; nothing was pushed.
        QCOMPARE(m_router->depth(), 1);

        // The first new digit hides the error and restores the plain border.
        type(QStringLiteral("4"));
        QVERIFY(!error->isVisible());
        QCOMPARE(cellBorder(pin(), 0), QColor(0xE5, 0xE5, 0xE5));
        QCOMPARE(pin()->property("text").toString(), QStringLiteral("4"));
        // The right code still opens after a wrong one.
        type(QStringLiteral("821"));
        QVERIFY(handle->closing());
        QCOMPARE(m_router->depth(), 2);
    }

    void rightCodeClosesTheSheetAndOpensTheDebugScreen() {
        showAbout(false);
        auto* handle = openSheet(kCode);
        QVERIFY(sheetSettled());
        QVERIFY(pinFocused());
        type(kCode);
        QVERIFY(handle->closing());
        // Closing after a right code is not a cancellation.
        QCOMPARE(handle->cancelled(), false);
        QCOMPARE(m_router->depth(), 2);
        QCOMPARE(topPageComponent(), DebugModeTools::testScreenUrl().toString());
        // Lets the sheet finish closing, so cleanup does not find it still open.
        settleModals();

        QTRY_VERIFY(item(QStringLiteral("TestScreen")));
        QQuickItem* screen = item(QStringLiteral("TestScreen"));
        // The screen got the holder the test registered, not another instance.
        QCOMPARE(screen->property("cubit").value<QObject*>(), static_cast<QObject*>(m_cubit.get()));
        QCOMPARE(findItem(screen, QStringLiteral("appBarTitle"))->property("text").toString(), QStringLiteral("Тестовый экран"));
        QCOMPARE(findItem(screen, QStringLiteral("openTalkerButton"))->property("text").toString(), QStringLiteral("Вызвать Talker"));
        QCOMPARE(findItem(screen, QStringLiteral("testPushButton"))->property("text").toString(),
                 QStringLiteral("Вызвать Push-notification"));

        // Back returns to the About page.
        QQuickItem* back = findItem(screen, QStringLiteral("defaultBackButton"));
        QVERIFY(back);
        QTRY_VERIFY(back->isVisible() && back->width() > 0);
        // Tapping back pops the debug screen and leaves About on top.
        tap(window(), back);
        QCOMPARE(m_router->depth(), 1);
        QCOMPARE(topPageComponent(), aboutUrl().toString());
        QTRY_VERIFY(!item(QStringLiteral("TestScreen")));
    }

    // The debug screen's back button follows its router's stack: it shows while there is a page to
    // go back to, and goes with the last one.
    void backButtonFollowsTheStack() {
        showAbout(false);
        // The screen is created outside the router and given About's page as its own, so only the
        // stack depth decides whether it shows a back button.
        std::unique_ptr<QObject> made(create(*m_engine, "import Marlevo\nTestScreenView {}\n",
                                             {{QStringLiteral("routePage"), QVariant::fromValue<QObject*>(m_router->topPage())}}));
        auto* screen = qobject_cast<QQuickItem*>(made.get());
        QVERIFY(screen);
        // At depth 1 there is no page to go back to.
        QVERIFY(!findItem(screen, QStringLiteral("defaultBackButton")));
        m_router->pushScreenUrl(test_support::standInScreenUrl(), {{QStringLiteral("routeName"), QStringLiteral("over")}});
        QCOMPARE(m_router->depth(), 2);
        QVERIFY(findItem(screen, QStringLiteral("defaultBackButton")));
        // Popping back to depth 1 removes the button again.
        QVERIFY(m_router->pop());
        QVERIFY(!findItem(screen, QStringLiteral("defaultBackButton")));
    }

    // The debug tools speak Russian whatever the interface language.
    void textsAreFixedInEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("ru") << "ru";
        QTest::newRow("en") << "en";
    }
    void textsAreFixedInEveryLanguage() {
        QFETCH(QString, language);
        Localization::instance().setLocale(language);
        // Checks that the switch took effect, so the rows really compare two languages.
        QCOMPARE(Localization::instance().locale(), language);
        showAbout(false);
        m_router->pushScreenUrl(DebugModeTools::testScreenUrl());
        QTRY_VERIFY(item(QStringLiteral("TestScreen")));
        QQuickItem* screen = item(QStringLiteral("TestScreen"));
        const QString title = findItem(screen, QStringLiteral("appBarTitle"))->property("text").toString();
        const QString logButton = findItem(screen, QStringLiteral("openTalkerButton"))->property("text").toString();
        const QString pushButton = findItem(screen, QStringLiteral("testPushButton"))->property("text").toString();
        std::unique_ptr<QObject> input(
            create(*m_engine, "import QtQuick\nimport Marlevo\nAuthPinInput { width: 375; hasError: true }\n"));
        QVERIFY(input);
        const QString wrongCode =
            findItem(qobject_cast<QQuickItem*>(input.get()), QStringLiteral("pinErrorText"))->property("text").toString();
        // Russian is restored before the comparisons, since a failing QCOMPARE returns at once and
        // later tests expect Russian.
        Localization::instance().setLocale(QStringLiteral("ru"));
        QCOMPARE(title, QStringLiteral("Тестовый экран"));
        QCOMPARE(logButton, QStringLiteral("Вызвать Talker"));
        QCOMPARE(pushButton, QStringLiteral("Вызвать Push-notification"));
        QCOMPARE(wrongCode, QStringLiteral("Неверный код"));
    }

    void noCodeConfiguredNeverOpens() {
        showAbout(false);
        // The sheet is given an empty code.
        auto* handle = openSheet(QString()); // a build without the tools has no code
        QVERIFY(sheetSettled());
        QVERIFY(pinFocused());
        // Four digits that cannot match an empty code: the sheet stays open and shows the error.
        type(QStringLiteral("0000"));
        QVERIFY(!handle->closing());
        QCOMPARE(m_router->depth(), 1);
        QVERIFY(findItem(pin(), QStringLiteral("pinErrorText"))->isVisible());
    }

    // ---- gesture gate --------------------------------------------------------------------

    void gateOffDoesNothing_data() {
        QTest::addColumn<bool>("debugEnabled");
        QTest::addColumn<bool>("startupFlag");
        QTest::newRow("gate disabled") << false << true;
        // The page's gate flag is set, but the start-up flag is cleared.
        QTest::newRow("flag cleared by start-up") << true << false;
        QTest::newRow("both off") << false << false;
    }
    void gateOffDoesNothing() {
        QFETCH(bool, debugEnabled);
        QFETCH(bool, startupFlag);
        // The start-up flag is read by the gate together with the page's debugEnabled; either one
        // off keeps the gate disabled.
        debug_tools::setEnabled(startupFlag);
        showAbout(debugEnabled);
        QQuickItem* gate = item(QStringLiteral("gate"));
        // The gate item exposes its gesture recorder through the gate property.
        auto* gestures = qobject_cast<EasterEggDebugMode*>(gate->property("gate").value<QObject*>());
        QVERIFY(gestures);
        QVERIFY(!gestures->enabled());
        QQuickItem* header = item(QStringLiteral("aboutHeader"));
        // Two full rounds of the sequence must be ignored: nothing is recorded and no sheet opens.
        for (int round = 0; round < 2; ++round)
            for (int g : EasterEggDebugMode::sequence()) gesture(g, header);
        QCOMPARE(gestures->recordedCount(), 0);
        QCOMPARE(openModals(), 0);
        QCOMPARE(m_router->depth(), 1);
        // The body itself still works: its licence row opens the page.
        tap(window(), item(QStringLiteral("licenseTile")));
        QTRY_COMPARE(m_launcher->launched, QStringList{QString::fromUtf8(build_settings::licenseUrl)});
    }

    void gateWithoutTheBuildFlagStaysOff() {
        // The build flag is turned off here, while the start-up flag and the page flag are both
        // on; cleanup clears the override.
        EasterEggDebugMode::setBuiltWithTools(false);
        debug_tools::setEnabled(true);
        showAbout(true);
        auto* gestures = qobject_cast<EasterEggDebugMode*>(item(QStringLiteral("gate"))->property("gate").value<QObject*>());
        QVERIFY(!gestures->enabled());
        // A DebugModeTools with empty services reports the tools as disabled in this case as well.
        QVERIFY(!DebugModeTools(DebugModeTools::Services{}).enabled());
#ifndef MARLEVO_DEBUG_TOOLS
        // In a build without the tools macro, an empty code is returned.
        QCOMPARE(DebugModeTools(DebugModeTools::Services{}).accessCode(), QString()); // the code is not even handed out
#endif
    }

    void gateOpensTheSheetOnTheSequence() {
        debug_tools::setEnabled(true);
        // Checks the precondition: the build override from init and the start-up flag make the
        // tools available.
        QVERIFY(EasterEggDebugMode::toolsAvailable());
        showAbout(true);
        QQuickItem* gate = item(QStringLiteral("gate"));
        auto* gestures = qobject_cast<EasterEggDebugMode*>(gate->property("gate").value<QObject*>());
        QVERIFY(gestures->enabled());
        QQuickItem* header = item(QStringLiteral("aboutHeader"));
        // Wrong gestures first: only the last four count.
        gesture(EasterEggDebugMode::LongPress, header);
        gesture(EasterEggDebugMode::LongPress, header);
        QCOMPARE(gestures->recordedCount(), 2);
        const QList<int> seq = EasterEggDebugMode::sequence();
        // All but the last gesture of the sequence: no sheet yet.
        for (int i = 0; i < seq.size() - 1; ++i) gesture(seq[i], header);
        QCOMPARE(openModals(), 0);
        // The last gesture completes the sequence despite the two earlier wrong gestures, and the
        // sheet opens.
        gesture(seq.last(), header);
        QCOMPARE(openModals(), 1);
        QCOMPARE(gestures->recordedCount(), 0); // emptied: the whole sequence is needed again
        QVERIFY(sheetSettled());
        // The gate keeps the handle of the sheet it opened in accessSheet.
        auto* handle = qobject_cast<ModalHandle*>(gate->property("accessSheet").value<QObject*>());
        QVERIFY(handle);
        // The gate passes the page's code on to the sheet.
        QCOMPARE(handle->properties().value(QStringLiteral("accessCode")).toString(), kCode);
        QVERIFY(pinFocused());
        type(kCode);
        QVERIFY(handle->closing());
        QCOMPARE(topPageComponent(), DebugModeTools::testScreenUrl().toString());
        settleModals();
    }

    void aLongPressIsOneGesture() {
        debug_tools::setEnabled(true);
        QVERIFY(EasterEggDebugMode::toolsAvailable());
        showAbout(true);
        auto* gestures = qobject_cast<EasterEggDebugMode*>(item(QStringLiteral("gate"))->property("gate").value<QObject*>());
        QQuickItem* header = item(QStringLiteral("aboutHeader"));
        // A release whose own time says "short" right after the long-press timer fired (what a
        // late release event looks like to the handler): still one long press, no extra tap.
        const QPoint p = centreOf(header);
        // The press is held 700 ms of real time, so the long-press timer fires.
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::qWait(700);
        // The release has no timestamp delay, so by its own time it looks short.
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, p);
        QCOMPARE(gestures->record(), QList<int>{EasterEggDebugMode::LongPress});
        tap(window(), header);
        // A tap afterwards is recorded as the next gesture, after the long press.
        QCOMPARE(gestures->record(), (QList<int>{EasterEggDebugMode::LongPress, EasterEggDebugMode::Tap}));
    }

    void gateHandsItsSettingsToTheSheet() {
        // The gate's own opening path, also in builds without the tools.
        showAbout(false);
        QQuickItem* gate = item(QStringLiteral("gate"));
        // Calls the gate's opening method directly, with the page's gate flag off, so no gestures
        // are involved.
        QVERIFY(QMetaObject::invokeMethod(gate, "openAccessSheet"));
        QVERIFY(sheetSettled());
        auto* handle = qobject_cast<ModalHandle*>(gate->property("accessSheet").value<QObject*>());
        QVERIFY(handle);
        QCOMPARE(handle->properties().value(QStringLiteral("accessCode")).toString(), kCode);
        // The sheet is told to open the debug screen on success.
        QCOMPARE(handle->properties().value(QStringLiteral("screen")).toUrl(), DebugModeTools::testScreenUrl());
        QVERIFY(pinFocused());
        type(kCode);
        QVERIFY(handle->closing());
        QCOMPARE(m_router->depth(), 2);
        settleModals();
    }

    // ---- debug screen -----------------------------------------------------------------------

    void testPushButtonSendsTheSavedTokenAndShowsTheOutcome_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("accepted") << 200 << "Сервер принял запрос тестового уведомления";
        // A refused request shows the server's message after the fixed prefix.
        QTest::newRow("refused") << 400 << "Не удалось запросить тестовое уведомление: Токен не найден";
    }
    void testPushButtonSendsTheSavedTokenAndShowsTheOutcome() {
        QFETCH(int, status);
        QFETCH(QString, shown);
        // Both replies come after 100 ms, which leaves time to check the waiting state.
        m_backend->server.on("POST", QStringLiteral("/api/v1/push-test"),
                             status == 200 ? TestBackend::json(QByteArray("{}")).after(100ms)
                                           : TestBackend::json(QByteArray(R"({"message": "Токен не найден"})"), status).after(100ms));
        // The saved token must appear as push_token in the request body.
        m_cubit->savePushToken(QStringLiteral("fcm-7"));
        showAbout(false);
        m_router->pushScreenUrl(DebugModeTools::testScreenUrl());
        QTRY_VERIFY(item(QStringLiteral("testPushButton")));
        QQuickItem* button = item(QStringLiteral("testPushButton"));
        QTRY_VERIFY(button->height() > 0);
        tap(window(), button);
        QVERIFY(m_cubit->waiting());
        // The button is disabled while the holder is waiting, so a second tap sends nothing.
        QVERIFY(!button->isEnabled()); // no second request while one runs
        QVERIFY(m_backend->server.waitForRequests(1));
        // Checks the exact JSON body: a fixed title and text, and the saved token.
        QCOMPARE(m_backend->server.last().body, QByteArray(R"({"title":"test","text":"test","push_token":"fcm-7"})"));
        QQuickItem* line = item(QStringLiteral("testPushStatus"));
        QTRY_COMPARE(line->property("text").toString(), shown);
        QVERIFY(line->isVisible());
        // The status line has the error colour only when the server refused.
        QCOMPARE(line->property("color").value<QColor>() == QColor(0xD2, 0x26, 0x30), status != 200);
        // The button is enabled again once the reply has arrived.
        QVERIFY(button->isEnabled());
    }

    void logButtonOpensTheLogViewer() {
        // Two entries are logged before the viewer opens; the list must show both.
        m_log->addInfoLog(QStringLiteral("Успешная инициализация DI"));
        m_log->addErrorlog(QStringLiteral("boom"), QStringLiteral("#0 main"), QStringLiteral("Ошибка восстановления состояния X"));
        showAbout(false);
        m_router->pushScreenUrl(DebugModeTools::testScreenUrl());
        QTRY_VERIFY(item(QStringLiteral("openTalkerButton")));
        QQuickItem* button = item(QStringLiteral("openTalkerButton"));
        QTRY_VERIFY(button->height() > 0);
        tap(window(), button);
        // About, the debug screen and the viewer: three pages.
        QCOMPARE(m_router->depth(), 3);
        QCOMPARE(topPageComponent(), DebugModeTools::talkerScreenUrl().toString());
        QTRY_VERIFY(item(QStringLiteral("TalkerScreen")));
        QQuickItem* viewer = item(QStringLiteral("TalkerScreen"));
        // The viewer is given the test's log, the one registered in the locator.
        QCOMPARE(viewer->property("talker").value<QObject*>(), static_cast<QObject*>(m_log.get()));
        QCOMPARE(findItem(viewer, QStringLiteral("appBarTitle"))->property("text").toString(), QStringLiteral("Talker"));
        QQuickItem* list = findItem(viewer, QStringLiteral("talkerEntries"));
        QTRY_COMPARE(list->property("count").toInt(), 2);
        QStringList messages;
        // Collects the texts of the message items in the list.
        for (QQuickItem* m : findItems(list, QStringLiteral("talkerMessage"))) messages << m->property("text").toString();
        QVERIFY(messages.contains(QStringLiteral("Успешная инициализация DI")));
        // New entries appear while the viewer is open.
        m_log->addInfoLog(QStringLiteral("ещё одна"));
        // An entry added while the viewer is open appears without reopening it.
        QTRY_COMPARE(list->property("count").toInt(), 3);
        // Back to the debug screen.
        QQuickItem* back = findItem(viewer, QStringLiteral("talkerBackButton"));
        QTRY_VERIFY(back->isVisible() && back->width() > 0);
        tap(window(), back);
        QCOMPARE(m_router->depth(), 2);
        QCOMPARE(topPageComponent(), DebugModeTools::testScreenUrl().toString());
    }

    // A long log: a new entry keeps the cards on screen (the same delegates) and the place the
    // list was scrolled to; the model passes QAbstractItemModelTester all along.
    void aNewEntryKeepsTheShownCardsAndTheScroll() {
        // The tester checks the log's model signals and data for the whole test, reporting through
        // QtTest.
        QAbstractItemModelTester tester(m_log.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 0; i < 200; ++i) m_log->addInfoLog(QStringLiteral("запись %1").arg(i));
        // The viewer is pushed directly with the log as its talker, without the debug screen.
        m_router->pushScreenUrl(DebugModeTools::talkerScreenUrl(),
                                {{QStringLiteral("talker"), QVariant::fromValue<QObject*>(m_log.get())}});
        QTRY_VERIFY(item(QStringLiteral("talkerEntries")));
        QQuickItem* list = item(QStringLiteral("talkerEntries"));
        QTRY_COMPARE(list->property("count").toInt(), 200);
        QTRY_VERIFY(list->height() > 0);
        // Returns the delegate for a row, or null when the ListView has not created one.
        auto delegateAt = [list](int row) {
            QQuickItem* d = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, d), Q_ARG(int, row));
            return d;
        };
        // Scrolls so that row 100 is at the top, leaving contentY above zero.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 100), Q_ARG(int, 1)); // ListView.Beginning
        QCoreApplication::processEvents();
        const qreal y = list->property("contentY").toReal();
        QVERIFY(y > 0);
        QList<QQuickItem*> shown;
        // Rows 100 to 103 are on screen and must have delegates.
        for (int row = 100; row < 104; ++row) {
            shown << delegateAt(row);
            QVERIFY(shown.last());
        }
        // One more entry: the count goes to 201, but contentY stays the same and rows 100 to 103
        // keep the same delegate objects.
        m_log->addInfoLog(QStringLiteral("новая запись"));
        QTRY_COMPARE(list->property("count").toInt(), 201);
        QCoreApplication::processEvents();
        QCOMPARE(list->property("contentY").toReal(), y);
        for (int i = 0; i < shown.size(); ++i) QCOMPARE(delegateAt(100 + i), shown[i]);
    }

    void screenWithoutTheToolsRegisteredHasNoPushButton() {
        // A build without the tools: no holder and no log.
        locator().reset();
        m_cubit.reset();
        m_log.reset();
        showAbout(false);
        m_router->pushScreenUrl(DebugModeTools::testScreenUrl());
        QTRY_VERIFY(item(QStringLiteral("testPushButton")));
        // Without a holder, the push button is shown but disabled.
        QVERIFY(!item(QStringLiteral("testPushButton"))->isEnabled());
        tap(window(), item(QStringLiteral("openTalkerButton")));
        // Without a log, the log button pushes nothing and the debug screen stays on top.
        QCOMPARE(m_router->depth(), 2); // no log to show
    }
};

// Creates the application the offscreen window needs and runs every private slot.
QTEST_MAIN(TestDebugToolsScreens)
#include "tst_debug_tools_screens.moc"
