#pragma once
// The program step: the catalogue as shown (stored with the draft) and the chosen program;
// `program`, `programType` and `selectedIndex` are set together.

#include "foundation/utils/json_union.h"
#include "features/product/domain/product_program_entity.h"

#include <QList>

#include <optional>

struct ProductInsuranceProgramData {
    static constexpr const char* runtimeType = "data";
    QList<ProductProgramEntity> programs;
    QString program;
    ProductProgramType programType = ProductProgramType::none;
    std::optional<int> selectedIndex;
    bool operator==(const ProductInsuranceProgramData&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductInsuranceProgramData, (), (programs, program, programType, selectedIndex))
MARLEVO_JSON_REQUIRED(ProductInsuranceProgramData, "programs")

struct ProductInsuranceProgramState {
    static constexpr const char* unionName = "ProductInsuranceProgramState";
    std::variant<UnionInitial, UnionLoading, ProductInsuranceProgramData, UnionFailure> value;
    bool operator==(const ProductInsuranceProgramState&) const = default;
};
