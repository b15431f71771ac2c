/*
 * Checks the asset pipeline from file to screen. It covers how SvgImageProvider tints and sizes
 * SVGs, and that it refuses files outside the compiled resources. It also checks that every
 * generated AppAssets path, and every asset path literal in the app's C++ and QML sources, exists
 * in the resources. It then checks the image URLs that QML builds through Assets and UiKit, and
 * the text and JSON forms of ProductPaymentType. renderProbe draws the inline probe SVG into a
 * transparent image and tints it, so the tint test can read pixels at known spots. init and
 * cleanup wrap every test so that any warning logged during it fails that test.
 */
#include "features/product/domain/product_payment_type.h"
#include "generated/app_assets.h"
#include "libs/uikit/svg_image_provider.h"
#include "libs/uikit/ui_kit.h"
#include "libs/base/json_codec.h"
#include "tests/support/screen_test.h"
#include "tests/support/source_scan.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QPainter>
#include <QSvgRenderer>


using namespace screen_test;

namespace {
// A red square (opaque) inside a transparent 20x20 picture, with a half-transparent blue band.
const char* const kProbeSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20' viewBox='0 0 20 20'>"
    "<rect x='2' y='2' width='8' height='8' fill='#ff0000'/>"
    "<rect x='12' y='2' width='6' height='16' fill='#0000ff' fill-opacity='0.5'/>"
    "</svg>";
} // namespace

class TestUiKitAssets : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Rasterises the probe at its native 20x20 into an image cleared to transparent, so untouched
    // pixels keep alpha 0. The painter is ended before tinting so all drawing is in the image. A
    // default QColor is invalid, and the tint test passes one to get the untinted picture.
    static QImage renderProbe(const QColor& tint) {
        QSvgRenderer renderer{QByteArray(kProbeSvg)};
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        renderer.render(&p);
        p.end();
        return SvgImageProvider::tinted(image, tint);
    }

