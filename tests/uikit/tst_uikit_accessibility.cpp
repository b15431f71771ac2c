// What assistive technology gets of the kit, read and driven through the accessibility tree only
// (tests/support/assistive_tech.h): buttons and dialog buttons answer the press action as a tap
// (and as little while disabled), switches are named check boxes that toggle, texts are static
// text named by what they show (markup left out, captions of buttons not read twice), and every
// field carries its own name. Fails on any QML warning.

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "libs/uikit/app_theme.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/support/assistive_tech.h"
#include "tests/support/screen_test.h"

#include <QtTest>

using namespace screen_test;

namespace {
QString t(const char* key) { return translate(QString::fromLatin1(key)); }
} // namespace

class TestUiKitAccessibility : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;

    QQuickWindow* window() { return qobject_cast<QQuickWindow*>(m_root.get()); }
    int taps() { return m_root->property("taps").toInt(); }

    // A 375 x 812 window holding `body` in a column, with a tap counter; false when it cannot be shown.
    bool load(const QByteArray& body) {
        m_root.reset(create(*m_engine, "import QtQuick\nimport QtQuick.Window\nimport Marlevo\n"
                                       "Window { id: win; width: 375; height: 812; property int taps: 0\n"
                                       "Column { width: parent.width\n" + body + "\n} OverlayLayer { tracksWindow: false } }"));
        return window() && exposed(window());
    }

