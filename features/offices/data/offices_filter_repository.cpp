/*
 * Builds the fixed chip list of the offices map: an all chip without icons, then the sales and
 * claims-settlement chips, each with a translated label, its type string from the header's helpers
 * and an active and an inactive icon.
 */
#include "features/offices/data/offices_filter_repository.h"

#include "foundation/localization/localization.h"

QList<FilterEntity> OfficesFilterRepository::filters() {
    // The sales-offices chip shows the clinic icons.
    return {
        FilterEntity{translate(QStringLiteral("all")), QString::fromUtf8(FilterEntity::kAll), std::nullopt, std::nullopt},
        FilterEntity{translate(QStringLiteral("sales_offices")), salesOfficesType(),
                     ImageModel{QStringLiteral("res/assets/svg/ic_active_clinic.svg")},
                     ImageModel{QStringLiteral("res/assets/svg/ic_inactive_clinic.svg")}},
        FilterEntity{translate(QStringLiteral("settlement_offices")), settlementOfficesType(),
                     ImageModel{QStringLiteral("res/assets/svg/ic_active_purse.svg")},
                     ImageModel{QStringLiteral("res/assets/svg/ic_inactive_purse.svg")}},
    };
}

// Returns the same local list in an already finished coroutine; nothing is fetched from the
// network.
QCoro::Task<QList<FilterEntity>> OfficesFilterRepository::fetchFilters() { co_return filters(); }
