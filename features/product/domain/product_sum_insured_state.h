#pragma once
// The sum-insured step: loading the offered sums, then the chosen sum with its currency.

#include "foundation/utils/json_union.h"
#include "features/product/domain/product_enums.h"
#include "features/product/domain/product_sum_entity.h"

#include <QList>

#include <optional>

struct ProductSumInsuredData {
    static constexpr const char* runtimeType = "data";
    std::optional<int> selectedRadioIndex; // position of the chosen sum in `currencies`
    int selectedTabIndex = 0;              // abroad: 0 euro, 1 dollar
    QString currencySum;                   // `title` of the chosen sum
    ProductCurrencyType currencyType = ProductCurrencyType::none;
    QString currencyUnicode;
    QList<ProductSumEntity> currencies;
    bool operator==(const ProductSumInsuredData&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductSumInsuredData, (),
                      (selectedRadioIndex, selectedTabIndex, currencySum, currencyType, currencyUnicode, currencies))

struct ProductSumInsuredState {
    static constexpr const char* unionName = "ProductSumInsuredState";
    std::variant<UnionInitial, UnionLoading, ProductSumInsuredData, UnionFailure> value;
    bool operator==(const ProductSumInsuredState&) const = default;
};
