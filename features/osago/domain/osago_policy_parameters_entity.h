#pragma once
// The policy period of an OSAGO draft: the period as shown in the list, first and last day of cover.

#include "libs/base/json_codec.h"
#include "features/osago/domain/osago_text_form.h"

#include <optional>

struct OSAGOPolicyParametersEntity {
    std::optional<QString> insurancePeriod;          // "3 месяца", in the language of the moment
    std::optional<QString> insurancePeriodStartDate; // "dd.MM.yyyy"
    std::optional<QString> endOfTheInsurancePeriod;  // "dd.MM.yyyy"

    bool operator==(const OSAGOPolicyParametersEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOPolicyParametersEntity, (), (insurancePeriod, insurancePeriodStartDate, endOfTheInsurancePeriod))
OSAGO_NAMED_TEXT_FORM(OSAGOPolicyParametersEntity)
