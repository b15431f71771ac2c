/*
 * Keeps the travellers' birth dates, with a lasting id and the typed text for each entry kept
 * beside the state. Every change updates m_ids and m_shown before emitState, because publish pairs
 * each stored entry with the id at the same index in m_ids.
 */
#include "features/product/domain/product_number_and_age_of_lampoon_cubit.h"

#include "features/product/domain/product_validators.h"

ProductNumberAndAgeOfLampoonCubit::ProductNumberAndAgeOfLampoonCubit(ProductNumberAndAgeOfLampoonState initial,
                                                                     QObject* parent)
    : Cubit(std::move(initial), parent), m_rows([](const ProductInsuredRow& r) { return QString::number(r.rowId); }) {
    // Stored entries get ids 0, 1, 2 and so on; m_nextId only grows, so a removed id is never
    // reused.
    for (int i = 0; i < count(); ++i) m_ids << m_nextId++;
    m_shown = state().insureds;
    publish(state());
}

void ProductNumberAndAgeOfLampoonCubit::addInsured() {
    ProductNumberAndAgeOfLampoonState next = state();
    next.insureds << QString();
    m_ids << m_nextId++;
    m_shown << QString();
    emitState(next);
}

void ProductNumberAndAgeOfLampoonCubit::changeInsured(int index, const QString& value) {
    if (index < 0 || index >= count()) return;
    ProductNumberAndAgeOfLampoonState next = state();
    next.insureds[index] = value;
    m_shown[index] = value;
    emitState(next);
}

void ProductNumberAndAgeOfLampoonCubit::removeInsured(int index) {
    if (index < 0 || index >= count()) return;
    ProductNumberAndAgeOfLampoonState next = state();
    next.insureds.removeAt(index);
    m_ids.removeAt(index);
    m_shown.removeAt(index);
    emitState(next);
}

void ProductNumberAndAgeOfLampoonCubit::editInsured(int index, const QString& text) {
    if (index < 0 || index >= count()) return;
    // The typed text is kept before the check, so shownText returns it even when the entry is not
    // stored.
    m_shown[index] = text;
    // A partly typed or impossible date keeps the entry as it was.
    if (ProductValidators().dateMask()->validate(text)) return;
    changeInsured(index, text);
}

void ProductNumberAndAgeOfLampoonCubit::publish(const ProductNumberAndAgeOfLampoonState& previous) {
    QList<ProductInsuredRow> rows;
    for (int i = 0; i < count(); ++i) rows << ProductInsuredRow{m_ids[i], state().insureds[i]};
    m_rows.setItems(std::move(rows));
    // countChanged fires only when the number of entries changes, not when a date is edited.
    if (previous.insureds.size() != state().insureds.size()) emit countChanged();
}

#include "moc_product_number_and_age_of_lampoon_cubit.cpp"
