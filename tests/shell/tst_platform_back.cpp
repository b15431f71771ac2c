// Pages whose app bar carries the toolkit's own back button instead of the app's arrow: the web
// page and the language screen, shown by a router over a first page. Any QML warning fails.

#include "app/localization/localization.h"
#include "app/presentation/widgets/app_web_view_page.h"
#include "app/routing/route_page.h"
#include "app/routing/stack_router.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/uikit/app_text_style.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/support/screen_test.h"



using namespace screen_test;

class TestPlatformBack : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<StackRouter> m_router;
    std::unique_ptr<QObject> m_root;
    std::unique_ptr<AppWebViewController> m_web;

    QQuickWindow* window() { return qobject_cast<QQuickWindow*>(m_root.get()); }
    QQuickItem* item(const QString& name) { return findItem(window()->contentItem(), name); }

private slots:
    void initTestCase() {
        screen_test::setUp(QString());
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        Localization::instance().init(QLocale(QStringLiteral("ru_RU")));
        Localization::instance().setLocale(QStringLiteral("ru"));
    }
    void init() {
        screen_test::failOnWarnings();
        m_engine = makeEngine();
        m_router = std::make_unique<StackRouter>(QList<RouteEntry>{});
        m_root.reset(create(*m_engine, R"(
            import QtQuick
            import QtQuick.Window
            import Marlevo
            Window {
                id: root
                width: 375; height: 812
                property var router: null
                RouterView { anchors.fill: parent; router: root.router }
            })", {{QStringLiteral("router"), QVariant::fromValue<QObject*>(m_router.get())}}));
        QVERIFY(window());
        QVERIFY(exposed(window()));
    }
    void cleanup() {
        m_root.reset();
        m_router.reset();
        m_engine.reset();
        m_web.reset();
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    void backButtonPopsThePage_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("headline");
        QTest::newRow("web page") << "AppWebView" << "Оплата полиса" << false;
        QTest::newRow("language screen") << "ChangeLocaleScreen" << translate(QStringLiteral("app_lang")) << true;
    }
    void backButtonPopsThePage() {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(bool, headline);
        m_router->pushScreenUrl(ScreenRegistry::notAvailableYetScreenUrl(), {{QStringLiteral("routeName"), QStringLiteral("first")}});
        if (screen == QLatin1String("AppWebView")) {
            m_web = std::make_unique<AppWebViewController>(QUrl(QStringLiteral("https://pay.example.ru/")), title);
            // No engine under the page: only its bar is looked at.
            m_router->pushScreenUrl(AppWebViewPage::url(), {{QStringLiteral("controller"), QVariant::fromValue(m_web.get())},
                                                            {QStringLiteral("engineView"), QUrl()}});
        } else {
            m_router->pushScreenUrl(QUrl(QStringLiteral("qrc:/Marlevo/features/locale/presentation/ChangeLocaleScreen.qml")));
        }
        QCOMPARE(m_router->depth(), 2);
        QTRY_VERIFY(item(screen));
        QQuickItem* page = item(screen);
        QQuickItem* back = findItem(page, QStringLiteral("platformBack"));
        QVERIFY(back);
        QTRY_VERIFY(back->isVisible() && back->width() > 0);
        QVERIFY(!findItem(page, QStringLiteral("backArrow"))->isVisible()); // not the app's arrow

        QQuickItem* titleText = findItem(page, QStringLiteral("appBarTitle"));
        QCOMPARE(titleText->property("text").toString(), title);
        const QFont font = titleText->property("font").value<QFont>();
        const TextStyle expected = headline ? AppTextStyle::headline3Medium() : AppTextStyle::body2Regular();
        QCOMPARE(font.pixelSize(), expected.font().pixelSize());
        QCOMPARE(font.weight(), expected.weight());
        QCOMPARE(titleText->property("color").value<QColor>(), QColor(Qt::black));

        tap(window(), back);
        QCOMPARE(m_router->depth(), 1);
        QTRY_VERIFY(!item(screen));
        QVERIFY(item(QStringLiteral("NotAvailableYetScreen")));
    }
};

QTEST_MAIN(TestPlatformBack)
#include "tst_platform_back.moc"
