// The onboarding and stories state holders: the states of a load (waiting, data, error, empty
// list), results dropped after close, and the stories' resume slides, watched marks and sort.
#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "features/onboarding/domain/onboarding_cubit.h"
#include "features/stories/domain/stories_cubit.h"
#include "tests/onboarding/fake_content_repositories.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

namespace {
// page(id) fills an OnboardingEntity by position in the entity's field order, so the title and
// image URL carry the id. onboardingLoadStates expects pageAt(0) to give "Title 1", "Next" and the
// ".../1.svg" URL, all of which come from page(1).
OnboardingEntity page(std::int64_t id) {
    return {id, true, QStringLiteral("Title %1").arg(id), QStringLiteral("Text"), QStringLiteral("Next"),
            QStringLiteral("https://lk.example/storage/admin/%1.svg").arg(id)};
}

// Each inside slide gets the id id*100+i, so story(2) has slides 200, 201 and 202. Slides of
// different stories never share an id while `slides` stays below 100.
StoriesEntity story(std::int64_t id, int slides = 3) {
    StoriesEntity s;
    s.id = id;
    s.text = QStringLiteral("Story %1").arg(id);
    s.image = QStringLiteral("https://lk.example/storage/admin/c%1.png").arg(id);
    for (int i = 0; i < slides; ++i) {
        InsideStoriesEntity slide;
        slide.id = id * 100 + i;
        slide.image = QStringLiteral("https://lk.example/storage/admin/s%1.png").arg(i);
        s.storySlides.append(slide);
    }
    return s;
}

// Story ids run 0..4 in list order, so a story's position equals its id. sortStories relies on
// this when it compares ids with positions. story() gives the same values on every call, so two
// calls give equal lists, which storiesFetchStates uses to build its expected state.
QList<StoriesEntity> fiveStories() {
    QList<StoriesEntity> out;
    for (int i = 0; i < 5; ++i) out.append(story(i));
    return out;
}

// A state without a list yields an empty id list, and a story without an id shows as -1, so
// neither case throws.
QList<std::int64_t> idsOf(const StoriesState& state) {
    QList<std::int64_t> ids;
    for (const auto& s : state.stories.data.value_or(QList<StoriesEntity>{})) ids << s.id.value_or(-1);
    return ids;
}

// Every state a holder publishes, in order.
template <class Holder, class State>
struct Recorder {
    // Copies holder.state() on each stateChanged, so states.size() counts emissions. Only
    // emissions after construction are seen, which is why closedHoldersDropLateResults builds its
    // recorders only after close(). The holder is the connection context, so the connection ends
    // when the holder is destroyed.
    explicit Recorder(Holder& holder) {
        QObject::connect(&holder, &CubitBase::stateChanged, &holder, [this, &holder] { states.append(holder.state()); });
    }
    QList<State> states;
};

// One helper serves as both the starting state and the expected state. It wraps `list` in a done
// snapshot and uses `finished` as the sort positions.
StoriesState loadedStories(QList<StoriesEntity> list, QList<int> finished = {}) {
    return {StoriesSnapshot::withData(ConnectionState::done, std::move(list)), std::move(finished)};
}
} // namespace

// Lets QList<int> be a QTest data column, as in sortStories_data.
Q_DECLARE_METATYPE(QList<int>)

