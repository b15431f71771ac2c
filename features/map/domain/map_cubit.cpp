/*
 * Loads the map's places and keeps three lists: all loaded places, those passing the active chips,
 * and those also matching the search text. Chip changes arrive queued from FilterCubit and
 * refilter the loaded places; runLoad refills all three, and the search calls narrow the filtered
 * list. loading and failed describe only the time before the first successful load.
 */
#include "features/map/domain/map_cubit.h"

#include "foundation/domain/holder_call.h"

MapCubit::MapCubit(FilterCubit* filterCubit, QObject* parent)
    : Cubit<MapState>(MapState{}, parent),
      m_filterCubit(filterCubit) {
    if (m_filterCubit) {
        // Chip states arrive after the work that emitted them, each distinct state once.
        m_filterStreamSubscription = connect(m_filterCubit, &CubitBase::stateChanged, this, [this] {
            // The chip state is copied at signal time; onFilterState runs after the chip holder's
            // own work has finished.
            QMetaObject::invokeMethod(
                this, [this, s = m_filterCubit->state()] { onFilterState(s); }, Qt::QueuedConnection);
        });
    }
}

MapCubit::~MapCubit() = default;

void MapCubit::onClose() { disconnect(m_filterStreamSubscription); }

void MapCubit::retry() {
    // Nothing starts while the first load is still pending without an error.
    if (!loading()) fetchList();
}

// Once places arrive both loading and failed stay false, since m_loadedOnce is never set back to
// false here.
bool MapCubit::loading() const { return !m_loadedOnce && !state().mapStateSnapshot.hasError(); }

bool MapCubit::failed() const { return !m_loadedOnce && state().mapStateSnapshot.hasError(); }

QString MapCubit::errorMessage() const {
    const auto& e = state().mapStateSnapshot.error;
    return e ? e->message : QString();
}

bool MapCubit::matches(const MapEntity& place, const QString& text) {
    // A case-insensitive substring test on the name, then the address; an absent field counts as
    // empty.
    const QString needle = text.toLower();
    if (place.name.value_or(QString()).toLower().contains(needle)) return true;
    return place.address.value_or(QString()).toLower().contains(needle);
}

QList<MapEntity> MapCubit::checkSearchedList(const QList<MapEntity>& list) const {
    const QString text = state().currentSearchText;
    // With no search text the list is returned unchanged.
    if (text.isEmpty()) return list;
    QList<MapEntity> out;
    for (const auto& p : list)
        if (matches(p, text)) out << p;
    return out;
}

void MapCubit::updateRequestText(const QString& text) {
    MapState next = state();
    next.currentSearchText = text;
    next.searchedListDataEntity.clear();
    // Searches the filtered places, not the source: with filtered names Clinic One and Office, the
    // text clin keeps only the first.
    for (const auto& p : next.filteredListDataEntity)
        if (matches(p, text)) next.searchedListDataEntity << p;
    emitState(std::move(next));
}

void MapCubit::resetRequestText() {
    MapState next = state();
    next.currentSearchText.clear();
    // Clearing the search shows every filtered place again.
    next.searchedListDataEntity = next.filteredListDataEntity;
    emitState(std::move(next));
}

QList<FilterEntity> MapCubit::activeFilters() const {
    return m_filterCubit ? m_filterCubit->state().activeList : QList<FilterEntity>{};
}

std::pair<QString, QString> MapCubit::errorSnack(const ErrorModel& error) const {
    return {error.message, error.codeText()};
}

QCoro::Task<> MapCubit::runLoad(const PlacesRequest& request) {
    // Named now: a failure may come after the holder closed, and is still logged under this name.
    const QString callName = loadCallName();
    MapState started = state();
    started.mapStateSnapshot = MapSnapshot::waiting();
    emitState(std::move(started));
    auto call = runCall(this, callName, request);
    auto r = co_await call;
    // A dropped call emits nothing more, so the waiting snapshot set above stays.
    if (r.dropped()) co_return;
    std::optional<QList<MapEntity>>& places = r.value;
    std::optional<ErrorModel>& error = r.error;
    MapState next = state();
    if (places) {
        // The places arrive filtered by the chip that is active now.
        m_loadedOnce = true;
        next.mapStateSnapshot = MapSnapshot::withData(ConnectionState::done, true);
        next.sourceListDataEntity = std::move(*places);
        // The chips are read on arrival, so a chip picked while the load ran still applies.
        next.filteredListDataEntity = applyFilter(next.sourceListDataEntity, activeFilters());
        next.searchedListDataEntity = checkSearchedList(next.filteredListDataEntity);
        emitState(std::move(next));
    } else {
        error->stacktrace = "";
        next.mapStateSnapshot = MapSnapshot::withError(ConnectionState::done, *error);
        emitState(std::move(next));
        const auto [title, subtitle] = errorSnack(*error);
        // The title is the error's message and the subtitle its code text.
        emit loadFailed(title, subtitle);
    }
}

void MapCubit::onFilterState(const FilterState& filter) {
    if (isClosed()) return;
    // Repeated identical chip states are skipped, as is any state after close.
    if (m_lastFilterState && *m_lastFilterState == filter) return;
    m_lastFilterState = filter;
    MapState next = state();
    // A chip picked before any load filters an empty source, so all three lists stay empty.
    next.filteredListDataEntity = applyFilter(next.sourceListDataEntity, filter.activeList);
    next.searchedListDataEntity = checkSearchedList(next.filteredListDataEntity);
    // Until places have arrived the progress (or the error view) stays.
    if (m_loadedOnce) next.mapStateSnapshot = MapSnapshot::withData(ConnectionState::done, true);
    emitState(std::move(next));
}

#include "moc_map_cubit.cpp"
