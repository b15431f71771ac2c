/*
 * Abstract source of the store's product cards for a language, returned as a coroutine task.
 */
#pragma once

#include "features/store/domain/store_entity.h"

#include <QList>
#include <qcoro/qcorotask.h>

class StoreRepository {
public:
    virtual ~StoreRepository() = default;
    virtual QCoro::Task<QList<StoreEntity>> getStoreSections(QString lang) = 0;
};