class TestOnboardingState : public QObject {
    Q_OBJECT

private slots:
    // ---- onboarding ----
    void onboardingLoadStates_data() {
        // `outcome` picks what the fake repository does. pageCount is the expected model row
        // count. Both error rows expect zero rows and nothingToShow, exactly like an empty list.
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<bool>("nothingToShow");
        QTest::newRow("pages") << "pages" << 3 << false;
        QTest::newRow("empty list") << "empty" << 0 << true;
        QTest::newRow("refused by the server") << "refused" << 0 << true;
        QTest::newRow("no body") << "invalid" << 0 << true;
    }
    void onboardingLoadStates() {
        QFETCH(QString, outcome);
        QFETCH(int, pageCount);
        QFETCH(bool, nothingToShow);
        auto repository = std::make_shared<FakeOnboardingRepository>();
        // With hold set, the fake keeps its answer back until gate.open(), so the waiting state
        // can be checked before the result arrives.
        repository->hold = true;
        // The explicit return type lets the throwing branches and the list branches share one
        // lambda type.
        repository->answer = [outcome]() -> QList<OnboardingEntity> {
            if (outcome == "refused") throw AppException::withMessage(QStringLiteral("Сервис недоступен"), 503);
            if (outcome == "invalid") throw InvalidResponseException();
            if (outcome == "empty") return {};
            return {page(1), page(2), page(3)};
        };
        OnboardingCubit cubit(repository);
        // Before any load, the state is the default and nothingToShow is false: nothing loaded yet
        // is not the same as nothing to show.
        QCOMPARE(cubit.state(), OnboardingState{});
        QVERIFY(!cubit.nothingToShow());
        Recorder<OnboardingCubit, OnboardingState> recorder(cubit);

        // getOnboarding does not block. It records the language at once and publishes exactly one
        // waiting state before returning, as the next three checks show.
        cubit.getOnboarding(QStringLiteral("en"));
        QCOMPARE(repository->langs, QStringList{QStringLiteral("en")});
        QCOMPARE(recorder.states.size(), 1);
        QCOMPARE(cubit.state().onboaringList, std::optional<OnboardingSnapshot>(OnboardingSnapshot::waiting()));
        QVERIFY(cubit.loading());
        QVERIFY(!cubit.nothingToShow()); // waiting is not "nothing"
        QVERIFY((cubit.pagesModel()->rowCount() == 0));

        // The answer is delivered through the event loop, so QTRY_COMPARE spins it until the
        // second state is published.
        repository->gate.open();
        QTRY_COMPARE(recorder.states.size(), 2);
        // For onboarding, both success and failure end with connectionState done. Stories failures
        // end with none instead, as storiesFetchFailureKeepsTheRaisedError shows.
        const OnboardingSnapshot done = *cubit.state().onboaringList;
        QCOMPARE(done.connectionState, ConnectionState::done);
        QVERIFY(!cubit.loading());
        QCOMPARE(cubit.nothingToShow(), nothingToShow);
        QCOMPARE(cubit.pagesModel()->rowCount(), pageCount);
        if (outcome == "refused") {
            QVERIFY(!done.data);
            QCOMPARE(done.error->message, QStringLiteral("Сервис недоступен"));
            // Comparing with mapToErrorModel of an equal exception shows that the stored error is
            // produced by that mapping.
            QCOMPARE(*done.error, mapToErrorModel(AppException::withMessage(QStringLiteral("Сервис недоступен"), 503)));
        } else if (outcome == "invalid") {
            QCOMPARE(done.error, std::optional<ErrorModel>(mapToErrorModel(std::make_exception_ptr(InvalidResponseException()))));
        } else {
            QVERIFY(!done.error);
            QCOMPARE(done.data->size(), pageCount);
        }
        // pageAt(0) is read only when the row says rows exist.
        if (pageCount > 0) {
            const OnboardingEntity first = cubit.pageAt(0);
            QCOMPARE(first.title, QStringLiteral("Title 1"));
            QCOMPARE(first.textButton, QStringLiteral("Next"));
            QCOMPARE(first.imageUrl, QStringLiteral("https://lk.example/storage/admin/1.svg"));
        }
    }

    // The first load awaits loadOnboarding through waitForTask. hold is set only afterwards, so
    // the first answer comes back at once and only the reload can be seen waiting.
    void onboardingReloadShowsWaitingAgain() {
        auto repository = std::make_shared<FakeOnboardingRepository>();
        repository->answer = [] { return QList<OnboardingEntity>{page(1)}; };
        OnboardingCubit cubit(repository);
        waitForTask(cubit.loadOnboarding(QStringLiteral("ru")));
        QCOMPARE(cubit.pagesModel()->rowCount(), 1);
        repository->hold = true;
        cubit.getOnboarding(QStringLiteral("en"));
        QVERIFY(cubit.loading());
        QVERIFY((cubit.pagesModel()->rowCount() == 0)); // the waiting snapshot carries no list
        repository->gate.open();
        QTRY_VERIFY(!cubit.loading());
        // langs keeps each call's language in call order.
        QCOMPARE(repository->langs, (QStringList{"ru", "en"}));
    }