private slots:
    void initTestCase() {
        screen_test::setUp();
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
    }
    void init() {
        screen_test::failOnWarnings();
        m_engine = makeEngine();
    }
    void cleanup() {
        OverlayService::instance().dismissAll();
        QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);
        m_root.reset();
        m_engine.reset();
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    // ---- buttons ---------------------------------------------------------------------------

    void buttonsAnswerThePressAction_data() {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("large") << QByteArray("AppLargeButton") << true;
        QTest::newRow("large, disabled") << QByteArray("AppLargeButton") << false;
        QTest::newRow("border") << QByteArray("AppBorderButton") << true;
        QTest::newRow("border, disabled") << QByteArray("AppBorderButton") << false;
        QTest::newRow("small") << QByteArray("AppSmallButton") << true;
        QTest::newRow("small, disabled") << QByteArray("AppSmallButton") << false;
        QTest::newRow("tap area, disabled")
            << QByteArray("Item { width: 100; height: 40; AppTapArea { anchors.fill: parent; accessibleName: 'Далее'; onClicked: win.taps++") << false;
    }
    void buttonsAnswerThePressAction() {
        QFETCH(QByteArray, button);
        QFETCH(bool, enabled);
        const QByteArray enabledText = enabled ? "true" : "false";
        const QByteArray qml = button.startsWith("Item")
            ? button + "; enabled: " + enabledText + " } }"
            : button + " { text: 'Далее'; enabled: " + enabledText + "; onClicked: win.taps++ }";
        QVERIFY(load(qml));
        QAccessibleInterface* node = assistive::find(window(), QStringLiteral("Далее"), QAccessible::Button);
        QVERIFY2(node, qPrintable(assistive::describe(window()).join(" | ")));
        QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps(), enabled ? 1 : 0);
        // The caption is the button's name, read once: no second node says it.
        int named = 0;
        for (QAccessibleInterface* n : assistive::shownNodes(window())) named += n->text(QAccessible::Name) == QStringLiteral("Далее");
        QCOMPARE(named, 1);
    }

    // The dialogs' buttons in both looks answer it too, and close the dialog with their value.
    void dialogButtonsAnswerThePressAction_data() {
        QTest::addColumn<bool>("ios");
        QTest::newRow("Material look") << false;
        QTest::newRow("iOS look") << true;
    }
    void dialogButtonsAnswerThePressAction() {
        QFETCH(bool, ios);
        AppTheme::instance().setIosLook(ios);
        QVERIFY(load(""));
        ModalHandle* dialog = OverlayService::instance().showDialog(
            QVariant::fromValue(QUrl(QStringLiteral("qrc:/Marlevo/foundation/presentation/modals/LogOutDialog.qml"))), {}, true);
        QVERIFY(dialog);
        QSignalSpy finished(dialog, &ModalHandle::finished);
        const QString out = ios ? t("out") : t("out").toUpper();
        QVERIFY(assistive::reads(window(), t("modal_question_1")));
        QVERIFY(assistive::reads(window(), t("exit_profile")));
        QVERIFY(assistive::press(window(), out));
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(0).toBool(), false); // not cancelled
        QCOMPARE(finished.first().at(1).toBool(), true);
        AppTheme::instance().setIosLook(false);
    }

    // ---- switches ----------------------------------------------------------------------------

    // A switch is a check box named by its tile's label; toggling it asks for the other value.
    void switchIsANamedCheckBox_data() {
        QTest::addColumn<QByteArray>("tile");
        QTest::newRow("kit tile") << QByteArray("AppSwitchTile { id: tile; label: 'Данные водителя менялись'; onToggled: v => tile.value = v }");
        QTest::newRow("OSAGO tile") << QByteArray("OSAGOSwitchTile { id: tile; text: 'Данные водителя менялись'; onToggled: v => tile.value = v }");
    }
    void switchIsANamedCheckBox() {
        QFETCH(QByteArray, tile);
        QVERIFY(load(tile));
        const QString name = QStringLiteral("Данные водителя менялись");
        QVERIFY2(assistive::find(window(), name, QAccessible::CheckBox), qPrintable(assistive::describe(window()).join(" | ")));
        QCOMPARE(assistive::checked(window(), name), std::optional<bool>(false));
        QVERIFY(assistive::press(window(), name));
        QTRY_COMPARE(assistive::checked(window(), name), std::optional<bool>(true));
        QVERIFY(assistive::press(window(), name));
        QTRY_COMPARE(assistive::checked(window(), name), std::optional<bool>(false));
    }

    // ---- texts -------------------------------------------------------------------------------

    void textsAreStaticTextNamedByWhatTheyShow_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("read");
        QTest::newRow("plain") << QByteArray("AppText { text: '7 350 ₽' }") << QStringLiteral("7 350 ₽");
        QTest::newRow("plain text with tags stays as it is")
            << QByteArray("AppText { text: 'a <b>b</b>' }") << QStringLiteral("a <b>b</b>");
        QTest::newRow("styled: the markup is not read")
            << QByteArray("AppText { textFormat: Text.StyledText; text: 'Итого: <b>7 350</b> ₽' }") << QStringLiteral("Итого: 7 350 ₽");
        QTest::newRow("rich: the markup is not read")
            << QByteArray("AppText { textFormat: Text.RichText; text: '<font color=\"red\">Ошибка</font>' }") << QStringLiteral("Ошибка");
        QTest::newRow("a field's validation message")
            << QByteArray("AppTextField { label: 'E-mail'; externalError: 'Неверный e-mail'; forcedValidation: true }")
            << QStringLiteral("Неверный e-mail");
    }
    void textsAreStaticTextNamedByWhatTheyShow() {
        QFETCH(QByteArray, text);
        QFETCH(QString, read);
        QVERIFY(load(text));
        QAccessibleInterface* node = assistive::find(window(), read);
        QVERIFY2(node, qPrintable(assistive::describe(window()).join(" | ")));
        QCOMPARE(node->role(), QAccessible::StaticText);
    }

    // ---- fields ------------------------------------------------------------------------------

    // Each field has its own name, the one its label gives unless two would be alike; the label
    // itself is not read a second time.
    void everyFieldHasItsOwnName_data() {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("password") << QByteArray("AppTextField { label: 'Логин' } PasswordTextField {}")
                                  << QStringList{QStringLiteral("Логин"), t("password")};
        QTest::newRow("OSAGO number and VIN")
            << QByteArray("FormTextField { label: qsTr('number') } FormTextField { label: qsTr('number'); accessibleName: qsTr('number_vin') }")
            << QStringList{t("number"), t("number_vin")};
    }
    void everyFieldHasItsOwnName() {
        QFETCH(QByteArray, fields);
        QFETCH(QStringList, names);
        QVERIFY(load(fields));
        QStringList got;
        for (QAccessibleInterface* n : assistive::shownNodes(window()))
            if (n->role() == QAccessible::EditableText) got << n->text(QAccessible::Name);
        QCOMPARE(got, names);
        for (const QString& name : names) {
            int named = 0;
            for (QAccessibleInterface* n : assistive::shownNodes(window())) named += n->text(QAccessible::Name) == name;
            QVERIFY2(named == 1, qPrintable(name));
            QVERIFY(assistive::type(window(), name, QStringLiteral("ab1")));
        }
    }
};

QTEST_MAIN(TestUiKitAccessibility)
#include "tst_uikit_accessibility.moc"
