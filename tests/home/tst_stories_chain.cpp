// The stories chain on virtual time, without QML: slides of three seconds, where a story resumes,
// steps back, drags between stories, the end of the chain (watched stories to the end of the strip,
// the rating counter), pauses of the player, and late calls of closed viewers.

#include "foundation/routing/app_auto_router.h"
#include "features/stories/stories_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/screen_registry.h"
#include "features/stories/domain/stories_cubit.h"
#include "features/stories/presentation/stories_pages.h"
#include "features/stories/presentation/stories_screen_model.h"
#include "features/stories/presentation/stories_strip_controller.h"
#include "features/stories/presentation/story_player.h"
#include "tests/support/answer_later.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/stand_in_screen.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {
class ListStoriesRepository : public StoriesRepository {
public:
    QList<StoriesEntity> list;
    QCoro::Task<QList<StoriesEntity>> fetchStories(QString) override {
        QList<StoriesEntity> copy = list;
        co_await test_support::answerLater();
        co_return copy;
    }
};

// Stories with the given slide counts; story i has id i and caption "s<i>".
QList<StoriesEntity> storiesWith(const QList<int>& slideCounts) {
    QList<StoriesEntity> out;
    for (int i = 0; i < slideCounts.size(); ++i) {
        StoriesEntity story;
        story.id = i;
        story.text = QStringLiteral("s%1").arg(i);
        story.image = QStringLiteral("http://127.0.0.1:9/storage/admin/%1.png").arg(i);
        for (int n = 0; n < slideCounts[i]; ++n) {
            InsideStoriesEntity slide;
            slide.id = i * 10 + n;
            slide.title = QStringLiteral("t%1.%2").arg(i).arg(n);
            slide.image = QStringLiteral("http://127.0.0.1:9/storage/admin/%1_%2.png").arg(i).arg(n);
            story.storySlides << slide;
        }
        out << story;
    }
    return out;
}
} // namespace

class TestStoriesChain : public QObject {
    Q_OBJECT

    std::unique_ptr<VirtualClock> m_clock;
    std::unique_ptr<ScreenRegistry> m_screens;
    std::unique_ptr<AppAutoRouter> m_router;
    std::shared_ptr<ListStoriesRepository> m_repository;
    std::unique_ptr<StoriesCubit> m_cubit;
    std::unique_ptr<StoriesStripController> m_strip;
    int m_rated = 0;

    void load(const QList<int>& slideCounts) {
        m_repository->list = storiesWith(slideCounts);
        m_cubit->fetchStories(QStringLiteral("ru"));
        QTRY_VERIFY(m_cubit->state().stories.connectionState == ConnectionState::done);
    }
    int depth() const { return m_router->depth(); }
    // The story index of the top viewer (-1: no viewer on top).
    int topStory() const {
        RoutePage* page = m_router->topPage();
        const auto* args = page ? page->route().args<StoriesRouteArgs>() : nullptr;
        return args ? args->storyIndex.get() : -1;
    }
    StoriesScreenModel* topModel() const {
        RoutePage* page = m_router->topPage();
        return page ? qobject_cast<StoriesScreenModel*>(page->properties().value(QStringLiteral("model")).value<QObject*>())
                    : nullptr;
    }
    int topSlide() const { return topModel() ? topModel()->player()->currentIndex() : -1; }
    // Waits for the viewer of that story to be on top.
    bool viewerOf(int story) {
        return QTest::qWaitFor([&] { return topStory() == story; }, 5000);
    }
    bool closed() {
        return QTest::qWaitFor([&] { return depth() == 1; }, 5000);
    }
    QList<qint64> ids() const {
        QList<qint64> out;
        for (const StoriesEntity& s : m_cubit->state().stories.data.value_or(QList<StoriesEntity>{})) out << s.id.value_or(-1);
        return out;
    }
    const StoriesEntity& story(int i) const { return m_cubit->state().stories.data->at(i); }
    void play(int slides) { m_clock->advance(std::chrono::milliseconds(StoryPlayer::slideDuration.count() * slides)); }

private slots:
    void init() {
        m_clock = std::make_unique<VirtualClock>();
        StoriesPages::setClock(m_clock.get());
        m_screens = std::make_unique<ScreenRegistry>();
        registerAppScreens(*m_screens);
        m_screens->registerScreen(RootRoute::name, test_support::standInScreen());
        m_router = std::make_unique<AppAutoRouter>(m_screens.get());
        m_router->start();
        QTRY_COMPARE(depth(), 1);
        m_repository = std::make_shared<ListStoriesRepository>();
        m_cubit = std::make_unique<StoriesCubit>(m_repository);
        StoriesPages::setStoriesCubit([cubit = m_cubit.get()] { return cubit; });
        m_rated = 0;
        m_strip = std::make_unique<StoriesStripController>(m_cubit.get(), m_router.get(), [this] { ++m_rated; });
    }
    void cleanup() {
        m_strip.reset();
        m_router.reset();
        // The router completes its pages' results on the next turn, which ends the runs waiting for
        // them; the player's slide timer runs out while its clock lives.
        QCoreApplication::processEvents();
        m_clock->advance(std::chrono::minutes(1));
        m_screens.reset();
        m_cubit.reset();
        StoriesPages::setStoriesCubit({});
        StoriesPages::setClock(nullptr);
        m_clock.reset();
    }

