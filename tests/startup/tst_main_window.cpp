// The app's window (app/presentation/Main.qml) after a real start against the loopback back-end:
// it shows the root page without a QML warning, and a language switch builds the page tree below
// the providers again, in the new language, on the same router.
#include "app/localization/localization.h"
#include "app/presentation/app_providers.h"
#include "app/routing/app_auto_router.h"
#include "di/service_locator.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/loopback_start.h"
#include "tests/support/screen_test.h"
#include "tests/support/test_backend.h"

#include <QQmlComponent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestMainWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestBackend> m_backend;
    std::shared_ptr<InMemorySecureStorage> m_storage;
    QTemporaryDir m_dir;

    bool start() { return startApp(loopbackOptions(*m_backend, m_storage)); }

    static QQuickItem* rootView(QQuickWindow* window) {
        return screen_test::findItem(window->contentItem(), QStringLiteral("rootRouterView"));
    }

private slots:
    void initTestCase() {
        screen_test::setUp(QString());
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
    }
    void init() {
        screen_test::failOnWarnings();
        locator().reset();
        m_backend = std::make_unique<TestBackend>();
        m_storage = std::make_shared<InMemorySecureStorage>();
        // A later start: the tabs, not the introduction.
        m_storage->set(QStringLiteral("isFirstStart"), QStringLiteral("false"));
        auto& loc = Localization::instance();
        loc.setSettings(std::make_unique<QSettings>(m_dir.filePath("loc.ini"), QSettings::IniFormat));
        loc.loadTables();
        loc.setLocale(QStringLiteral("ru"));
    }
    void cleanup() {
        AppProviders::setInstance(nullptr);
        locator().reset();
        m_backend.reset();
        QVERIFY2(screen_test::warnings().isEmpty(), qPrintable(screen_test::warnings().join('\n')));
    }

    void languageSwitchRebuildsThePages() {
        QVERIFY(start());
        AppProviders providers;
        AppProviders::setInstance(&providers);
        auto engine = screen_test::makeEngine();
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/Marlevo/app/presentation/Main.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // The root page is on the router and in the window.
        AppAutoRouter* router = &locator().ref<AppAutoRouter>();
        QTRY_VERIFY(router->depth() >= 1);
        QTRY_VERIFY(rootView(window));
        QPointer<QQuickItem> before = rootView(window);
        QCOMPARE(before->property("router").value<QObject*>(), static_cast<QObject*>(router));
        const int depth = router->depth();
        QTRY_VERIFY(screen_test::findAccessibleItem(window->contentItem(), translate(QStringLiteral("bnb_item_main"))));

        Localization::instance().setLocale(QStringLiteral("en"));
        QCOMPARE(providers.localeKey(), QStringLiteral("en"));
        // The subtree below the providers is new; the router and its pages stay.
        QTRY_VERIFY(rootView(window) && rootView(window) != before.data());
        QCOMPARE(rootView(window)->property("router").value<QObject*>(), static_cast<QObject*>(router));
        QCOMPARE(router->depth(), depth);
        QTRY_VERIFY(screen_test::findAccessibleItem(window->contentItem(), QStringLiteral("Home")));

        Localization::instance().setLocale(QStringLiteral("ru"));
        QTRY_VERIFY(screen_test::findAccessibleItem(window->contentItem(), translate(QStringLiteral("bnb_item_main"))));
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
