#pragma once
// The result of the premium calculation: the back office's contract and the premium. osagoPrem
// present means the calculation is finished.

#include "libs/base/json_codec.h"
#include "features/osago/domain/osago_text_form.h"

#include <optional>

struct OSAGOAgrCalcEntity {
    std::optional<QString> contractId;
    std::optional<QString> premiumSum;
    std::optional<QString> osagoPrem;

    bool operator==(const OSAGOAgrCalcEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOAgrCalcEntity, (), (contractId, premiumSum, osagoPrem))
OSAGO_NAMED_TEXT_FORM(OSAGOAgrCalcEntity)
