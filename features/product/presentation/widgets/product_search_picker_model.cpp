/*
 * The filtering model of the searchable picker. It keeps the full items, the current search and
 * the rows the sheet shows. Each search change rebuilds the filtered list and the rows, then emits
 * changed.
 */
#include "features/product/presentation/widgets/product_search_picker_model.h"

ProductSearchPickerModel::ProductSearchPickerModel(QString initial, QStringList items, QString title, QObject* parent)
    : QObject(parent), m_initial(std::move(initial)), m_items(std::move(items)), m_title(std::move(title)),
      m_rows() {
    refilter();
}

void ProductSearchPickerModel::setSearch(const QString& text) {
    if (text == m_search) return;
    m_search = text;
    refilter();
}

// The match is a case-insensitive substring, and the fixed entry is always kept. An empty search
// keeps every item, and a search for "eng" keeps "Engineer" plus the fixed entry. A row is marked
// only when marked() is non-empty and equals its text.
void ProductSearchPickerModel::refilter() {
    const QString wanted = m_search.toLower();
    m_filtered.clear();
    for (const QString& item : m_items)
        if (item == fixedEntry() || item.toLower().contains(wanted)) m_filtered << item;
    QList<ProductPickerRow> rows;
    const QString chosen = marked();
    for (const QString& item : m_filtered) rows << ProductPickerRow{item, !chosen.isEmpty() && item == chosen};
    m_rows.setItems(std::move(rows));
    emit changed();
}

#include "moc_product_search_picker_model.cpp"
