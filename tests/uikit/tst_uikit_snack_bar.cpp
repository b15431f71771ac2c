/*
 * Drives the overlay service's top snack-bar banners through their whole life on a virtual clock,
 * so each phase change can be checked to the millisecond. init gives the service a fresh clock
 * before it builds the test window with its overlay layer. cleanup drains every banner and then
 * takes the clock back, because all test functions share one service instance. Banners are reached
 * two ways: as entries of the service's snack-bar model, and as the items named topSnackBar under
 * the window. The traced timeline is 0.5 s sliding in, 10 s shown, 0.5 s sliding out, and removal
 * at 11 s.
 */
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/widgets/app_top_snack_bar.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/screen_test.h"

#include <qcoro/qcorotask.h>


using namespace screen_test;
using namespace std::chrono_literals;

class TestTopSnackBar : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
    // Time source for the banners; in these tests their phases change only as advance is called on
    // it.
    std::unique_ptr<VirtualClock> m_clock;

    OverlayService& overlays() { return OverlayService::instance(); }
    QQuickWindow* window() { return qobject_cast<QQuickWindow*>(m_root.get()); }
    // Counts the banners still in the service's model; a banner leaves the model when sliding out
    // ends, not when it starts.
    int shown() { return overlays().snackBars()->rowCount(); }
    TopSnackBarEntry* entryAt(int i) { return qobject_cast<TopSnackBarEntry*>(overlays().snackBars()->at(i)); }
    QList<QQuickItem*> bars() {
        return findItems(window()->contentItem(), "topSnackBar");
    }

