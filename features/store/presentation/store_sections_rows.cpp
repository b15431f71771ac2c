/*
 * Turns store entries into card rows in the server's order, deciding for each whether it is shown,
 * whether it opens the mortgage flow, and how much space follows it.
 */
#include "features/store/presentation/store_sections_rows.h"

namespace store_rules {

// Matches exactly two product names; any other name is not mobile-only.
bool mobileOnlyProduct(const QString& name) {
    return name == QString::fromUtf8("Страхование спортсменов") || name == QString::fromUtf8("Страхование иностранных студентов");
}

QList<StoreCardRow> rows(const QList<StoreEntity>& entries, bool mobile) {
    QList<StoreCardRow> result;
    result.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const StoreEntity& e = entries.at(i);
        StoreCardRow row{e.name, e.title, e.text, e.url, e.pathIcon, e.pathBanner};
        const bool active = e.isActive == 1;
        const bool last = i == entries.size() - 1;
        // The last entry's card stands even where its product is mobile-only: it is the mortgage card.
        row.shown = active && (last || mobile || !mobileOnlyProduct(e.name));
        row.opensMortgage = active && last;
        // For example, on mobile an active entry gets 24 and an inactive one gets 0, while on
        // desktop every entry gets 6, shown or not.
        row.gapAfter = mobile ? (active ? 24 : 0) : 6;
        result << row;
    }
    return result;
}

} // namespace store_rules
