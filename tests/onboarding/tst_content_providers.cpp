// The onboarding and stories holders in the app: their registrations, the app-wide providers
// that make them on first read and again after a language change, and the root screen's
// onboarding gate with the real screen.
#include "foundation/data/storage/storage_keys.h"
#include "tests/support/loopback_start.h"
#include "foundation/localization/localization.h"
#include "app/presentation/app_providers.h"
#include "app/presentation/screens/root_screen_controller.h"
#include "foundation/routing/app_auto_router.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/screen_registry.h"
#include "foundation/routing/tabs_router.h"
#include "app/di/configure_dependencies.h"
#include "foundation/di/service_locator.h"
#include "features/onboarding/data/onboarding_api.h"
#include "features/onboarding/domain/onboarding_cubit.h"
#include "features/onboarding/domain/onboarding_repository.h"
#include "features/stories/data/stories_api.h"
#include "features/stories/domain/stories_cubit.h"
#include "features/stories/domain/stories_repository.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/screen_test.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>


using namespace std::chrono_literals;
using namespace screen_test;

namespace {
// A small SVG served for both page images, so each onboarding page has a picture it can load.
const QByteArray kSvg = "<svg xmlns=\"http:\x2F\x2Fwww.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                        "<rect width=\"40\" height=\"40\" fill=\"#EF4123\"/></svg>";

// The shell's tab pages are not part of this area; their own warnings are left to their tests.
bool concernsThisArea(const QString& warning) {
    // cleanup drops warnings that mention StandInScreen.qml before checking that none are left.
    return !warning.contains(QLatin1String("StandInScreen.qml"));
}

// Two active pages whose image names match the /storage/admin/ scripts; the tests expect a page
// model of two rows from this answer.
const QByteArray kTwoPages = R"({"data": [
    {"id": 1, "is_active": 1, "title": "Один", "text": "Первая", "text_button": "Дальше", "image": "1.svg"},
    {"id": 2, "is_active": 1, "title": "Два", "text": "Вторая", "text_button": "Начать", "image": "2.svg"}]})";
} // namespace

class TestContentProviders : public QObject {
    Q_OBJECT
    TestBackend m_backend;
    // Shared with the dependency setup through loopbackOptions, so the tests can read and write
    // isFirstStart directly.
    std::shared_ptr<InMemorySecureStorage> m_storage;
    std::unique_ptr<AppProviders> m_providers;
    std::unique_ptr<QQmlEngine> m_engine;
    // Owned by hand and deleted in cleanupTestCase.
    QQuickWindow* m_window = nullptr;

    // Counts recorded requests to path whose lang query value equals lang; after one ru load and
    // one en load, ("/api/v1/onboards", "en") gives 1.
    int requestsTo(const QString& path, const QString& lang) const {
        int n = 0;
        for (const auto& r : m_backend.requestsTo(path)) n += r.queryValue("lang") == lang ? 1 : 0;
        return n;
    }

