// What assistive technology gets of the kit, read and driven through the accessibility tree only
// (tests/support/assistive_tech.h): buttons and dialog buttons answer the press action as a tap
// (and as little while disabled), switches are named check boxes that toggle, check boxes and
// radio buttons say whether they are ticked, texts are static text named by what they show
// (markup left out, captions of buttons not read twice), every field carries its own name, hands
// a text written whole through its accessible interface to its owner (formatted once, and never
// the owner's own text back), and a picker field opens on the press action. Fails on any QML
// warning.

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "libs/uikit/app_theme.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/support/assistive_tech.h"
#include "tests/support/screen_reader_bridge.h"
#include "tests/support/screen_test.h"

#include <QtTest>

using namespace screen_test;

namespace {
QString t(const char* key) { return translate(QString::fromLatin1(key)); }

// A field's wiring to the window's owner: its text in, every edit out.
const QByteArray kOwn = "text: win.owned; onEdited: v => { win.owned = v; win.edits++ }";

// What assistive technology is to read of a text in the field: the text itself, or, while the
// field hides it, one mask character (the one the field draws) per character.
QString readAs(QAccessibleInterface* node, const QString& text) {
    const QObject* input = node->object();
    if (input->property("echoMode").toInt() == 0) return text;
    return QString(text.size(), input->property("passwordCharacter").toString().front());
}

// Every read of a field's text that assistive technology has: the value, the text interface's
// whole text and its count, each character, and the words, lines and whole text around the start
// and the end.
QStringList everyRead(QAccessibleInterface* node) {
    QStringList out{node->text(QAccessible::Value)};
    QAccessibleTextInterface* text = node->textInterface();
    if (!text) return out;
    const int count = text->characterCount();
    out << text->text(0, count);
    int start = 0, end = 0;
    for (int i = 0; i < count; ++i) out << text->textAtOffset(i, QAccessible::CharBoundary, &start, &end);
    for (QAccessible::TextBoundaryType type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                               QAccessible::LineBoundary, QAccessible::NoBoundary}) {
        out << text->textAtOffset(0, type, &start, &end) << text->textAfterOffset(0, type, &start, &end)
            << text->textBeforeOffset(count, type, &start, &end);
    }
    return out;
}
// The shown nodes named `name`, in capitals or not: how often a screen reader reads it.
int timesRead(QQuickWindow* window, const QString& name) {
    int read = 0;
    for (QAccessibleInterface* n : assistive::shownNodes(window))
        read += n->text(QAccessible::Name).trimmed().compare(name, Qt::CaseInsensitive) == 0;
    return read;
}
} // namespace

