#pragma once

#include "libs/base/json_codec.h"

#include <optional>

// An appeal to the insurer: the feedback form's, or the review of a low app rating.
struct AppealEntity {
    QString theme;
    std::optional<QString> type;
    QString userName;
    QString userPhone;
    QString userEmail;
    QString text;
    bool isValidPolicy = false;
    std::optional<QString> policyNumber;
    std::optional<bool> isClientCompany;
    bool operator==(const AppealEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(AppealEntity, (),
                      (theme, type, userName, userPhone, userEmail, text, isValidPolicy, policyNumber, isClientCompany))
