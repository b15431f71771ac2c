#pragma once
// The countries step as a draft keeps it. The load status of the country list is the screen's
// business and is never stored, so it is left out of the JSON form.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "features/product/domain/product_country_entity.h"

#include <QList>

#include <optional>

struct ProductCountrySelectionState {
    // Not stored: none (idle), waiting, or none with the error of a failed load.
    AsyncSnapshot<bool, ErrorModel> asyncSnapshot;
    QList<ProductCountryEntity> countries;
    QList<ProductCountryEntity> searchCountries;
    QList<ProductCountryEntity> selectedCountries; // in the order picked
    QString searchText;
    bool atLeastOneCountryIsPartOfTheCis = false;
    std::optional<bool> inYouAlreadyAbroad; // absent: not answered yet
    bool operator==(const ProductCountrySelectionState&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductCountrySelectionState, (),
                      (countries, searchCountries, selectedCountries, searchText, atLeastOneCountryIsPartOfTheCis,
                       inYouAlreadyAbroad))
