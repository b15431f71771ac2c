#pragma once

#include "app/domain/product_type.h"

#include <QString>

// The product's insurance conditions document: the travel one on the travel-documents site (the
// MARLEVO_TRAVEL_DOCS_URL setting); empty for every other product.
QString conditionsUrl(ProductType type);
