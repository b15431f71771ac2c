/*
 * Drives OverlayService's modals (item pickers, bottom sheets and dialogs) through a real QML
 * window. It checks what taps, Escape and close calls do to each ModalHandle's closing, cancelled
 * and result states. Each test gets a fresh engine and a window with a PageAppBar over a router
 * stub that counts pops, plus a content component whose button closes its modal with "done". init
 * installs a VirtualClock as the service's clock, so exit animations end only when a test advances
 * it. cleanup dismisses everything, advances one second, and then requires no open modals, zero
 * pops and no warnings. Results are read on the handle or awaited as a ModalResult through QCoro.
 */
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "libs/uikit/app_theme.h"
#include "libs/uikit/screen_adaptation.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/screen_test.h"

#include <QTimer>
#include <qcoro/qcorotask.h>


using namespace screen_test;
using namespace std::chrono_literals;

class TestUiKitOverlays : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> m_engine;
    // The test window, created per test by init and destroyed in cleanup before the engine that
    // made it.
    std::unique_ptr<QObject> m_root;
    // Owned here and handed to OverlayService as a raw pointer; cleanup clears that pointer from
    // the service.
    std::unique_ptr<VirtualClock> m_clock;
    // Shared sheet and dialog content: a label and a button that closes its modal with "done".
    std::unique_ptr<QQmlComponent> m_content;

    OverlayService& overlays() { return OverlayService::instance(); }
    QQuickWindow* window() { return qobject_cast<QQuickWindow*>(m_root.get()); }
    QQuickItem* item(const QString& name) { return findItem(window()->contentItem(), name); }
    // Rows in the service's modal model; a modal playing its exit still counts until the clock
    // passes kModalExit.
    int open() { return overlays().modals()->rowCount(); }

    // Waits until the sheet has slid into place, so taps land where the rows are drawn.
    bool sheetSettled() {
        // The sheet may not exist yet when this is called, so the first wait only looks it up. If
        // it never appears within 2 s, the result is false.
        QQuickItem* sheet = nullptr;
        (void)QTest::qWaitFor([&] { return (sheet = item("sheet")) != nullptr; }, 2000);
        if (!sheet) return false;
        // Settled means the sheet's bottom edge meets its parent's bottom, which marks the end of
        // the slide-in.
        return QTest::qWaitFor([&] { return qFuzzyCompare(sheet->y() + sheet->height(), sheet->parentItem()->height()); }, 2000);
    }
    // Waits for the dialog to appear, then for its opacity and scale to both reach 1, which marks
    // the end of its entry animation.
    bool dialogSettled() {
        QQuickItem* d = nullptr;
        (void)QTest::qWaitFor([&] { return (d = item("dialog")) != nullptr; }, 2000);
        return d && QTest::qWaitFor([&] { return qFuzzyCompare(d->opacity(), 1.0) && qFuzzyCompare(d->scale(), 1.0); }, 2000);
    }

