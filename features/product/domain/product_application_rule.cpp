/*
 * Decides whether a travel draft must go to a manual application instead of being sold online.
 * applicationProcess checks the draft in turn and answers true at the first reason it finds. The
 * reasons are the remote flag, the clsWork3 purpose, a preliminary or final price above
 * maxOnlinePrice, an insured older than maxOnlineAge or with an unreadable birth date, and a
 * chosen sport in manualSportGroup.
 */
#include "features/product/domain/product_application_rule.h"

#include "foundation/utils/utils.h"
#include "features/product/domain/product_utils.h"

namespace ProductApplicationRule {
namespace {
bool priceAbove(const QString& price) {
    // An empty price never counts, and a price that cannot be read counts as 0, so it never
    // exceeds the limit.
    if (price.isEmpty()) return false;
    return ProductUtils::getClearNumFromString(price).value_or(0) > maxOnlinePrice;
}

bool anyTooOld(const QStringList& birthDates, const QDate& today) {
    for (const QString& text : birthDates) {
        const QDate birth = parseStrictDate(text);
        // A birth date that cannot be read counts as too old, which sends the draft to a manual
        // application.
        if (!birth.isValid()) return true;
        if (calculateAge(birth, today) > maxOnlineAge) return true;
    }
    return false;
}

bool manualSport(const std::optional<ProductProgramInsuredState>& risks) {
    // Only a state holding the ProductProgramInsuredData case is searched; no state or any other
    // case means no manual sport.
    const auto* data = unionCase<ProductProgramInsuredData>(risks);
    if (!data) return false;
    for (const auto& risk : data->programs) {
        if (risk.programType != ProductProgramInsuredType::risksSport) continue;
        for (const auto& sport : risk.selectedInsuredValues)
            if (sport.extraValue == manualSportGroup) return true;
    }
    return false;
}
} // namespace

bool applicationProcess(const ProductDraftEntity& draft, const QDate& today) {
    // Until the travellers are entered nothing is decided, not even a link's demand.
    if (!draft.productTravelersState) return false;
    if (draft.remoteApplicationProcess.value_or(false)) return true;
    if (draft.productPurposeOfTheTripState
        && draft.productPurposeOfTheTripState->productPurposeOfTheTripType == ProductPurposeOfTheTripType::clsWork3)
        return true;
    if (const auto& price = draft.productPreliminaryPriceState) {
        if (priceAbove(price->calc.preliminaryPrice) || priceAbove(price->calc.finalPrice)) return true;
    }
    if (draft.productNumberAndAgeOfLampoonState && anyTooOld(draft.productNumberAndAgeOfLampoonState->insureds, today))
        return true;
    return manualSport(draft.productProgramInsuredState);
}
} // namespace ProductApplicationRule
