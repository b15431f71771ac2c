/*
 * Loads the offices through the repository and narrows them by the chosen chip for the generic map
 * cubit. fetchList hands runLoad a request that calls the repository only when it runs. officesFor
 * is static and reads nothing from the cubit, so applyFilter can just forward to it.
 */
#include "features/offices/domain/offices_map_cubit.h"

#include "features/offices/data/offices_filter_repository.h"

#include <stdexcept>

OfficesMapCubit::OfficesMapCubit(FilterCubit* filterCubit, std::shared_ptr<OfficesRepository> repository, QObject* parent)
    : MapCubit(filterCubit, parent), m_repository(std::move(repository)) {}

QCoro::Task<> OfficesMapCubit::fetchList() {
    // The lambda copies the shared pointer, so the request holds its own reference; a null
    // repository throws logic_error only when the request runs.
    const PlacesRequest request = [repository = m_repository] {
        if (!repository) throw std::logic_error("no offices repository");
        return repository->fetchOfficeListEntity();
    };
    co_await runLoad(request);
}

QList<MapEntity> OfficesMapCubit::officesFor(const QList<MapEntity>& source, const QList<FilterEntity>& active) {
    // Only the first active chip counts; an empty list acts like the all chip.
    const QString type = active.isEmpty() ? QString::fromUtf8(FilterEntity::kAll) : active.first().type;
    // Present but empty hours fail just like absent ones.
    const auto filled = [](const std::optional<QString>& v) { return v && !v->isEmpty(); };
    QList<MapEntity> out;
    for (const auto& office : source) {
        if (type == QString::fromUtf8(FilterEntity::kAll)) out << office;
        else if (type == OfficesFilterRepository::salesOfficesType()) {
            if (filled(office.timePeriodClients)) out << office;
        } else if (type == OfficesFilterRepository::settlementOfficesType()) {
            if (filled(office.timePeriodUbitki)) out << office;
        }
    }
    return out;
}

#include "moc_offices_map_cubit.cpp"
