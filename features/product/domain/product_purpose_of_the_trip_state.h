#pragma once
// The purpose step: the chosen row, its label as shown when chosen, its class, and for work trips
// the chosen profession.

#include "libs/base/json_codec.h"
#include "features/product/domain/product_enums.h"

#include <optional>

struct ProductPurposeOfTheTripState {
    std::optional<int> selectedIndex;
    QString selectedValue;
    ProductPurposeOfTheTripType productPurposeOfTheTripType = ProductPurposeOfTheTripType::none;
    QString valueTextForm;
    bool showTextForm = false;
    bool operator==(const ProductPurposeOfTheTripState&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductPurposeOfTheTripState, (),
                      (selectedIndex, selectedValue, productPurposeOfTheTripType, valueTextForm, showTextForm))
