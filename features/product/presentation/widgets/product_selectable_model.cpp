/*
 * Keeps the sheet's selection and search in step with its row and chip lists. Every change goes
 * through refresh, which rebuilds the filtered values and both lists, then emits changed once. Row
 * ticks and chip taps both go through select, so the selection is edited in one place. The caller
 * sees the selection only when save runs.
 */
#include "features/product/presentation/widgets/product_selectable_model.h"

ProductSelectableModel::ProductSelectableModel(QList<ProductProgramInsuredValueEntity> selection,
                                               ProductProgramInsuredEntity risk, OnSave onSave, QObject* parent)
    : QObject(parent), m_selection(std::move(selection)), m_risk(std::move(risk)), m_onSave(std::move(onSave)) {
    // Fills rows and chips before QML first reads them.
    refresh();
}

void ProductSelectableModel::setSearch(const QString& text) {
    if (text == m_search) return;
    m_search = text;
    refresh();
}

void ProductSelectableModel::select(const ProductProgramInsuredValueEntity& value, bool ticked) {
    QList<ProductProgramInsuredValueEntity> next = m_selection;
    const auto at = next.indexOf(value);
    // Unticking a value that is not in the selection leaves the list as it was, but refresh still
    // runs and emits changed.
    if (ticked) next << value;
    else if (at >= 0) next.removeAt(at);
    m_selection = next;
    refresh();
}

void ProductSelectableModel::tickRow(int row, bool ticked) {
    if (row < 0 || row >= m_filtered.size()) return;
    select(m_filtered[row], ticked);
}

void ProductSelectableModel::removeChip(int index) {
    if (index < 0 || index >= m_selection.size()) return;
    select(m_selection[index], false);
}

bool ProductSelectableModel::save() {
    if (m_selection.isEmpty()) return false;
    if (m_onSave) m_onSave(m_selection);
    return true;
}

void ProductSelectableModel::refresh() {
    // An empty search keeps every value, because every text contains the empty string. Both sides
    // are lowered, so "Ski" keeps a value whose text is "skiing".
    const QString wanted = m_search.toLower();
    m_filtered.clear();
    for (const auto& v : m_risk.values)
        if (v.textRu.toLower().contains(wanted)) m_filtered << v;
    QList<ProductSelectableRow> rows;
    for (const auto& v : m_filtered) rows << ProductSelectableRow{v.textRu, m_selection.contains(v)};
    m_rows.setItems(std::move(rows));
    QList<ProductSelectableRow> chips;
    for (const auto& v : m_selection) chips << ProductSelectableRow{v.textRu, true};
    m_chips.setItems(std::move(chips));
    emit changed();
}

#include "moc_product_selectable_model.cpp"