    // A root screen shown for one test; members are destroyed after the destructor body runs, so
    // the view goes before the router and registry it uses.
    struct Root {
        std::unique_ptr<ScreenRegistry> screens;
        std::unique_ptr<AppAutoRouter> router;
        QQuickItem* view = nullptr;
        QQuickItem* page = nullptr;
        RootScreenController* controller = nullptr;
        ~Root() { delete view; }
    };
    // Builds a fresh registry and router, creates a RouterView bound to that router, and parents
    // it into the window so that taps reach it; then it reads the current page and that page's
    // controller.
    std::unique_ptr<Root> showRoot() {
        auto root = std::make_unique<Root>();
        root->screens = std::make_unique<ScreenRegistry>();
        registerAppScreens(*root->screens);
        root->router = std::make_unique<AppAutoRouter>(root->screens.get());
        root->router->start();
        QObject* object = create(*m_engine, "import QtQuick\nimport Marlevo\nRouterView { width: 375; height: 812 }\n",
                                 {{"router", QVariant::fromValue<QObject*>(root->router.get())}});
        root->view = qobject_cast<QQuickItem*>(object);
        root->view->setParentItem(m_window->contentItem());
        root->page = root->view->property("currentItem").value<QQuickItem*>();
        root->controller = root->page->property("controller").value<RootScreenController*>();
        return root;
    }

private slots:
    // Scripts and the fallback are set before configureDependencies, so any request made during
    // setup or later gets an answer; an unscripted path gets an empty data list.
    void initTestCase() {
        screen_test::setUp(QString());
        Localization::instance().loadTables();
        Localization::instance().setLocale(QStringLiteral("ru"));
        m_backend.on("GET", "/api/v1/onboards", TestBackend::json(kTwoPages));
        m_backend.on("GET", "/api/v1/stories", TestBackend::json(QByteArray(R"({"data": []})")));
        m_backend.on("GET", "/storage/admin/1.svg", TestBackend::raw(kSvg, "image/svg+xml"));
        m_backend.on("GET", "/storage/admin/2.svg", TestBackend::raw(kSvg, "image/svg+xml"));
        m_backend.setFallback(TestBackend::json(QByteArray(R"({"data": []})")));
        locator().reset();
        m_storage = std::make_shared<InMemorySecureStorage>();
        // Blocks until the locator is filled, because the providers created next read their
        // dependencies from it.
        waitForTask(configureDependencies(loopbackOptions(m_backend, m_storage, 2s)));
        locator().ref<TalkerService>().setEchoToStderr(false);
        m_providers = std::make_unique<AppProviders>();
        // Makes this instance the one that QML sees as Providers, which qmlSeesTheOneProviderSet
        // checks.
        AppProviders::setInstance(m_providers.get());

        m_engine = makeEngine();
        m_window = new QQuickWindow;
        m_window->resize(375, 812);
        // The window must be exposed before the later tests can tap items in it.
        QVERIFY(exposed(m_window));
    }
    // The window is deleted before the engine and providers it depends on; the locale is set back
    // to ru and the locator is reset last.
    void cleanupTestCase() {
        delete m_window;
        m_engine.reset();
        m_providers.reset();
        Localization::instance().setLocale(QStringLiteral("ru"));
        locator().reset();
    }
    void init() { screen_test::failOnWarnings(); }
    // Any warning left after filtering fails the test function and lists the warnings in the
    // message.
    void cleanup() {
        QStringList relevant;
        for (const QString& w : warnings())
            if (concernsThisArea(w)) relevant << w;
        QVERIFY2(relevant.isEmpty(), qPrintable(relevant.join('\n')));
    }

    void registrations() {
        // The API is shared, so two reads give the same pointer, while each read of the other
        // three gives a new instance.
        QCOMPARE(locator().get<OnboardingApi>(), locator().get<OnboardingApi>());
        QVERIFY(locator().get<OnboardingRepository>() != locator().get<OnboardingRepository>());
        QVERIFY(locator().get<StoriesApi>() != locator().get<StoriesApi>());
        QVERIFY(locator().get<StoriesRepository>() != locator().get<StoriesRepository>());
    }

    // QML must see the app's one provider set, not a second one it builds itself.
    void qmlSeesTheOneProviderSet() {
        QObject* object = create(*m_engine, "import QtQuick\nimport Marlevo\nQtObject { property var providers: Providers }\n");
        QVERIFY(object);
        QCOMPARE(object->property("providers").value<QObject*>(), m_providers.get());
        delete object;
    }

    void holdersAreMadeOnFirstReadAndAgainForANewLanguage() {
        // Waits a moment so that a fetch started without any read would already have been
        // recorded.
        QTest::qWait(100);
        QCOMPARE(m_backend.requestsTo("/api/v1/onboards").size(), 0); // nothing asked for them yet
        QCOMPARE(m_backend.requestsTo("/api/v1/stories").size(), 0);

        OnboardingCubit* onboarding = m_providers->onboardingCubit();
        StoriesCubit* stories = m_providers->storiesCubit();
        // A second read gives back the holder made by the first one.
        QCOMPARE(m_providers->onboardingCubit(), onboarding);
        QCOMPARE(m_providers->property("storiesCubit").value<QObject*>(), stories);
        QVERIFY(onboarding->loading());
        QVERIFY(stories->state().stories.isWaiting());
        QTRY_VERIFY(!onboarding->loading());
        QCOMPARE(onboarding->pagesModel()->rowCount(), 2);
        QTRY_COMPARE(stories->state().stories.connectionState, ConnectionState::done);
        QCOMPARE(requestsTo("/api/v1/onboards", "ru"), 1);
        QCOMPARE(requestsTo("/api/v1/stories", "ru"), 1);

        QPointer<OnboardingCubit> oldOnboarding(onboarding);
        QPointer<StoriesCubit> oldStories(stories);
        QSignalSpy rebuilt(m_providers.get(), &AppProviders::rebuilt);
        Localization::instance().setLocale(QStringLiteral("en"));
        // The language change rebuilds the providers at once, and the old holders are closed right
        // away but destroyed only later, which is why the QPointers are awaited.
        QCOMPARE(rebuilt.count(), 1);
        QVERIFY(oldOnboarding->isClosed());
        QVERIFY(oldStories->isClosed());
        QTRY_VERIFY(!oldOnboarding && !oldStories);

        OnboardingCubit* english = m_providers->onboardingCubit();
        // Only this read creates the new stories holder, and with it the en stories request.
        m_providers->storiesCubit();
        QTRY_COMPARE(requestsTo("/api/v1/onboards", "en"), 1);
        QTRY_COMPARE(requestsTo("/api/v1/stories", "en"), 1);
        QTRY_VERIFY(!english->loading());

        // The same language again changes nothing.
        Localization::instance().setLocale(QStringLiteral("en"));
        QCOMPARE(m_providers->onboardingCubit(), english);

        // Switching back to ru rebuilds without reading a holder, so no ru fetch follows and the
        // onboards total stays at one ru plus one en request.
        Localization::instance().setLocale(QStringLiteral("ru"));
        QCOMPARE(m_backend.requestsTo("/api/v1/onboards").size(), 2);
    }

