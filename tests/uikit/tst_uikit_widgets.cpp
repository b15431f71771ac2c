/*
 * Checks the kit's QML controls one window at a time: each test builds a 375 by 812 window from an
 * inline QML snippet, then reads sizes, sampled pixels and properties, and checks what taps do.
 * State a snippet needs is kept on the window as extra properties, reached inside the snippet as
 * parent.Window.window, so the C++ side can read counters such as taps after a click. initTestCase
 * fixes the screen size and the ru_RU localization once for the whole run. init makes a new engine
 * per test, and cleanup destroys the window before that engine, then fails the test on any
 * recorded warning.
 */
#include "foundation/localization/localization.h"
#include "libs/uikit/app_text_style.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/support/screen_test.h"



using namespace screen_test;

class TestUiKitWidgets : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;

    QQuickWindow* window() { return qobject_cast<QQuickWindow*>(m_root.get()); }
    QQuickItem* item(const QString& name) { return findItem(window()->contentItem(), name); }

    // A 375 x 812 window holding `body` in a column; false when it cannot be shown.
    bool load(const QByteArray& body) {
        // The reset destroys any earlier window first; when create gives null, window() is null
        // and load returns false.
        m_root.reset(create(*m_engine, "import QtQuick\nimport QtQuick.Window\nimport Marlevo\n"
                                       "Window { width: 375; height: 812; color: 'white'\n" + body + "\n}"));
        return window() && exposed(window());
    }

