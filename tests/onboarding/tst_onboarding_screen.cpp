// The onboarding screen offscreen: progress while loading, the first-start flag written without
// waiting, pages moved on by the button and by swipes, the last button, an error or an empty
// list ending the introduction, the picture through the image cache, and no QML warnings.
#include "foundation/data/storage/storage_keys.h"
#include "foundation/di/service_locator.h"
#include "features/onboarding/domain/onboarding_cubit.h"
#include "features/onboarding/presentation/first_start_flag.h"
#include "tests/onboarding/fake_content_repositories.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/screen_test.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>


using namespace screen_test;

namespace {
// Every page is active. The title and text carry the page number, so a check can tell which
// delegate it is reading.
OnboardingEntity page(int n, const QString& button, const QString& imageUrl = {}) {
    return {n, true, QStringLiteral("Заголовок %1").arg(n), QStringLiteral("Текст %1").arg(n), button, imageUrl};
}

// This is a small SVG picture served as image/svg+xml by the picture test.
const QByteArray kSvg = "<svg xmlns=\"http:\x2F\x2Fwww.w3.org/2000/svg\" width=\"40\" height=\"40\" viewBox=\"0 0 40 40\">"
                        "<circle cx=\"20\" cy=\"20\" r=\"18\" fill=\"#EF4123\"/></svg>";
} // namespace

class TestOnboardingScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<QQmlEngine> m_engine;
    // The window is created once for the whole run. Each test's screen is parented into its
    // content item so it is drawn.
    QQuickWindow* m_window = nullptr;
    std::shared_ptr<InMemorySecureStorage> m_storage;
    std::shared_ptr<FakeOnboardingRepository> m_repository;
    std::unique_ptr<OnboardingCubit> m_cubit;
    std::unique_ptr<FirstStartFlag> m_firstStart;
    QQuickItem* m_screen = nullptr;
    std::unique_ptr<QSignalSpy> m_finished;

    // The cubit and flag are passed as initial properties by raw pointer, so both must outlive the
    // screen. The spy is attached right after creation, so finished emitted during the first event
    // loop turns is still counted.
    void makeScreen() {
        QObject* object = create(*m_engine, "import QtQuick\nimport Marlevo\nOnBoardingScreen { width: 375; height: 812 }\n",
                                 {{"cubit", QVariant::fromValue(m_cubit.get())},
                                  {"firstStart", QVariant::fromValue(m_firstStart.get())}});
        m_screen = qobject_cast<QQuickItem*>(object);
        QVERIFY(m_screen);
        m_screen->setParentItem(m_window->contentItem());
        m_finished = std::make_unique<QSignalSpy>(m_screen, SIGNAL(finished()));
    }
    // Loads the pages through the holder and shows the screen.
    void showWith(QList<OnboardingEntity> pages) {
        m_repository->answer = [pages] { return pages; };
        waitForTask(m_cubit->loadOnboarding(QStringLiteral("ru")));
        makeScreen();
    }
    QQuickItem* home() const { return findItem(m_screen, QStringLiteral("homeOnBoarding")); }
    QQuickItem* pager() const { return findItem(m_screen, QStringLiteral("onboardingPager")); }
    QQuickItem* button() const { return findItem(m_screen, QStringLiteral("onboardingButton")); }
    int current() const { return home()->property("currentIndex").toInt(); }
    // itemAtIndex returns null until the pager has created that delegate. That is why callers wrap
    // it in QTRY_VERIFY.
    QQuickItem* pageAt(int i) const {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(pager(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
        return item;
    }
    // This waits until the button is laid out, so the tap lands on it and not on a zero-sized
    // item.
    void press() {
        QTRY_VERIFY(button()->isVisible() && button()->width() > 0);
        tap(m_window, button());
    }
    // A finger drag across the pager.
    void swipe(int dx) {
        // The touch device is created once and reused by every later swipe.
        static QPointingDevice* finger = QTest::createTouchDevice();
        // Gestures reach the items of a frame that was drawn.
        QSignalSpy swapped(m_window, &QQuickWindow::frameSwapped);
        m_window->update();
        QVERIFY(swapped.wait(2000));
        const QPoint start = centreOf(pager());
        QTest::touchEvent(m_window, finger).press(0, start, m_window);
        // There are twelve moves 16 ms apart, about 200 ms in all. With dx = -250 the sixth move
        // sits at -250*6/12 = -125 px, and the release lands at the full -250.
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            QTest::qWait(16);
            QTest::touchEvent(m_window, finger).move(0, start + QPoint(dx * i / steps, 0), m_window);
        }
        QTest::qWait(16);
        QTest::touchEvent(m_window, finger).release(0, start + QPoint(dx, 0), m_window);
    }
    // Both the indicator's currentIndex and the dot's own current flag must agree.
    bool dotIsCurrent(int i) const {
        auto* dots = findItem(m_screen, QStringLiteral("onboardingDots"));
        return dots->property("currentIndex").toInt() == i
            && findItem(dots, QStringLiteral("onboardingDot") + QString::number(i))->property("current").toBool();
    }

private slots:
    // The window has the same 375×812 size as the screen built in makeScreen.
    void initTestCase() {
        screen_test::setUp(QString());
        m_engine = makeEngine();
        m_window = new QQuickWindow;
        m_window->resize(375, 812);
        QVERIFY(exposed(m_window));
    }
    void cleanupTestCase() {
        delete m_window;
        locator().reset();
    }
    // Warnings are made fatal before each test. The locator and every collaborator are rebuilt, so
    // no state carries over between tests. The flag and the locator share one storage instance.
    void init() {
        screen_test::failOnWarnings();
        locator().reset();
        m_storage = std::make_shared<InMemorySecureStorage>();
        locator().registerSingleton<IAppSecureStorage>(m_storage);
        m_repository = std::make_shared<FakeOnboardingRepository>();
        m_cubit = std::make_unique<OnboardingCubit>(m_repository);
        m_firstStart = std::make_unique<FirstStartFlag>(m_storage);
    }
    // The spy goes first because it watches the screen. The screen is deleted before the cubit and
    // flag it points to. processEvents flushes pending work so late QML warnings are caught by the
    // check below.
    void cleanup() {
        m_finished.reset();
        delete m_screen;
        m_screen = nullptr;
        m_cubit.reset();
        m_firstStart.reset();
        QCoreApplication::processEvents();
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    // Both the storage write and the repository answer are held. This shows the screen is built,
    // and the flag queued, without waiting for either.
    void progressWhileLoadingAndFlagWrittenWithoutWaiting() {
        m_storage->setHoldWrites(true);
        m_repository->hold = true;
        m_repository->answer = [] { return QList<OnboardingEntity>{page(1, "Дальше"), page(2, "Начать")}; };
        m_cubit->getOnboarding(QStringLiteral("ru"));
        makeScreen();
        // Built although the write is still pending.
        QCOMPARE(m_storage->pendingWriteCount(), 1);
        QCOMPARE(m_storage->pendingKey(0), QString::fromLatin1(StorageKeys::isFirstStart));
        QCOMPARE(m_storage->pendingValue(0), QStringLiteral("false"));
        m_storage->completeWrite();
        QCOMPARE(m_storage->value(StorageKeys::isFirstStart), std::optional<QString>(QStringLiteral("false")));

        QVERIFY(findItem(m_screen, QStringLiteral("onboardingProgress"))->isVisible());
        QVERIFY(!home()->isVisible());
        m_repository->gate.open();
        QTRY_VERIFY(home()->isVisible());
        QVERIFY(!findItem(m_screen, QStringLiteral("onboardingProgress"))->isVisible());
        QCOMPARE(home()->property("count").toInt(), 2);
        QCOMPARE(button()->property("text").toString(), QStringLiteral("Дальше"));
        QCOMPARE(m_finished->count(), 0);
    }

    void buttonsMoveOnAndLastOneFinishes() {
        showWith({page(1, "Дальше"), page(2, "Ещё"), page(3, "Начать")});
        QTRY_VERIFY(pageAt(0));
        QCOMPARE(findItem(pageAt(0), QStringLiteral("onboardingTitle"))->property("text").toString(),
                 QStringLiteral("Заголовок 1"));
        QVERIFY(dotIsCurrent(0));

        // The clock starts after the tap. The page animation must then last at least 300 ms, and
        // once settled contentX equals exactly one pager width for index 1.
        QElapsedTimer clock;
        press();
        clock.start();
        QVERIFY(home()->property("moving").toBool());
        QTRY_VERIFY(!home()->property("moving").toBool());
        QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed()))); // 400 ms, give or take a frame
        QCOMPARE(current(), 1);
        QCOMPARE(pager()->property("contentX").toReal(), pager()->width());
        QVERIFY(dotIsCurrent(1) && !dotIsCurrent(0));
        QCOMPARE(button()->property("text").toString(), QStringLiteral("Ещё"));
        QCOMPARE(findItem(pageAt(1), QStringLiteral("onboardingText"))->property("text").toString(), QStringLiteral("Текст 2"));

        press();
        QTRY_COMPARE(current(), 2);
        QTRY_VERIFY(!home()->property("moving").toBool());
        QCOMPARE(button()->property("text").toString(), QStringLiteral("Начать"));
        QCOMPARE(m_finished->count(), 0);

        // On the last page the tap emits finished synchronously and does not move the pager.
        press();
        QCOMPARE(m_finished->count(), 1);
        QCOMPARE(current(), 2);
    }

    // With one page the first tap already finishes, and no page animation starts.
    void singlePageFinishesAtOnce() {
        showWith({page(1, "Начать")});
        QTRY_VERIFY(button()->isVisible());
        QCOMPARE(findItem(m_screen, QStringLiteral("onboardingDots"))->property("count").toInt(), 1);
        press();
        QCOMPARE(m_finished->count(), 1);
        QVERIFY(!home()->property("moving").toBool());
    }

    void swipesMoveThePagesAndTheDots() {
        showWith({page(1, "Дальше"), page(2, "Ещё"), page(3, "Начать")});
        QTRY_VERIFY(pager()->width() > 0);
        swipe(-250);
        QTRY_COMPARE(current(), 1);
        QTRY_COMPARE(pager()->property("moving").toBool(), false);
        QCOMPARE(pager()->property("contentX").toReal(), pager()->width());
        QVERIFY(dotIsCurrent(1));
        QCOMPARE(button()->property("text").toString(), QStringLiteral("Ещё"));
        swipe(-250);
        QTRY_COMPARE(current(), 2);
        QTRY_COMPARE(pager()->property("moving").toBool(), false);
        // A swipe past the last page bounces back, with no index change and no finished.
        swipe(-250); // the last page stays
        QTRY_COMPARE(pager()->property("moving").toBool(), false);
        QCOMPARE(current(), 2);
        swipe(250);
        QTRY_COMPARE(current(), 1);
        QTRY_COMPARE(pager()->property("moving").toBool(), false);
        QCOMPARE(m_finished->count(), 0);
        // Swiped to the last page, its button finishes.
        swipe(-250);
        QTRY_COMPARE(current(), 2);
        QTRY_COMPARE(pager()->property("moving").toBool(), false);
        press();
        QCOMPARE(m_finished->count(), 1);
    }

    void errorOrEmptyListEndsTheIntroduction_data() {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("finishes");
        QTest::newRow("error") << "error" << 1;
        QTest::newRow("empty list") << "empty" << 1;
        QTest::newRow("pages") << "pages" << 0;
    }
    // Errors and empty lists both end the introduction once, while a page list does not. In all
    // three cases the first-start flag is written, and the button shows only when there are pages.
    void errorOrEmptyListEndsTheIntroduction() {
        QFETCH(QString, outcome);
        QFETCH(int, finishes);
        m_repository->hold = true;
        m_repository->answer = [outcome]() -> QList<OnboardingEntity> {
            if (outcome == "error") throw std::runtime_error("connection refused");
            if (outcome == "empty") return {};
            return {page(1, "Начать")};
        };
        m_cubit->getOnboarding(QStringLiteral("ru"));
        makeScreen();
        QCOMPARE(m_finished->count(), 0);
        m_repository->gate.open();
        QTRY_VERIFY(!m_cubit->loading());
        QCoreApplication::processEvents();
        QCOMPARE(m_finished->count(), finishes);
        QTRY_COMPARE(m_storage->value(StorageKeys::isFirstStart), std::optional<QString>(QStringLiteral("false")));
        QCOMPARE(button()->isVisible(), finishes == 0);
    }

    // The holder is already empty when the screen is built, so finished fires on its own. The 20
    // ms wait checks it fires only once.
    void holderAlreadyWithoutPagesEndsAtOnce() {
        showWith({});
        QTRY_COMPARE(m_finished->count(), 1);
        QTest::qWait(20);
        QCOMPARE(m_finished->count(), 1);
    }

    // The page image URL points at the loopback back-end. The picture must be taller than half its
    // width, reach Ready, and be fetched exactly once.
    void pictureComesThroughTheImageCache() {
        TestBackend backend;
        backend.on("GET", "/storage/admin/p1.svg", TestBackend::raw(kSvg, "image/svg+xml"));
        showWith({page(1, "Начать", backend.url(QStringLiteral("/storage/admin/p1.svg")).toString())});
        QTRY_VERIFY(pageAt(0));
        auto* picture = findItem(pageAt(0), QStringLiteral("onboardingPicture"));
        QVERIFY(picture->height() > picture->width() / 2);
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(backend.requestsTo(QStringLiteral("/storage/admin/p1.svg")).size(), 1);
    }
};

QTEST_MAIN(TestOnboardingScreen)
#include "tst_onboarding_screen.moc"