    // Slides pass every three seconds; each passed slide is the story's resume position, and a
    // finished story is marked, resumes from its start and hands over to the next story.
    void slidesRunOnTheClock() {
        load({2, 1});
        m_strip->open(0);
        QVERIFY(viewerOf(0));
        QCOMPARE(topSlide(), 0);
        m_clock->advance(2999ms);
        QCOMPARE(topSlide(), 0);
        m_clock->advance(1ms);
        QCOMPARE(topSlide(), 1);
        QCOMPARE(story(0).countShown, 1);
        QVERIFY(!story(0).isShown);
        play(1);
        QVERIFY(viewerOf(1));
        QCOMPARE(depth(), 3); // each story opens on top of the one before
        QVERIFY(story(0).isShown);
        QCOMPARE(story(0).countShown, 0);
        QCOMPARE(m_cubit->state().sortCollection, QList<int>{0});
        // The covered viewer stands still.
        QVERIFY(!qobject_cast<StoriesScreenModel*>(m_router->pages().at(1)->properties().value("model").value<QObject*>())
                     ->player()
                     ->playing());
        play(1);
        // Past the last story the chain ends: every story finished, so the order stays.
        QVERIFY(closed());
        QCOMPARE(ids(), (QList<qint64>{0, 1}));
        QVERIFY(m_cubit->state().sortCollection.isEmpty());
        QVERIFY(story(0).isShown && story(1).isShown);
        QCOMPARE(m_rated, 1);
        QVERIFY(!m_strip->storiesActive());
    }

    // A story left at a slide reopens there; one played to its end reopens at its first slide.
    void resumesWhereLeft() {
        load({4, 2});
        m_strip->open(0);
        QVERIFY(viewerOf(0));
        play(2);
        QCOMPARE(topSlide(), 2);
        topModel()->close();
        QVERIFY(closed());
        QCOMPARE(story(0).countShown, 2);
        QCOMPARE(m_rated, 1);
        m_strip->open(0);
        QVERIFY(viewerOf(0));
        QCOMPARE(topSlide(), 2);
        QVERIFY(m_strip->storiesActive());
        topModel()->player()->next();
        topModel()->player()->next();
        QVERIFY(viewerOf(1)); // story 0 ended: its resume position went back to 0
        QCOMPARE(story(0).countShown, 0);
        topModel()->close();
        QVERIFY(closed());
        m_strip->open(0);
        QVERIFY(viewerOf(0));
        QCOMPARE(topSlide(), 0);
    }

