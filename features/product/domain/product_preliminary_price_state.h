#pragma once
// The price state of one travel purchase: the calculation, the chosen payment method, and two
// answers of the moment that are never stored: the running request and a sent manual application.

#include "foundation/utils/json_required.h"
#include "foundation/domain/async_snapshot.h"
#include "features/product/domain/product_calc_entity.h"
#include "features/product/domain/product_payment_type.h"

#include "foundation/data/exceptions/error_model.h"

#include <optional>

struct ProductPreliminaryPriceState {
    using Snapshot = AsyncSnapshot<bool, ErrorModel>;

    ProductCalcEntity calc;
    std::optional<Snapshot> asyncSnapshot;        // not stored
    std::optional<bool> applicationProcessSuccess; // not stored
    ProductPaymentType paymentType = ProductPaymentType::cTypePaySBPElplat;
    bool operator==(const ProductPreliminaryPriceState&) const = default;

    bool isWaiting() const { return asyncSnapshot && asyncSnapshot->isWaiting(); }
    std::optional<ErrorModel> error() const { return asyncSnapshot ? asyncSnapshot->error : std::nullopt; }
};
BOOST_DESCRIBE_STRUCT(ProductPreliminaryPriceState, (), (calc, paymentType))
MARLEVO_JSON_REQUIRED(ProductPreliminaryPriceState, "calc")
