#pragma once
// The address picker's state: nothing yet, hints loading, the hints with the chosen one, or a
// failure. The policyholder keeps the state in which the registration address was chosen.

#include "foundation/utils/json_union.h"
#include "features/product/domain/product_address_entity.h"

#include <QList>

#include <optional>

struct ProductEnteringAnAddressData {
    static constexpr const char* runtimeType = "data";
    QList<ProductAddressEntity> addresses;
    QString searchText;
    std::optional<ProductAddressEntity> selectedAddress;
    std::optional<ErrorModel> error;
    bool operator==(const ProductEnteringAnAddressData&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductEnteringAnAddressData, (), (addresses, searchText, selectedAddress, error))
MARLEVO_JSON_REQUIRED(ProductEnteringAnAddressData, "addresses")

struct ProductEnteringAnAddressState {
    static constexpr const char* unionName = "ProductEnteringAnAddressState";
    std::variant<UnionInitial, UnionLoading, ProductEnteringAnAddressData, UnionFailure> value;
    bool operator==(const ProductEnteringAnAddressState&) const = default;

    // The chosen address of the data case; absent in every other case.
    std::optional<ProductAddressEntity> selectedAddress() const {
        if (auto* data = std::get_if<ProductEnteringAnAddressData>(&value)) return data->selectedAddress;
        return std::nullopt;
    }
};
