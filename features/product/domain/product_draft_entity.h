#pragma once
// One travel purchase in progress: the answers of every step, the price and checkout state and a
// few flags. A step state that is absent has not been filled yet. The JSON form (seventeen keys in
// this order) is what the drafts store keeps: a stored file format.

#include "foundation/utils/json_required.h"
#include "foundation/domain/product_type.h"
#include "features/product/domain/product_country_selection_state.h"
#include "features/product/domain/product_insurance_program_state.h"
#include "features/product/domain/product_insured_state.h"
#include "features/product/domain/product_number_and_age_of_lampoon_state.h"
#include "features/product/domain/product_preliminary_price_state.h"
#include "features/product/domain/product_program_insured_state.h"
#include "features/product/domain/product_purpose_of_the_trip_state.h"
#include "features/product/domain/product_sum_insured_state.h"
#include "features/product/domain/product_travel_dates_state.h"
#include "features/product/domain/product_travelers_state.h"

#include <QDateTime>

#include <optional>

struct ProductDraftEntity {
    QString id; // version-1 UUID
    ProductType productType = ProductType::none;
    // A step saved with it (the default) makes an open price screen calculate again.
    bool isPassListener = true;
    bool inRussia = false;
    QString dateTimeCreate; // "yyyy-MM-dd HH:mm:ss.zzz", local time; the home screen sorts by it
    bool applicationProcess = false; // to be sent as a manual application (computed)
    std::optional<bool> remoteApplicationProcess; // demanded by the link that started the draft
    std::optional<ProductCountrySelectionState> productCountrySelectionState;
    std::optional<ProductTravelDatesState> productTravelDatesState;
    std::optional<ProductPurposeOfTheTripState> productPurposeOfTheTripState;
    std::optional<ProductSumInsuredState> productSumInsuredState;
    std::optional<ProductInsuranceProgramState> productInsuranceProgramState;
    std::optional<ProductNumberAndAgeOfLampoonState> productNumberAndAgeOfLampoonState;
    std::optional<ProductProgramInsuredState> productProgramInsuredState;
    std::optional<ProductPreliminaryPriceState> productPreliminaryPriceState;
    std::optional<ProductInsuredState> productInsuredState;
    std::optional<ProductTravelersState> productTravelersState;
    bool operator==(const ProductDraftEntity&) const = default;

    // The creation time as stored: milliseconds, with microseconds only when they are not zero
    // (the clock gives milliseconds).
    static QString dateTimeText(const QDateTime& moment);
};
BOOST_DESCRIBE_STRUCT(ProductDraftEntity, (),
                      (id, productType, isPassListener, inRussia, dateTimeCreate, applicationProcess,
                       remoteApplicationProcess, productCountrySelectionState, productTravelDatesState,
                       productPurposeOfTheTripState, productSumInsuredState, productInsuranceProgramState,
                       productNumberAndAgeOfLampoonState, productProgramInsuredState, productPreliminaryPriceState,
                       productInsuredState, productTravelersState))
MARLEVO_JSON_REQUIRED(ProductDraftEntity, "id", "productType")
