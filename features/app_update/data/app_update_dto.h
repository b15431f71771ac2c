#pragma once
// The version list of one store, as the server sends it.

#include "libs/base/json_codec.h"

#include <QString>

#include <optional>

struct AppUpdateDto {
    std::optional<QString> softUpdate;
    std::optional<QString> hardUpdate;
    std::optional<QString> storeUrl;
    std::optional<QString> appVersion;
    bool operator==(const AppUpdateDto&) const = default;

    // Every key is optional; a present non-text value (also of "buildNumber") fails with JsonDecodeError.
    static AppUpdateDto fromJson(const json::value& v);
};
BOOST_DESCRIBE_STRUCT(AppUpdateDto, (), (softUpdate, hardUpdate, storeUrl, appVersion))
