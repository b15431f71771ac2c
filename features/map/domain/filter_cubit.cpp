/*
 * Holds a map screen's chip list and which chip is active, and mirrors every emitted state into a
 * list model for QML. fetchFilters loads the chips and makes the all-chips active; updateFilter,
 * updateFilterAt and resetFilter only rewrite activeList. FilterChipModel::setState, reached
 * through the constructor's connection, either resets the model or signals the rows whose active
 * flag moved.
 */
#include "features/map/domain/filter_cubit.h"

namespace {
// Keeps each entity whose isAll is true, in source order; a list without one gives an empty active
// list.
QList<FilterEntity> allChips(const QList<FilterEntity>& list) {
    QList<FilterEntity> out;
    for (const auto& f : list)
        if (f.isAll()) out << f;
    return out;
}
} // namespace

FilterCubit::FilterCubit(std::shared_ptr<FilterRepository> repository, QObject* parent)
    : Cubit<FilterState>(FilterState{}, parent), m_repository(std::move(repository)), m_chips(new FilterChipModel(this)) {
    // The model follows each emit, so QML never sees chips the state lacks.
    connect(this, &CubitBase::stateChanged, this, [this] { m_chips->setState(state()); });
}

FilterCubit::~FilterCubit() = default;

QAbstractListModel* FilterCubit::chips() const { return m_chips; }

QCoro::Task<> FilterCubit::fetchFilters() {
    // A second call while a load waits returns at once.
    if (state().asyncSnapshot.isWaiting()) co_return;
    auto alive = this->alive();
    FilterState waiting = state();
    waiting.asyncSnapshot = MapSnapshot::waiting();
    emitState(std::move(waiting));
    std::optional<QList<FilterEntity>> list;
    // No repository, or any exception from the request, leaves list empty and lands in the error
    // branch.
    try {
        if (m_repository) {
            auto request = m_repository->fetchFilters();
            list = co_await request;
        }
    } catch (...) {
    }
    // The token taken before the await is checked after it; when false nothing is emitted.
    if (!alive) co_return;
    FilterState next = state();
    if (list) {
        next.asyncSnapshot = MapSnapshot::withData(ConnectionState::done, true);
        // A loaded list of all, clinic and office makes the active list just the all-chip.
        next.activeList = allChips(*list);
        next.sourceList = std::move(*list);
    } else {
        // No message for a failed chip list: the bar simply stays hidden.
        ErrorModel failed;
        failed.error = false;
        failed.stacktrace = "";
        next.asyncSnapshot = MapSnapshot::withError(ConnectionState::done, failed);
    }
    emitState(std::move(next));
}

void FilterCubit::updateFilter(const FilterEntity& filter) {
    FilterState next = state();
    next.activeList = {filter};
    emitState(std::move(next));
}

void FilterCubit::updateFilterAt(int row) {
    // A row of -1 or past the end is ignored, as is any tap before the list loads.
    if (row < 0 || row >= state().sourceList.size()) return;
    updateFilter(state().sourceList.at(row));
}

void FilterCubit::resetFilter() {
    FilterState next = state();
    next.activeList = allChips(next.sourceList);
    emitState(std::move(next));
}

void FilterChipModel::setState(const FilterState& state) {
    QList<bool> active;
    for (const auto& f : state.sourceList) active << state.activeList.contains(f);
    // A different chip list resets the model; the same list only signals flipped rows, so active
    // going from true,false,false to false,true,false signals rows 0 and 1.
    if (state.sourceList != m_chips) {
        beginResetModel();
        m_chips = state.sourceList;
        m_active = active;
        endResetModel();
        return;
    }
    for (int i = 0; i < m_active.size(); ++i) {
        if (m_active[i] == active[i]) continue;
        m_active[i] = active[i];
        emit dataChanged(index(i), index(i), {ActiveRole});
    }
}

QVariant FilterChipModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_chips.size()) return {};
    const FilterEntity& f = m_chips.at(index.row());
    // An absent icon gives a default QString.
    const auto icon = [](const std::optional<ImageModel>& m) { return m ? m->path : QString(); };
    switch (role) {
    case TitleRole: return f.title;
    case TypeRole: return f.type;
    case ActiveIconRole: return icon(f.activeIcon);
    case InactiveIconRole: return icon(f.inActiveIcon);
    case ActiveRole: return m_active.at(index.row());
    case HasIconRole: return f.activeIcon.has_value() || f.inActiveIcon.has_value();
    default: return {};
    }
}

QHash<int, QByteArray> FilterChipModel::roleNames() const {
    return {{TitleRole, "title"}, {TypeRole, "type"}, {ActiveIconRole, "activeIcon"},
            {InactiveIconRole, "inactiveIcon"}, {ActiveRole, "active"}, {HasIconRole, "hasIcon"}};
}

#include "moc_filter_cubit.cpp"
