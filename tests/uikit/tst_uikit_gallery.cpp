#include "foundation/localization/localization.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/support/screen_test.h"



using namespace screen_test;

class TestUiKitGallery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        screen_test::setUp(QString());
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        Localization::instance().init(QLocale(QStringLiteral("ru_RU")));
    }

    // Every component in its states, built without a single QML warning, drawn into a picture.
    void galleryLoadsCleanAndDraws() {
        screen_test::failOnWarnings();
        auto engine = makeEngine();
        std::unique_ptr<QObject> root(create(*engine, R"(
            import QtQuick
            import QtQuick.Window
            import Marlevo
            Window {
                width: 375
                height: gallery.contentHeight
                UiKitGallery { id: gallery; anchors.fill: parent }
                OverlayLayer { tracksWindow: false }
            })"));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY2(window, qPrintable(warnings().join('\n')));
        QVERIFY(window->height() > 2000);
        QVERIFY(exposed(window));
        QTest::qWait(300); // let images load and the first animation frames pass
        const QImage shot = window->grabWindow();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QStringLiteral(MARLEVO_GALLERY_PNG)));
        // The page is drawn: the brand red of the primary button shows up.
        bool red = false;
        for (int y = 0; y < shot.height() && !red; y += 2)
            for (int x = 0; x < shot.width() && !red; x += 2) red = QColor(shot.pixel(x, y)) == QColor(0xEF, 0x41, 0x23);
        QVERIFY(red);
        root.reset();
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }
};

QTEST_MAIN(TestUiKitGallery)
#include "tst_uikit_gallery.moc"