    // First start: the root screen shows the pages; the last button shows the shell in place.
    void rootScreenShowsTheOnboardingThenTheShell() {
        // With isFirstStart removed, the root treats this as a first start.
        waitForTask(m_storage->remove(QString::fromLatin1(StorageKeys::isFirstStart)));
        // Puts back the two-page answer, since the data-driven test that follows re-scripts this
        // path.
        m_backend.on("GET", "/api/v1/onboards", TestBackend::json(kTwoPages));
        // Fresh holders make the pages load again for this root.
        m_providers->build(); // a fresh provider set
        m_backend.clearRequests();
        auto root = showRoot();
        QTRY_COMPARE(root->controller->phase(), RootScreenController::Phase::Onboarding);
        QQuickItem* screen = nullptr;
        QTRY_VERIFY((screen = findItem(root->page, QStringLiteral("OnBoardingScreen"))));
        QTRY_VERIFY(findItem(screen, QStringLiteral("onboardingButton"))->isVisible());
        QCOMPARE(requestsTo("/api/v1/onboards", "ru"), 1);

        tap(m_window, findItem(screen, QStringLiteral("onboardingButton")));
        QTRY_COMPARE(findItem(screen, QStringLiteral("homeOnBoarding"))->property("currentIndex").toInt(), 1);
        // Waits for the scroll to settle on the second page before the second tap.
        QTRY_VERIFY(!findItem(screen, QStringLiteral("homeOnBoarding"))->property("moving").toBool());
        QCOMPARE(root->controller->phase(), RootScreenController::Phase::Onboarding);
        tap(m_window, findItem(screen, QStringLiteral("onboardingButton")));
        // The tap on the last page switches the phase in place: the router depth stays 1, and
        // isFirstStart is saved as "false".
        QTRY_COMPARE(root->controller->phase(), RootScreenController::Phase::Shell);
        QCOMPARE(root->router->depth(), 1);
        QCOMPARE(m_storage->value(StorageKeys::isFirstStart), std::optional<QString>(QStringLiteral("false")));
        QTRY_VERIFY(!findItem(root->page, QStringLiteral("OnBoardingScreen")));
    }

    // Pages that cannot be had lead to the shell on the same root page.
    void rootScreenGoesToTheShellWithoutPages_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message": "down"})");
        QTest::newRow("empty list") << 200 << QByteArray(R"({"data": []})");
        // The id is a string, so the page list cannot be read.
        QTest::newRow("bad answer") << 200 << QByteArray(R"({"data": [{"id": "x"}]})");
    }
    void rootScreenGoesToTheShellWithoutPages() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        waitForTask(m_storage->remove(QString::fromLatin1(StorageKeys::isFirstStart)));
        // The onboards answer now carries this row's status and body.
        m_backend.on("GET", "/api/v1/onboards", TestBackend::json(body, status));
        m_providers->build();
        auto root = showRoot();
        QTRY_COMPARE(root->controller->phase(), RootScreenController::Phase::Shell);
        QCOMPARE(root->router->depth(), 1);
        QCOMPARE(m_storage->value(StorageKeys::isFirstStart), std::optional<QString>(QStringLiteral("false")));
    }

    // Later starts read "false" and never ask for the pages.
    void laterStartsGoStraightToTheShell() {
        // With the flag already "false", the root skips the onboarding fetch.
        m_storage->set(QString::fromLatin1(StorageKeys::isFirstStart), QStringLiteral("false"));
        m_providers->build();
        m_backend.clearRequests();
        auto root = showRoot();
        QTRY_COMPARE(root->controller->phase(), RootScreenController::Phase::Shell);
        // Gives a late request time to be recorded before the test checks that none was made.
        QTest::qWait(100);
        QCOMPARE(m_backend.requestsTo("/api/v1/onboards").size(), 0);
    }
};

// QTEST_MAIN gives a full application, which the QML engine and the window need.
QTEST_MAIN(TestContentProviders)
#include "tst_content_providers.moc"
