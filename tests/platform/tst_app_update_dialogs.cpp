// The update dialogs on screen: opened by the check through the host, texts by key, the
// compulsory one refusing to close, the optional one closing by "later", the cross and a tap
// outside, and "update" going to the store (https only).

#include "foundation/localization/localization.h"
#include "features/app_update/presentation/app_update_dialogs.h"
#include "libs/uikit/app_text_style.h"
#include "tests/support/assistive_tech.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>


namespace {
// An https address, so "update" in these dialogs actually calls the opener.
const QString kStore = QStringLiteral("https://store.example/app/marlevo");

// Searches the whole subtree by objectName and returns null when nothing matches.
QQuickItem* findItem(QObject* root, const QString& name) {
    return root->findChild<QQuickItem*>(name);
}

// Null counts as hidden, and so does zero opacity on an item that is still marked visible.
bool isVisibleItem(QQuickItem* item) {
    return item && item->isVisible() && item->opacity() > 0;
}

// Clicks the item's centre mapped to scene coordinates, so it lands on the item wherever the popup
// placed it.
void click(QQuickWindow* window, QQuickItem* item) {
    const QPointF center = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, center.toPoint());
}
} // namespace

// QML warnings collected during a test fail it in cleanup, so a broken binding in the dialogs
// cannot pass unnoticed.
class TestAppUpdateDialogs : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QStringList m_warnings;

    // Members are destroyed in reverse order, so the engine, declared first, goes last, after the
    // window it created.
    struct Screen {
        QQmlEngine engine;
        std::unique_ptr<QObject> window;
        std::unique_ptr<AppUpdateDialogs> dialogs;
        // Every address the dialogs handed to the opener, in order.
        QList<QUrl> opened;
        QQuickWindow* quickWindow() { return qobject_cast<QQuickWindow*>(window.get()); }
        // Finds the host's popup by objectName anywhere under the window; null if the host did not
        // create it.
        QObject* popup(const char* name) { return window->findChild<QObject*>(QString::fromLatin1(name)); }
    };

    // Builds a window that holds only the dialog host, bound to a fresh AppUpdateDialogs. If the
    // component fails, the screen comes back with a null window, which tests check first.
    std::unique_ptr<Screen> makeScreen() {
        auto s = std::make_unique<Screen>();
        // The raw pointer stays valid because the Screen owns both the dialogs and the list this
        // lambda appends to.
        s->dialogs = std::make_unique<AppUpdateDialogs>([raw = s.get()](const QUrl& u) {
            raw->opened << u;
            return true;
        });
        s->engine.addImportPath(QStringLiteral("qrc:/"));
        // Routes the engine's warnings into m_warnings for the check in cleanup.
        connect(&s->engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& list) {
            for (const auto& e : list) m_warnings << e.toString();
        });
        QQmlComponent component(&s->engine);
        component.setData(QByteArrayLiteral("import QtQuick\nimport QtQuick.Controls\nimport Marlevo\n"
                                            "ApplicationWindow { width: 375; height: 812; visible: true\n"
                                            "  required property AppUpdateDialogs updateDialogs\n"
                                            "  AppUpdateDialogHost { dialogs: updateDialogs } }"),
                          QUrl(QStringLiteral("qrc:/test/Screen.qml")));
        if (component.isError()) {
            qWarning() << component.errorString();
            return s;
        }
        // The window declares updateDialogs as required, so it must be set at creation; creation
        // fails if it is left unset.
        s->window.reset(component.createWithInitialProperties(
            {{QStringLiteral("updateDialogs"), QVariant::fromValue(s->dialogs.get())}}));
        if (!s->window) qWarning() << component.errorString();
        return s;
    }

    // The optional dialog opened for 2.1.0 with the store address; its content.
    static QObject* openSoft(Screen& s, const QString& store = kStore) {
        // Returns null at any failed step, so callers need only one QVERIFY on the result.
        if (!QTest::qWaitForWindowExposed(s.quickWindow())) return nullptr;
        QObject* soft = s.popup("softUpdateDialog");
        s.dialogs->showSoftUpdate(QStringLiteral("2.1.0"), store);
        // Waits for the popup's opened property, because showing it happens asynchronously.
        if (!QTest::qWaitFor([soft] { return soft->property("opened").toBool(); })) return nullptr;
        return soft->property("contentItem").value<QObject*>();
    }

