// The app's windows through start-up: the start page at once (even against a stalled server),
// the root screen once the sequence ends, and the error page whose retry runs it again; and a
// logged-in customer's tour of the home tab, the store, More and support from a real start.
#include "app/app_builder.h"
#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "app/presentation/app_windows.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "libs/uikit/app_theme.h"
#include "foundation/routing/app_auto_router.h"
#include "foundation/routing/navigation_error.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/di/service_locator.h"
#include "features/main/presentation/main_pages.h"
#include "features/osago/presentation/buy/osago_buy_modal.h"
#include "features/stories/domain/stories_cubit.h"
#include "features/stories/presentation/stories_pages.h"
#include "libs/camera_aurora/system_camera.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/in_memory_secure_storage.h"
#include "startup_options.h"
#include "tests/support/test_backend.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/virtual_clock.h"
#include "tests/home/stories_samples.h"
#include "tests/osago_flow/screen_helpers.h"

#include <boost/json.hpp>

#include <QBuffer>
#include <QImage>
#include <QScopeGuard>

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

using screen_test::findItem;

namespace {
void collectTexts(QQuickItem* item, QStringList& out) {
    if (!item) return;
    const QVariant text = item->property("text");
    if (text.isValid() && !text.toString().isEmpty()) out << text.toString();
    for (QQuickItem* child : item->childItems()) collectTexts(child, out);
}

QByteArray png(const QColor& colour) {
    QImage image(120, 200, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The root window's top page and taps on it, each once the target shows and stands still.
struct Tour {
    QQuickWindow* window;

    QQuickItem* top() const {
        QQuickItem* view = findItem(window->contentItem(), QStringLiteral("rootRouterView"));
        return view ? view->property("currentItem").value<QQuickItem*>() : nullptr;
    }
    // The page of that name is on top, shown and no longer sliding in.
    bool onTop(const QString& name) const {
        const bool shown = QTest::qWaitFor([&] { return top() && top()->objectName() == name && top()->isVisible(); },
                                           screen_helpers::kLoadedWaitMs);
        return shown && screen_helpers::settled(top());
    }
    // The root page's tab of that index shows its page `name` at full opacity.
    QQuickItem* tab(int index, const QString& name) const {
        QQuickItem* page = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            QQuickItem* host = top() ? findItem(top(), QStringLiteral("tabHost%1").arg(index)) : nullptr;
            page = host && qFuzzyCompare(host->opacity(), 1.0) ? findItem(host, name) : nullptr;
            return page && page->isVisible();
        }, screen_helpers::kLoadedWaitMs);
        return shown && screen_helpers::settled(page) ? page : nullptr;
    }
    // The first shown item of that name under root (the window when null).
    QQuickItem* shown(const QString& name, QQuickItem* root = nullptr) const {
        QQuickItem* found = nullptr;
        (void)QTest::qWaitFor([&] {
            for (QQuickItem* i : screen_test::findItems(root ? root : window->contentItem(), name))
                if (i->isVisible() && i->width() > 0) return (found = i) != nullptr;
            return false;
        }, screen_helpers::kLoadedWaitMs);
        return found;
    }
    bool press(QQuickItem* target) const {
        if (!target || !screen_helpers::settled(target)) return false;
        if (screen_helpers::scrollIntoView(target) && !screen_helpers::settled(target)) return false;
        screen_test::tap(window, target);
        return true;
    }
    bool press(const QString& name, QQuickItem* root = nullptr) const { return press(shown(name, root)); }
    // The top page's way back in its app bar: the arrow or the plain back button.
    bool back() const {
        QQuickItem* way = nullptr;
        (void)QTest::qWaitFor([&] {
            for (const char* name : {"backArrow", "platformBack"})
                for (QQuickItem* i : screen_test::findItems(top(), QString::fromLatin1(name)))
                    if (i->isVisible() && i->width() > 0) way = i;
            return way != nullptr;
        }, screen_helpers::kLoadedWaitMs);
        return press(way);
    }
};
} // namespace

class TestAppWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestBackend> m_backend;
    std::shared_ptr<InMemorySecureStorage> m_storage;
    QTemporaryDir m_dir;

    DependencyOptions options() { return loopbackOptions(*m_backend, m_storage); }
    // Starts the windows and waits until the root window shows.
    static bool showRoot(AppWindows& windows) {
        windows.start();
        return QTest::qWaitFor([&windows] { return windows.page() == AppWindows::Page::root; }, 15000)
               && QTest::qWaitForWindowExposed(windows.window());
    }

private slots:
    void initTestCase() { test_support::installWarningRecorder(); }
    void init() {
        test_support::qmlWarnings().clear();
        locator().reset();
        m_backend = std::make_unique<TestBackend>();
        m_storage = std::make_shared<InMemorySecureStorage>();
        m_storage->set(QStringLiteral("isFirstStart"), QStringLiteral("false"));
        Localization::instance().setSettings(std::make_unique<QSettings>(m_dir.filePath("loc.ini"), QSettings::IniFormat));
        Localization::instance().setLocale("ru");
    }
    void cleanup() {
        locator().reset();
        m_backend.reset();
        VERIFY_NO_QML_WARNINGS();
    }

    // A server that never answers holds the sequence, not the window.
    void startPageShowsAtOnceThenTheRootScreen() {
        m_backend->on("GET", "/api/v1/versions", TestBackend::never());
        DependencyOptions o = options();
        o.timeouts = HttpTimeouts{1s, 3s};
        AppStartup startup(o);
        AppWindows windows(startup);
        QElapsedTimer clock;
        clock.start();
        windows.start();
        QCOMPARE(windows.page(), AppWindows::Page::start);
        QVERIFY(windows.window());
        QVERIFY(QTest::qWaitForWindowExposed(windows.window(), 2500));
        // Well before the 3 s the sequence gives the silent server; a busy machine may take over 1 s.
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(windows.window()->color(), AppTheme::instance().property("pageBackground").value<QColor>());
        QCOMPARE(windows.page(), AppWindows::Page::start); // the sequence still waits for the server

        QTRY_COMPARE_WITH_TIMEOUT(windows.page(), AppWindows::Page::root, 15000);
        QVERIFY(findItem(windows.window()->contentItem(), QStringLiteral("rootRouterView")));
        windows.close();
    }

    // The engine of the web pages is loaded only when a page opens, and Qt Multimedia only with the
    // first camera: a start up to the home tab maps none of their libraries (loading them cost
    // more than the bare window's whole start).
    void homeTabShowsWithoutTheWebEngineOrQtMultimedia() {
        AppStartup startup(options());
        AppWindows windows(startup);
        windows.start();
        QTRY_COMPARE_WITH_TIMEOUT(windows.page(), AppWindows::Page::root, 15000);
        QVERIFY(Tour{windows.window()}.tab(0, QStringLiteral("MainScreen")));
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(!mapped.contains("libQt6WebEngineCore"));
        QVERIFY(!mapped.contains("libQt6WebEngineQuick"));
        QVERIFY(!mapped.contains("libQt6Multimedia"));
        QVERIFY(!mapped.contains("libmarlevo_qt_multimedia_camera"));
        // Our pictures are read as the format their name says: no image plugin is asked to guess.
        for (const char* plugin : {"libqgif", "libqico", "libqjpeg", "libqsvg"})
            QVERIFY2(!mapped.contains(plugin), plugin);
        // The controls are drawn over the Basic style alone: the platform's default style is not loaded.
        QVERIFY(!mapped.contains("fusionstyle"));
        // The first camera opens its library.
        const std::unique_ptr<CameraDevice> camera = makeSystemCamera();
        QCOMPARE(camera->metaObject()->className(), "QtMultimediaCamera");
        QFile mapsAfter(QStringLiteral("/proc/self/maps"));
        QVERIFY(mapsAfter.open(QIODevice::ReadOnly));
        QVERIFY(mapsAfter.readAll().contains("libQt6Multimedia"));
        windows.close();
    }

    // On the root window: a failed navigation tells the customer why (one listener for the whole
    // app), and the back keys leave a pushed page such as the login opened from the More tab.
    void rootWindowReportsFailedNavigationsAndGoesBackByKey() {
        AppStartup startup(options());
        AppWindows windows(startup);
        QVERIFY(showRoot(windows));
        auto& router = locator().ref<AppAutoRouter>();
        auto* bars = OverlayService::instance().snackBars();
        const int before = bars->rowCount();
        QVERIFY(!router.pushNamed(QStringLiteral("NoSuchRoute")));
        QCOMPARE(bars->rowCount(), before + 1);
        QCOMPARE(bars->at(before)->property("title").toString(),
                 NavigationError(NavigationError::Kind::unknownRoute, QStringLiteral("NoSuchRoute")).userMessage());
        QCOMPARE(bars->at(before)->property("kind").toString(), QStringLiteral("error"));

        QVERIFY(router.pushNamed(QStringLiteral("LoginRoute")));
        QTRY_COMPARE(router.depth(), 2);
        QTest::keyClick(windows.window(), Qt::Key_Escape);
        QTRY_COMPARE(router.depth(), 1);
        QVERIFY(router.pushNamed(QStringLiteral("LoginRoute")));
        QTRY_COMPARE(router.depth(), 2);
        QTest::keyClick(windows.window(), Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(router.depth(), 1);
        windows.close();
    }

    // The features set their app-wide hooks when the root window is made: a product link with no
    // page of its own opens OSAGO's buy sheet over the root page.
    void rootWindowSetsTheFeaturesHooks() {
        RoutingUtils::setShowOSAGOBuyModal({});
        AppStartup startup(options());
        AppWindows windows(startup);
        QVERIFY(showRoot(windows));
        auto& router = locator().ref<AppAutoRouter>();
        RoutingUtils::openUrlReported(QStringLiteral("https://example.ru/osago?openProductType=vadEdode"),
                                      LinkContext{&router, nullptr});
        QTRY_VERIFY(OSAGOBuyModal::instance().openSheet());
        OSAGOBuyModal::instance().closeBuySheets();
        QTRY_VERIFY(!OSAGOBuyModal::instance().openSheet());
        windows.close();
    }

    // Main.qml builds everything below the providers again when the language changes: the
    // pages show the new language and the router keeps its stack.
    void languageSwitchRebuildsTheRootWindow() {
        AppStartup startup(options());
        AppWindows windows(startup);
        windows.start();
        QTRY_COMPARE_WITH_TIMEOUT(windows.page(), AppWindows::Page::root, 15000);
        QVERIFY(QTest::qWaitForWindowExposed(windows.window()));
        QPointer<QQuickItem> before = findItem(windows.window()->contentItem(), QStringLiteral("rootRouterView"));
        QVERIFY(before);
        auto& router = locator().ref<AppAutoRouter>();
        QVERIFY(router.pushNamed(QStringLiteral("LoginRoute")));
        QTRY_COMPARE(router.depth(), 2);

        Localization::instance().setLocale("en");
        QTRY_VERIFY(!before);
        QQuickItem* after = findItem(windows.window()->contentItem(), QStringLiteral("rootRouterView"));
        QVERIFY(after);
        QCOMPARE(router.depth(), 2);
        QStringList texts;
        QTRY_VERIFY((texts.clear(), collectTexts(windows.window()->contentItem(), texts),
                     texts.contains(translate(QStringLiteral("login_page_title")))));
        QCOMPARE(Localization::instance().locale(), QStringLiteral("en"));
        windows.close();
    }

    // The error page shows a translated text (the technical one stays in the log); its retry runs
    // the sequence again, which now reaches the root screen.
    void failedStartOffersARetryThatSucceeds() {
        int attempts = 0;
        DependencyOptions o = options();
        o.afterRegistration = [&attempts] {
            if (++attempts == 1) throw std::runtime_error("registry exploded at 0x7f3a");
        };
        AppStartup startup(o);
        AppWindows windows(startup);
        windows.start();
        QTRY_COMPARE_WITH_TIMEOUT(windows.page(), AppWindows::Page::error, 10000);
        QVERIFY(QTest::qWaitForWindowExposed(windows.window()));
        QStringList texts;
        collectTexts(windows.window()->contentItem(), texts);
        QVERIFY2(texts.contains(translate(QStringLiteral("startup_error.title"))), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(translate(QStringLiteral("exc_something_went_wrong"))), qPrintable(texts.join('|')));
        for (const QString& t : texts) QVERIFY2(!t.contains(QStringLiteral("exploded")), qPrintable(t));
        bool logged = false;
        for (const auto& e : locator().ref<TalkerService>().history())
            logged |= e.message == QStringLiteral("Ошибка запуска приложения") && e.error.contains(QStringLiteral("exploded"));
        QVERIFY(logged);

        QQuickItem* retry = findItem(windows.window()->contentItem(), QStringLiteral("retryButton"));
        QVERIFY(retry);
        QTest::mouseClick(windows.window(), Qt::LeftButton, Qt::NoModifier,
                          retry->mapToScene(QPointF(retry->width() / 2, retry->height() / 2)).toPoint());
        QTRY_COMPARE_WITH_TIMEOUT(windows.page(), AppWindows::Page::root, 15000);
        QCOMPARE(attempts, 2);
        windows.close();
    }

    // A logged-in start on the loopback back-end, as a customer goes: the home tab lists the
    // policies (asked with the stored token) under the stories; a story watched to its end moves
    // to the strip's end; the offer card opens the store, whose OSAGO card opens the buy sheet;
    // More opens About; the support tab's feedback page sends the appeal (keys in the server's
    // order, no token) and closes with the completion snack bar.
    void homeTourFromALoggedInStart() {
        screen_test::failOnWarnings();
        using screen_helpers::kLoadedWaitMs;
        // Banners of earlier windows leave first: one at the top takes the taps on the app bars.
        QTRY_COMPARE_WITH_TIMEOUT(OverlayService::instance().snackBars()->rowCount(), 0, kLoadedWaitMs);
        AppPlatformProfile::Override mobile(PlatformKind::android);
        MainPages::resetUpdateChecksForTests();
        VirtualClock storiesClock;
        StoriesPages::setClock(&storiesClock);
        auto launcher = std::make_shared<RecordingLauncher>();
        RoutingUtils::setLauncher(launcher);
        auto restore = qScopeGuard([] {
            StoriesPages::setClock(nullptr);
            RoutingUtils::setLauncher(nullptr);
        });

        m_storage->set(QStringLiteral("AuthGlobalCubit"),
                       QString::fromUtf8(R"({"userEntity":{"id":"42","firstname":"Иван","lastname":"Иванов",)"
                                         R"("email":"ivan@example.ru","phoneNumber":"79001234567","apiToken":"token-42"}})"));
        m_backend->on("GET", QStringLiteral("/api/v1/policies"), TestBackend::json(QByteArray(
            R"({"data":[{"id":1,"product":"VadEdode","name":"ОСАГО","number":"XXX-1","status":1,"user":"Иванов Иван",)"
            R"("beginDate":"01.01.2024","endDate":"31.12.2030"}]})")));
        m_backend->on("GET", QStringLiteral("/api/v1/stories"), TestBackend::json(stories_samples::kStories));
        m_backend->on("GET", QStringLiteral("/api/v1/buys"), TestBackend::json(QByteArray(
            R"({"data":[{"id":1,"is_active":1,"name":"ОСАГО","title":"ОСАГО онлайн","text":"За 5 минут",)"
            R"("url":"https://lk.example/buy?openProductType=vadEdode","banner_image":"b0.png","product_icon":"i0.png"},)"
            R"({"id":2,"is_active":1,"name":"Ипотека","title":"Страхование ипотеки","text":"Для банка",)"
            R"("url":"","banner_image":"b1.png","product_icon":"i1.png"}]})")));
        int shade = 0;
        for (const char* file : {"c0.png", "c1.png", "s0.png", "s1.png", "b0.png", "b1.png", "i0.png", "i1.png"})
            m_backend->on("GET", QStringLiteral("/storage/admin/") + QLatin1String(file),
                          TestBackend::raw(png(QColor::fromHsv((shade += 40) % 360, 120, 160)), "image/png"));
        m_backend->on("POST", QStringLiteral("/api/v1/feedback/send"), TestBackend::json(QByteArray(R"({"message":"ok"})")));

        AppStartup startup(options());
        AppWindows windows(startup);
        windows.start();
        QTRY_COMPARE_WITH_TIMEOUT(windows.page(), AppWindows::Page::root, kLoadedWaitMs);
        QVERIFY(QTest::qWaitForWindowExposed(windows.window()));
        const Tour tour{windows.window()};
        auto& router = locator().ref<AppAutoRouter>();

        // Home: the policy list asked with the token, the stories strip, the policy card.
        QVERIFY(tour.onTop(QStringLiteral("RootScreen")));
        QQuickItem* home = tour.tab(0, QStringLiteral("MainScreen"));
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(!m_backend->requestsTo(QStringLiteral("/api/v1/policies")).isEmpty(), kLoadedWaitMs);
        QCOMPARE(m_backend->requestsTo(QStringLiteral("/api/v1/policies")).first().header("Authorization"),
                 std::optional<QByteArray>("Bearer token-42"));
        QVERIFY(tour.press(QStringLiteral("expansionHeader"), findItem(home, QStringLiteral("activeBlock"))));
        QVERIFY(tour.shown(QStringLiteral("PoliciesItem"), findItem(home, QStringLiteral("activeCards"))));
        QVERIFY(tour.shown(QStringLiteral("storyCard_1"), home));

        // The first story played to its end: the second opens on top; closing it sorts the strip.
        auto slideLoaded = [&] {
            return QTest::qWaitFor([&] {
                QQuickItem* image = tour.top() ? findItem(tour.top(), QStringLiteral("storySlideImage")) : nullptr;
                return image && image->property("status").toInt() == 1;
            }, kLoadedWaitMs);
        };
        QVERIFY(tour.press(QStringLiteral("storyCard_0"), home));
        QVERIFY(tour.onTop(QStringLiteral("StoriesScreen")));
        QCOMPARE(router.depth(), 2);
        QVERIFY(slideLoaded());
        storiesClock.advance(std::chrono::milliseconds(3000));
        QTRY_COMPARE_WITH_TIMEOUT(findItem(tour.top(), QStringLiteral("storyTitle"))->property("text").toString(),
                                  QString::fromUtf8("Без ссылки"), kLoadedWaitMs);
        QVERIFY(slideLoaded());
        storiesClock.advance(std::chrono::milliseconds(3000));
        QTRY_COMPARE_WITH_TIMEOUT(router.depth(), 3, kLoadedWaitMs);
        QVERIFY(tour.onTop(QStringLiteral("StoriesScreen")));
        QTRY_COMPARE_WITH_TIMEOUT(findItem(tour.top(), QStringLiteral("storyTitle"))->property("text").toString(),
                                  QString::fromUtf8("В дорогу"), kLoadedWaitMs);
        QVERIFY(tour.press(QStringLiteral("storyClose"), tour.top()));
        QVERIFY(tour.onTop(QStringLiteral("RootScreen")));
        QCOMPARE(router.depth(), 1);
        home = tour.tab(0, QStringLiteral("MainScreen"));
        QVERIFY(home);
        QTRY_COMPARE_WITH_TIMEOUT(
            findItem(findItem(home, QStringLiteral("storyCard_1")), QStringLiteral("storyCardText"))->property("text").toString(),
            QString::fromUtf8("ОСАГО онлайн"), kLoadedWaitMs);
        QVERIFY(!findItem(findItem(home, QStringLiteral("storyCard_1")), QStringLiteral("storyCardFrame"))->isVisible());
        QVERIFY(findItem(findItem(home, QStringLiteral("storyCard_0")), QStringLiteral("storyCardFrame"))->isVisible());

        // The offer card opens the store; the OSAGO card opens its buy sheet.
        QVERIFY(tour.press(QStringLiteral("ListOfferMedium"), home));
        QVERIFY(tour.onTop(QStringLiteral("StoreScreen")));
        QQuickItem* osago = tour.shown(QStringLiteral("storeCard_0"), tour.top());
        QVERIFY(osago);
        QTRY_VERIFY_WITH_TIMEOUT(findItem(osago, QStringLiteral("storeCardTitle")) &&
                                     findItem(osago, QStringLiteral("storeCardTitle"))->isVisible(), kLoadedWaitMs);
        QVERIFY(tour.press(osago));
        QTRY_VERIFY_WITH_TIMEOUT(OSAGOBuyModal::instance().openSheet(), kLoadedWaitMs);
        QVERIFY(tour.shown(QStringLiteral("osagoBuyButton")));
        QVERIFY(launcher->launched.isEmpty());
        OSAGOBuyModal::instance().openSheet()->dismiss();
        QTRY_COMPARE_WITH_TIMEOUT(OverlayService::instance().modals()->rowCount(), 0, kLoadedWaitMs);
        QVERIFY(tour.back());
        QVERIFY(tour.onTop(QStringLiteral("RootScreen")));

        // More → About, and back.
        QVERIFY(tour.press(QStringLiteral("barItem4"), tour.top()));
        QQuickItem* more = tour.tab(4, QStringLiteral("actionList"));
        QVERIFY(more);
        QVERIFY(tour.press(QStringLiteral("action_about_app"), more));
        QVERIFY(tour.onTop(QStringLiteral("AboutScreen")));
        QVERIFY(tour.shown(QStringLiteral("versionText"), tour.top()));
        QVERIFY(tour.back());
        QVERIFY(tour.onTop(QStringLiteral("RootScreen")));

        // Support → feedback: the form holds the customer's details; a theme and a message send it.
        QVERIFY(tour.press(QStringLiteral("barItem3"), tour.top()));
        QQuickItem* support = tour.tab(3, QStringLiteral("SupportScreen"));
        QVERIFY(support);
        QVERIFY(tour.press(QStringLiteral("feedbackTile"), support));
        QVERIFY(tour.onTop(QStringLiteral("FeedbackScreen")));
        QQuickItem* feedback = tour.top();
        QVERIFY(tour.press(QStringLiteral("themeField"), feedback));
        QVERIFY(tour.press(QStringLiteral("pickerRow5")));
        QTRY_COMPARE_WITH_TIMEOUT(OverlayService::instance().modals()->rowCount(), 0, kLoadedWaitMs);
        QQuickItem* message = findItem(feedback, QStringLiteral("textField"))->property("field").value<QQuickItem*>();
        QVERIFY(tour.press(message));
        QTRY_VERIFY(message->hasActiveFocus());
        screen_helpers::typeText(windows.window(), QStringLiteral("Hello"));
        const int bars = OverlayService::instance().snackBars()->rowCount();
        QVERIFY(tour.press(QStringLiteral("sendButton"), feedback));

        QTRY_COMPARE_WITH_TIMEOUT(m_backend->requestsTo(QStringLiteral("/api/v1/feedback/send")).size(), 1, kLoadedWaitMs);
        const TestBackend::Request sent = m_backend->requestsTo(QStringLiteral("/api/v1/feedback/send")).first();
        QVERIFY(!sent.hasHeader("Authorization"));
        const QByteArray body =
            QString::fromUtf8(R"({"theme":"%1","type":null,"valid":"Нет","name":"Иванов Иван","phone":"+7 (900) 123-4567",)"
                              R"("mail":"ivan@example.ru","text":"Hello","client":true})")
                .arg(translate(QStringLiteral("theme_other")))
                .toUtf8();
        QCOMPARE(QByteArray::fromStdString(boost::json::serialize(sent.json())), body);
        QVERIFY(tour.onTop(QStringLiteral("RootScreen")));
        auto* snackBars = OverlayService::instance().snackBars();
        QTRY_COMPARE_WITH_TIMEOUT(snackBars->rowCount(), bars + 1, kLoadedWaitMs);
        QObject* done = snackBars->at(bars);
        QCOMPARE(done->property("kind").toString(), QStringLiteral("complete"));
        QCOMPARE(done->property("title").toString(), translate(QStringLiteral("appeal_snackbar_title")));
        QCOMPARE(done->property("subtitle").toString(),
                 translate(QStringLiteral("appeal_snackbar_subtitle")) + QStringLiteral(" ivan@example.ru"));
        QVERIFY(launcher->launched.isEmpty());
        windows.close();
    }
};

QTEST_MAIN(TestAppWindows)
#include "tst_app_windows.moc"
