/*
 * Merges optional updates into the purpose step's state and emits the result.
 */
#include "features/product/domain/product_purpose_of_the_trip_cubit.h"

void ProductPurposeOfTheTripCubit::setValues(std::optional<ProductPurposeOfTheTripType> type,
                                             std::optional<QString> valueTextForm, std::optional<int> selectedIndex,
                                             std::optional<QString> selectedValue) {
    ProductPurposeOfTheTripState next = state();
    if (selectedIndex) next.selectedIndex = selectedIndex;
    if (selectedValue) next.selectedValue = *selectedValue;
    if (type) next.productPurposeOfTheTripType = *type;
    if (valueTextForm) next.valueTextForm = *valueTextForm;
    // This is recomputed on every call, so the profession field follows whichever row is now
    // chosen, including a row kept from before. For example, row 3 shows it and row 1 hides it.
    next.showTextForm = next.selectedIndex == 3;
    emitState(next);
}

#include "moc_product_purpose_of_the_trip_cubit.cpp"
