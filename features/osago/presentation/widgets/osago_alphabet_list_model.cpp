/*
 * Turns a caller-sorted list of optional names into list rows grouped by first letter, for QML
 * views and C++ callers. setItems takes QML maps and setEntities takes domain entities, rebuilding
 * the maps from them. Both pull out the names and pass them to regroup, which resets the model
 * with the rows built by group and emits itemsChanged. data and roleNames expose each Entry's
 * fields under five roles.
 */
#include "features/osago/presentation/widgets/osago_alphabet_list_model.h"

#include "features/osago/presentation/widgets/osago_kit.h"

namespace {
// A missing "name" key or a null value gives nullopt, so the item counts as nameless. A non-map
// item reads as an empty map and is nameless too.
std::optional<QString> nameOf(const QVariant& item) {
    const QVariant name = item.toMap().value(QStringLiteral("name"));
    if (!name.isValid() || name.isNull()) return std::nullopt;
    return name.toString();
}
} // namespace

// Walks the names once, keeping in previous the letter of the last header. previous starts empty,
// so the first non-empty letter always opens a group.
QList<OSAGOAlphabetListModel::Entry> OSAGOAlphabetListModel::group(const QList<std::optional<QString>>& names) {
    QList<Entry> out;
    QString previous;
    for (int i = 0; i < names.size(); ++i) {
        Entry e;
        e.position = i;
        e.name = names[i].value_or(QString());
        e.letter = osago_kit::groupLetter(names[i]);
        // Plain code-unit order, as the list's letters are compared.
        const int order = QString::compare(previous, e.letter, Qt::CaseSensitive);
        // Example with letters A, B, B, A: "" < A gives a header, A < B a header, B == B a
        // divider, and B > A gives neither. An empty letter at the start compares equal to the
        // empty previous, so it becomes a divider.
        e.header = order < 0;
        e.divider = order == 0;
        // Only headers move previous, so an out-of-order item does not restart the grouping.
        if (e.header) previous = e.letter;
        out << e;
    }
    return out;
}

void OSAGOAlphabetListModel::regroup(const QList<std::optional<QString>>& names) {
    // The full reset makes attached views re-read every row. itemsChanged also drives the count
    // property.
    beginResetModel();
    m_entries = group(names);
    endResetModel();
    emit itemsChanged();
}

void OSAGOAlphabetListModel::setItems(const QVariantList& items) {
    m_items = items;
    QList<std::optional<QString>> names;
    for (const QVariant& item : items) names << nameOf(item);
    regroup(names);
}

void OSAGOAlphabetListModel::setEntities(const QList<OSAGOItemEntity>& items) {
    // m_items is rebuilt as maps so the items property matches the entities. Absent fields are
    // stored as null QVariants, which nameOf treats as missing.
    m_items.clear();
    QList<std::optional<QString>> names;
    for (const auto& item : items) {
        QVariantMap map;
        map.insert(QStringLiteral("name"), item.name ? QVariant(*item.name) : QVariant());
        map.insert(QStringLiteral("identifier"), item.identifier ? QVariant(*item.identifier) : QVariant());
        m_items << map;
        names << item.name;
    }
    regroup(names);
}

QVariant OSAGOAlphabetListModel::data(const QModelIndex& index, int role) const {
    // A row past the end gives an invalid QVariant, and so does an unknown role.
    if (!index.isValid() || index.row() >= m_entries.size()) return {};
    const Entry& e = m_entries.at(index.row());
    switch (role) {
    case PositionRole: return e.position;
    case NameRole: return e.name;
    case LetterRole: return e.letter;
    case HeaderRole: return e.header;
    case DividerRole: return e.divider;
    default: return {};
    }
}

// These are the names QML delegates use to read the roles.
QHash<int, QByteArray> OSAGOAlphabetListModel::roleNames() const {
    return {{PositionRole, "position"}, {NameRole, "name"}, {LetterRole, "letter"},
            {HeaderRole, "header"}, {DividerRole, "divider"}};
}

#include "moc_osago_alphabet_list_model.cpp"
