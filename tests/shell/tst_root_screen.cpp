/*
 * Tests the root screen's start-up gate and its tab shell over the app's real dependency graph.
 * initTestCase configures services once against a loopback TestBackend and a single
 * InMemorySecureStorage, installs AppProviders and opens one 375×812 window. Each test then calls
 * registerServices, which empties the store and puts fresh recording analytics and a jailbreak
 * detector with a fixed answer into the locator. The tests drive RootScreenController directly
 * through start() and onboardingFinished(), or reach it through an AppAutoRouter shown in a
 * RouterView, where they tap bar items and read tab hosts by object name.
 */
#include "tests/support/qml_warnings.h"
#include "tests/support/answer_later.h"
#include "foundation/data/storage/storage_keys.h"
#include "foundation/localization/localization.h"
#include "app/presentation/app_providers.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "app/presentation/screens/root_screen_controller.h"
#include "foundation/routing/app_auto_router.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/tabs_router.h"
#include "app/di/configure_dependencies.h"
#include "foundation/di/service_locator.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/jailbreak_detector/domain/jailbreak_detector.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/screen_test.h"
#include "tests/startup/startup_options.h"
#include "tests/support/test_backend.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/wait_for_task.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QtTest>


using namespace std::chrono_literals;

namespace {
// init only waits on answerLater, so it finishes asynchronously. Each sendEvent name is kept in
// order for comparison.
class RecordingAnalytics : public AnalyticsService {
public:
    QCoro::Task<> init() override { co_await test_support::answerLater(); }
    void sendEvent(const QString& name) override { events << name; }
    QStringList events;
};

// The check gives its fixed answer after an asynchronous wait. An empty optional stands for no
// answer from the check.
class FixedRootCheck : public RootCheck {
public:
    explicit FixedRootCheck(std::optional<bool> answer) : m_answer(answer) {}
    QCoro::Task<std::optional<bool>> isCompromised() override {
        co_await test_support::answerLater();
        co_return m_answer;
    }
    std::optional<bool> m_answer;
};

using screen_test::centreOf;
// Repeater delegates are found through the item tree, not the object tree.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    // The starting item is matched here before the search below runs, so a name can match the root
    // passed in. A null item goes straight to screen_test::findItem.
    if (item && item->objectName() == name) return item;
    return screen_test::findItem(item, name);
}
} // namespace

class TestRootScreen : public QObject {
    Q_OBJECT

    QQmlEngine* m_engine = nullptr;
    QQuickWindow* m_window = nullptr;
    // This single store is shared with the app services configured in initTestCase and is emptied
    // per test, never replaced.
    std::shared_ptr<InMemorySecureStorage> m_storage;
    std::shared_ptr<RecordingAnalytics> m_analytics;
    std::shared_ptr<JailbreakDetector> m_jailbreak;
    // The root screen reads the app's providers (the onboarding holder): the app's services answer
    // from a loopback back-end, and each test puts its own storage, analytics and root check over them.
    TestBackend m_backend;
    std::unique_ptr<AppProviders> m_providers;

    void registerServices(std::optional<bool> rooted) {
        // One store for the whole run: the app's persisted holders keep writing to it. The last
        // test's pages go first, and the calls they started end, so a late write of theirs (the
        // first-start flag) cannot land in this test's empty store.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Waits up to 10 s for calls still in flight. Without this wait, a late write could land
        // after deleteAll below.
        QVERIFY(QTest::qWaitFor([this] { return m_storage->waitingCallCount() == 0; }, 10000));
        m_storage->setFailReads(false);
        m_storage->setFailWrites(false);
        m_storage->setHoldWrites(false);
        // Held writes are released before the store is emptied, so none of them can arrive
        // afterwards.
        m_storage->completeAll();
        waitForTask(m_storage->deleteAll());
        m_analytics = std::make_shared<RecordingAnalytics>();
        m_jailbreak = std::make_shared<JailbreakDetector>(std::make_shared<FixedRootCheck>(rooted));
        // The detector's init runs to completion here, so its answer is known before any screen
        // reads it.
        waitForTask(m_jailbreak->init());
        // Registering again replaces the previous test's singletons with these fresh ones.
        locator().registerSingleton<AnalyticsService>(m_analytics);
        locator().registerSingleton<JailbreakDetector>(m_jailbreak);
    }

