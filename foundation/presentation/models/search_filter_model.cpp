/*
 * A sort-filter proxy that keeps the rows whose chosen role contains the trimmed search text and
 * can sort them by that role. It reports its row count as a notifying property. The role name is
 * looked up in the source's role names whenever the source or the name changes.
 */
#include "foundation/presentation/models/search_filter_model.h"

SearchFilterModel::SearchFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
    // Dynamic filtering re-filters and re-sorts as the source's rows change.
    setDynamicSortFilter(true);
    setSortLocaleAware(true);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    // Every insert, removal, reset or layout change emits countChanged, even when the count ends
    // up the same.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &SearchFilterModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &SearchFilterModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &SearchFilterModel::countChanged);
}

void SearchFilterModel::setSource(QAbstractItemModel* source) {
    if (source == sourceModel()) return;
    setSourceModel(source);
    applyRole();
    emit sourceChanged();
}

void SearchFilterModel::setRoleName(const QString& name) {
    if (name == m_roleName) return;
    m_roleName = name;
    applyRole();
    emit roleNameChanged();
}

void SearchFilterModel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    invalidateRowsFilter();
    emit textChanged();
}

void SearchFilterModel::setSorted(bool sorted) {
    if (sorted == m_sorted) return;
    m_sorted = sorted;
    // A column of -1 returns the rows to the source's order.
    if (sorted) sort(0);
    else sort(-1);
    emit sortedChanged();
}

void SearchFilterModel::applyRole() {
    // If there is no source, or the name is not in the source's role names, the model falls back
    // to Qt::DisplayRole. For example, the default "name" on a model without that role searches
    // and sorts the display text.
    const int role = sourceModel() ? sourceModel()->roleNames().key(m_roleName.toUtf8(), -1) : -1;
    setFilterRole(role < 0 ? Qt::DisplayRole : role);
    setSortRole(role < 0 ? Qt::DisplayRole : role);
    // invalidate re-runs the filter with the new role; the sort is applied again afterwards when
    // it is on.
    invalidate();
    if (m_sorted) sort(0);
}

bool SearchFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const QString needle = m_text.trimmed();
    // Text made only of blanks accepts every row.
    if (needle.isEmpty()) return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return sourceModel()->data(index, filterRole()).toString().contains(needle, Qt::CaseInsensitive);
}

bool SearchFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // Both texts are lowercased before the locale compare, so "apple" and "Apple" compare equal
    // and neither counts as less.
    return QString::localeAwareCompare(sourceModel()->data(left, sortRole()).toString().toLower(),
                                       sourceModel()->data(right, sortRole()).toString().toLower()) < 0;
}

#include "moc_search_filter_model.cpp"
