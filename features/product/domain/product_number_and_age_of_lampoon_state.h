#pragma once
// The number-and-ages step: one birth date ("dd.MM.yyyy", empty until filled) per traveller. A new
// draft starts with one empty entry, so the screen shows one card to fill.

#include "foundation/utils/json_required.h"

#include <QStringList>

#include <optional>

struct ProductNumberAndAgeOfLampoonState {
    static constexpr int maxInsureds = 5;
    QStringList insureds{QString()};
    std::optional<int> selectedIndex;
    bool operator==(const ProductNumberAndAgeOfLampoonState&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductNumberAndAgeOfLampoonState, (), (insureds, selectedIndex))
MARLEVO_JSON_REQUIRED(ProductNumberAndAgeOfLampoonState, "insureds")