    // The router is set as an initial property, so the view has it from creation. The view gets
    // only a visual parent, so each test deletes it itself.
    QQuickItem* makeView(StackRouter* router) {
        QQmlComponent component(m_engine);
        component.setData("import QtQuick\nimport Marlevo\nRouterView { width: 375; height: 812 }\n", QUrl());
        QObject* object = component.createWithInitialProperties({{"router", QVariant::fromValue<QObject*>(router)}});
        if (!object) qWarning() << component.errors();
        auto* view = qobject_cast<QQuickItem*>(object);
        view->setParentItem(m_window->contentItem());
        return view;
    }

    RootScreenController::Services services() {
        // The fourth member is left null in every test here.
        return {m_storage.get(), m_analytics.get(), m_jailbreak.get(), nullptr};
    }

private slots:
    void initTestCase() {
        screen_test::setUp();
        // Any request the backend has no other answer for gets this empty data list.
        m_backend.setFallback(TestBackend::json(QByteArray(R"({"data": []})")));
        // The locator is emptied before configureDependencies, so it registers into a clean
        // locator.
        locator().reset();
        m_storage = std::make_shared<InMemorySecureStorage>();
        waitForTask(configureDependencies(loopbackOptions(m_backend, m_storage)));
        // Stops the app's log echo to stderr so it stays out of the test output.
        locator().ref<TalkerService>().setEchoToStderr(false);
        m_providers = std::make_unique<AppProviders>();
        AppProviders::setInstance(m_providers.get());
        m_engine = screen_test::makeEngine().release();
        m_engine->setParent(this);
        m_window = new QQuickWindow;
        m_window->resize(375, 812);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanup() { VERIFY_NO_QML_WARNINGS(); }
    // The window and engine are deleted before the providers and the locator that the QML could
    // still reach.
    void cleanupTestCase() {
        delete m_window;
        delete m_engine;
        m_providers.reset();
        locator().reset();
    }
    // The root screen and its tabs print no warning.
    void init() { screen_test::failOnWarnings(); }

    // Only an absent flag or the exact text "true" leads to onboarding. "TRUE", any other text and
    // a failed read all go to the shell.
    void gateFollowsStoredFlag_data() {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<bool>("readFails");
        QTest::addColumn<int>("phase");
        const int onboarding = int(RootScreenController::Phase::Onboarding);
        const int shell = int(RootScreenController::Phase::Shell);
        QTest::newRow("absent") << std::optional<QString>() << false << onboarding;
        QTest::newRow("true") << std::optional<QString>(QStringLiteral("true")) << false << onboarding;
        QTest::newRow("false") << std::optional<QString>(QStringLiteral("false")) << false << shell;
        QTest::newRow("other text") << std::optional<QString>(QStringLiteral("yes")) << false << shell;
        QTest::newRow("TRUE") << std::optional<QString>(QStringLiteral("TRUE")) << false << shell;
        QTest::newRow("read fails") << std::optional<QString>() << true << shell;
    }
    void gateFollowsStoredFlag() {
        QFETCH(std::optional<QString>, stored);
        QFETCH(bool, readFails);
        QFETCH(int, phase);
        registerServices(false);
        if (stored) m_storage->set(StorageKeys::isFirstStart, *stored);
        m_storage->setFailReads(readFails);
        RootScreenController controller(services());
        // Before start() the controller sits in Reading, whatever the store holds.
        QCOMPARE(controller.phase(), RootScreenController::Phase::Reading);
        if (readFails) // expected: the failed read is reported, not a fault of the screen
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^isFirstStart could not be read")));
        waitForTask(controller.start());
        QCOMPARE(int(controller.phase()), phase);
        if (readFails)
            QCOMPARE(test_support::qmlWarnings().removeIf([](const QString& w) { return w.startsWith(QLatin1String("isFirstStart could not be read")); }), 1);
        // The onboarding stores "false" as soon as it shows; nothing else writes the flag.
        if (phase == int(RootScreenController::Phase::Onboarding))
            QCOMPARE(m_storage->value(StorageKeys::isFirstStart), std::optional<QString>(QStringLiteral("false")));
        else
            QCOMPARE(m_storage->value(StorageKeys::isFirstStart), stored);
    }

    void finishingOnboardingWaitsForTheWrite() {
        registerServices(false);
        RootScreenController controller(services());
        waitForTask(controller.start());
        QCOMPARE(controller.phase(), RootScreenController::Phase::Onboarding);
        // From here writes are held, so the write that finishing starts stays pending until
        // completeWrite.
        m_storage->setHoldWrites(true);
        controller.onboardingFinished();
        QCOMPARE(m_storage->pendingWriteCount(), 1);
        // While the write is pending, the phase stays Onboarding. The shell waits for the flag to
        // be stored.
        QCOMPARE(controller.phase(), RootScreenController::Phase::Onboarding);
        m_storage->completeWrite();
        // QTRY is used because the completed write is delivered asynchronously.
        QTRY_COMPARE(controller.phase(), RootScreenController::Phase::Shell);
        QCOMPARE(m_storage->value(StorageKeys::isFirstStart), std::optional<QString>(QStringLiteral("false")));
    }

    // Key absent: onboarding; finishing it shows the shell in place with the first tab.
    void onboardingThenShellOnScreen() {
        registerServices(false);
        ScreenRegistry screens;
        registerAppScreens(screens);
        AppAutoRouter router(&screens);
        router.start();
        QQuickItem* view = makeView(&router);
        // The router's first page is the root screen, reached through the view's currentItem.
        auto* root = view->property("currentItem").value<QQuickItem*>();
        QVERIFY(root);
        QCOMPARE(root->objectName(), QStringLiteral("RootScreen"));
        auto* controller = root->property("controller").value<RootScreenController*>();
        QTRY_COMPARE(controller->phase(), RootScreenController::Phase::Onboarding);
        // The pages themselves are driven in the onboarding tests; here only their end counts.
        QQuickItem* pages = nullptr;
        QTRY_VERIFY((pages = findItem(root, QStringLiteral("OnBoardingScreen"))));
        // Calls the onboarding item's finished member directly in place of swiping through its
        // pages.
        QVERIFY(QMetaObject::invokeMethod(pages, "finished"));
        QTRY_COMPARE(controller->phase(), RootScreenController::Phase::Shell);
        // The shell replaces the onboarding inside the same root page, so the router stays at one
        // page.
        QCOMPARE(router.depth(), 1); // no second root page
        auto* tabs = qobject_cast<TabsRouter*>(router.pages().first()->nestedRouter());
        QCOMPARE(tabs->activeIndex(), 0);
        QTRY_VERIFY(findItem(root, QStringLiteral("tabHost0"))->property("content").value<QQuickItem*>());
        delete view;
    }

    void tabsAreBuiltOnFirstShowAndKept() {
        registerServices(false);
        // A stored "false" skips onboarding.
        m_storage->set(StorageKeys::isFirstStart, QStringLiteral("false"));
        ScreenRegistry screens;
        registerAppScreens(screens);
        AppAutoRouter router(&screens);
        router.start();
        QQuickItem* view = makeView(&router);
        auto* root = view->property("currentItem").value<QQuickItem*>();
        auto* controller = root->property("controller").value<RootScreenController*>();
        QTRY_COMPARE(controller->phase(), RootScreenController::Phase::Shell);
        auto* tabs = qobject_cast<TabsRouter*>(router.pages().first()->nestedRouter());
        QVERIFY(tabs);
        // A host's content is null until its tab is first shown. This is how the tests tell built
        // tabs from unbuilt ones.
        auto content = [root](int i) {
            return findItem(root, QStringLiteral("tabHost") + QString::number(i))
                ->property("content").value<QQuickItem*>();
        };
        QTRY_VERIFY(content(0));
        // Hosts 1 to 4 have no page and no content at start, so only tab 0 is built.
        for (int i = 1; i < 5; ++i) {
            QVERIFY(!tabs->pageAt(i));
            QVERIFY(!content(i));
        }
        QQuickItem* first = content(0);
        // A dynamic property marks this exact object, so later checks can tell it is the same item
        // and not a rebuilt one.
        first->setProperty("keptMark", 42);

        auto* supportItem = findItem(root, QStringLiteral("barItem3"));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(supportItem));
        QTRY_COMPARE(tabs->activeIndex(), 3);
        QTRY_VERIFY(content(3));
        QCOMPARE(content(3)->objectName(), QStringLiteral("SupportScreen"));
        // Visiting tab 3 did not build tab 1. Only tabs that are shown get built.
        QVERIFY(!content(1));

        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(findItem(root, QStringLiteral("barItem0"))));
        QTRY_COMPARE(tabs->activeIndex(), 0);
        QCOMPARE(content(0), first);
        QCOMPARE(content(0)->property("keptMark").toInt(), 42);
        // Tab 3 keeps its content but is hidden once tab 0 is active again.
        QTRY_COMPARE(content(3)->isVisible(), false);

