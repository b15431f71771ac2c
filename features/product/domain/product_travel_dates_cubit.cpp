/*
 * Updates the dates step: a tab sets the policy kind, and the step's values set the dates, the day
 * count and the contract kind.
 */
#include "features/product/domain/product_travel_dates_cubit.h"

void ProductTravelDatesCubit::setSelectedIndex(int index) {
    // Indexes other than 0 and 1 are ignored.
    if (index != 0 && index != 1) return;
    ProductTravelDatesState next = state();
    next.policyParametersType = index == 0 ? PolicyParametersType::single : PolicyParametersType::multiple;
    next.selectedIndex = index;
    emitState(next);
}

void ProductTravelDatesCubit::setValues(const QString& startDate, const QString& endDate, const QString& countDay) {
    ProductTravelDatesState next = state();
    next.startDate = startDate;
    next.endDate = endDate;
    next.countDay = countDay;
    // The contract kind follows the policy kind at the time of this call, so the tab must be set
    // before this call for the two to match.
    next.productAgrType = next.policyParametersType == PolicyParametersType::single ? ProductAgrType::clsTravelOne
                                                                                     : ProductAgrType::clsTravelMulti;
    emitState(next);
}

#include "moc_product_travel_dates_cubit.cpp"