    void closedHoldersDropLateResults() {
        auto onboardingRepo = std::make_shared<FakeOnboardingRepository>();
        onboardingRepo->hold = true;
        onboardingRepo->answer = [] { return QList<OnboardingEntity>{page(1)}; };
        auto storiesRepo = std::make_shared<FakeStoriesRepository>();
        storiesRepo->hold = true;
        storiesRepo->answer = [] { return fiveStories(); };
        auto onboarding = std::make_unique<OnboardingCubit>(onboardingRepo);
        auto stories = std::make_unique<StoriesCubit>(storiesRepo);
        onboarding->getOnboarding(QStringLiteral("ru"));
        stories->fetchStories(QStringLiteral("ru"));
        // Both holders are closed while their answers are still held back. The recorders are made
        // after this point, so any state they record could only come from a late result.
        onboarding->close();
        stories->close();
        Recorder<OnboardingCubit, OnboardingState> onboardingStates(*onboarding);
        Recorder<StoriesCubit, StoriesState> storiesStates(*stories);
        onboardingRepo->gate.open();
        storiesRepo->gate.open();
        // qWait gives the released answers time to arrive. None may be published, and both holders
        // stay in their waiting state.
        QTest::qWait(20);
        QVERIFY(onboardingStates.states.isEmpty());
        QVERIFY(storiesStates.states.isEmpty());
        QVERIFY(onboarding->loading());
        QVERIFY(stories->state().stories.isWaiting());
        // Deleted while the request runs: the result goes nowhere.
        onboardingRepo->hold = true;
        // This part has no check of its own: it only needs the released answer to be survived
        // after the holder is destroyed by reset().
        auto again = std::make_unique<OnboardingCubit>(onboardingRepo);
        again->getOnboarding(QStringLiteral("ru"));
        again.reset();
        onboardingRepo->gate.open();
        QTest::qWait(20);
    }

    // ---- stories: fetch ----
    void storiesFetchStates() {
        auto repository = std::make_shared<FakeStoriesRepository>();
        repository->hold = true;
        repository->answer = [] { return fiveStories(); };
        // An earlier list and watched positions: the wait shows no list, the positions stay.
        StoriesCubit cubit(repository, loadedStories({story(9)}, {0}));
        Recorder<StoriesCubit, StoriesState> recorder(cubit);
        cubit.fetchStories(QStringLiteral("ru"));
        QCOMPARE(repository->langs, QStringList{QStringLiteral("ru")});
        // The waiting snapshot replaces the earlier list, while the watched positions {0} carry
        // over unchanged.
        QCOMPARE(cubit.state(), (StoriesState{StoriesSnapshot::waiting(), {0}}));
        repository->gate.open();
        QTRY_COMPARE(recorder.states.size(), 2);
        // Two states in all, waiting then done. The five fetched stories replace story 9, and the
        // positions {0} are still kept.
        QCOMPARE(cubit.state(), loadedStories(fiveStories(), {0}));
    }

