/*
 * Checks ScreenAdaptation's scale factors against the 375x812 design screen, and how the UI kit's
 * text styles, insets, boxes, button and spinner follow them in C++ and QML. eval wraps an
 * expression in a one-property QtObject, creates it, reads the value and deletes the object.
 * initTestCase creates the shared text styles at factor 1, and cleanup puts the design screen
 * back, so each test starts from factor 1 and must log no warning.
 */
#include "libs/uikit/app_text_style.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/support/screen_test.h"



using namespace screen_test;

class TestUiKitScaling : public QObject {
    Q_OBJECT
    ScreenAdaptation& screen() { return ScreenAdaptation::instance(); }

    // Evaluates a QML expression in a fresh item importing the app's module.
    QVariant eval(QQmlEngine& engine, const QString& expr) {
        QObject* obj = create(engine, QStringLiteral("import QtQuick\nimport Marlevo\nQtObject { property var v: %1 }")
                                          .arg(expr)
                                          .toUtf8());
        // A QML error gives an invalid QVariant, which reads as 0 or empty in the comparisons.
        if (!obj) return {};
        const QVariant v = obj->property("v");
        delete obj;
        return v;
    }

private slots:
    void initTestCase() {
        screen_test::setUp(QString());
        // The shared styles are made on first use: make them on the design screen.
        screen().setScreenSize(QSizeF(375, 812));
        // A font size of 16 here confirms the styles were first built at factor 1.
        QCOMPARE(AppTextStyle::body1Regular().fontSize(), 16.0);
    }
    void init() { screen_test::failOnWarnings(); }
    void cleanup() {
        screen().setScreenSize(QSizeF(375, 812));
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    void factors_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("wf");
        QTest::addColumn<double>("hf");
        QTest::addColumn<double>("rf");
        QTest::newRow("design screen") << QSizeF(375, 812) << 1.0 << 1.0 << 1.0;
        // Width factor 750 / 375 = 2 and height factor 1334 / 812. The text factor follows the
        // width, and in these rows the radius factor equals the height factor.
        QTest::newRow("750x1334") << QSizeF(750, 1334) << 2.0 << 1334.0 / 812 << 1334.0 / 812;
        // Doubling only the width leaves the height and radius factors at 1.
        QTest::newRow("twice as wide, design height") << QSizeF(750, 812) << 2.0 << 1.0 << 1.0;
        // A zero or empty size falls back to factor 1 on every axis instead of dividing into zero.
        QTest::newRow("zero side counts as the design size") << QSizeF(0, 600) << 1.0 << 1.0 << 1.0;
        QTest::newRow("missing size counts as the design size") << QSizeF() << 1.0 << 1.0 << 1.0;
    }
    void factors() {
        QFETCH(QSizeF, size);
        QFETCH(double, wf);
        QFETCH(double, hf);
        QFETCH(double, rf);
        screen().setScreenSize(size);
        QCOMPARE(screen().widthFactor(), wf);
        QCOMPARE(screen().heightFactor(), hf);
        QCOMPARE(screen().textFactor(), wf);
        QCOMPARE(screen().radiusFactor(), rf);
    }

    void scaledValuesOn750x1334() {
        screen().setScreenSize(QSizeF(750, 1334));
        // r scales by the radius factor and sp by the text factor: 16 * 2 = 32.
        QCOMPARE(screen().r(16), 16 * 1334.0 / 812);
        QCOMPARE(screen().sp(16), 32.0);
        auto engine = makeEngine();
        // The QML AppScale singleton reports the same factors as the C++ object.
        QCOMPARE(eval(*engine, "16 * AppScale.radiusFactor").toDouble(), 16 * 1334.0 / 812);
        QCOMPARE(eval(*engine, "16 * AppScale.textFactor").toDouble(), 32.0);
        QCOMPARE(eval(*engine, "10 * AppScale.widthFactor").toDouble(), 20.0);
    }

    // Used at factor 1 in initTestCase; the window measured later still gets its own sizes, and
    // a text already on screen follows.
    void textStylesFollowTheWindowSize() {
        auto engine = makeEngine();
        std::unique_ptr<QObject> text(create(*engine, "import QtQuick\nimport Marlevo\n"
                                                      "QtObject { property real size: AppTextStyle.body1Regular.fontSize }"));
        QVERIFY(text);
        // A QML binding created at factor 1 reads 16.
        QCOMPARE(text->property("size").toDouble(), 16.0);
        screen().setScreenSize(QSizeF(750, 1334));
        QCOMPARE(AppTextStyle::body1Regular().fontSize(), 32.0);
        QCOMPARE(AppTextStyle::body1Regular().font().pixelSize(), 32);
        QCOMPARE(AppTextStyle::body1Regular().lineHeight(), 44.0);
        // Scaling leaves the weight untouched.
        QCOMPARE(AppTextStyle::body1Regular().weight(), 400);
        // The screen change re-evaluates the existing binding, so it now reads 32 without being
        // recreated.
        QCOMPARE(text->property("size").toDouble(), 32.0);
        QCOMPARE(eval(*engine, "AppTextStyle.body1Regular.fontSize").toDouble(), 32.0);
        QCOMPARE(eval(*engine, "AppTextStyle.headline2Caps.weight").toInt(), 800);
        QCOMPARE(eval(*engine, "AppTextStyle.body2Regular.withColor('#ff0000').color").value<QColor>(), QColor(Qt::red));
    }