class TestUiKitAccessibility : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;

    QQuickWindow* window() { return qobject_cast<QQuickWindow*>(m_root.get()); }
    int taps() { return m_root->property("taps").toInt(); }

    // A 375 x 812 window holding `body` in a column, with a tap counter and an owner's text with
    // the count of the edits it was told; false when it cannot be shown.
    bool load(const QByteArray& body) {
        m_root.reset(create(*m_engine, "import QtQuick\nimport QtQuick.Window\nimport Marlevo\n"
                                       "Window { id: win; width: 375; height: 812; property int taps: 0\n"
                                       "property string owned; property int edits: 0; property string done\n"
                                       "Column { width: parent.width\n" + body + "\n} OverlayLayer { tracksWindow: false } }"));
        return window() && exposed(window());
    }

    // One row per password field (the login's, the travel and the OSAGO e-mail code's), each
    // declared with `body` inside.
    static void passwordFieldRows(const QByteArray& body) {
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("login") << "PasswordTextField { " + body + " }";
        QTest::newRow("travel code") << "ProductPasswordTextField { " + body + " }";
        QTest::newRow("OSAGO code") << "OSAGOPasswordTextField { " + body + " }";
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

    // A check box or radio button made of a tap area reads its state, and a screen reader's toggle
    // does what a tap does, as its press does.
    void checkTapAreasToggleAndPress_data() {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<int>("role");
        QTest::newRow("kit check box") << QByteArray("AppCheckboxBox { id: box; text: 'Согласен'; onToggled: v => box.checked = v }")
                                       << int(QAccessible::CheckBox);
        QTest::newRow("radio button")
            << QByteArray("Item { id: box; width: 100; height: 40; property bool on: false\n"
                          "AppCheckTapArea { anchors.fill: parent; accessibleName: 'Согласен'; accessibleRole: Accessible.RadioButton\n"
                          "checked: box.on; onClicked: box.on = !box.on } }")
            << int(QAccessible::RadioButton);
    }
    void checkTapAreasToggleAndPress() {
        QFETCH(QByteArray, box);
        QFETCH(int, role);
        QVERIFY(load(box));
        const QString name = QStringLiteral("Согласен");
        const auto state = [&]() -> std::optional<bool> {
            QAccessibleInterface* node = assistive::find(window(), name, QAccessible::Role(role));
            if (!node) return std::nullopt;
            return bool(node->state().checked);
        };
        QCOMPARE(state(), std::optional<bool>(false));
        QAccessibleInterface* node = assistive::find(window(), name, QAccessible::Role(role));
        QVERIFY(node->state().checkable);
        QCOMPARE(node->actionInterface()->actionNames().first(), QAccessibleActionInterface::toggleAction());
        node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(state(), std::optional<bool>(true));
        node = assistive::find(window(), name, QAccessible::Role(role));
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(state(), std::optional<bool>(false));
    }

    // The check box of the kit is one control for the box and its text, named by the text (read
    // once), that ticks on the press action.
    void kitCheckBoxIsOneControl() {
        QVERIFY(load("AppCheckboxBox { id: box; text: 'Согласен с условиями'; onToggled: v => box.checked = v }"));
        const QString name = QStringLiteral("Согласен с условиями");
        int boxes = 0;
        for (QAccessibleInterface* n : assistive::shownNodes(window())) boxes += n->role() == QAccessible::CheckBox;
        QCOMPARE(boxes, 1);
        QCOMPARE(timesRead(window(), name), 1);
        QVERIFY(assistive::press(window(), name));
        QTRY_COMPARE(assistive::checked(window(), name), std::optional<bool>(true));
    }

    // ---- cards -------------------------------------------------------------------------------

    // A card that opens something is a button named by its title, read once, that carries the
    // other lines a sighted user reads on it as its description; a caption-only step is named by
    // its caption.
    void cardsCarryTheirLines_data() {
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lines");
        QTest::newRow("list tile") << QByteArray("AppListTile { title: 'Войти'; subtitle: 'Для всех продуктов' }")
                                   << QStringLiteral("Войти") << QStringLiteral("Для всех продуктов");
        QTest::newRow("list tile, no subtitle") << QByteArray("AppListTile { title: 'Войти' }") << QStringLiteral("Войти") << QString();
        QTest::newRow("offer card") << QByteArray("AppOfferCard { image: Assets.mediumBgCard1; title: 'Ипотека'; subtitle: 'Ставка ниже' }")
                                    << QStringLiteral("Ипотека") << QStringLiteral("Ставка ниже");
        QTest::newRow("file card") << QByteArray("AppFileCard { title: 'Правила'; subtitle: '1,2 МБ' }")
                                   << QStringLiteral("Правила") << QStringLiteral("1,2 МБ");
        QTest::newRow("forward tile with a counter") << QByteArray("AppForwardTile { title: 'Счета'; counter: 3 }")
                                                     << QStringLiteral("Счета") << QStringLiteral("3");
        QTest::newRow("store card") << QByteArray("StoreCard { width: 375; name: 'Путешествия'; title: 'Полис за 5 минут'; text: 'Онлайн' }")
                                    << QStringLiteral("Путешествия") << QStringLiteral("Полис за 5 минут. Онлайн");
        QTest::newRow("SOS tile") << QByteArray("SosListTile { width: 375; height: 76; title: 'ДТП'; subtitle: 'Что делать' }")
                                  << QStringLiteral("ДТП") << QStringLiteral("Что делать");
        QTest::newRow("travel program") << QByteArray("ProductProgramCard { cardTitle: 'Базовая'; cardSubtitle: 'До 50 000 €' }")
                                        << QStringLiteral("Базовая") << QStringLiteral("До 50 000 €");
        QTest::newRow("timeline step") << QByteArray("OSAGODraftNameplate { title: 'ТС'; text: 'Audi A4'; tappable: true }")
                                       << QStringLiteral("ТС") << QStringLiteral("Audi A4");
        QTest::newRow("caption-only timeline step")
            << QByteArray("OSAGODraftNameplate { text: 'ФОТО ДОКУМЕНТОВ'; isTitleOnly: true; tappable: true }")
            << QStringLiteral("ФОТО ДОКУМЕНТОВ") << QString();
    }
    void cardsCarryTheirLines() {
        QFETCH(QByteArray, card);
        QFETCH(QString, name);
        QFETCH(QString, lines);
        QVERIFY(load(card));
        QAccessibleInterface* node = assistive::find(window(), name, QAccessible::Button);
        QVERIFY2(node, qPrintable(assistive::describe(window()).join(" | ")));
        QCOMPARE(node->text(QAccessible::Description), lines);
        QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The title on the card is read as the name alone.
        QCOMPARE(assistive::repeatedNames(window()), QStringList());
        QCOMPARE(timesRead(window(), name), 1);
    }

    // A control's name is read once: no text beside it repeats it, in capitals or not.
    void namesAreReadOnce_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("OSAGO chip") << QByteArray("OSAGOChip { text: 'Паспорт'; pressAction: function() {} }") << QStringLiteral("Паспорт");
        QTest::newRow("country chip") << QByteArray("ProductRemovableChip { text: 'Франция' }") << QStringLiteral("Франция");
        QTest::newRow("delete draft") << QByteArray("OSAGORemoveDraft { width: 375 }") << t("remove_draft_text");
        QTest::newRow("timeline step in capitals") << QByteArray("OSAGODraftNameplate { title: 'Транспорт'; text: 'Audi'; tappable: true }")
                                                   << QStringLiteral("Транспорт");
        QTest::newRow("kit check box") << QByteArray("AppCheckboxBox { text: 'Согласен' }") << QStringLiteral("Согласен");
    }
    void namesAreReadOnce() {
        QFETCH(QByteArray, control);
        QFETCH(QString, name);
        QVERIFY(load(control));
        QVERIFY2(assistive::find(window(), name), qPrintable(assistive::describe(window()).join(" | ")));
        QCOMPARE(assistive::repeatedNames(window()), QStringList());
        QVERIFY2(timesRead(window(), name) == 1, qPrintable(assistive::describe(window()).join(" | ")));
    }

    // A top banner is one button named by its title, read once, with the subtitle as its
    // description; pressed, it closes.
    void bannerReadsItsTitleOnce() {
        QVERIFY(load(""));
        const int before = OverlayService::instance().snackBars()->rowCount();
        OverlayService::instance().showWarning(QStringLiteral("Нет соединения"), QStringLiteral("Проверьте интернет"));
        const QString title = QStringLiteral("Нет соединения");
        QVERIFY(assistive::reads(window(), title));
        QAccessibleInterface* node = assistive::find(window(), title, QAccessible::Button);
        QVERIFY2(node, qPrintable(assistive::describe(window()).join(" | ")));
        QCOMPARE(node->text(QAccessible::Description), QStringLiteral("Проверьте интернет"));
        QCOMPARE(timesRead(window(), title), 1);
        QCOMPARE(assistive::repeatedNames(window()), QStringList());
        QVERIFY(assistive::press(window(), title));
        QTRY_COMPARE(OverlayService::instance().snackBars()->rowCount(), before);
    }

    // A text over a control that says its name in capitals is found as a repeat too, and a tap
    // in a screen test warns of it; another text is not.
    void repeatedNamesAreFoundInCapitalsToo_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("repeats");
        QTest::newRow("as it is") << QStringLiteral("Параметры полиса") << 1;
        QTest::newRow("in capitals") << QStringLiteral("ПАРАМЕТРЫ ПОЛИСА") << 1;
        QTest::newRow("other words") << QStringLiteral("ПАРАМЕТРЫ") << 0;
    }
    void repeatedNamesAreFoundInCapitalsToo() {
        QFETCH(QString, caption);
        QFETCH(int, repeats);
        QVERIFY(load("Item { objectName: 'row'; width: 300; height: 40; AppText { text: '" + caption.toUtf8() + "' }\n"
                     "AppTapArea { anchors.fill: parent; accessibleName: 'Параметры полиса'; onClicked: win.taps++ } }"));
        QCOMPARE(assistive::repeatedNames(window()).size(), repeats);
        const QString warning = QStringLiteral("assistive: read twice: text '%1' on Button 'Параметры полиса'").arg(caption);
        if (repeats) QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        tap(window(), findItem(window()->contentItem(), QStringLiteral("row")));
        QCOMPARE(taps(), 1);
        QCOMPARE(warnings(), repeats ? QStringList{warning} : QStringList());
        warnings().clear();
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
        QTest::newRow("travel password") << QByteArray("FormEntryField { label: 'Город' } ProductPasswordTextField {}")
                                         << QStringList{QStringLiteral("Город"), t("password")};
        QTest::newRow("OSAGO password") << QByteArray("FormTextField { label: 'Марка' } OSAGOPasswordTextField {}")
                                        << QStringList{QStringLiteral("Марка"), t("password")};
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

    // A password field keeps its name with accessibility on, its text hidden or shown by the eye
    // button, and says it is a password field while the text is hidden.
    void passwordFieldsKeepTheirNameHiddenAndShown_data() { passwordFieldRows({}); }
    void passwordFieldsKeepTheirNameHiddenAndShown() {
        QFETCH(QByteArray, field);
        QVERIFY(load(field));
        const QString name = t("password");
        const auto hidden = [&]() -> std::optional<bool> {
            QAccessibleInterface* node = assistive::find(window(), name, QAccessible::EditableText);
            if (!node) return std::nullopt;
            return bool(node->state().passwordEdit);
        };
        QCOMPARE(hidden(), std::optional<bool>(true));
        QVERIFY(assistive::press(window(), t("a11y.show_password")));
        QTRY_COMPARE(hidden(), std::optional<bool>(false));
        QVERIFY(assistive::press(window(), t("a11y.hide_password")));
        QTRY_COMPARE(hidden(), std::optional<bool>(true));
        QVERIFY(assistive::type(window(), name, QStringLiteral("4711")));
    }

    // A text written whole into a field through its accessible interface (as a screen reader,
    // autofill or voice input writes it) reaches the field's owner, formatted once; the owner's
    // own text, the answer included, shows as it is and is never handed back; the owner's binding
    // survives. OWN stands for the owner's wiring: its text in, every edit out.
    void fieldsHandATextSetWholeToTheirOwner_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("taken");
        auto row = [&](const char* tag, QByteArray field, const QString& name, const QString& written, const QString& taken) {
            QTest::newRow(tag) << field.replace("OWN", kOwn) << name << written << taken;
        };
        const QString date = QStringLiteral("01.02.2000");
        row("text field", "AppTextField { label: 'Логин'; OWN }", QStringLiteral("Логин"), QStringLiteral("ivan@example.ru"), QStringLiteral("ivan@example.ru"));
        row("text field with a mask", "AppTextField { label: 'Дата'; formatters: [AppFormatters.BirthDateFormatter]; OWN }",
            QStringLiteral("Дата"), QStringLiteral("01022000"), date);
        row("password field", "PasswordTextField { OWN }", t("password"), QStringLiteral("secret"), QStringLiteral("secret"));
        row("field over a mask", "MaskTextFormField { label: 'Дата'; mask: 'ДД.ММ.ГГГГ'; formatters: [AppFormatters.BirthDateFormatter]; OWN }",
            QStringLiteral("Дата"), QStringLiteral("01022000"), date);
        row("form field", "FormTextField { label: 'Серия'; OWN }", QStringLiteral("Серия"), QStringLiteral("AB"), QStringLiteral("AB"));
        row("form field, words capitalised", "FormTextField { label: 'ФИО'; textCapitalization: 'words'; OWN }",
            QStringLiteral("ФИО"), QStringLiteral("иван петров"), QStringLiteral("Иван Петров"));
        row("form field with a mask", "FormTextField { label: 'Телефон'; formatters: [AppFormatters.PhoneNumberFormatter]; OWN }",
            QStringLiteral("Телефон"), QStringLiteral("9001234567"), QStringLiteral("+7 (900) 123-4567"));
        row("entry field", "FormEntryField { label: 'Город'; maxLength: 5; OWN }", QStringLiteral("Город"), QStringLiteral("Тула"), QStringLiteral("Тула"));
        row("entry field, date mode", "FormEntryField { label: 'Дата'; isDate: true; OWN }", QStringLiteral("Дата"), QStringLiteral("01022000"), date);
        row("checked field", "CheckedFormTextField { label: 'Код'; OWN }", QStringLiteral("Код"), QStringLiteral("4711"), QStringLiteral("4711"));
        row("travel password field", "ProductPasswordTextField { OWN }", t("password"), QStringLiteral("4711"), QStringLiteral("4711"));
        row("OSAGO password field", "OSAGOPasswordTextField { OWN }", t("password"), QStringLiteral("4711"), QStringLiteral("4711"));
        row("OSAGO single field", "OSAGOSingleTextField { label: 'Марка'; OWN }", QStringLiteral("Марка"), QStringLiteral("Audi"), QStringLiteral("Audi"));
        row("mortgage calculator field", "MortageCalculatorTextFormField { label: 'Сумма'; OWN }", QStringLiteral("Сумма"), QStringLiteral("5000000"), QStringLiteral("5000000"));
        row("bonus-malus field", "KBMTextFormField { label: 'Дата'; formatters: [AppFormatters.BirthDateFormatter]; value: win.owned; onEdited: v => { win.owned = v; win.edits++ } }",
            QStringLiteral("Дата"), QStringLiteral("01022000"), date);
        row("policy text area", "PolicyTextArea { label: 'Комментарий'; OWN }", QStringLiteral("Комментарий"), QStringLiteral("Тест"), QStringLiteral("Тест"));
    }
    void fieldsHandATextSetWholeToTheirOwner() {
        QFETCH(QByteArray, field);
        QFETCH(QString, name);
        QFETCH(QString, written);
        QFETCH(QString, taken);
        QVERIFY(load(field));
        QVERIFY(assistive::setText(window(), name, written));
        QTRY_COMPARE(m_root->property("owned").toString(), taken);
        QAccessibleInterface* node = assistive::find(window(), name, QAccessible::EditableText);
        QVERIFY(node);
        // A hidden text (the password fields) is read as the mask the field draws.
        QCOMPARE(node->text(QAccessible::Value), readAs(node, taken));
        // Told once: the owner's answer (the same text) goes nowhere.
        QCoreApplication::processEvents();
        QCOMPARE(m_root->property("edits").toInt(), 1);

        // The owner's own text shows as it is, unformatted, and is not handed back.
        const QString own = QStringLiteral("0102");
        m_root->setProperty("owned", own);
        QTRY_COMPARE(node->text(QAccessible::Value), readAs(node, own));
        QCoreApplication::processEvents();
        QCOMPARE(m_root->property("edits").toInt(), 1);
        QCOMPARE(m_root->property("owned").toString(), own);
    }

    // While a password field hides its text, assistive technology reads only the mask the field
    // draws, by the value and by every read of the text interface; shown by the eye button, the
    // text itself; hidden again, the mask. A text written whole through the accessible interface
    // still reaches the owner.
    void hiddenTextIsReadOnlyAsItsMask_data() { passwordFieldRows(kOwn); }
    void hiddenTextIsReadOnlyAsItsMask() {
        QFETCH(QByteArray, field);
        QVERIFY(load(field));
        const QString name = t("password");
        const auto node = [&] { return assistive::find(window(), name, QAccessible::EditableText); };
        const auto masked = [&](const QString& secret) {
            QAccessibleInterface* n = node();
            if (!n) return false;
            const QStringList reads = everyRead(n);
            for (const QString& read : reads)
                for (QChar c : read)
                    if (secret.contains(c)) return false;
            return n->text(QAccessible::Value) == n->object()->property("displayText").toString()
                && n->text(QAccessible::Value).size() == secret.size() && n->textInterface()->characterCount() == secret.size();
        };
        const QString secret = QStringLiteral("s3cr3t");
        QVERIFY(assistive::type(window(), name, secret));
        QTRY_COMPARE(m_root->property("owned").toString(), secret);
        QVERIFY2(masked(secret), qPrintable(everyRead(node()).join(" | ")));

        QVERIFY(assistive::press(window(), t("a11y.show_password")));
        QTRY_COMPARE(node()->text(QAccessible::Value), secret);
        QCOMPARE(node()->textInterface()->text(0, node()->textInterface()->characterCount()), secret);
        int start = 0, end = 0;
        QCOMPARE(node()->textInterface()->textAtOffset(0, QAccessible::LineBoundary, &start, &end), secret);

        QVERIFY(assistive::press(window(), t("a11y.hide_password")));
        QTRY_VERIFY2(masked(secret), qPrintable(everyRead(node()).join(" | ")));
        QVERIFY(node()->state().passwordEdit);

        const QString written = QStringLiteral("n3wpa55");
        QVERIFY(assistive::setText(window(), name, written));
        QTRY_COMPARE(m_root->property("owned").toString(), written);
        QVERIFY2(masked(written), qPrintable(everyRead(node()).join(" | ")));
    }

    // What a screen reader that speaks edits hears over the real bridge (its object:text-changed
    // events) while a password field's text is typed through the text interface, written whole
    // and erased: while hidden, only mask characters, no character of the text in any event; the
    // events rebuild the field's text as it is read back. Shown by the eye button, the events
    // carry the text itself. Typed or erased at offsets, the owner gets the real text. Runs under
    // the bridge only (tst_uikit_accessibility_bridge).
    void hiddenTextIsHeardOnlyAsItsMask_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("shown");
        const QList<QPair<const char*, QByteArray>> fields{{"login", "PasswordTextField { " + kOwn + " }"},
                                                           {"travel code", "ProductPasswordTextField { " + kOwn + " }"},
                                                           {"OSAGO code", "OSAGOPasswordTextField { " + kOwn + " }"}};
        for (bool shown : {false, true})
            for (const auto& [tag, field] : fields)
                for (const char* edit : {"typed", "set whole", "cleared"})
                    QTest::addRow("%s, %s%s", tag, edit, shown ? ", shown" : "") << field << QString::fromLatin1(edit) << shown;
    }
    void hiddenTextIsHeardOnlyAsItsMask() {
        QFETCH(QByteArray, field);
        QFETCH(QString, edit);
        QFETCH(bool, shown);
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("heard through the real bridge only: the _bridge run");
        QVERIFY(load(field));
        const QString secret = QStringLiteral("s3cr3t");
        const bool cleared = edit == QLatin1String("cleared");
        if (cleared) m_root->setProperty("owned", secret);
        ScreenReaderBridge reader;
        QVERIFY2(reader.connect(), qPrintable(reader.failure()));
        if (shown) QVERIFY(reader.press(t("a11y.show_password")));
        const QString name = t("password");
        const auto node = reader.waitFor([&](const ScreenReaderBridge::Node& n) {
            return n.name == name && n.has(ScreenReaderBridge::Editable);
        });
        QVERIFY(node);
        if (shown) QTRY_COMPARE_WITH_TIMEOUT(reader.roleNumber(*node), 61, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(reader.characterCount(*node), cleared ? int(secret.size()) : 0, 20000);
        QString heard = reader.text(*node);
        QVERIFY2(reader.listenToTextChanges(), qPrintable(reader.failure()));

        if (edit == QLatin1String("typed")) {
            for (int i = 0; i < secret.size(); ++i) QVERIFY(reader.insertText(*node, i, secret.mid(i, 1)));
        } else if (edit == QLatin1String("set whole")) {
            QVERIFY(reader.setTextContents(*node, secret));
        } else {
            QVERIFY(reader.deleteText(*node, 0, int(secret.size())));
        }
        const QString written = cleared ? QString() : secret;
        QTRY_COMPARE_WITH_TIMEOUT(m_root->property("owned").toString(), written, 20000);

        // The field's text as the events rebuild it, once every one of them is in.
        const QString readBack = shown ? written : readAs(assistive::find(window(), name, QAccessible::EditableText), written);
        const auto rebuilt = [&] {
            QString text = heard;
            for (const ScreenReaderBridge::TextChange& c : reader.textChanges()) {
                if (c.path != node->path) continue;
                if (c.kind == QLatin1String("insert")) text.insert(qBound(0, c.offset, int(text.size())), c.text);
                else if (c.kind == QLatin1String("delete")) text.remove(c.offset, c.length);
            }
            return text;
        };
        QTRY_COMPARE_WITH_TIMEOUT(rebuilt(), readBack, 20000);
        QCOMPARE(reader.text(*node), readBack);
        for (const ScreenReaderBridge::TextChange& c : reader.textChanges()) {
            const QString what = c.kind + QLatin1Char(' ') + QString::number(c.offset) + QLatin1Char(' ') + c.text;
            QCOMPARE(c.text.size(), c.length);
            if (shown) continue;
            for (QChar ch : c.text) QVERIFY2(!secret.contains(ch), qPrintable(what));
        }
        if (!shown) QCOMPARE(reader.roleNumber(*node), 40);
    }

    // The code cells: a code written whole is filtered to its digits and completes the input.
    void codeCellsTakeACodeSetWhole() {
        QVERIFY(load("AuthPinInput { width: 375; onEdited: v => { win.owned = v; win.edits++ }; onCompleted: c => win.done = c }"));
        QVERIFY(assistive::setText(window(), t("a11y.code_cell"), QStringLiteral("12a34")));
        QTRY_COMPARE(m_root->property("done").toString(), QStringLiteral("1234"));
        QCOMPARE(m_root->property("owned").toString(), QStringLiteral("1234"));
        QCOMPARE(m_root->property("edits").toInt(), 1);
    }

    // A picker field answers the press action as a tap: it reports tapped() and opens nothing
    // else; a disabled one does nothing.
    void pickerFieldsAnswerThePressAction_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("form field") << QByteArray("FormTextField { label: 'Марка'; readOnly: true; dropdown: true; onTapped: win.taps++") << true;
        QTest::newRow("form field, disabled") << QByteArray("FormTextField { label: 'Марка'; readOnly: true; dropdown: true; onTapped: win.taps++") << false;
        QTest::newRow("entry field") << QByteArray("FormEntryField { label: 'Марка'; readOnly: true; dropdown: true; onTapped: win.taps++") << true;
        QTest::newRow("bonus-malus field") << QByteArray("KBMTextFormField { label: 'Марка'; readOnly: true; pickerArrow: true; onTapped: win.taps++") << true;
    }
    void pickerFieldsAnswerThePressAction() {
        QFETCH(QByteArray, field);
        QFETCH(bool, enabled);
        QVERIFY(load(field + "; enabled: " + (enabled ? "true" : "false") + " }"));
        QAccessibleInterface* node = assistive::find(window(), QStringLiteral("Марка"), QAccessible::EditableText);
        QVERIFY2(node, qPrintable(assistive::describe(window()).join(" | ")));
        QVERIFY(node->state().readOnly);
        QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps(), enabled ? 1 : 0);
    }

    // ---- check boxes ---------------------------------------------------------------------------

    // A check box or radio button says whether it is ticked, as the caller holds it.
    void checkBoxesSayWhetherTheyAreTicked_data() {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::newRow("kit check box") << QByteArray("AppCheckboxBox { id: box; text: 'Согласен'; onToggled: v => box.checked = v }")
                                       << QStringLiteral("Согласен") << QAccessible::CheckBox;
        QTest::newRow("trip check box") << QByteArray("ProductCheckboxBox { id: box; title: 'Спорт'; onChanged: v => box.value = v }")
                                        << QStringLiteral("Спорт") << QAccessible::CheckBox;
        QTest::newRow("trip radio row") << QByteArray("ProductRadioBox { id: box; title: 'Евро'; onTapped: box.isSelected = !box.isSelected }")
                                        << QStringLiteral("Евро") << QAccessible::RadioButton;
        QTest::newRow("question box") << QByteArray("QuestionCheckBox { id: box; label: 'Да'; accessibleName: 'Сдаётся в аренду? — Да'; onToggled: v => box.value = v }")
                                      << QStringLiteral("Сдаётся в аренду? — Да") << QAccessible::CheckBox;
    }
    void checkBoxesSayWhetherTheyAreTicked() {
        QFETCH(QByteArray, box);
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        QVERIFY(load(box));
        QAccessibleInterface* node = assistive::find(window(), name, role);
        QVERIFY2(node, qPrintable(assistive::describe(window()).join(" | ")));
        QVERIFY(node->state().checkable);
        QVERIFY(!node->state().checked);
        QVERIFY(assistive::press(window(), name));
        QTRY_VERIFY(assistive::find(window(), name, role)->state().checked);
    }

    // A question's yes and no boxes are named by the question with the answer, one of them ticked.
    void questionBoxesAreNamedByTheirQuestion() {
        QVERIFY(load("CheckedCard { id: card; number: '2'; title: 'Объект сдаётся в аренду?'; description: ''; yes: false\n"
                     "onAnsweredYes: card.yes = true; onAnsweredNo: card.yes = false }"));
        const QString yes = QStringLiteral("Объект сдаётся в аренду? — ") + t("yes");
        const QString no = QStringLiteral("Объект сдаётся в аренду? — ") + t("no");
        QCOMPARE(assistive::checked(window(), yes), std::optional<bool>(false));
        QCOMPARE(assistive::checked(window(), no), std::optional<bool>(true));
        QVERIFY(!assistive::find(window(), t("yes")));
        QVERIFY(assistive::press(window(), yes));
        QTRY_COMPARE(assistive::checked(window(), yes), std::optional<bool>(true));
        QCOMPARE(assistive::checked(window(), no), std::optional<bool>(false));
    }
};

QTEST_MAIN(TestUiKitAccessibility)
#include "tst_uikit_accessibility.moc"