    void storiesFetchFailureKeepsTheRaisedError_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no body") << "invalid";
        QTest::newRow("refused") << "refused";
    }
    void storiesFetchFailureKeepsTheRaisedError() {
        QFETCH(QString, kind);
        auto repository = std::make_shared<FakeStoriesRepository>();
        repository->answer = [kind]() -> QList<StoriesEntity> {
            if (kind == "invalid") throw InvalidResponseException();
            throw AppException::withMessage(QStringLiteral("down"), 500);
        };
        // The run starts with no list and positions {2, 1}. On failure, the stories snapshot is
        // expected to end in connectionState none, not done as with onboarding, and the positions
        // must stay untouched.
        StoriesCubit cubit(repository, StoriesState{StoriesSnapshot::nothing(), {2, 1}});
        waitForTask(cubit.loadStories(QStringLiteral("en")));
        const StoriesSnapshot& s = cubit.state().stories;
        QCOMPARE(s.connectionState, ConnectionState::none);
        QVERIFY(!s.data);
        QVERIFY(s.error && s.error->exception);
        QCOMPARE(cubit.state().sortCollection, (QList<int>{2, 1}));
        // The very object that was raised, not a mapped message.
        bool sameKind = false;
        // Rethrowing the stored exception_ptr reveals its dynamic type. sameKind turns true only
        // when the handler that catches it matches the row's kind.
        try {
            std::rethrow_exception(s.error->exception);
        } catch (const InvalidResponseException&) {
            sameKind = kind == "invalid";
        } catch (const AppException&) {
            sameKind = kind == "refused";
        } catch (...) {
        }
        QVERIFY(sameKind);
        // A message is expected even for the invalid row, whose exception was raised without one.
        QVERIFY(!s.error->message.isEmpty());
    }

    // ---- stories: resume slide and watched mark ----
    void resumeSlide_data() {
        // countShown and index are the arguments to countShowStory. `changes` says whether a state
        // is published, and `stored` is the expected countShown at that index.
        QTest::addColumn<qint64>("countShown");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("left at slide 2 of 4") << qint64(2) << 1 << true << qint64(2);
        // Each story has 4 slides, so countShown 4 means played to the end, and 0 is stored so the
        // story resumes from its first slide. The rows with index 5 and -1 fall outside the 5
        // stories and change nothing.
        QTest::newRow("played to the end: from the start") << qint64(4) << 1 << true << qint64(0);
        QTest::newRow("first slide") << qint64(0) << 0 << true << qint64(0);
        QTest::newRow("index past the end") << qint64(1) << 5 << false << qint64(0);
        QTest::newRow("negative index") << qint64(1) << -1 << false << qint64(0);
    }
    void resumeSlide() {
        QFETCH(qint64, countShown);
        QFETCH(int, index);
        QFETCH(bool, changes);
        QFETCH(qint64, stored);
        QList<StoriesEntity> list;
        for (int i = 0; i < 5; ++i) list.append(story(i, 4));
        list[0].countShown = 3; // changed below only by row "first slide"
        StoriesCubit cubit(std::make_shared<FakeStoriesRepository>(), loadedStories(list, {3}));
        Recorder<StoriesCubit, StoriesState> recorder(cubit);
        // countShown is the resume slide and index is the story's position in the list.
        cubit.countShowStory(countShown, index);
        QCOMPARE(recorder.states.size(), changes ? 1 : 0);
        if (!changes) {
            QCOMPARE(cubit.state(), loadedStories(list, {3}));
            return;
        }
        QList<StoriesEntity> expected = list;
        expected[index].countShown = stored;
        // An accepted edit republishes the list with connectionState none rather than done,
        // keeping the positions {3}.
        QCOMPARE(cubit.state(), (StoriesState{StoriesSnapshot::withData(ConnectionState::none, expected), {3}}));
    }

    void watchedMarkKeepsResumeSlideAndPositionOnce() {
        QList<StoriesEntity> list = fiveStories();
        // The resume slide 2 set here must survive the watched mark.
        list[2].countShown = 2;
        StoriesCubit cubit(std::make_shared<FakeStoriesRepository>(), loadedStories(list));
        cubit.shownStory(2);
        cubit.shownStory(0);
        cubit.shownStory(2); // already there: keeps its first place
        cubit.shownStory(7); // outside: nothing
        // Positions are kept in first-watched order, a repeat is ignored, and position 7 (past the
        // 5 stories) is ignored.
        QCOMPARE(cubit.state().sortCollection, (QList<int>{2, 0}));
        const auto& data = *cubit.state().stories.data;
        QVERIFY(data[2].isShown && data[0].isShown && !data[1].isShown);
        QCOMPARE(data[2].countShown, 2);
        // Marking rewraps the list with connectionState none, as countShowStory does.
        QCOMPARE(cubit.state().stories.connectionState, ConnectionState::none);
    }

    // The default state has no list, so both edits return without publishing anything.
    void operationsWithoutListDoNothing() {
        StoriesCubit cubit(std::make_shared<FakeStoriesRepository>());
        Recorder<StoriesCubit, StoriesState> recorder(cubit);
        cubit.countShowStory(1, 0);
        cubit.shownStory(0);
        QVERIFY(recorder.states.isEmpty());
        QCOMPARE(cubit.state(), StoriesState{});
    }

    // ---- stories: sort ----
    void sortStories_data() {
        QTest::addColumn<QList<int>>("finished");     // shownStory calls, in order
        QTest::addColumn<QList<int>>("extraPositions"); // positions put in the set without a mark
        QTest::addColumn<bool>("changes");
        QTest::addColumn<QList<int>>("order");
        // Unwatched stories keep their order and go first, then watched ones follow in watching
        // order: {2, 0} gives 1, 3, 4, 2, 0. When every story is watched, the original order
        // stays. An extra position with no watched mark stays in place. One position outside the
        // list makes sort change nothing at all.
        QTest::newRow("finished 2 then 0") << QList<int>{2, 0} << QList<int>{} << true << QList<int>{1, 3, 4, 2, 0};
        QTest::newRow("finished 4 then 1 then 3") << QList<int>{4, 1, 3} << QList<int>{} << true << QList<int>{0, 2, 4, 1, 3};
        QTest::newRow("all finished: order kept") << QList<int>{3, 1, 0, 4, 2} << QList<int>{} << true
                                                  << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("nothing finished") << QList<int>{} << QList<int>{} << true << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("position of an unwatched story skipped") << QList<int>{3} << QList<int>{1} << true
                                                                << QList<int>{0, 1, 2, 4, 3};
        QTest::newRow("position outside the list: nothing") << QList<int>{1} << QList<int>{9} << false
                                                             << QList<int>{0, 1, 2, 3, 4};
    }
    void sortStories() {
        QFETCH(QList<int>, finished);
        QFETCH(QList<int>, extraPositions);
        QFETCH(bool, changes);
        QFETCH(QList<int>, order);
        // extraPositions go straight into the sort set without setting isShown, which is how the
        // "skipped" and "outside" rows build a set the marks alone cannot.
        StoriesCubit cubit(std::make_shared<FakeStoriesRepository>(), loadedStories(fiveStories(), extraPositions));
        for (int i : finished) cubit.shownStory(i);
        const StoriesState before = cubit.state();
        Recorder<StoriesCubit, StoriesState> recorder(cubit);
        cubit.sortStories();
        QList<int> ids;
        for (auto id : idsOf(cubit.state())) ids << int(id);
        QCOMPARE(ids, order);
        if (!changes) {
            QCOMPARE(cubit.state(), before);
            return;
        }
        // After a sort, the set is emptied and connection is none. isShown flags stay as marked,
        // checked by id because id equals the original position.
        QCOMPARE(cubit.state().sortCollection, QList<int>{});
        QCOMPARE(cubit.state().stories.connectionState, ConnectionState::none);
        for (const auto& s : *cubit.state().stories.data)
            QCOMPARE(s.isShown, finished.contains(int(*s.id)));
        // A second sort (the close icon sorts twice) finds an empty set and keeps the order.
        cubit.sortStories();
        QList<int> again;
        for (auto id : idsOf(cubit.state())) again << int(id);
        QCOMPARE(again, order);
    }

    // Unlike countShowStory and shownStory, sorting without a list publishes an empty list with
    // connectionState none.
    void sortWithoutListGivesEmptyList() {
        StoriesCubit cubit(std::make_shared<FakeStoriesRepository>());
        cubit.sortStories();
        QCOMPARE(cubit.state(),
                 (StoriesState{StoriesSnapshot::withData(ConnectionState::none, QList<StoriesEntity>{}), {}}));
    }

    void stateStaysInCpp() {
        // The stories reach QML through the pages model of the onboarding holder, not as JSON.
        StoriesCubit cubit(std::make_shared<FakeStoriesRepository>(), loadedStories(fiveStories(), {1}));
        // QObject::property returns an invalid QVariant for a name that is not declared, so the
        // holder exposes no "state" property.
        QVERIFY(!cubit.property("state").isValid());
    }
};

// QTEST_GUILESS_MAIN gives a QCoreApplication without a GUI, which is enough for the event loop
// that QTRY_* and qWait run.
QTEST_GUILESS_MAIN(TestOnboardingState)
#include "tst_onboarding_state.moc"
