/*
 * Filters a list of picks by a case-insensitive substring match on each name, keeping the input
 * order.
 */
#include "features/osago/domain/osago_item_list.h"

QList<OSAGOItemEntity> osagoFilterList(const QList<OSAGOItemEntity>& list, const std::optional<QString>& searchText) {
    // An empty search text returns the list unchanged, as no text does.
    if (!searchText || searchText->isEmpty()) return list;
    const QString needle = searchText->toLower();
    QList<OSAGOItemEntity> out;
    for (const OSAGOItemEntity& item : list)
        if (item.name.value_or(QString()).toLower().contains(needle)) out << item;
    return out;
}
