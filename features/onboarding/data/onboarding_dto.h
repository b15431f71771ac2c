#pragma once

#include "libs/base/json_codec.h"
#include "features/onboarding/domain/onboarding_entity.h"

#include <optional>

// One page of the onboarding answer, with the server's keys.
struct OnboardingDto {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> isActive;
    std::optional<QString> title;
    std::optional<QString> text;
    std::optional<QString> textButton;
    std::optional<QString> image;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // A missing button label becomes the translated "further"; an empty one stays empty.
    OnboardingEntity toEntity(const QString& baseUrl) const;
    bool operator==(const OnboardingDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(OnboardingDto, (), (id, isActive, title, text, textButton, image, createdAt, updatedAt))

template <> struct JsonKeyOf<OnboardingDto> {
    static constexpr const char* name(std::string_view m) {
        if (m == "isActive") return "is_active";
        if (m == "textButton") return "text_button";
        if (m == "createdAt") return "created_at";
        if (m == "updatedAt") return "updated_at";
        return m.data();
    }
};