private slots:
    void initTestCase() {
        screen_test::setUp(QString());
        // Set once, before any window exists, so every test measures controls at the same screen
        // size as its 375 by 812 window.
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        // The localized texts compared below are looked up through this same instance, so they
        // match whatever this locale yields.
        Localization::instance().init(QLocale(QStringLiteral("ru_RU")));
    }
    void init() {
        screen_test::failOnWarnings();
        m_engine = makeEngine();
    }
    void cleanup() {
        m_root.reset();
        m_engine.reset();
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    void largeButtonFillFollowsEnabled_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("content");
        QTest::newRow("enabled: brand red, white content") << true << QColor(0xEF, 0x41, 0x23) << QColor(Qt::white);
        QTest::newRow("disabled: grey, black content") << false << QColor(0xD1, 0xD3, 0xD4) << QColor(Qt::black);
    }
    void largeButtonFillFollowsEnabled() {
        QFETCH(bool, enabled);
        QFETCH(QColor, fill);
        QFETCH(QColor, content);
        QVERIFY(load("property int taps: 0\n"
                     "AppLargeButton { objectName: 'button'; y: 100; text: 'Оформить'; enabled: " +
                     QByteArray(enabled ? "true" : "false") + "; onClicked: parent.Window.window.taps++ }"));
        auto* button = item("button");
        QVERIFY(button);
        // Without fillWidth: false the button spans the whole 375-wide window; the next test
        // checks the other case.
        QCOMPARE(button->width(), 375.0);
        QCOMPARE(button->height(), 54.0);
        // Pixels are sampled from a grab of the whole window. The button sits at y 100, so row 127
        // is its vertical middle (100 + 54 / 2), and x 22 and x 353 lie 22 pixels in from each
        // end.
        const QImage shot = window()->grabWindow();
        // Inside the left rounded end, away from the text.
        QCOMPARE(QColor(shot.pixel(22, 100 + 27)), fill);
        QCOMPARE(QColor(shot.pixel(375 - 22, 100 + 27)), fill);
        QCOMPARE(button->property("contentColor").value<QColor>(), content);
        // The label is drawn in the content colour somewhere in the middle of the button.
        bool contentSeen = false;
        for (int x = 120; x < 255 && !contentSeen; ++x)
            for (int y = 110; y < 145 && !contentSeen; ++y)
                contentSeen = QColor(shot.pixel(x, y)) == content;
        // The scan covers x 120 to 254 and y 110 to 144, inside the button's band of 100 to 154,
        // and stops at the first pixel exactly equal to the content colour.
        QVERIFY(contentSeen);
        tap(window(), button);
        // A disabled button swallows the tap, so the counter stays at 0.
        QCOMPARE(m_root->property("taps").toInt(), enabled ? 1 : 0);
    }

    void largeButtonWithoutFillWidthIsAsWideAsItsContent() {
        QVERIFY(load("AppLargeButton { objectName: 'small'; text: 'Да'; buttonHeight: 32; fillWidth: false }"));
        auto* button = item("small");
        QVERIFY(button->width() < 375);
        // No exact width is fixed for the two-letter label; the check only brackets it between 64
        // and the window width.
        QVERIFY(button->width() >= 64);
        QCOMPARE(button->height(), 32.0);
    }

    void checkboxIsControlledByTheCaller() {
        // The window holds the checked state (ticked), a log of every toggled value (reports) and
        // a switch (follow) that decides whether the handler copies the value back.
        QVERIFY(load("property bool ticked: false\n"
                     "property var reports: []\n"
                     "property bool follow: true\n"
                     "AppCheckboxBox { objectName: 'box'; width: 300; height: 40; text: 'Согласен'\n"
                     "  checked: parent.Window.window.ticked\n"
                     "  onToggled: value => { const w = parent.Window.window; w.reports = w.reports.concat([value]);"
                     "                         if (w.follow) w.ticked = value } }"));
        auto* label = item("checkboxLabel");
        auto* box = item("checkboxBox");
        tap(window(), label);
        tap(window(), label);
        // Two taps on the label report true and then false, and because follow was on, ticked
        // followed both and ends false.
        QCOMPARE(m_root->property("reports").toList(), QVariantList({true, false}));
        QCOMPARE(m_root->property("ticked").toBool(), false);
        // A caller that holds "ticked" keeps the box ticked whatever is tapped.
        m_root->setProperty("ticked", true);
        m_root->setProperty("follow", false);
        // With follow off, the tap still reports the wanted value false, but nothing changes
        // ticked, so checked, which is bound to it, stays true: the box does not flip itself.
        tap(window(), box);
        QCOMPARE(item("box")->property("checked").toBool(), true);
        QCOMPARE(m_root->property("reports").toList().last(), QVariant(false));
    }

    void offerCardIgnoresTapsWhileLoading() {
        QVERIFY(load("property int taps: 0\n"
                     "AppOfferCard { objectName: 'card'; width: 343; image: Assets.mediumBgCard1; title: 't'; subtitle: 's';"
                     "  loading: true; onClicked: parent.Window.window.taps++ }"));
        auto* card = item("card");
        // The height keeps a 343 : 96 ratio, so a width of 343 gives a height of 96, and the width
        // of 686 set below gives 192.
        QCOMPARE(card->height(), 343.0 / (343.0 / 96.0));
        // While loading, the tap is not counted; once loading turns false, the same tap is.
        tap(window(), card);
        QCOMPARE(m_root->property("taps").toInt(), 0);
        card->setProperty("loading", false);
        tap(window(), card);
        QCOMPARE(m_root->property("taps").toInt(), 1);
        card->setWidth(686);
        QCOMPARE(card->height(), 192.0);
    }

    void expansionTile() {
        QVERIFY(load("AppExpansionTile { objectName: 'tile'; width: 375; title: 'Группа'; loading: true\n"
                     "  Text { text: 'внутри' } }"));
        auto* tile = item("tile");
        auto* header = item("expansionHeader");
        auto* divider = item("expansionDivider");
        // A tap on the header is ignored while loading, so expanded stays false.
        tap(window(), header);
        QCOMPARE(tile->property("expanded").toBool(), false);
        tile->setProperty("loading", false);
        tap(window(), header);
        QCOMPARE(tile->property("expanded").toBool(), true);
        QVERIFY(item("expansionBody")->isVisible());
        // The divider goes only once the arrow has turned.
        QVERIFY(divider->isVisible());
        // QTRY_VERIFY polls until the divider hides, so on expanding it disappears some time after
        // expanded turns true; collapsing does the reverse, hiding it at once and showing it again
        // later.
        QTRY_VERIFY(!divider->isVisible());
        tap(window(), header);
        QCOMPARE(tile->property("expanded").toBool(), false);
        QVERIFY(!divider->isVisible());
        QTRY_VERIFY(divider->isVisible());
    }

    void selectPaymentShowsTheMethod_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("label");
        QTest::newRow("fast payment") << "cTypePaySBPElplat" << "res/assets/svg/ic_product_payment_sbp.svg"
                                      << "payment_texts.pay_with_sbp";
        QTest::newRow("card") << "cTypePaySberbank" << "res/assets/svg/ic_product_payment_card.svg"
                              << "payment_texts.by_card_online";
    }
    void selectPaymentShowsTheMethod() {
        QFETCH(QString, type);
        QFETCH(QString, picture);
        QFETCH(QString, label);
        QVERIFY(load("property int taps: 0\n"
                     "AppSelectPayment { objectName: 'row'; width: 343; paymentType: '" + type.toUtf8() +
                     "'; onClicked: parent.Window.window.taps++ }"));
        QCOMPARE(item("paymentPicture")->property("path").toString(), picture);
        QCOMPARE(item("paymentPicture")->width(), 24.0);
        QCOMPARE(item("paymentPicture")->height(), 16.0);
        QCOMPARE(item("paymentLabel")->property("text").toString(), Localization::instance().text(label));
        // A tap on an empty part of the row counts.
        auto* row = item("row");
        // This is a scene point 40 pixels in from the row's right edge and 2 down from its top,
        // tapped directly rather than at the row's centre.
        tap(window(), row->mapToScene(QPointF(row->width() - 40, 2)).toPoint());
        QCOMPARE(m_root->property("taps").toInt(), 1);
    }

    void passwordField() {
        QVERIFY(load("PasswordTextField { objectName: 'password'; width: 343 }"));
        auto* field = item("password");
        QCOMPARE(field->property("echoMode").toInt(), 2); // TextInput.Password
        QCOMPARE(field->property("errorText").toString(), QString());
        auto* eye = item("eyeButton");
        QVERIFY(eye);
        // The text is set before the eye is toggled, so the last check shows that switching
        // visibility leaves the text untouched.
        field->setProperty("text", "secret");
        tap(window(), eye);
        QCOMPARE(field->property("echoMode").toInt(), 0); // shown
        tap(window(), eye);
        QCOMPARE(field->property("echoMode").toInt(), 2);
        QCOMPARE(field->property("text").toString(), QStringLiteral("secret"));
        // The empty-field message appears only once the form is validated (or after an edit).
        field->setProperty("text", "");
        QCOMPARE(field->property("errorText").toString(), QString());
        bool valid = true;
        // validate is called as a QML method through the meta-object system. It returns false for
        // the empty field and only then sets errorText, a single space followed by the localized
        // message.
        QVERIFY(QMetaObject::invokeMethod(field, "validate", Q_RETURN_ARG(bool, valid)));
        QCOMPARE(valid, false);
        QCOMPARE(field->property("errorText").toString(), " " + Localization::instance().text("error_empty_field"));
    }

    void passwordFieldReportsEdits() {
        QVERIFY(load("property string last\n"
                     "PasswordTextField { objectName: 'password'; width: 343; initialText: 'abc';"
                     "  onEdited: text => parent.Window.window.last = text }"));
        auto* field = item("password");
        QCOMPARE(field->property("text").toString(), QStringLiteral("abc"));
        // The inner text input is exposed as the field property; it needs active focus so the key
        // clicks reach it.
        auto* input = qvariant_cast<QQuickItem*>(field->property("field"));
        input->forceActiveFocus();
        // End puts the cursor after abc, so the Backspace removes the c and the edited handler
        // reports ab.
        QTest::keyClick(window(), Qt::Key_End);
        QTest::keyClick(window(), Qt::Key_Backspace);
        QCOMPARE(m_root->property("last").toString(), QStringLiteral("ab"));
        for (int i = 0; i < 2; ++i) QTest::keyClick(window(), Qt::Key_Backspace);
        QCOMPARE(m_root->property("last").toString(), QString());
        // Emptying the field by editing sets hasError without any call to validate.
        QVERIFY(field->property("hasError").toBool());
    }

    void forwardTile_data() {
        QTest::addColumn<QByteArray>("props");
        QTest::addColumn<bool>("pill");
        QTest::addColumn<int>("weight");
        // A leading icon and a counter bring the pill and a title of weight 700; with neither
        // there is no pill and the weight is 400.
        QTest::newRow("leading and counter") << QByteArray("leading: Assets.icDms; counter: 3") << true << 700;
        QTest::newRow("plain") << QByteArray("") << false << 400;
    }
    void forwardTile() {
        QFETCH(QByteArray, props);
        QFETCH(bool, pill);
        QFETCH(int, weight);
        QVERIFY(load("AppForwardTile { objectName: 'tile'; width: 375; title: 'Услуги'; " + props + " }"));
        QCOMPARE(item("counterPill")->isVisible(), pill);
        // The pill must hold at least one item found under the empty name, its content.
        if (pill) QCOMPARE(findItems(item("counterPill"), QString()).isEmpty(), false);
        QCOMPARE(item("forwardTitle")->property("font").value<QFont>().weight(), weight);
        QVERIFY(item("tile")->height() >= 56);
    }

    void pageAppBar_data() {
        QTest::addColumn<QByteArray>("props");
        QTest::addColumn<bool>("arrow");
        QTest::addColumn<bool>("platformBack");
        // backArrow shows the arrow only with a router or with alwaysStyled. Without an arrow or
        // an own leading, the platform back shows whenever a router can go back, unless
        // implyLeading is false. An explicit arrow or an own leading takes its place.
        QTest::newRow("first page of a tab: plain bar") << QByteArray("backArrow: true") << false << false;
        QTest::newRow("first page, always styled") << QByteArray("backArrow: true; alwaysStyled: true") << true << false;
        QTest::newRow("page that can go back") << QByteArray("backArrow: true; router: fakeRouter") << true << false;
        // The toolkit's own back button wherever nothing else leads, unless the page turns it off: a
        // pushed page always has a way back, on every platform.
        QTest::newRow("standard bar of a page that can go back") << QByteArray("router: fakeRouter") << false << true;
        QTest::newRow("turned off: no back at all") << QByteArray("implyLeading: false; router: fakeRouter") << false << false;
        QTest::newRow("implied, page that can go back") << QByteArray("implyLeading: true; router: fakeRouter") << false << true;
        QTest::newRow("implied, first page") << QByteArray("implyLeading: true") << false << false;
        QTest::newRow("implied, first page, always styled") << QByteArray("implyLeading: true; alwaysStyled: true")
                                                            << false << false;
        QTest::newRow("implied, the arrow wins") << QByteArray("implyLeading: true; backArrow: true; router: fakeRouter")
                                                 << true << false;
        QTest::newRow("implied, an own leading wins") << QByteArray("implyLeading: true; router: fakeRouter; leading: ownLeading")
                                                      << false << false;
    }
    void pageAppBar() {
        QFETCH(QByteArray, props);
        QFETCH(bool, arrow);
        QFETCH(bool, platformBack);
        // fakeRouter always reports canGoBack and counts pop() calls in pops, which the window
        // aliases so the C++ side can read it; ownLeading is the component a row may pass as
        // leading.
        QVERIFY(load("QtObject { id: fakeRouter; property bool canGoBack: true; property int pops: 0;"
                     "  function pop() { pops++ } }\n"
                     "Component { id: ownLeading; Item { objectName: 'ownLeading'; width: 24; height: 24 } }\n"
                     "property alias pops: fakeRouter.pops\n"
                     "PageAppBar { objectName: 'bar'; title: 'Заголовок'; " + props + " }"));
        auto* back = item("backArrow");
        auto* implied = item("platformBack");
        QCOMPARE(back->isVisible(), arrow);
        QCOMPARE(implied->isVisible(), platformBack);
        QCOMPARE(item("ownLeading") != nullptr, props.contains("ownLeading"));
        // Whatever leads, the title starts after it.
        const bool leads = arrow || platformBack || props.contains("ownLeading");
        // The title's x reaches 56 exactly when something leads; a bar with nothing leading starts
        // it further left.
        QCOMPARE(item("appBarTitle")->x() >= 56, leads);
        const bool hasRouter = props.contains("router");
        // No data row shows both the arrow and the platform back, so at most one tap happens and
        // pops never has to exceed 1.
        if (arrow) {
            tap(window(), back);
            // The arrow pops only through a router; the alwaysStyled row has none, so its tap
            // leaves pops at 0.
            QCOMPARE(m_root->property("pops").toInt(), hasRouter ? 1 : 0);
        }
        if (platformBack) {
            tap(window(), implied);
            QCOMPARE(m_root->property("pops").toInt(), 1);
        }
    }

    // The title keeps the bar's style unless the page gives its own, which holds in both bars.
    void pageAppBarTitleStyle_data() {
        QTest::addColumn<QByteArray>("props");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QColor>("color");
        // The expected values are read from the C++ text styles rather than written as fixed
        // numbers, so they track those styles.
        const TextStyle body = AppTextStyle::body2Regular();
        const TextStyle headline = AppTextStyle::headline3Medium();
        const int bodySize = body.font().pixelSize();
        const int headlineSize = headline.font().pixelSize();
        // A page that can go back gets body2Regular in black, or in white with whiteContent. A
        // given titleStyle sets size and weight in either bar, and a colour it carries wins even
        // over whiteContent.
        QTest::newRow("styled bar") << QByteArray("router: fakeRouter") << bodySize << body.weight() << QColor(Qt::black);
        QTest::newRow("styled bar, white content") << QByteArray("router: fakeRouter; whiteContent: true") << bodySize
                                                   << body.weight() << QColor(Qt::white);
        QTest::newRow("given style, styled bar") << QByteArray("router: fakeRouter; titleStyle: AppTextStyle.headline3Medium")
                                                 << headlineSize << headline.weight() << QColor(Qt::black);
        QTest::newRow("given style, plain bar") << QByteArray("titleStyle: AppTextStyle.headline3Medium") << headlineSize
                                                << headline.weight() << QColor(Qt::black);
        QTest::newRow("given style keeps its colour")
            << QByteArray("router: fakeRouter; whiteContent: true; titleStyle: AppTextStyle.headline3Medium.withColor('#EF4123')")
            << headlineSize << headline.weight() << QColor(0xEF, 0x41, 0x23);
    }
    void pageAppBarTitleStyle() {
        QFETCH(QByteArray, props);
        QFETCH(int, pixelSize);
        QFETCH(int, weight);
        QFETCH(QColor, color);
        // Here fakeRouter only needs canGoBack and a pop that does nothing.
        QVERIFY(load("QtObject { id: fakeRouter; property bool canGoBack: true; function pop() {} }\n"
                     "PageAppBar { objectName: 'bar'; title: 'Заголовок'; " + props + " }"));
        auto* title = item("appBarTitle");
        const QFont font = title->property("font").value<QFont>();
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.weight(), weight);
        QCOMPARE(title->property("color").value<QColor>(), color);
    }
};

QTEST_MAIN(TestUiKitWidgets)
#include "tst_uikit_widgets.moc"