private slots:
    void initTestCase() { screen_test::setUp(QString()); }

    void init() {
        screen_test::failOnWarnings();
        m_clock = std::make_unique<VirtualClock>();
        // Set before the window exists, so every banner shown during the test is timed by this
        // clock; cleanup sets it back to null before the clock object is replaced.
        overlays().setClock(m_clock.get());
        m_engine = makeEngine();
        m_root.reset(create(*m_engine, R"(
            import QtQuick
            import QtQuick.Window
            import Marlevo
            Window { width: 375; height: 812; OverlayLayer { tracksWindow: false } })"));
        QVERIFY(window());
        QVERIFY(exposed(window()));
    }
    void cleanup() {
        m_clock->advance(60s); // let every banner leave
        // A leftover banner fails the test here, so no test may leave a banner that lives past 60
        // s.
        QCOMPARE(shown(), 0);
        // The window is destroyed before the engine that created it.
        m_root.reset();
        m_engine.reset();
        overlays().setClock(nullptr);
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    void aBannerLeftAloneSlidesOutAndIsRemoved() {
        // waitFor runs the coroutine to completion, so the entry already exists when the count is
        // read.
        QCoro::waitFor(showTopSnackBar(AppTopSnackBar::error("Ошибка сети")));
        QCOMPARE(shown(), 1);
        // QPointer turns null once the entry is deleted, which lets the end of the test prove
        // deletion and not just removal from the model.
        QPointer<TopSnackBarEntry> e = entryAt(0);
        QCOMPARE(e->phase(), TopSnackBarEntry::SlidingIn);
        m_clock->advance(499ms);
        QCOMPARE(e->phase(), TopSnackBarEntry::SlidingIn);
        m_clock->advance(1ms); // 0.5 s: in place
        QCOMPARE(e->phase(), TopSnackBarEntry::Shown);
        m_clock->advance(9999ms);
        QCOMPARE(e->phase(), TopSnackBarEntry::Shown);
        m_clock->advance(1ms); // 10.5 s: slides out
        QCOMPARE(e->phase(), TopSnackBarEntry::SlidingOut);
        m_clock->advance(499ms);
        QCOMPARE(shown(), 1);
        m_clock->advance(1ms); // 11 s: removed
        QCOMPARE(shown(), 0);
        // The entry's deletion is deferred, so the DeferredDelete events are delivered now, before
        // the QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!e);
        QVERIFY(bars().isEmpty());
    }

    void aTapClosesAtOnceAndTheTimerThenDoesNothing() {
        overlays().showError("Ошибка");
        m_clock->advance(2000ms);
        auto bar = bars();
        QCOMPARE(bar.size(), 1);
        QPointer<TopSnackBarEntry> e = entryAt(0);
        // Tapped at 2 s while shown; the 500 ms slide-out ends at 2.5 s, long before the 10.5 s
        // timer comes due.
        tap(window(), bar.first());
        QCOMPARE(e->phase(), TopSnackBarEntry::SlidingOut);
        m_clock->advance(500ms);
        QCOMPARE(shown(), 0);
        // The end of the ten seconds finds nothing to do.
        m_clock->advance(20s);
        QCOMPARE(shown(), 0);
    }

    void aTapWhileSlidingInClosesToo() {
        auto* e = overlays().showWarning("Внимание");
        QPointer<TopSnackBarEntry> guard(e);
        m_clock->advance(100ms);
        // At 100 ms the banner is still sliding in, and the tap switches it straight to sliding
        // out.
        e->tap();
        QCOMPARE(e->phase(), TopSnackBarEntry::SlidingOut);
        m_clock->advance(500ms);
        QCOMPARE(shown(), 0);
    }

    void twoBannersStayUntilEachLeavesOnItsOwnTimer() {
        overlays().showError("Первый");
        // The second banner starts at 3 s, so the first leaves at 11 s and the second at 14 s.
        m_clock->advance(3000ms);
        overlays().showComplete("Второй");
        QCOMPARE(shown(), 2);
        QCOMPARE(entryAt(1)->title(), QStringLiteral("Второй")); // the newest lies on top
        QCOMPARE(bars().size(), 2);
        m_clock->advance(8000ms); // 11 s after the first
        QCOMPARE(shown(), 1);
        QCOMPARE(entryAt(0)->title(), QStringLiteral("Второй"));
        QCOMPARE(entryAt(0)->phase(), TopSnackBarEntry::Shown);
        m_clock->advance(3000ms); // 11 s after the second
        QCOMPARE(shown(), 0);
    }

    void kinds() {
        const auto error = AppTopSnackBar::error("e");
        // Each kind is checked for its accent and background colours, its icon and its default
        // limit of four lines; the warning factory's third argument overrides that limit.
        QCOMPARE(error.accent, QColor(0xEF, 0x41, 0x23));
        QCOMPARE(error.background, QColor(0xFE, 0xF2, 0xEF));
        QCOMPARE(error.icon, QStringLiteral("res/assets/svg/ic_error_white.svg"));
        QCOMPARE(error.maxlines, 4);
        const auto warning = AppTopSnackBar::warning("w", QStringLiteral("s"), 5);
        QCOMPARE(warning.accent, QColor(0xF5, 0x72, 0x12));
        QCOMPARE(warning.background, QColor(0xFF, 0xF1, 0xE8));
        QCOMPARE(warning.maxlines, 5);
        const auto done = AppTopSnackBar::complete("c");
        QCOMPARE(done.accent, QColor(0x00, 0xAB, 0x44));
        QCOMPARE(done.background, QColor(0xE6, 0xF7, 0xED));
        QCOMPARE(done.maxlines, 4);
    }

    void lineLimits_data() {
        QTest::addColumn<int>("maxlines");
        QTest::addColumn<bool>("withSubtitle");
        QTest::newRow("title only, default limit") << 4 << false;
        QTest::newRow("server message, five lines") << 5 << true;
    }
    void lineLimits() {
        QFETCH(int, maxlines);
        QFETCH(bool, withSubtitle);
        QString longText;
        // Forty copies of the phrase make text far longer than either limit, so every shown label
        // must reach maxlines and report truncation.
        for (int i = 0; i < 40; ++i) longText += QStringLiteral("очень длинное сообщение сервера ");
        QVariantMap banner{{"kind", "error"}, {"title", longText}, {"maxlines", maxlines}};
        if (withSubtitle) banner.insert("subtitle", longText);
        // Shown through the map form, with kind, text and limit given as keys; processEvents lets
        // the layer create the banner's item before it is searched for.
        overlays().showTopSnackBar(banner);
        QCoreApplication::processEvents();
        auto* bar = bars().value(0);
        QVERIFY(bar);
        auto* title = findItem(bar, "snackTitle");
        auto* subtitle = findItem(bar, "snackSubtitle");
        QCOMPARE(title->property("lineCount").toInt(), maxlines);
        QVERIFY(title->property("truncated").toBool());
        QCOMPARE(subtitle->isVisible(), withSubtitle);
        if (withSubtitle) QCOMPARE(subtitle->property("lineCount").toInt(), maxlines);
        // Server text is never read as markup.
        QCOMPARE(title->property("textFormat").toInt(), int(Qt::PlainText));
    }
};

QTEST_MAIN(TestTopSnackBar)
#include "tst_uikit_snack_bar.moc"