private slots:
    void initTestCase() {
        auto& loc = Localization::instance();
        // The settings file lives in a temporary directory, so the chosen language never touches
        // the user's own settings.
        loc.setSettings(std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("loc.ini")), QSettings::IniFormat));
        // As the app does: the tables and the translator QML's qsTr goes through.
        loc.init(QLocale(QStringLiteral("ru")));
        loc.setLocale(QStringLiteral("ru"));
    }
    void init() { m_warnings.clear(); }
    // Any warning left from the test fails it, with the full text listed.
    void cleanup() { QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join('\n'))); }

    void compulsoryDialogCannotBeLeft() {
        auto s = makeScreen();
        QVERIFY(s->window);
        QVERIFY(QTest::qWaitForWindowExposed(s->quickWindow()));
        QObject* hard = s->popup("hardUpdateDialog");
        QVERIFY(hard);
        QVERIFY(!hard->property("opened").toBool());

        // The version contains markup, to show that a server string is displayed as escaped text,
        // not rendered.
        s->dialogs->showHardUpdate(QStringLiteral("<b>3.0.0</b>"), kStore);
        QTRY_VERIFY(hard->property("opened").toBool());

        // Title with the version (escaped, so a server text stays text), the compulsory text, no "later".
        auto* title = findItem(hard->property("contentItem").value<QObject*>(), QStringLiteral("updateTitle"));
        QVERIFY(title);
        const QString titleText = title->property("text").toString();
        QVERIFY(titleText.contains(translate(QStringLiteral("update_available_up_to_version")).toHtmlEscaped()));
        QVERIFY(titleText.contains(QStringLiteral("&lt;b&gt;3.0.0&lt;/b&gt;")));
        auto* text = findItem(hard->property("contentItem").value<QObject*>(), QStringLiteral("updateText"));
        QCOMPARE(text->property("text").toString(), translate(QStringLiteral("hard_update_text")));
        QVERIFY(!isVisibleItem(findItem(hard->property("contentItem").value<QObject*>(), QStringLiteral("laterButton"))));

        // Back and a tap outside change nothing.
        QTest::keyClick(s->quickWindow(), Qt::Key_Escape);
        QTest::keyClick(s->quickWindow(), Qt::Key_Back);
        QTest::mouseClick(s->quickWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::qWait(50);
        QVERIFY(hard->property("opened").toBool());

        // "Update" opens the store and leaves the dialog up.
        auto* update = findItem(hard->property("contentItem").value<QObject*>(), QStringLiteral("updateButton"));
        QCOMPARE(update->property("text").toString(), translate(QStringLiteral("update_app")));
        click(s->quickWindow(), update);
        // The store opens exactly once, and the compulsory dialog stays up afterwards.
        QCOMPARE(s->opened, QList<QUrl>{QUrl(kStore)});
        QVERIFY(hard->property("opened").toBool());
    }

    void optionalDialogCloses_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("later") << "later";
        QTest::newRow("cross") << "cross";
        QTest::newRow("cross, by a screen reader") << "reader";
        QTest::newRow("tap outside") << "outside";
        QTest::newRow("back") << "back";
    }
    // Each row closes the optional dialog a different way. The dialog must end up hidden, and the
    // store must never be asked to open.
    void optionalDialogCloses() {
        QFETCH(QString, how);
        auto s = makeScreen();
        QVERIFY(QTest::qWaitForWindowExposed(s->quickWindow()));
        QObject* soft = s->popup("softUpdateDialog");
        s->dialogs->showSoftUpdate(QStringLiteral("2.1.0"), kStore);
        QTRY_VERIFY(soft->property("opened").toBool());
        QObject* content = soft->property("contentItem").value<QObject*>();
        QCOMPARE(findItem(content, QStringLiteral("updateText"))->property("text").toString(),
                 translate(QStringLiteral("soft_update_text")));
        auto* later = findItem(content, QStringLiteral("laterButton"));
        QVERIFY(isVisibleItem(later));
        QCOMPARE(later->property("text").toString(), translate(QStringLiteral("update_later")));

        if (how == QLatin1String("later")) click(s->quickWindow(), later);
        else if (how == QLatin1String("cross")) click(s->quickWindow(), findItem(content, QStringLiteral("closeCross")));
        else if (how == QLatin1String("reader")) QVERIFY(assistive::press(s->quickWindow(), translate(QStringLiteral("a11y.close"))));
        else if (how == QLatin1String("outside"))
            QTest::mouseClick(s->quickWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        else QTest::keyClick(s->quickWindow(), Qt::Key_Escape);
        QTRY_VERIFY(!soft->property("visible").toBool());
        QVERIFY(s->opened.isEmpty());
    }

    void updateOpensOnlyHttpsStores() {
        auto s = makeScreen();
        // An http address: "update" opens nothing and the dialog stays open.
        QObject* content = openSoft(*s, QStringLiteral("http://store.example/x"));
        QVERIFY(content);
        click(s->quickWindow(), findItem(content, QStringLiteral("updateButton")));
        QVERIFY(s->opened.isEmpty());
        QVERIFY(s->popup("softUpdateDialog")->property("opened").toBool());
    }

    // The dialogs are drawn with the kit: its large and bordered buttons, its cross picture, and the
    // app's font (not a family the app does not ship).
    void dialogsUseTheKit() {
        auto s = makeScreen();
        QObject* content = openSoft(*s);
        QVERIFY(content);
        QVERIFY(findItem(content, QStringLiteral("updateButton"))->inherits("QQuickAbstractButton"));
        // QML-defined types get a generated suffix on their class name, so only the prefix is
        // compared.
        QCOMPARE(QString::fromLatin1(findItem(content, QStringLiteral("updateButton"))->metaObject()->className())
                     .startsWith(QStringLiteral("AppLargeButton")), true);
        QCOMPARE(QString::fromLatin1(findItem(content, QStringLiteral("laterButton"))->metaObject()->className())
                     .startsWith(QStringLiteral("AppBorderButton")), true);
        const QString family = AppTextStyle::fontFamily();
        // Title and text must use the app's own font family, not a fallback.
        for (const char* name : {"updateTitle", "updateText"})
            QCOMPARE(findItem(content, QString::fromLatin1(name))->property("font").value<QFont>().family(), family);
        QQuickItem* cross = findItem(content, QStringLiteral("closeCross"));
        bool crossPicture = false;
        // The cross counts as drawn with the kit if any child's path ends in the kit's cross icon.
        for (QQuickItem* child : cross->findChildren<QQuickItem*>())
            crossPicture |= child->property("path").toString().endsWith(QStringLiteral("ic_cross_close.svg"));
        QVERIFY(crossPicture);
    }

    void textsFollowTheLanguage() {
        auto s = makeScreen();
        QObject* content = openSoft(*s);
        QVERIFY(content);
        auto* update = findItem(content, QStringLiteral("updateButton"));
        // Switching the locale must re-evaluate the bound texts without reopening the dialog. The
        // switch back to "ru" leaves the language as the other tests expect.
        Localization::instance().setLocale(QStringLiteral("en"));
        QCOMPARE(update->property("text").toString(), QStringLiteral("Update"));
        Localization::instance().setLocale(QStringLiteral("ru"));
        QCOMPARE(update->property("text").toString(), QStringLiteral("Обновить"));
    }
};

// A full application object is needed, because these tests create and show real windows.
QTEST_MAIN(TestAppUpdateDialogs)
#include "tst_app_update_dialogs.moc"
