#pragma once

#include "foundation/domain/cubit.h"
#include "features/stories/domain/stories_repository.h"
#include "features/stories/domain/stories_state.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

// The stories of the strip and what was watched of them in this run. Made by the app-wide
// providers on first use, which start the fetch for the interface language at once.
class StoriesCubit : public CUBIT_BASE(Cubit<StoriesState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app-wide providers")
public:
    explicit StoriesCubit(std::shared_ptr<StoriesRepository> repository, StoriesState initial = {},
                          QObject* parent = nullptr);

    // Starts the fetch; the caller does not wait.
    Q_INVOKABLE void fetchStories(const QString& lang);
    QCoro::Task<> loadStories(QString lang);
    // The last fetch failed: fetch again in its language. Nothing while one runs or after a success.
    Q_INVOKABLE void fetchAgainIfFailed();
    // The viewer left the story at `index` at slide `countShown` (its slide count: played to
    // the end, so it starts again from the first slide).
    Q_INVOKABLE void countShowStory(qint64 countShown, int index);
    // The story at `index` was watched to its last slide.
    Q_INVOKABLE void shownStory(int index);
    // Moves the stories watched since the last sort to the end, in the order they were finished.
    Q_INVOKABLE void sortStories();

private:
    QList<StoriesEntity> currentList() const;
    std::shared_ptr<StoriesRepository> m_repository;
    std::optional<QString> m_lang;
};
