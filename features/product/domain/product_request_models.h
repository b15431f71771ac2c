#pragma once
// The travel request bodies, built from the draft as it is when the call is made. Keys go out in
// the order the server's forms list them; blanks are taken out of typed amounts.

#include "features/product/domain/product_draft_entity.h"

#include <boost/json.hpp>

#include <optional>

namespace ProductRequests {
// The back-office product code ("AgrTravelb2c"); empty for `none`.
QString productCode(ProductType type);
} // namespace ProductRequests

struct ProductRequestPreCalcModel {
    ProductDraftEntity draft;
    QString product() const { return ProductRequests::productCode(draft.productType); }
    boost::json::object call() const;
};

struct ProductRequestCalcModel {
    ProductDraftEntity draft;
    QString product() const { return ProductRequests::productCode(draft.productType); }
    // The policyholder as a back-office subject.
    boost::json::object subjEdit() const;
    // The contract; "subject_id" only with a non-empty id (the manual application sends none).
    boost::json::object agrCalc(const std::optional<QString>& subjId = std::nullopt) const;
};

struct ProductRequestConfirmModel {
    ProductDraftEntity draft;
    std::optional<QString> emailValidCode;
    QString product() const { return ProductRequests::productCode(draft.productType); }
    boost::json::object call() const;
};
