/*
 * Holds the additional-risks step as a four-way union: not yet started, loading, the loaded risk
 * list, or a failure. Only the data case carries risks, kept in list order. Equality compares
 * whole states member by member.
 */
#pragma once
// The additional-risks step: the risks in display order with the customer's choices.

#include "foundation/utils/json_union.h"
#include "features/product/domain/product_program_insured_entity.h"

struct ProductProgramInsuredData {
    static constexpr const char* runtimeType = "data";
    QList<ProductProgramInsuredEntity> programs;
    bool operator==(const ProductProgramInsuredData&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductProgramInsuredData, (), (programs))
MARLEVO_JSON_REQUIRED(ProductProgramInsuredData, "programs")

struct ProductProgramInsuredState {
    static constexpr const char* unionName = "ProductProgramInsuredState";
    std::variant<UnionInitial, UnionLoading, ProductProgramInsuredData, UnionFailure> value;
    bool operator==(const ProductProgramInsuredState&) const = default;
};
