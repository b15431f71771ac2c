#pragma once
// The e-mail code confirmation of a travel purchase: nothing sent yet, the code being checked, the
// back office's answer, or a failure. Never stored.

#include "foundation/utils/json_union.h"
#include "features/product/domain/product_calc_entity.h"

struct ProductConfirmationOfPurchaseData {
    static constexpr const char* runtimeType = "data";
    ProductCalcEntity calc;
    bool operator==(const ProductConfirmationOfPurchaseData&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductConfirmationOfPurchaseData, (), (calc))

struct ProductConfirmationOfPurchaseState {
    static constexpr const char* unionName = "ProductConfirmationOfPurchaseState";
    std::variant<UnionInitial, UnionLoading, ProductConfirmationOfPurchaseData, UnionFailure> value;
    bool operator==(const ProductConfirmationOfPurchaseState&) const = default;
};