    // A step back on a first slide: the first story starts again; a later one opens the story
    // before at its last slide. Within a story it goes one slide back.
    void stepsBack() {
        load({3, 2, 1, 2});
        m_strip->open(0);
        QVERIFY(viewerOf(0));
        play(1);
        QCOMPARE(topSlide(), 1);
        topModel()->player()->previous();
        QCOMPARE(topSlide(), 0);
        QCOMPARE(story(0).countShown, 0);
        topModel()->player()->previous();
        QCOMPARE(depth(), 2);
        QCOMPARE(topStory(), 0);
        QCOMPARE(topSlide(), 0);
        QVERIFY(topModel()->player()->playing());
        topModel()->close();
        QVERIFY(closed());

        m_strip->open(3);
        QVERIFY(viewerOf(3));
        topModel()->player()->previous();
        QVERIFY(viewerOf(2));
        QCOMPARE(topSlide(), 0); // its last slide is its only one
        topModel()->player()->previous();
        QVERIFY(viewerOf(1));
        QCOMPARE(topSlide(), 1);
        QCOMPARE(story(1).countShown, 1);
        QCOMPARE(depth(), 4);
    }

    // A horizontal drag opens the story beside; past either end the chain ends with the sort and
    // the rating counter; no velocity does nothing.
    void dragsBetweenStories_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<int>("opened"); // -1: back on the root page
        QTest::newRow("left, to the next") << 1 << -800.0 << 2;
        QTest::newRow("right, to the one before") << 1 << 800.0 << 0;
        QTest::newRow("no velocity") << 1 << 0.0 << 1;
        QTest::newRow("right on the first") << 0 << 500.0 << -1;
        QTest::newRow("left on the last") << 2 << -500.0 << -1;
    }
    void dragsBetweenStories() {
        QFETCH(int, from);
        QFETCH(double, velocity);
        QFETCH(int, opened);
        load({2, 2, 2});
        m_strip->open(from);
        QVERIFY(viewerOf(from));
        play(1); // a slide in: a drag records no resume position
        topModel()->horizontalDragEnd(velocity);
        if (opened < 0) {
            QVERIFY(closed());
            QCOMPARE(m_rated, 1);
        } else {
            QVERIFY(viewerOf(opened));
            QCOMPARE(depth(), opened == from ? 2 : 3);
            QCOMPARE(m_rated, 0);
        }
        QCOMPARE(story(from).countShown, 1);
    }

    // Stories finished out of order go to the end in the order they were finished; the close icon
    // sorts twice (the second finds nothing to move); the cards lose their frame.
    void endSortsWatchedStories() {
        load({1, 1, 1, 1, 1});
        m_strip->open(2);
        QVERIFY(viewerOf(2));
        play(1); // story 2 finished, 3 opens
        QVERIFY(viewerOf(3));
        topModel()->horizontalDragEnd(400); // back to 2
        QVERIFY(viewerOf(2));
        topModel()->horizontalDragEnd(400); // 1
        QVERIFY(viewerOf(1));
        topModel()->horizontalDragEnd(400); // 0
        QVERIFY(viewerOf(0));
        play(1); // story 0 finished, 1 opens
        QVERIFY(viewerOf(1));
        QCOMPARE(m_cubit->state().sortCollection, (QList<int>{2, 0}));
        QCOMPARE(ids(), (QList<qint64>{0, 1, 2, 3, 4})); // nothing moves while watching
        topModel()->close();
        QVERIFY(closed());
        QCOMPARE(ids(), (QList<qint64>{1, 3, 4, 2, 0}));
        QVERIFY(m_cubit->state().sortCollection.isEmpty());
        QCOMPARE(m_rated, 1);
        auto* rows = static_cast<ValueListModel<StoryCardRow>*>(m_strip->rows());
        QList<bool> framed;
        for (const StoryCardRow& row : rows->items()) framed << !row.isShown;
        QCOMPARE(framed, (QList<bool>{true, true, true, false, false}));
        QCOMPARE(rows->at(3).text, QStringLiteral("s2"));
    }

    // The system back closes the viewers and sorts, without the rating counter; a vertical
    // swipe closes them without sorting.
    void systemBackAndSwipe() {
        load({1, 1, 1});
        m_strip->open(0);
        QVERIFY(viewerOf(0));
        play(1);
        QVERIFY(viewerOf(1));
        topModel()->verticalSwipeEnd();
        QVERIFY(closed());
        QCOMPARE(m_cubit->state().sortCollection, QList<int>{0});
        QCOMPARE(ids(), (QList<qint64>{0, 1, 2}));
        QCOMPARE(m_rated, 0);
        m_strip->open(1);
        QVERIFY(viewerOf(1));
        topModel()->systemBack();
        QVERIFY(closed());
        QCOMPARE(ids(), (QList<qint64>{1, 2, 0}));
        QVERIFY(m_cubit->state().sortCollection.isEmpty());
        QCOMPARE(m_rated, 0);
    }

    // A story without slides cannot be opened, and the chain stops before it (the viewer before
    // stays); a tap outside the list ends nothing that is not open.
    void storyWithoutSlides() {
        load({1, 0, 1});
        m_strip->open(1);
        QTest::qWait(50);
        QCOMPARE(depth(), 1);
        m_strip->open(0);
        QVERIFY(viewerOf(0));
        play(1);
        QTest::qWait(50);
        QCOMPARE(depth(), 2);
        QCOMPARE(topStory(), 0);
        QVERIFY(story(0).isShown);
        QVERIFY(!topModel()->player()->playing());
        QVERIFY(topModel()->player()->finished());
    }

    // After the chain ended, a closing viewer's late calls change nothing.
    void lateCallsAfterTheEnd() {
        load({2, 2});
        m_strip->open(1);
        QVERIFY(viewerOf(1));
        const StoriesRouteArgs args = *m_router->topPage()->route().args<StoriesRouteArgs>();
        topModel()->horizontalDragEnd(-100); // past the last: the chain ends
        QVERIFY(closed());
        QVERIFY(!m_strip->storiesActive());
        const StoriesState before = m_cubit->state();
        args.onLastStoryIndex.get()(QVariant(1));
        args.onComplete.get()();
        QCOMPARE(m_cubit->state(), before);
        QCOMPARE(depth(), 1);
    }

    // The player stands still while the app is not active, while held and while its picture
    // loads, and then plays the rest of the slide; the hidden state changes nothing.
    void playerPauses_data() {
        QTest::addColumn<int>("reason");
        QTest::newRow("app inactive") << 0;
        QTest::newRow("app suspended") << 1;
        QTest::newRow("held") << 2;
        QTest::newRow("picture loading") << 3;
    }
    void playerPauses() {
        QFETCH(int, reason);
        StoryPlayer player(3, 0, *m_clock);
        QSignalSpy positions(&player, &StoryPlayer::slidePosition);
        m_clock->advance(1000ms);
        auto stop = [&](bool on) {
            switch (reason) {
            case 0: player.setAppState(on ? Qt::ApplicationInactive : Qt::ApplicationActive); break;
            case 1: player.setAppState(on ? Qt::ApplicationSuspended : Qt::ApplicationActive); break;
            case 2: player.setHeld(on); break;
            default: player.setLoading(on); break;
            }
        };
        stop(true);
        QVERIFY(!player.playing());
        player.setAppState(Qt::ApplicationHidden);
        m_clock->advance(10000ms);
        QCOMPARE(player.currentIndex(), 0);
        QCOMPARE(positions.count(), 0);
        stop(false);
        QVERIFY(player.playing());
        QCOMPARE(player.runMs(), 2000);
        m_clock->advance(1999ms);
        QCOMPARE(player.currentIndex(), 0);
        m_clock->advance(1ms);
        QCOMPARE(player.currentIndex(), 1);
        QCOMPARE(positions.count(), 1);
        QCOMPARE(positions.at(0).at(0).toInt(), 1);
    }

    // The player starts at its start slide, reports each passed slide and its end once, and
    // does not repeat.
    void playerRunsToItsEnd() {
        StoryPlayer player(3, 1, *m_clock);
        QSignalSpy positions(&player, &StoryPlayer::slidePosition);
        QSignalSpy completed(&player, &StoryPlayer::completed);
        QCOMPARE(player.currentIndex(), 1);
        m_clock->advance(6000ms);
        QCOMPARE(completed.count(), 1);
        QCOMPARE(positions.count(), 2);
        QCOMPARE(positions.at(1).at(0).toInt(), 3);
        QVERIFY(player.finished());
        player.next();
        m_clock->advance(6000ms);
        QCOMPARE(completed.count(), 1);
        QCOMPARE(player.currentIndex(), 2);
    }
};

QTEST_MAIN(TestStoriesChain)
#include "tst_stories_chain.moc"
