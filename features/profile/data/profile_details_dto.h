#pragma once
// The back office's envelope of the user's record. Values are kept as they come; only the parts
// the profile shows are read, and those must be texts.

#include "features/profile/domain/profile_details_entity.h"

#include <optional>

struct ProfileDetailsDTO {
    std::optional<QString> fullname;
    std::optional<QString> birthday;
    std::optional<QString> sex;
    std::optional<QString> email;
    std::optional<QString> phone;

    // `data` is the value under "data": null counts as an empty object, anything else must be one.
    static ProfileDetailsDTO fromData(const json::value& data);
    ProfileDetailsEntity toEntity() const;
};
