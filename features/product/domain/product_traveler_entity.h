#pragma once
// One traveller of the traveller-details step (names as in the passport for trips abroad).

#include "libs/base/json_codec.h"
#include "features/product/domain/product_enums.h"

#include <optional>

struct ProductTravelerEntity {
    bool isInsuredIsTheInsured = false; // this traveller is the policyholder
    bool showInsuredIsTheInsured = true;
    QString plugFullName; // placeholder shown instead of an empty name
    QString fullName;
    QString birthDate; // "dd.MM.yyyy"
    bool isTravelerValid = false;
    ProductGenderType gender = ProductGenderType::none;
    std::optional<int> genderIndex; // 0 male, 1 female, -1 none; absent for travellers made from birth dates
    bool operator==(const ProductTravelerEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductTravelerEntity, (),
                      (isInsuredIsTheInsured, showInsuredIsTheInsured, plugFullName, fullName, birthDate,
                       isTravelerValid, gender, genderIndex))
