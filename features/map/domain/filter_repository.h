#pragma once
// A map's chip list. The two lists are fixed (offices, clinics) and built anew on every request,
// their titles translated then.

#include "features/map/domain/filter_entity.h"

#include <QList>
#include <qcoro/qcorotask.h>

class FilterRepository {
public:
    virtual ~FilterRepository() = default;
    virtual QCoro::Task<QList<FilterEntity>> fetchFilters() = 0;
};

