// The stories strip and viewer offscreen over the app's providers and the loopback back-end: the
// loader while the stories load, nothing for an empty list, the cards with their frames, a tap
// opening the viewer, the slide's texts once its picture loaded, the button's link, a slide
// without a link, the close icon and the system back. Fails on any QML warning; saves a picture
// of the strip and of the viewer beside the test.

#include "app/presentation/app_providers.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/routing/system_back.h"
#include "app/di/configure_dependencies.h"
#include "foundation/di/service_locator.h"
#include "features/stories/domain/stories_cubit.h"
#include "features/stories/presentation/stories_pages.h"
#include "libs/talker_service/talker_service.h"
#include "tests/osago_flow/screen_helpers.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/loopback_start.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_backend.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"
#include "tests/home/stories_samples.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using screen_helpers::kLoadedWaitMs;

namespace {
QByteArray png(const QColor& colour) {
    QImage image(120, 200, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestStoriesScreens : public QObject {
    Q_OBJECT
    TestBackend m_backend;
    std::shared_ptr<InMemorySecureStorage> m_storage;
    std::unique_ptr<AppProviders> m_providers;
    std::shared_ptr<RecordingLauncher> m_launcher;
    VirtualClock m_clock;
    QTemporaryDir m_dir;
    screen_helpers::RouterWindow m_app;

    StoriesCubit* cubit() const { return m_providers->storiesCubit(); }
    void openHost() {
        const QUrl host = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("StripHost.qml")));
        QVERIFY(m_app.open([host](ScreenRegistry& r) { r.registerScreen(RootRoute::name, host); }));
        RoutingUtils::setRootRouter(m_app.router.get());
        QVERIFY(m_app.onTop(QStringLiteral("stripHost")));
    }
    QQuickItem* strip() const { return m_app.item(QStringLiteral("storiesStrip")); }
    void save(const QString& name) {
        const QImage shot = m_app.window()->grabWindow();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name));
    }

