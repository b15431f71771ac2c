/*
 * Backs one stories viewer page. It copies the slides from the route arguments, drives a
 * StoryPlayer over them and forwards the player's signals to the callbacks in those arguments. The
 * slide properties read the player's current index on each access, and slideChanged fires only
 * when that index moves. The router's page changes feed followTop, which tells the player whether
 * its page is on top. The gesture methods either call the route's callbacks or pop the router back
 * to its root page.
 */
#include "features/stories/presentation/stories_screen_model.h"

#include "foundation/routing/route_page.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/routing/stack_router.h"
#include "features/stories/presentation/story_player.h"

StoriesScreenModel::StoriesScreenModel(const StoriesRouteArgs& args, Clock& clock, StackRouter* router, RoutePage* page,
                                       std::function<void()> sortStories, QObject* parent)
    : QObject(parent), m_slides(args.stories.get() ? *args.stories.get() : std::vector<InsideStoriesEntity>{}),
      m_onComplete(args.onComplete.get()), m_onBack(args.onBack.get()), m_onLastStoryIndex(args.onLastStoryIndex.get()),
      m_onHorizontalDragEnd(args.onHorizontalDragEnd.get()), m_onClose(args.onClose.get()),
      m_sortStories(std::move(sortStories)), m_router(router), m_page(page) {
    // The player is a child of this model, so it is deleted with it. A null stories pointer gave
    // an empty slide list and so a player with no slides.
    m_player = new StoryPlayer(int(m_slides.size()), args.initialIndex.get(), clock, this);
    connect(m_player, &StoryPlayer::slidePosition, this, [this](int position) {
        if (m_onLastStoryIndex) m_onLastStoryIndex(QVariant(position));
    });
    connect(m_player, &StoryPlayer::completed, this, [this] {
        if (m_onComplete) m_onComplete();
    });
    connect(m_player, &StoryPlayer::backOnFirst, this, [this] {
        if (m_onBack) m_onBack();
    });
    int shown = m_player->currentIndex();
    // The player's changed also fires for play and pause. The captured index lets slideChanged
    // fire only on a real move, e.g. from 2 to 3, and not on a pause at 2.
    connect(m_player, &StoryPlayer::changed, this, [this, shown]() mutable {
        if (m_player->currentIndex() == shown) return;
        shown = m_player->currentIndex();
        emit slideChanged();
    });
    if (router) connect(router, &StackRouter::pagesChanged, this, &StoriesScreenModel::followTop);
}

void StoriesScreenModel::followTop() {
    auto* router = qobject_cast<StackRouter*>(m_router.data());
    if (!router) return;
    // The page is placed after its screen is built: until then it counts as on top; once it has
    // left the router it stands still until it goes.
    const bool placed = m_page && router->pages().contains(static_cast<RoutePage*>(m_page.data()));
    if (!placed && !m_placed) return;
    m_placed = true;
    // Another page pushed above this one makes topPage differ and pauses the player. Popping back
    // to it plays again.
    m_player->setOnTop(placed && router->topPage() == m_page.data());
}

StoriesScreenModel::~StoriesScreenModel() = default;

const InsideStoriesEntity* StoriesScreenModel::slide() const {
    const int i = m_player->currentIndex();
    // With no slides the player's index is 0 but out of range, so every slide property falls back
    // to an empty value.
    return i >= 0 && i < int(m_slides.size()) ? &m_slides[size_t(i)] : nullptr;
}

QString StoriesScreenModel::image() const { return slide() ? slide()->image : QString(); }
QString StoriesScreenModel::title() const { return slide() ? slide()->title.value_or(QString()) : QString(); }
QString StoriesScreenModel::text() const { return slide() ? slide()->text.value_or(QString()) : QString(); }
QString StoriesScreenModel::buttonText() const { return slide() ? slide()->buttonText.value_or(QString()) : QString(); }
// A slide whose link is absent or an empty string shows no button.
bool StoriesScreenModel::hasButton() const { return slide() && !slide()->buttonUrl.value_or(QString()).isEmpty(); }

void StoriesScreenModel::setImageLoaded(bool loaded) {
    if (m_imageLoaded == loaded) return;
    m_imageLoaded = loaded;
    emit imageLoadedChanged();
}

void StoriesScreenModel::close() {
    if (m_onClose) m_onClose();
}

void StoriesScreenModel::horizontalDragEnd(qreal velocity) {
    // The key matches the one the strip controller's drag callback reads the velocity from.
    if (m_onHorizontalDragEnd) m_onHorizontalDragEnd(QVariantMap{{QStringLiteral("primaryVelocity"), velocity}});
}

void StoriesScreenModel::popToRoot() {
    auto* router = qobject_cast<StackRouter*>(m_router.data());
    if (!router) return;
    router->popUntil([](const RoutePage& page) { return page.routeName() == QStringLiteral("RootRoute"); });
}

void StoriesScreenModel::verticalSwipeEnd() { popToRoot(); }

void StoriesScreenModel::systemBack() {
    // The hook is copied to a local first, so the call after the pop does not rely on this model's
    // members still existing.
    auto sort = m_sortStories;
    popToRoot();
    if (sort) sort();
}

void StoriesScreenModel::openButton() {
    if (!hasButton()) return;
    // hasButton has already checked that the slide exists and has a non-empty link, so both
    // dereferences hold.
    RoutingUtils::openUrlReported(*slide()->buttonUrl);
}