private slots:
    void initTestCase() { screen_test::setUp(QString()); }
    void init() { screen_test::failOnWarnings(); }
    // Every captured warning, joined one per line, becomes the failure message.
    void cleanup() { QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n'))); }

    void tintColoursOnlyPaintedPixels() {
        // Probe coordinates: (5,5) lies in the red square spanning 2..10, and (15,10) lies in the
        // band spanning x 12..18 and y 2..18. (0,0) and (11,19) fall outside both shapes.
        const QImage plain = renderProbe({});
        const QImage tinted = renderProbe(QColor(0, 0xAB, 0x44));
        // Transparent stays transparent.
        QCOMPARE(qAlpha(tinted.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(tinted.pixel(11, 19)), 0);
        // The opaque square takes exactly the tint.
        QCOMPARE(QColor(tinted.pixel(5, 5)), QColor(0, 0xAB, 0x44));
        QCOMPARE(qAlpha(tinted.pixel(5, 5)), 255);
        // The half-transparent band keeps its opacity and takes the colour of the tint.
        const QColor band = tinted.pixelColor(15, 10);
        // Fill-opacity 0.5 gives alpha of about 127.5, so a tolerance of 2 absorbs rounding from
        // premultiplication and tinting.
        QVERIFY(qAbs(band.alpha() - 128) <= 2);
        // The band was pure blue, so a red of 0 together with a green near 0xAB shows that the
        // tint replaced the colour rather than mixing with it.
        QCOMPARE(band.toRgb().red(), 0);
        QVERIFY(qAbs(band.green() - 0xAB) <= 2);
        // Without a colour the picture keeps its own colours.
        QCOMPARE(QColor(plain.pixel(5, 5)), QColor(Qt::red));
        QVERIFY(plain.pixelColor(15, 10).blue() > 200);
    }

    void providerRendersAssetsTintedAndFitted() {
        SvgImageProvider provider;
        QSize size;
        // ic_red_dot is a red disc on transparency; tinted white its centre is white, its corner empty.
        QImage dot = provider.requestImage("res/assets/svg/ic_red_dot.svg?color=ffffffff", &size, QSize(16, 16));
        QCOMPARE(size, QSize(16, 16));
        QCOMPARE(QColor(dot.pixel(8, 8)), QColor(Qt::white));
        QCOMPARE(qAlpha(dot.pixel(0, 0)), 0);
        QImage own = provider.requestImage("res/assets/svg/ic_red_dot.svg", &size, QSize(16, 16));
        // Without a color query the disc keeps its own fill colour.
        QCOMPARE(QColor(own.pixel(8, 8)), QColor(0xEF, 0x41, 0x23));
        // Only a height: the aspect ratio (36 x 5) holds.
        QImage bar = provider.requestImage("res/assets/svg/ic_home_indicator.svg", &size, QSize(0, 10));
        QCOMPARE(size, QSize(72, 10));
        // Both sides: fitted inside the box.
        provider.requestImage("res/assets/svg/ic_home_indicator.svg", &size, QSize(36, 36));
        QCOMPARE(size, QSize(36, 5));
    }

    void providerReadsOnlyCompiledResources() {
        // The same probe SVG is written to a real file in the temporary directory, outside the
        // resource system.
        const QString outside = m_dir.filePath("outside.svg");
        QFile f(outside);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kProbeSvg);
        f.close();
        SvgImageProvider provider;
        QSize size;
        // A plain filesystem path yields a null image.
        QVERIFY(provider.requestImage(outside, &size, QSize(8, 8)).isNull());
        // A path that starts inside the asset folder but climbs out with ../ also yields a null
        // image.
        QVERIFY(provider.requestImage("res/assets/svg/../../../" + outside, &size, QSize(8, 8)).isNull());
        // A leading slash gains only the ':' resource prefix, without a doubled slash.
        QCOMPARE(SvgImageProvider::resourcePath("/res/assets/svg/ic_add.svg"), QStringLiteral(":/res/assets/svg/ic_add.svg"));
    }

    void everyReferenceExistsAndDraws() {
        const QStringList paths = AppAssets::allPaths();
        // The sum, 103, is a lower bound, so an empty or truncated generated list fails here.
        QVERIFY(paths.size() >= 75 + 12 + 2 + 3 + 10 + 1);
        for (const QString& p : paths) {
            QVERIFY2(QFile::exists(":/" + p), qPrintable(p));
            if (p.endsWith(".svg")) {
                // SVGs must parse as valid SVG, and other assets must decode as images, not merely
                // exist.
                QSvgRenderer r(":/" + p);
                QVERIFY2(r.isValid(), qPrintable(p));
            } else {
                QVERIFY2(!QImage(":/" + p).isNull(), qPrintable(p));
            }
        }
        QCOMPARE(assets::svg::icForward.path(), QStringLiteral("res/assets/svg/ic_forward.svg"));
        // Two SvgGenImage values built from the same path compare equal.
        QCOMPARE(assets::svg::icForward, SvgGenImage("res/assets/svg/ic_forward.svg"));
        QCOMPARE(assets::images::productOsago.path(), QStringLiteral("res/assets/images/product_osago.png"));
    }

    // Every asset path written in the code (C++ and QML) must be compiled into the resources.
    void everyPathInTheCodeExists() {
        // Matches paths under res/assets, res/mock_assets or res/data that end in one of the
        // listed extensions. Only letters, digits, underscore, dot, slash and hyphen are allowed,
        // so a path with other characters is not picked up.
        const QRegularExpression re(QStringLiteral("res/(?:assets|mock_assets|data)/[A-Za-z0-9_./-]+\\.(?:svg|png|jpg|jpeg|json)"));
        int found = 0;
        for (const QString& root : source_scan::appFolders()) {
            // MARLEVO_SOURCE_DIR is fixed at build time, and each app folder is walked recursively
            // for .cpp, .h and .qml files.
            QDirIterator it(QStringLiteral(MARLEVO_SOURCE_DIR "/") + root, {"*.cpp", "*.h", "*.qml"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(f.readAll());
                auto m = re.globalMatch(text);
                while (m.hasNext()) {
                    const QString path = m.next().captured(0);
                    // Every match counts, so a path repeated in many files is counted each time.
                    ++found;
                    QVERIFY2(QFile::exists(":/" + path), qPrintable(it.filePath() + ": " + path));
                }
            }
        }
        // Guards against the scan finding no source files and passing with nothing checked.
        QVERIFY(found > 75);
    }

    void qmlReferencesResolve() {
        auto engine = makeEngine();
        // (moc reads "//" inside raw strings as a comment: plain literals here)
        std::unique_ptr<QObject> obj(create(*engine,
            "import QtQuick\n"
            "import Marlevo\n"
            "QtObject {\n"
            "  property string forward: Assets.icForward.path\n"
            "  property url tinted: Assets.icForward.url('red')\n"
            "  property url plain: UiKit.svgUrl('res/assets/svg/ic_add.svg')\n"
            "  property url banner: Assets.productOsago.url()\n"
            "  property url cached: UiKit.cachedUrl('https://example.org/a b.png?x=1&y=2')\n"
            "  property url notCached: UiKit.cachedUrl('file:///etc/passwd')\n"
            "}\n"));
        QVERIFY(obj);
        QCOMPARE(obj->property("forward").toString(), QStringLiteral("res/assets/svg/ic_forward.svg"));
        // 'red' becomes the AARRGGBB query ffff0000 on the svg image provider URL.
        QCOMPARE(obj->property("tinted").toUrl().toString(), QStringLiteral("image://svg/res/assets/svg/ic_forward.svg?color=ffff0000"));
        QCOMPARE(obj->property("plain").toUrl().toString(), QStringLiteral("image://svg/res/assets/svg/ic_add.svg"));
        // PNGs are not routed through the svg provider: they resolve to a plain qrc: URL.
        QCOMPARE(obj->property("banner").toUrl().toString(), QStringLiteral("qrc:/res/assets/images/product_osago.png"));
        QVERIFY(obj->property("cached").toUrl().toString().startsWith("image://cached/"));
        // An https address is rewritten to the cached provider, while a file: URL gives an empty
        // url.
        QVERIFY(obj->property("notCached").toUrl().isEmpty());
    }

    void paymentTypeTextForms() {
        QCOMPARE(toText(ProductPaymentType::cTypePaySBPElplat), QStringLiteral("cTypePaySBPElplat"));
        QCOMPARE(serializeJson(toJson(ProductPaymentType::cTypePaySberbank)), QStringLiteral("\"cTypePaySberbank\""));
        // Text that matches no enumerator throws JsonDecodeError instead of falling back to a
        // default.
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, fromJsonText<ProductPaymentType>(QStringLiteral("\"cash\"")));
        QCOMPARE(fromJsonText<ProductPaymentType>(QStringLiteral("\"cTypePaySberbank\"")), ProductPaymentType::cTypePaySberbank);
        // A value-initialised enum is zero, so this pins cTypePaySBPElplat as the enumerator with
        // value 0.
        QCOMPARE(int(ProductPaymentType{}), int(ProductPaymentType::cTypePaySBPElplat));
    }
};

// The test class lives in this .cpp, so its moc output is included at the end of the file.
QTEST_MAIN(TestUiKitAssets)
#include "tst_uikit_assets.moc"