private slots:
    void initTestCase() {
        screen_test::setUp();
        QVERIFY(m_dir.isValid());
        QFile host(m_dir.filePath(QStringLiteral("StripHost.qml")));
        QVERIFY(host.open(QIODevice::WriteOnly));
        host.write(stories_samples::kHostQml);
        host.close();
        m_backend.setFallback(TestBackend::json(QByteArray(R"({"data": []})")));
        m_backend.on("GET", QStringLiteral("/api/v1/stories"), TestBackend::json(stories_samples::kStories));
        m_backend.on("GET", QStringLiteral("/storage/admin/c0.png"), TestBackend::raw(png(QColor(0x2a, 0x5d, 0x9f)), "image/png"));
        m_backend.on("GET", QStringLiteral("/storage/admin/c1.png"), TestBackend::raw(png(QColor(0x3c, 0x8d, 0x5a)), "image/png"));
        m_backend.on("GET", QStringLiteral("/storage/admin/s0.png"), TestBackend::raw(png(QColor(0x40, 0x40, 0x70)), "image/png"));
        m_backend.on("GET", QStringLiteral("/storage/admin/s1.png"), TestBackend::raw(png(QColor(0x70, 0x40, 0x40)), "image/png"));
        locator().reset();
        m_storage = std::make_shared<InMemorySecureStorage>();
        waitForTask(configureDependencies(loopbackOptions(m_backend, m_storage)));
        locator().ref<TalkerService>().setEchoToStderr(false);
        m_providers = std::make_unique<AppProviders>();
        AppProviders::setInstance(m_providers.get());
        m_launcher = std::make_shared<RecordingLauncher>();
        RoutingUtils::setLauncher(m_launcher);
        // Slides stand still unless a test moves the clock.
        StoriesPages::setClock(&m_clock);
    }
    void init() { screen_test::failOnWarnings(); }
    void cleanup() {
        m_app.close();
        RoutingUtils::setRootRouter(nullptr);
    }
    void cleanupTestCase() {
        StoriesPages::setClock(nullptr);
        AppProviders::setInstance(nullptr);
        m_providers.reset();
        locator().reset();
    }

    // Three shimmer squares while the stories load (also over an earlier list), then the cards,
    // each framed until watched, in a band of 108 + 2 × 16.
    void stripShowsLoaderThenCards() {
        openHost();
        QTRY_VERIFY_WITH_TIMEOUT(cubit()->state().stories.connectionState == ConnectionState::done, kLoadedWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.item(QStringLiteral("storyCard_1")), kLoadedWaitMs);
        QCOMPARE(strip()->height(), 140.0);
        QVERIFY(m_app.item(QStringLiteral("storiesList"))->isVisible());
        QVERIFY(screen_test::findItem(m_app.item(QStringLiteral("storyCard_0")), QStringLiteral("storyCardFrame"))->isVisible());
        QCOMPARE(screen_test::findItem(m_app.item(QStringLiteral("storyCard_1")), QStringLiteral("storyCardText"))->property("text").toString(),
                 QString::fromUtf8("Путешествия"));
        QTRY_COMPARE_WITH_TIMEOUT(
            screen_test::findItem(m_app.item(QStringLiteral("storyCard_0")), QStringLiteral("storyCardImage"))->property("status").toInt(),
            1, kLoadedWaitMs);
        save(QStringLiteral("stories_strip.png"));

        cubit()->fetchStories(QStringLiteral("ru"));
        QVERIFY(m_app.item(QStringLiteral("storiesLoader"))->isVisible());
        QVERIFY(!m_app.item(QStringLiteral("storiesList"))->isVisible());
        QCOMPARE(strip()->height(), 140.0);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.item(QStringLiteral("storiesList"))->isVisible(), kLoadedWaitMs);
    }

    // An empty list takes no room.
    void emptyListShowsNothing() {
        m_backend.on("GET", QStringLiteral("/api/v1/stories"), TestBackend::json(QByteArray(R"({"data": []})")));
        openHost();
        cubit()->fetchStories(QStringLiteral("ru"));
        QTRY_VERIFY_WITH_TIMEOUT(cubit()->state().stories.connectionState == ConnectionState::done, kLoadedWaitMs);
        QTRY_COMPARE(strip()->height(), 0.0);
        QVERIFY(!strip()->isVisible());
        m_backend.on("GET", QStringLiteral("/api/v1/stories"), TestBackend::json(stories_samples::kStories));
        cubit()->fetchStories(QStringLiteral("ru"));
        QTRY_VERIFY_WITH_TIMEOUT(cubit()->state().stories.connectionState == ConnectionState::done, kLoadedWaitMs);
    }

    // A card's tap opens the viewer at the story's first slide; the texts and the button show
    // once the picture has loaded; the button opens its link; a slide with a label but no link
    // has no button; the close icon goes back to the strip.
    void viewerShowsTheSlide() {
        openHost();
        QTRY_VERIFY_WITH_TIMEOUT(m_app.item(QStringLiteral("storyCard_0")), kLoadedWaitMs);
        m_app.press(m_app.item(QStringLiteral("storyCard_0")));
        QVERIFY(m_app.onTop(QStringLiteral("StoriesScreen")));
        QTRY_VERIFY_WITH_TIMEOUT(m_app.item(QStringLiteral("viewStoryItem"))->isVisible(), kLoadedWaitMs);
        QCOMPARE(m_app.item(QStringLiteral("storyTitle"))->property("text").toString(), QString::fromUtf8("Полис за 5 минут"));
        QVERIFY(m_app.item(QStringLiteral("storyText"))->isVisible());
        QQuickItem* button = m_app.item(QStringLiteral("storyButton"));
        QVERIFY(button->isVisible());
        QCOMPARE(button->property("text").toString(), QString::fromUtf8("Оформить"));
        save(QStringLiteral("stories_viewer.png"));

        m_app.press(button);
        QTRY_COMPARE(m_launcher->launched, QStringList{QStringLiteral("https://marlevo.example/osago")});

        // A tap on the right: the next slide, without text and without a link.
        QQuickItem* gestures = m_app.item(QStringLiteral("storyGestures"));
        screen_test::tap(m_app.window(), QPoint(300, 300));
        QTRY_COMPARE(m_app.item(QStringLiteral("storyTitle"))->property("text").toString(), QString::fromUtf8("Без ссылки"));
        QVERIFY(gestures);
        QVERIFY(!m_app.item(QStringLiteral("storyText"))->isVisible());
        QVERIFY(!m_app.item(QStringLiteral("storyButton"))->parentItem()->isVisible());
        QCOMPARE(cubit()->state().stories.data->at(0).countShown, 1);

        m_app.press(m_app.item(QStringLiteral("storyClose")));
        QVERIFY(m_app.onTop(QStringLiteral("stripHost")));
        QCOMPARE(m_app.router->depth(), 1);
    }

    // The system back closes the viewer and moves a watched story to the end of the strip.
    void systemBackSorts() {
        openHost();
        QTRY_VERIFY_WITH_TIMEOUT(m_app.item(QStringLiteral("storyCard_0")), kLoadedWaitMs);
        QVERIFY(cubit()->state().stories.data.has_value());
        m_app.press(m_app.item(QStringLiteral("storyCard_0")));
        QVERIFY(m_app.onTop(QStringLiteral("StoriesScreen")));
        // The slide plays once its picture is in.
        QTRY_COMPARE_WITH_TIMEOUT(m_app.item(QStringLiteral("storySlideImage"))->property("status").toInt(), 1, kLoadedWaitMs);
        // Left at its second slide before: that slide ends it, and the next story opens on top.
        m_clock.advance(std::chrono::milliseconds(3000));
        QTRY_COMPARE_WITH_TIMEOUT(m_app.router->depth(), 3, kLoadedWaitMs);
        QVERIFY(m_app.onTop(QStringLiteral("StoriesScreen")));
        QVERIFY(SystemBack::goBack(*m_app.router));
        QVERIFY(m_app.onTop(QStringLiteral("stripHost")));
        QCOMPARE(m_app.router->depth(), 1);
        QCOMPARE(cubit()->state().stories.data->at(1).id, std::optional<std::int64_t>(1));
        QTRY_VERIFY_WITH_TIMEOUT(
            !screen_test::findItem(m_app.item(QStringLiteral("storyCard_1")), QStringLiteral("storyCardFrame"))->isVisible(),
            kLoadedWaitMs);
        QVERIFY(screen_test::findItem(m_app.item(QStringLiteral("storyCard_0")), QStringLiteral("storyCardFrame"))->isVisible());
    }
};

QTEST_MAIN(TestStoriesScreens)
#include "tst_stories_screens.moc"
