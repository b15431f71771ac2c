#pragma once
// The traveller-details step: the travellers in the order shown.

#include "foundation/utils/json_required.h"
#include "features/product/domain/product_traveler_entity.h"

#include <QList>

struct ProductTravelersState {
    static constexpr int maxTravelers = 5;
    QList<ProductTravelerEntity> travelers;
    bool isTravelersValid = false; // every traveller has a name
    std::optional<int> insuredIndex; // the traveller marked as the policyholder
    bool operator==(const ProductTravelersState&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductTravelersState, (), (travelers, isTravelersValid, insuredIndex))
MARLEVO_JSON_REQUIRED(ProductTravelersState, "travelers")
