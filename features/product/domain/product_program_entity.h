#pragma once
// One insurance program of the catalogue: title, one-line summary, the cover lines, the program.

#include "foundation/utils/json_required.h"
#include "features/product/domain/product_enums.h"

#include <QStringList>

struct ProductProgramEntity {
    QString title;
    QString subtitle;
    QStringList description;
    ProductProgramType programType = ProductProgramType::none;
    bool operator==(const ProductProgramEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductProgramEntity, (), (title, subtitle, description, programType))
MARLEVO_JSON_REQUIRED(ProductProgramEntity, "title", "subtitle", "description", "programType")
