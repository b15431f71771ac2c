/*
 * The type strings are defined once here, so the chips and OfficesMapCubit::officesFor compare
 * against the very same literals.
 */
#pragma once

#include "features/map/domain/filter_repository.h"

// "Все", sales offices and claims settlement offices.
class OfficesFilterRepository : public FilterRepository {
public:
    QCoro::Task<QList<FilterEntity>> fetchFilters() override;
    static QList<FilterEntity> filters();

    static QString salesOfficesType() { return QStringLiteral("Офисы продаж"); }
    static QString settlementOfficesType() { return QStringLiteral("Урегулирование убытков"); }
};