private slots:
    // Design screen size and a Russian locale, so sizes are unscaled and localised texts come from
    // ru_RU.
    void initTestCase() {
        screen_test::setUp(QString());
        ScreenAdaptation::instance().setScreenSize(QSizeF(375, 812));
        Localization::instance().init(QLocale(QStringLiteral("ru_RU")));
    }
    void init() {
        screen_test::failOnWarnings();
        m_clock = std::make_unique<VirtualClock>();
        // The clock is installed before any QML is created, so every overlay in the test runs on
        // virtual time.
        overlays().setClock(m_clock.get());
        m_engine = makeEngine();
        // A page beneath with its own router, which no overlay may touch.
        m_root.reset(create(*m_engine, R"(
            import QtQuick
            import QtQuick.Window
            import Marlevo
            Window {
                width: 375; height: 812
                property alias pops: router.pops
                QtObject { id: router; property int pops: 0; function pop() { pops++ } }
                PageAppBar { objectName: "page"; title: "Страница"; router: router; canGoBack: true; backArrow: true }
                OverlayLayer { tracksWindow: false }
            })"));
        // PageAppBar's back arrow sits near the top-left corner, which later taps at (20,20) land
        // over.
        QVERIFY(window());
        QVERIFY(exposed(window()));
        m_content = std::make_unique<QQmlComponent>(m_engine.get());
        // The overlay sets the modal property; the label property can be overridden by the
        // property map passed when showing.
        m_content->setData(R"(
            import QtQuick
            import Marlevo
            Column {
                property var modal: null
                property string label: "Готово"
                AppText { text: "Содержимое листа" }
                AppLargeButton { objectName: "contentDone"; text: parent.label; onClicked: modal.close("done") }
            })", QUrl(QStringLiteral("qrc:/tests/uikit/content.qml")));
        // A parse error in the inline QML is reported with its message.
        QVERIFY2(m_content->isReady(), qPrintable(m_content->errorString()));
    }
    void cleanup() {
        overlays().dismissAll();
        // One second of virtual time lets every dismissed modal finish its exit before open() is
        // checked.
        m_clock->advance(1s);
        QCOMPARE(open(), 0);
        QCOMPARE(m_root->property("pops").toInt(), 0); // no overlay ever pops the page
        QVERIFY(item("page"));
        // Components and the window are destroyed before the engine that created them.
        m_content.reset();
        m_root.reset();
        m_engine.reset();
        overlays().setClock(nullptr);
        // infoDialogLooks switches the shared theme, so it is reset for the tests that follow.
        AppTheme::instance().setIosLook(false);
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    void pickerMarksTheInitialItemAndReportsATap() {
        auto* handle = overlays().showItemPicker(
            {{"title", "Способ оплаты"}, {"items", QStringList{"СБП", "Карта", "Наличные"}}, {"initialItem", "Карта"}});
        QVERIFY(sheetSettled());
        // initialItem "Карта" is index 1 of the items, so only row 1 carries the check mark.
        QVERIFY(!findItem(item("pickerRow0"), "checkMark")->isVisible());
        QVERIFY(findItem(item("pickerRow1"), "checkMark")->isVisible());
        QVERIFY(!findItem(item("pickerRow2"), "checkMark")->isVisible());
        tap(window(), item("pickerRow2"));
        // A tap closes the picker at once with the tapped text as its result, before any exit time
        // has passed.
        QVERIFY(handle->closing());
        QCOMPARE(handle->cancelled(), false);
        QCOMPARE(handle->result().toString(), QStringLiteral("Наличные"));
        // The handle is already closing, so waiting on its result returns without spinning for a
        // tap.
        const ModalResult r = QCoro::waitFor(OverlayService::result(handle));
        QCOMPARE(r.cancelled, false);
        QCOMPARE(r.value.toString(), QStringLiteral("Наличные"));
        m_clock->advance(OverlayService::kModalExit);
        QCOMPARE(open(), 0);
    }

    void pickerCloseIsCancelledNotAChoice() {
        auto* handle = overlays().showItemPicker({{"items", QStringList{"A", "B"}}, {"initialItem", "A"}});
        QVERIFY(sheetSettled());
        tap(window(), item("sheetCloseButton"));
        QCOMPARE(handle->cancelled(), true);
        // A cancelled picker carries no result value.
        QVERIFY(!handle->result().isValid());
    }

    // Hosted through showAppModalBottom, the picker moves its own mark and reports the selection
    // and close taps through its signals, but it never closes the modal.
    void pickerItselfMovesTheMarkAndNeverClosesItself() {
        QQmlComponent c(m_engine.get());
        c.setData(R"(
            import QtQuick
            import Marlevo
            AppItemPickerBottomSheet {
                property var chosen: []
                property int cancels: 0
                model: Overlays.pickerRows([{ name: "Москва", id: 1 }, { name: "Казань", id: 2 }], "name")
                selectedIndex: 0
                onItemSelected: index => chosen = chosen.concat([index + 1])
                onCancelled: cancels++
            })", QUrl(QStringLiteral("qrc:/tests/uikit/picker.qml")));
        // The third argument matches the dismissible flag of
        // nonDismissibleSheetIgnoresOutsideTaps, which passes false there.
        auto* handle = overlays().showAppModalBottom(QVariant::fromValue(&c), {}, true);
        QVERIFY(sheetSettled());
        // The picker item is reached as the grandparent of pickerList, so this depends on the
        // sheet's internal item tree.
        auto* picker = qobject_cast<QQuickItem*>(item("pickerList")->parentItem()->parentItem());
        QVERIFY(picker);
        QVERIFY(findItem(item("pickerRow0"), "checkMark")->isVisible());
        tap(window(), item("pickerRow1"));
        QVERIFY(findItem(item("pickerRow1"), "checkMark")->isVisible());
        QVERIFY(!findItem(item("pickerRow0"), "checkMark")->isVisible());
        // onItemSelected records index + 1, so tapping row 1 records 2.
        QCOMPARE(picker->property("chosen").toList(), QVariantList({2}));
        tap(window(), item("sheetCloseButton"));
        QCOMPARE(picker->property("cancels").toInt(), 1);
        QVERIFY(!handle->closing()); // what happens next is up to the caller
    }

    void aLongPickerScrollsInsideTheSheet() {
        QStringList items;
        for (int i = 0; i < 60; ++i) items << QStringLiteral("Пункт %1").arg(i);
        // Sixty rows are far more than fit in an 812-high window.
        overlays().showItemPicker({{"title", "Список"}, {"items", items}});
        QVERIFY(sheetSettled());
        auto* list = item("pickerList");
        auto* sheet = item("sheet");
        QVERIFY(sheet->height() <= window()->height());
        // A list shorter than its content, and interactive, is one that scrolls inside the sheet.
        QVERIFY(list->height() < list->property("contentHeight").toReal());
        QVERIFY(list->property("interactive").toBool());
        // The title row stays above the list.
        QVERIFY(item("sheetCloseButton")->mapToScene({0, 0}).y() < list->mapToScene({0, 0}).y());
    }

    void nonDismissibleSheetIgnoresOutsideTaps() {
        // The map sets the content's label property, and false makes the sheet non-dismissible.
        auto* handle = overlays().showAppModalBottom(QVariant::fromValue(m_content.get()), {{"label", "ОК"}}, false);
        QVERIFY(sheetSettled());
        QCOMPARE(item("contentDone")->property("text").toString(), QStringLiteral("ОК"));
        // If this tap reached the page, the back arrow would pop the router, which cleanup checks
        // never happens.
        tap(window(), QPoint(20, 20)); // on the dimmed area, over the page's back arrow
        QVERIFY(!handle->closing());
        tap(window(), item("sheetCloseIcon"));
        QVERIFY(handle->closing());
        QCOMPARE(handle->cancelled(), true);
    }

    void dismissibleSheetClosesOnAnOutsideTapAndContentCanClose() {
        // With no extra arguments the sheet is dismissible, so a tap on the dimmed area cancels
        // it.
        auto* first = overlays().showAppModalBottom(QVariant::fromValue(m_content.get()));
        QVERIFY(sheetSettled());
        tap(window(), QPoint(20, 20));
        QCOMPARE(first->cancelled(), true);
        // The first sheet must finish its exit before the second is opened, so that item("sheet")
        // finds only one.
        m_clock->advance(OverlayService::kModalExit);
        QCOMPARE(open(), 0);

        auto* second = overlays().showAppModalBottom(QVariant::fromValue(m_content.get()));
        QVERIFY(sheetSettled());
        tap(window(), item("contentDone"));
        QCOMPARE(second->cancelled(), false);
        QCOMPARE(second->result().toString(), QStringLiteral("done"));
    }

    // A sheet that is closing takes no more taps: its content's actions (a document card, a second
    // choice) would otherwise run while the page beneath has moved on.
    void aClosingSheetTakesNoTaps() {
        QQmlComponent counter(m_engine.get());
        counter.setData(R"(
            import QtQuick
            import Marlevo
            Column {
                property int taps: 0
                AppLargeButton { objectName: "contentCount"; text: "Ещё"; onClicked: parent.taps++ }
            })", QUrl(QStringLiteral("qrc:/tests/uikit/counter.qml")));
        QVERIFY2(counter.isReady(), qPrintable(counter.errorString()));
        auto* handle = overlays().showAppModalBottom(QVariant::fromValue(&counter));
        QVERIFY(sheetSettled());
        QQuickItem* button = item("contentCount");
        QVERIFY(button);
        tap(window(), button);
        QCOMPARE(button->parentItem()->property("taps").toInt(), 1);
        // The button's scene centre is taken before closing, because the sheet starts moving once
        // close is called.
        const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        handle->close(QStringLiteral("chosen"));
        tap(window(), at); // the sheet has only begun to slide out
        QCOMPARE(button->parentItem()->property("taps").toInt(), 1);
        // The content is disabled while the sheet closes, so the counter does not rise.
        QVERIFY(!button->isEnabled());
        QCOMPARE(handle->result().toString(), QStringLiteral("chosen"));
    }

    // A quick second tap on a modal's button lands while the modal plays its exit: the modal still
    // swallows it, so neither the page nor the tab bar beneath gets it. The overlay's clock holds the
    // exit until the test moves it on, however slow the machine is.
    void aClosingModalSwallowsASecondTap_data() {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("bottom sheet") << true;
        QTest::newRow("dialog") << false;
    }
    void aClosingModalSwallowsASecondTap() {
        QFETCH(bool, sheet);
        QQmlComponent beneathComponent(m_engine.get());
        beneathComponent.setData(R"(
            import QtQuick
            MouseArea { property int taps: 0; z: 1; onClicked: taps++ })",
                                 QUrl(QStringLiteral("qrc:/tests/uikit/beneath.qml")));
        // A window-sized MouseArea in the content item, standing in for page and tab bar;
        // unique_ptr deletes it at the end of the test.
        std::unique_ptr<QQuickItem> beneath(qobject_cast<QQuickItem*>(beneathComponent.create()));
        QVERIFY(beneath);
        beneath->setParentItem(window()->contentItem());
        beneath->setSize(window()->contentItem()->size());
        auto taps = [&] { return beneath->property("taps").toInt(); };

        // Both rows show the same content, so the "done" button and its position work the same way
        // for either modal.
        ModalHandle* handle = sheet ? overlays().showAppModalBottom(QVariant::fromValue(m_content.get()))
                                    : overlays().showDialog(QVariant::fromValue(m_content.get()));
        QVERIFY(sheet ? sheetSettled() : dialogSettled());
        QQuickItem* button = item("contentDone");
        QVERIFY(button);
        // Taps in this test reuse this one point, so the final tap hits where the button was.
        const QPoint at = centreOf(button);
        tap(window(), at);
        QVERIFY(handle->closing());
        QCOMPARE(handle->result().toString(), QStringLiteral("done"));

        tap(window(), at);                                   // the second tap of a double tap
        tap(window(), QPoint(int(window()->width()) / 2, int(window()->height()) - 10)); // where a tab bar sits
        QCOMPARE(open(), 1); // still on its way out
        QCOMPARE(taps(), 0);

        // Only now does the virtual clock let the exit finish and the modal row disappear.
        m_clock->advance(OverlayService::kModalExit);
        QCOMPARE(open(), 0);
        // The backdrop item is waited for separately from the model count, since its removal is
        // not assumed to be synchronous.
        QTRY_VERIFY(!item("modalBackdrop"));
        tap(window(), at); // once it is gone, the page takes taps again
        QCOMPARE(taps(), 1);
    }

    void infoDialogLooks_data() {
        QTest::addColumn<bool>("ios");
        QTest::addColumn<bool>("upperCase");
        QTest::newRow("other platforms: material, upper-case button") << false << true;
        QTest::newRow("iOS look") << true << false;
    }
    void infoDialogLooks() {
        QFETCH(bool, ios);
        QFETCH(bool, upperCase);
        // The shared theme decides which look the dialog is built in.
        AppTheme::instance().setIosLook(ios);
        auto* handle = overlays().showInfoDialog(QStringLiteral("Пароль не короче 8 символов"), QStringLiteral("Справка"));
        QVERIFY(dialogSettled());
        auto* action = item("dialogActiontrue");
        QVERIFY(action);
        // The expected text is whatever the current localisation gives for "accept", so the check
        // does not depend on the Russian wording.
        const QString accept = Localization::instance().text("accept");
        QVERIFY(findItems(action->parentItem(), QString()).size() > 0);
        QString shown = action->property("text").toString();
        if (shown.isEmpty()) // the iOS action is a mouse area beside its label
            for (auto* child : action->parentItem()->childItems())
                if (child->property("text").isValid()) shown = child->property("text").toString();
        // The non-iOS row expects the label upper-cased, and iOS expects it as localised.
        QCOMPARE(shown, upperCase ? accept.toUpper() : accept);
        tap(window(), action);
        QCOMPARE(handle->cancelled(), false);
        QCOMPARE(handle->result().toBool(), true);
    }

    void awaitedFromCxx() {
        // Queued with zero delay, the tap runs only once waitFor below spins the event loop, after
        // the dialog has been shown.
        QTimer::singleShot(0, this, [this] {
            QVERIFY(dialogSettled());
            tap(window(), item("dialogActiontrue"));
        });
        // These free functions return awaitables, and waitFor blocks this test until the modal
        // delivers its result.
        const ModalResult r = QCoro::waitFor(showInfoDialog(QStringLiteral("Текст"), QStringLiteral("Заголовок")));
        QCOMPARE(r.cancelled, false);
        QCOMPARE(r.value.toBool(), true);

        // Escape on a shown sheet ends it as cancelled.
        QTimer::singleShot(0, this, [this] { QTest::keyClick(window(), Qt::Key_Escape); });
        const ModalResult back = QCoro::waitFor(showAppModalBottom(QVariant::fromValue(m_content.get())));
        QCOMPARE(back.cancelled, true);
    }
};

QTEST_MAIN(TestUiKitOverlays)
#include "tst_uikit_overlays.moc"
