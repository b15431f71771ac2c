#pragma once

#include "features/stories/domain/stories_entity.h"

#include <QList>
#include <qcoro/qcorotask.h>

class StoriesRepository {
public:
    virtual ~StoriesRepository() = default;
    // The published stories for a language ("ru" or "en"), in the server's order.
    virtual QCoro::Task<QList<StoriesEntity>> fetchStories(QString lang) = 0;
};
