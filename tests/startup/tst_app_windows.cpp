// The app's windows through start-up: the start page at once (even against a stalled server),
// the root screen once the sequence ends, and the error page whose retry runs it again.
#include "app/app_builder.h"
#include "app/localization/localization.h"
#include "app/presentation/app_windows.h"
#include "app/presentation/modals/overlay_service.h"
#include "app/presentation/theme/app_theme.h"
#include "app/routing/app_auto_router.h"
#include "app/routing/navigation_error.h"
#include "di/service_locator.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/in_memory_secure_storage.h"
#include "startup_options.h"
#include "tests/support/test_backend.h"
#include "tests/support/qml_warnings.h"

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
} // namespace

class TestAppWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestBackend> m_backend;
    std::shared_ptr<InMemorySecureStorage> m_storage;
    QTemporaryDir m_dir;

    DependencyOptions options() { return loopbackOptions(*m_backend, m_storage); }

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
        QVERIFY(QTest::qWaitForWindowExposed(windows.window(), 1000));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(windows.window()->color(), AppTheme::instance().property("pageBackground").value<QColor>());
        QCOMPARE(windows.page(), AppWindows::Page::start); // the sequence still waits for the server

        QTRY_COMPARE_WITH_TIMEOUT(windows.page(), AppWindows::Page::root, 15000);
        QVERIFY(findItem(windows.window()->contentItem(), QStringLiteral("rootRouterView")));
        windows.close();
    }

    // On the root window: a failed navigation tells the customer why (one listener for the whole
    // app), and the back keys leave a pushed page such as the login opened from the More tab.
    void rootWindowReportsFailedNavigationsAndGoesBackByKey() {
        AppStartup startup(options());
        AppWindows windows(startup);
        windows.start();
        QTRY_COMPARE_WITH_TIMEOUT(windows.page(), AppWindows::Page::root, 15000);
        QVERIFY(QTest::qWaitForWindowExposed(windows.window()));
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
};

QTEST_MAIN(TestAppWindows)
#include "tst_app_windows.moc"
