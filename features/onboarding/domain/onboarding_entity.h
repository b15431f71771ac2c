#pragma once

#include "app/utils/json_codec.h"

// One introduction page. Inactive pages are shown like active ones.
struct OnboardingEntity {
    std::int64_t id = 0;
    bool isActive = false;
    QString title;
    QString text;
    QString textButton;
    QString imageUrl; // full address of the page's SVG picture
    bool operator==(const OnboardingEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OnboardingEntity, (), (id, isActive, title, text, textButton, imageUrl))
