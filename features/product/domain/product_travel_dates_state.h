#pragma once
// The travel dates step: policy kind, contract kind, the first and last day of cover and the
// number of insured days as typed (dates as "dd.MM.yyyy").

#include "libs/base/json_codec.h"
#include "features/product/domain/product_enums.h"

struct ProductTravelDatesState {
    PolicyParametersType policyParametersType = PolicyParametersType::single;
    ProductAgrType productAgrType = ProductAgrType::none;
    qint64 selectedIndex = 0; // 0 single, 1 multiple
    QString startDate;
    QString endDate;
    QString countDay = QStringLiteral("365");
    bool operator==(const ProductTravelDatesState&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductTravelDatesState, (),
                      (policyParametersType, productAgrType, selectedIndex, startDate, endDate, countDay))