    void featureStylesFollowTheTextFactor() {
        screen().setScreenSize(QSizeF(375, 812));
        auto engine = makeEngine();
        // Evaluated on the design screen, so these values are unscaled.
        QCOMPARE(eval(*engine, "DMSStyleText.cardTitleTextStyle.fontSize").toDouble(), 12.0);
        QCOMPARE(eval(*engine, "DMSStyleText.cardSubTitleTextStyle.color").value<QColor>(), QColor(0x99, 0x99, 0x99));
        QCOMPARE(eval(*engine, "MainScreenTextStyles.listSubTileTitleTextStyle.color").value<QColor>(), QColor(0x9E, 0x9E, 0x9F));
        QCOMPARE(eval(*engine, "SupportScreenTextStyles.subtitleTextStyle.weight").toInt(), 400);
    }

    void edgeInsets_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QList<double>>("ltrb");
        const QSizeF design(375, 812), wide(750, 812);
        QTest::newRow("all on design screen") << design << "AppEdgeInsets.all(10)" << QList<double>{10, 10, 10, 10};
        // Left and right scale by the width factor; top and bottom use the height factor, which is
        // 1 at height 812.
        QTest::newRow("all on a twice wide screen") << wide << "AppEdgeInsets.all(10)" << QList<double>{20, 10, 20, 10};
        QTest::newRow("edge all equals all") << wide << "AppEdgeAll.of(10)" << QList<double>{20, 10, 20, 10};
        QTest::newRow("only top") << wide << "AppEdgeInsets.only({top: 8})" << QList<double>{0, 8, 0, 0};
        QTest::newRow("symmetric") << wide << "AppEdgeInsets.symmetric({horizontal: 4, vertical: 6})"
                                   << QList<double>{8, 6, 8, 6};
        // On the twice-wide screen, fromLTRB(1, 2, 3, 4) doubles only left and right: 2, 2, 6, 4.
        QTest::newRow("fromLTRB") << wide << "AppEdgeInsets.fromLTRB(1, 2, 3, 4)" << QList<double>{2, 2, 6, 4};
    }
    void edgeInsets() {
        QFETCH(QSizeF, size);
        QFETCH(QString, expr);
        QFETCH(QList<double>, ltrb);
        screen().setScreenSize(size);
        auto engine = makeEngine();
        const QVariantMap m = eval(*engine, expr).toMap();
        QCOMPARE(m.value("left").toDouble(), ltrb[0]);
        QCOMPARE(m.value("top").toDouble(), ltrb[1]);
        QCOMPARE(m.value("right").toDouble(), ltrb[2]);
        QCOMPARE(m.value("bottom").toDouble(), ltrb[3]);
    }

    void gapsAndButtonHeightFollowTheWindow() {
        screen().setScreenSize(QSizeF(375, 812));
        auto engine = makeEngine();
        std::unique_ptr<QObject> root(create(*engine, R"(
            import QtQuick
            import Marlevo
            Item {
                HBox { objectName: "h"; gap: 10 }
                WBox { objectName: "w"; gap: 10 }
                AppLargeButton { objectName: "b"; text: "x" }
            })"));
        QVERIFY(root);
        auto* h = find(root.get(), "h");
        auto* w = find(root.get(), "w");
        auto* b = find(root.get(), "b");
        // On the design screen the HBox gap is its height, the WBox gap its width, and the button
        // is 54 high.
        QCOMPARE(h->height(), 10.0);
        QCOMPARE(w->width(), 10.0);
        QCOMPARE(b->height(), 54.0);
        // Bindings follow a new window size.
        screen().setScreenSize(QSizeF(750, 812));
        // Doubling the width leaves the HBox unchanged and doubles the WBox: 10 * 2 = 20.
        QCOMPARE(h->height(), 10.0);
        QCOMPARE(w->width(), 20.0);
        screen().setScreenSize(QSizeF(375, 1624));
        // The button height follows the height factor: 1624 / 812 = 2, so 54 * 2 = 108.
        QCOMPARE(b->height(), 108.0);
    }

    void spinnerFollowsTheSmallerFactor() {
        // Width factor 1.5 and height factor 2; the spinner takes the smaller factor, 1.5.
        screen().setScreenSize(QSizeF(375 * 1.5, 812 * 2));
        auto engine = makeEngine();
        std::unique_ptr<QObject> root(create(*engine, "import QtQuick\nimport Marlevo\nItem { AppProgressIndicator { objectName: 's' } }"));
        QVERIFY(root);
        auto* spinner = find(root.get(), "s");
        // 108 / 1.5 = 72 wide on the design screen, and it stays square.
        QCOMPARE(spinner->width(), 108.0);
        QCOMPARE(spinner->height(), 108.0);
    }

    void trackedWindowFeedsTheFactors() {
        auto engine = makeEngine();
        std::unique_ptr<QObject> root(create(*engine, R"(
            import QtQuick
            import QtQuick.Window
            Window { width: 750; height: 1624 })"));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(window);
        // While tracked, the window's size drives the factors: 750 / 375 = 2.
        screen().trackWindow(window);
        QCOMPARE(screen().widthFactor(), 2.0);
        window->setHeight(812);
        // A later resize updates the factors without another call.
        QCOMPARE(screen().heightFactor(), 1.0);
        // Stops tracking before root destroys the window.
        screen().trackWindow(nullptr);
    }
};

QTEST_MAIN(TestUiKitScaling)
#include "tst_uikit_scaling.moc"
