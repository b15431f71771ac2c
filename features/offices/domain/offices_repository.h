/*
 * The office list source that OfficesMapCubit awaits, bound by the offices module.
 */
#pragma once

#include "features/map/domain/map_entity.h"

#include <QList>
#include <qcoro/qcorotask.h>

class OfficesRepository {
public:
    virtual ~OfficesRepository() = default;
    virtual QCoro::Task<QList<MapEntity>> fetchOfficeListEntity() = 0;
};
