#include "features/osago/presentation/vehicle/osago_vehicle_list_model.h"

#include "foundation/presentation/kit/alphabet_list_model.h"

#include <QHash>

OSAGOVehicleListModel::OSAGOVehicleListModel(bool grouped, QObject* parent)
    : ValueListModel<OSAGOVehicleRow>([](const Row& r) { return r.key; }, parent), m_grouped(grouped) {}

void OSAGOVehicleListModel::setItems(const QList<OSAGOItemEntity>& items, const Mark& previous) {
    QList<Row> rows;
    rows.reserve(items.size());
    if (m_grouped) {
        QList<std::optional<QString>> names;
        names.reserve(items.size());
        for (const auto& item : items) names << item.name;
        for (const auto& e : AlphabetListModel::group(names))
            rows << Row{e.position, e.name, false, e.letter, e.header, e.divider, {}};
    } else {
        for (int i = 0; i < items.size(); ++i)
            rows << Row{i, items[i].name.value_or(QString()), false, QString(), false, i > 0, {}};
    }
    // An item is known by its id and name; the same pair again by its count so far (a search
    // keeps or drops such twins together, so the count stays the same).
    QHash<QString, int> seen;
    for (Row& row : rows) {
        const OSAGOItemEntity& item = items.at(row.position);
        row.previous = previous && previous(item);
        const QString identity = QString::number(item.identifier.value_or(0), 'g', 17) + QLatin1Char('\n') + row.name;
        row.key = identity + QLatin1Char('\n') + QString::number(seen[identity]++);
    }
    m_items = items;
    ValueListModel<OSAGOVehicleRow>::setItems(std::move(rows));
}

#include "moc_osago_vehicle_list_model.cpp"
