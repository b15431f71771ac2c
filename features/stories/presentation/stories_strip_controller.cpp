/*
 * Turns the stories holder's state into strip cards and runs the chain of viewer pages. refresh
 * rebuilds the rows on each holder state change. open snapshots the story list that every viewer
 * in the chain shares, and openStory pushes one viewer per story, with callbacks that record
 * progress in the holder and open the neighbouring story. The chain ends in storyBackHandler,
 * which pops to the root page, sorts the stories and runs the rating hook. storiesActive turns
 * false at the chain's end, so late completions from viewers are ignored.
 */
#include "features/stories/presentation/stories_strip_controller.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "features/stories/stories_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "features/rate_app/domain/rate_app_review.h"
#include "features/stories/domain/app_stories.h"
#include "features/stories/domain/stories_cubit.h"

#include <vector>

StoriesStripController::StoriesStripController(QObject* parent)
    // None in a window made without the app's providers: the strip stays empty.
    : StoriesStripController(AppStories::current(), nullptr, [] { RateApp::reviewPositiveAction(); }, parent) {}

StoriesStripController::StoriesStripController(StoriesCubit* cubit, StackRouter* router, Hook rateApp, QObject* parent)
    : QObject(parent), m_router(router), m_rateApp(std::move(rateApp)) {
    setCubit(cubit);
}

StoriesStripController::~StoriesStripController() = default;

StoriesCubit* StoriesStripController::cubit() const { return m_cubit; }

void StoriesStripController::setCubit(StoriesCubit* cubit) {
    if (m_cubit == cubit) return;
    // The old holder's connection is dropped first, so a replaced holder no longer refreshes the
    // strip. refresh also runs for a null holder, which clears the rows.
    disconnect(m_cubitConnection);
    m_cubit = cubit;
    if (cubit) m_cubitConnection = connect(cubit, &CubitBase::stateChanged, this, &StoriesStripController::refresh);
    refresh();
    emit cubitChanged();
}

void StoriesStripController::refresh() {
    const bool wasLoading = m_loading;
    const bool wasEmpty = empty();
    QList<StoryCardRow> cards;
    m_loading = false;
    if (m_cubit) {
        const auto& snapshot = m_cubit->state().stories;
        // While waiting, no cards are built, so the strip shows its loader instead of older cards.
        m_loading = snapshot.connectionState == ConnectionState::waiting;
        if (!m_loading && snapshot.data)
            for (const StoriesEntity& story : *snapshot.data)
                cards << StoryCardRow{story.image, story.text.value_or(QString()), story.isShown};
    }
    m_rows.setItems(std::move(cards));
    // The rows are replaced on every state, but changed fires only when loading or emptiness
    // flips.
    if (wasLoading != m_loading || wasEmpty != empty()) emit changed();
}

StackRouter* StoriesStripController::router() const {
    if (auto* own = qobject_cast<StackRouter*>(m_router.data())) return own;
    return RoutingUtils::defaultRouter();
}

void StoriesStripController::setStoriesActive(bool active) {
    if (m_storiesActive == active) return;
    m_storiesActive = active;
    emit changed();
}

void StoriesStripController::open(int index) {
    setStoriesActive(true);
    if (!m_cubit) return;
    // The list is copied once here. Every viewer of this chain indexes into the same snapshot,
    // even if the holder's list changes later.
    openStory(index, std::make_shared<const QList<StoriesEntity>>(m_cubit->state().stories.data.value_or(QList<StoriesEntity>{})));
}

void StoriesStripController::openStory(int index, Stories stories) {
    if (!m_cubit) return;
    const auto& data = m_cubit->state().stories.data;
    // Past either end (also the normal end of the chain): the viewers close.
    if (index < 0 || index >= stories->size() || (data && index >= data->size())) {
        // Both the snapshot and the holder's current list bound the index, so a story missing from
        // the current list also ends the chain.
        setStoriesActive(false);
        storyBackHandler();
        return;
    }
    const QList<InsideStoriesEntity>& slides = stories->at(index).storySlides;
    if (!data || slides.isEmpty()) return;
    // The resume slide comes from the holder's current count, not the snapshot. A count equal to
    // the slide count, e.g. 4 of 4 slides, opens nothing.
    const qint64 resume = data->at(index).countShown;
    if (resume < 0 || resume >= slides.size()) return;
    StackRouter* stack = router();
    if (!stack) return;

    // The callbacks hold a guarded pointer and do nothing once this controller is gone.
    QPointer<StoriesStripController> self(this);
    auto slideList = std::make_shared<const std::vector<InsideStoriesEntity>>(slides.cbegin(), slides.cend());
    StoriesRouteArgs args{
        .key = std::nullopt,
        .stories = slideList,
        .onComplete =
            std::function<void()>([self, index, stories] {
                if (!self || !self->m_storiesActive || !self->m_cubit) return;
                // Marks the finished story as shown, then pushes the next story's viewer. After
                // the last story, openStory ends the chain.
                self->m_cubit->shownStory(index);
                self->openStory(index + 1, stories);
            }),
        .onBack =
            std::function<void()>([self, index, stories] {
                if (!self || !self->m_cubit || index == 0) return; // the first story starts again
                if (index - 1 >= stories->size()) return;
                // Records the story before as shown up to its last slide, e.g. 5 slides gives 4,
                // then opens it.
                self->m_cubit->countShowStory(stories->at(index - 1).storySlides.size() - 1, index - 1);
                self->openStory(index - 1, stories);
            }),
        .onLastStoryIndex =
            std::function<void(const QVariant&)>([self, index](const QVariant& position) {
                if (!self || !self->m_storiesActive || !self->m_cubit) return;
                // The position is the player's slidePosition: the count of slides passed, or the
                // slide shown after a step back.
                self->m_cubit->countShowStory(position.toLongLong(), index);
            }),
        .onHorizontalDragEnd =
            std::function<void(const QVariant&)>([self, index, stories](const QVariant& details) {
                if (!self) return;
                const double velocity = details.toMap().value(QStringLiteral("primaryVelocity")).toDouble();
                // A drag to the right opens the story before and a drag to the left the next one.
                // Zero velocity does nothing, and stepping past either end closes the chain.
                if (velocity > 0) self->openStory(index - 1, stories);
                else if (velocity < 0) self->openStory(index + 1, stories);
            }),
        .onClose =
            std::function<void()>([self] {
                if (!self) return;
                self->storyBackHandler();
                // storyBackHandler may have let this controller be deleted, so self is tested
                // again.
                if (self && self->m_cubit) self->m_cubit->sortStories();
            }),
        .initialIndex = int(resume),
        .storyIndex = index,
    };
    // A failed push is only logged, and no viewer opens.
    detach(stack->push(StoriesRoute(std::move(args))),
           [](std::exception_ptr error) { logFailedCall(QStringLiteral("StoriesRoute"), error); });
}

void StoriesStripController::storyBackHandler() {
    QPointer<StoriesStripController> self(this);
    if (StackRouter* stack = router())
        stack->popUntil([](const RoutePage& page) { return page.routeName() == QStringLiteral("RootRoute"); });
    // Popping pages can run code that deletes this controller, so members are touched only while
    // self is alive.
    if (!self) return;
    if (m_cubit) m_cubit->sortStories();
    if (m_rateApp) m_rateApp();
}
