/*
 * Holds the stories list and the positions finished since the last sort. A fetch publishes
 * waiting, then either the list with a done snapshot or the error with connection state none. The
 * last language is kept so that fetchAgainIfFailed can retry. Each viewer call copies the current
 * list, changes one story and publishes the list with connection state none. countShowStory sets
 * the resume slide, shownStory marks a story watched and records its position, and sortStories
 * moves the watched stories to the end and clears the positions.
 */
#include "features/stories/domain/stories_cubit.h"

#include "foundation/domain/holder_call.h"
#include "libs/talker_service/talker_service.h"

StoriesError StoriesError::from(std::exception_ptr error) { return {error, TalkerService::describe(error)}; }

StoriesCubit::StoriesCubit(std::shared_ptr<StoriesRepository> repository, StoriesState initial, QObject* parent)
    : Cubit(std::move(initial), parent), m_repository(std::move(repository)) {}

void StoriesCubit::fetchStories(const QString& lang) { loadStories(lang); }

QCoro::Task<> StoriesCubit::loadStories(QString lang) {
    m_lang = lang;
    emitState({StoriesSnapshot::waiting(), state().sortCollection});
    auto call = runCall(this, QStringLiteral("StoriesRepository.fetchStories"), m_repository->fetchStories(lang));
    auto r = co_await call;
    if (r.dropped()) co_return;
    if (r.value) emitState({StoriesSnapshot::withData(ConnectionState::done, std::move(*r.value)), state().sortCollection});
    else emitState({StoriesSnapshot::withError(ConnectionState::none, StoriesError::from(r.failure)), state().sortCollection});
}

void StoriesCubit::fetchAgainIfFailed() {
    const auto& stories = state().stories;
    // A language from an earlier fetch is needed, so before any fetch this does nothing.
    if (m_lang && stories.hasError() && !stories.isWaiting()) fetchStories(*m_lang);
}

QList<StoriesEntity> StoriesCubit::currentList() const { return state().stories.data.value_or(QList<StoriesEntity>{}); }

void StoriesCubit::countShowStory(qint64 countShown, int index) {
    QList<StoriesEntity> list = currentList();
    if (index < 0 || index >= list.size()) return; // a position outside the list changes nothing
    StoriesEntity story = list.at(index);
    // For example, a story of 5 slides left at 5 gets 0 and starts again from its first slide,
    // while one left at 3 resumes at 3.
    story.countShown = countShown == story.storySlides.size() ? 0 : countShown;
    list[index] = story;
    emitState({StoriesSnapshot::withData(ConnectionState::none, std::move(list)), state().sortCollection});
}

void StoriesCubit::shownStory(int index) {
    QList<StoriesEntity> list = currentList();
    if (index < 0 || index >= list.size()) return;
    list[index].isShown = true;
    QList<int> finished = state().sortCollection;
    // A position already recorded is skipped, so finishing the same story twice records it once.
    if (!finished.contains(index)) finished.append(index);
    emitState({StoriesSnapshot::withData(ConnectionState::none, std::move(list)), std::move(finished)});
}

void StoriesCubit::sortStories() {
    const QList<StoriesEntity> list = currentList();
    const QList<int>& finished = state().sortCollection;
    QList<StoriesEntity> ordered = list;
    // When every story was finished since the last sort the order stays as it is.
    if (finished.size() != list.size()) {
        QList<StoriesEntity> rest = list;
        QList<StoriesEntity> watched;
        for (int position : finished) {
            // A position outside the list stops the sort with no new state, so the recorded
            // positions stay.
            if (position < 0 || position >= list.size()) return;
            const StoriesEntity& story = list.at(position);
            // Only stories marked watched move; the others keep their place.
            if (!story.isShown) continue;
            // removeOne removes the first entry equal to this story by value, so the match is by
            // content, not by position.
            rest.removeOne(story);
            watched.append(story);
        }
        // For example, list A,B,C with recorded positions [0] and A watched gives B,C,A.
        ordered = rest + watched;
    }
    emitState({StoriesSnapshot::withData(ConnectionState::none, std::move(ordered)), QList<int>{}});
}

#include "moc_stories_cubit.cpp"
