#pragma once

#include "features/map/domain/filter_repository.h"

// The clinic categories: "Все" and the five kinds of clinic.
class LocalFilterRepository : public FilterRepository {
public:
    QCoro::Task<QList<FilterEntity>> fetchFilters() override;
    // The same list, built at once.
    static QList<FilterEntity> filters();
};
