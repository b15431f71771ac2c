#include "features/osago/presentation/vehicle/osago_vehicle_list_model.h"

#include "features/osago/presentation/widgets/osago_alphabet_list_model.h"

OSAGOVehicleListModel::OSAGOVehicleListModel(bool grouped, QObject* parent)
    : QAbstractListModel(parent), m_grouped(grouped) {}

void OSAGOVehicleListModel::setItems(const QList<OSAGOItemEntity>& items, const Mark& previous) {
    QList<Row> rows;
    if (m_grouped) {
        QList<std::optional<QString>> names;
        for (const auto& item : items) names << item.name;
        for (const auto& e : OSAGOAlphabetListModel::group(names))
            rows << Row{e.position, e.name, false, e.letter, e.header, e.divider};
    } else {
        for (int i = 0; i < items.size(); ++i)
            rows << Row{i, items[i].name.value_or(QString()), false, QString(), false, i > 0};
    }
    for (Row& row : rows) row.previous = previous && previous(items.at(row.position));
    if (rows == m_rows && items == m_items) return;
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_items = items;
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges) emit countChanged();
}

QVariant OSAGOVehicleListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& r = m_rows.at(index.row());
    switch (role) {
    case PositionRole: return r.position;
    case NameRole: return r.name;
    case PreviousRole: return r.previous;
    case LetterRole: return r.letter;
    case HeaderRole: return r.header;
    case DividerRole: return r.divider;
    default: return {};
    }
}

QHash<int, QByteArray> OSAGOVehicleListModel::roleNames() const {
    return {{PositionRole, "position"}, {NameRole, "name"},     {PreviousRole, "previous"},
            {LetterRole, "letter"},     {HeaderRole, "header"}, {DividerRole, "divider"}};
}

#include "moc_osago_vehicle_list_model.cpp"
