#pragma once
// One destination country: the back office's id (what the price requests send), its name, its
// OKSM code (0 when unknown) and whether the countries step has it picked.

#include "foundation/utils/json_required.h"

struct ProductCountryEntity {
    qint64 id = 0;
    QString name;
    qint64 codeOkcm = 0;
    bool isSelected = false;
    bool operator==(const ProductCountryEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductCountryEntity, (), (id, name, codeOkcm, isSelected))
MARLEVO_JSON_REQUIRED(ProductCountryEntity, "id", "name", "codeOkcm")