        // Screenshot of the shell, kept in the build tree.
        QTest::qWait(350);
        auto grab = root->grabToImage();
        QVERIFY(grab);
        QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
        QVERIFY(ready.wait(5000));
        // The image is written next to the test binary.
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/root_screen.png");
        QVERIFY(grab->saveToFile(path));
        qInfo() << "screenshot:" << path;

        // The tab screens go with their hosts, not whenever the garbage collector runs.
        const QPointer<QQuickItem> firstTab = content(0);
        const QPointer<QQuickItem> supportTab = content(3);
        QVERIFY(firstTab && supportTab);
        delete view;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(!firstTab && !supportTab);
    }

    // The tab left fades out over the one shown: a tap right after the switch goes to the tab
    // shown (the support tab's feedback row), never to the fading page below the finger (the
    // More tab's log-in tile at the same place).
    void tapRightAfterATabSwitchGoesToTheTabShown() {
        registerServices(false);
        m_storage->set(StorageKeys::isFirstStart, QStringLiteral("false"));
        ScreenRegistry screens;
        registerAppScreens(screens);
        AppAutoRouter router(&screens);
        router.start();
        QQuickItem* view = makeView(&router);
        auto* root = view->property("currentItem").value<QQuickItem*>();
        auto* controller = root->property("controller").value<RootScreenController*>();
        QTRY_COMPARE(controller->phase(), RootScreenController::Phase::Shell);
        auto* tabs = qobject_cast<TabsRouter*>(router.pages().first()->nestedRouter());
        QQuickItem* moreHost = findItem(root, QStringLiteral("tabHost4"));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(findItem(root, QStringLiteral("barItem4"))));
        QTRY_COMPARE(tabs->activeIndex(), 4);
        QQuickItem* login = nullptr;
        QTRY_VERIFY((login = findItem(moreHost, QStringLiteral("loginTile"))));
        // The test waits until the More tab is fully shown, so the switch below starts a fade from
        // full opacity.
        QTRY_COMPARE(moreHost->opacity(), 1.0);

        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(findItem(root, QStringLiteral("barItem3"))));
        QTRY_COMPARE(tabs->activeIndex(), 3);
        QQuickItem* feedback = nullptr;
        QTRY_VERIFY((feedback = findItem(findItem(root, QStringLiteral("tabHost3")), QStringLiteral("feedbackTile"))) &&
                    feedback->width() > 0);
        // This makes sure the two tiles overlap on screen: the feedback tile's centre lies inside
        // the login tile's area. Without the overlap, the tap would prove nothing.
        QVERIFY(login->mapRectToScene(QRectF(0, 0, login->width(), login->height())).contains(centreOf(feedback)));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(feedback));
        // A second router page means the tap reached the support tab and opened the feedback
        // screen.
        QTRY_COMPARE(router.depth(), 2);
        QCOMPARE(view->property("currentItem").value<QQuickItem*>()->objectName(), QStringLiteral("FeedbackScreen"));
        delete view;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void sosButtonSendsEventAndOpensSosPage() {
        registerServices(false);
        m_storage->set(StorageKeys::isFirstStart, QStringLiteral("false"));
        ScreenRegistry screens;
        registerAppScreens(screens);
        AppAutoRouter router(&screens);
        router.start();
        QQuickItem* view = makeView(&router);
        auto* root = view->property("currentItem").value<QQuickItem*>();
        auto* controller = root->property("controller").value<RootScreenController*>();
        QTRY_COMPARE(controller->phase(), RootScreenController::Phase::Shell);
        auto* sos = root->findChild<QQuickItem*>(QStringLiteral("sosButton"));
        QTRY_VERIFY(sos->width() > 0);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(sos));
        // A plain QCOMPARE is used here because the click records the event before it returns.
        // Exactly one event, the SOS event, is expected.
        QCOMPARE(m_analytics->events, QStringList{QString::fromUtf8(RootScreenController::sosEvent)});
        QTRY_COMPARE(router.depth(), 2);
        // The SOS page is pushed as an unnamed page over the shell, not as a tab.
        QVERIFY(!router.pages().last()->isNamed());
        auto* tabs = qobject_cast<TabsRouter*>(router.pages().first()->nestedRouter());
        QCOMPARE(tabs->activeIndex(), 0); // a page, not the SOS tab
        delete view;
    }

    void rootWarningOncePerRootPage_data() {
        QTest::addColumn<std::optional<bool>>("rooted");
        QTest::addColumn<int>("warnings");
        QTest::newRow("rooted") << std::optional<bool>(true) << 1;
        QTest::newRow("not rooted") << std::optional<bool>(false) << 0;
        // No answer from the check counts as compromised.
        QTest::newRow("unknown") << std::optional<bool>() << 1;
    }
    void rootWarningOncePerRootPage() {
        QFETCH(std::optional<bool>, rooted);
        QFETCH(int, warnings);
        registerServices(rooted);
        ScreenRegistry screens;
        registerAppScreens(screens);
        // The overlay service outlives each test, so only snack bars added after this count are
        // compared.
        const int before = OverlayService::instance().snackBars()->rowCount();
        AppAutoRouter router(&screens);
        router.start();
        QQuickItem* view = makeView(&router);
        auto* root = view->property("currentItem").value<QQuickItem*>();
        auto* controller = root->property("controller").value<RootScreenController*>();
        // The page is up once the flag is read: the onboarding shows, or, when its pages cannot be
        // had (a busy machine lets their load run out), the shell takes its place at once.
        QTRY_VERIFY(controller->phase() != RootScreenController::Phase::Reading);
        // The warning appears asynchronously, after the detector's answer is read.
        if (warnings > 0) QTRY_COMPARE(OverlayService::instance().snackBars()->rowCount() - before, warnings);
        QTest::qWait(50); // a second warning would follow at once
        QCOMPARE(OverlayService::instance().snackBars()->rowCount() - before, warnings);
        // Once the page has warned, a further call does not warn again and returns false.
        QVERIFY(!controller->warnIfRooted()); // once only
        delete view;
    }
};

// A full GUI application is needed for the real window and mouse clicks.
QTEST_MAIN(TestRootScreen)
#include "tst_root_screen.moc"
