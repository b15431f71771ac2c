#pragma once

#include "app/utils/json_codec.h"

#include <QString>

// The profile's own sex values (namesake of the shared GenderType, kept apart on purpose).
namespace profile {
enum class GenderType { male, female, none };
BOOST_DESCRIBE_ENUM(GenderType, male, female, none)
} // namespace profile

struct ProfileDetailsEntity {
    QString fullName;
    QString birthday;
    profile::GenderType gender = profile::GenderType::none;
    QString phone;
    QString email;
    bool operator==(const ProfileDetailsEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProfileDetailsEntity, (), (fullName, birthday, gender, phone, email))
