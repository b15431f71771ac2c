/*
 * Drives the language screen inside a real 375×812 window. The test creates ChangeLocaleScreen
 * from resources, reads each tile's check mark and the header title, taps the tiles, and waits for
 * Localization's locale to follow. The engine and window live for the whole run, and every test
 * fails on any QML warning.
 */
#include "tests/support/qml_warnings.h"
#include "foundation/localization/localization.h"
#include "tests/support/screen_test.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>


class TestChangeLocale : public QObject {
    Q_OBJECT
    QQmlEngine* m_engine = nullptr;
    QQuickWindow* m_window = nullptr;

    // Component errors are logged before the item is used, so a failed create leaves its reason in
    // the output. The item gets only a visual parent, so the caller must delete it.
    QQuickItem* makeScreen() {
        QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/Marlevo/features/locale/presentation/ChangeLocaleScreen.qml")));
        auto* item = qobject_cast<QQuickItem*>(component.create());
        if (!item) qWarning() << component.errors();
        item->setParentItem(m_window->contentItem());
        item->setSize(QSizeF(375, 812));
        return item;
    }
    // A tile counts as checked when its checkMark child is visible. Both lookups assume the named
    // items exist.
    static bool checked(QQuickItem* screen, const char* tile) {
        return screen->findChild<QQuickItem*>(QLatin1String(tile))->findChild<QQuickItem*>(QStringLiteral("checkMark"))->isVisible();
    }

private slots:
    void initTestCase() {
        screen_test::setUp();
        // Ownership passes from the unique_ptr to the test object through setParent, so the engine
        // is destroyed along with the test object.
        m_engine = screen_test::makeEngine().release();
        m_engine->setParent(this);
        m_window = new QQuickWindow;
        m_window->resize(375, 812);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanup() { VERIFY_NO_QML_WARNINGS(); }
    void cleanupTestCase() { delete m_window; }
    void init() { screen_test::failOnWarnings(); }

    void switchesAndRetranslates() {
        // Starting from Russian makes the first tap a real change of locale.
        Localization::instance().setLocale(QStringLiteral("ru"));
        QQuickItem* screen = makeScreen();
        QVERIFY(checked(screen, "russianTile"));
        QVERIFY(!checked(screen, "englishTile"));
        auto* title = screen->findChild<QQuickItem*>(QStringLiteral("englishTile"));
        const QString ruTitle = screen->property("header").value<QQuickItem*>()->property("title").toString();
        QCOMPARE(ruTitle, translate(QStringLiteral("app_lang")));

        // The test waits for layout before tapping. The click lands 10 px in from the tile's left
        // edge at half its height, which needs a real size.
        QTRY_VERIFY(title->width() > 0);
        QTest::mouseClick(m_window, Qt::LeftButton, {}, title->mapToScene(QPointF(10, title->height() / 2)).toPoint());
        QTRY_COMPARE(Localization::instance().locale(), QStringLiteral("en"));
        QVERIFY(checked(screen, "englishTile"));
        QVERIFY(!checked(screen, "russianTile"));
        const QString enTitle = screen->property("header").value<QQuickItem*>()->property("title").toString();
        // This literal is the English text for the app_lang key, and it must differ from the
        // Russian title read earlier.
        QCOMPARE(enTitle, QStringLiteral("App language"));
        QVERIFY(enTitle != ruTitle);

        auto* ru = screen->findChild<QQuickItem*>(QStringLiteral("russianTile"));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, ru->mapToScene(QPointF(10, ru->height() / 2)).toPoint());
        QTRY_COMPARE(Localization::instance().locale(), QStringLiteral("ru"));
        QVERIFY(checked(screen, "russianTile"));
        // Deleted by hand because the screen has no QObject parent.
        delete screen;
    }
};

QTEST_MAIN(TestChangeLocale)
#include "tst_change_locale.moc"
