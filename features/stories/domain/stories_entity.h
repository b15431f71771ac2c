#pragma once

#include "libs/base/json_codec.h"

#include <QList>
#include <optional>

// One slide of a story; `image` is the full picture address.
struct InsideStoriesEntity {
    bool isShown = false; // never set: only whole stories are marked as watched
    std::optional<std::int64_t> id;
    std::optional<QString> title;
    std::optional<QString> text;
    QString image;
    std::optional<QString> buttonText;
    std::optional<QString> buttonUrl;
    bool operator==(const InsideStoriesEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(InsideStoriesEntity, (), (isShown, id, title, text, image, buttonText, buttonUrl))

// A story of the strip. `isShown` and `countShown` live for the run only: watched to the end,
// and the slide at which the viewer resumes it.
struct StoriesEntity {
    bool isShown = false;
    std::int64_t countShown = 0;
    std::optional<std::int64_t> id;
    std::optional<QString> text;
    QString image;
    QList<InsideStoriesEntity> storySlides;
    bool operator==(const StoriesEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(StoriesEntity, (), (isShown, countShown, id, text, image, storySlides))
