/*
 * Describes the stories answer as decoded from JSON: a story record with an optional list of slide
 * records, where every field is optional. BOOST_DESCRIBE_STRUCT exposes the members to the codec,
 * and each JsonKeyOf maps the camel-case members to the server's snake_case keys. The toEntity
 * methods turn these records into domain entities with full picture addresses.
 */
#pragma once

#include "libs/base/json_codec.h"
#include "features/stories/domain/stories_entity.h"

#include <optional>

// One slide of a story answer, with the server's keys.
struct InsideStoriesDTO {
    std::optional<std::int64_t> id;
    std::optional<QString> cardSlideTitle;
    std::optional<QString> cardSlideText;
    std::optional<QString> cardSlideImage;
    std::optional<std::int64_t> buttonIsActive; // sent by the server, not used by the app
    std::optional<QString> cardSlideButton;
    std::optional<QString> buttonUrl;

    InsideStoriesEntity toEntity(const QString& baseUrl) const;
    bool operator==(const InsideStoriesDTO&) const = default;
};
BOOST_DESCRIBE_STRUCT(InsideStoriesDTO, (),
                      (id, cardSlideTitle, cardSlideText, cardSlideImage, buttonIsActive, cardSlideButton, buttonUrl))

template <> struct JsonKeyOf<InsideStoriesDTO> {
    // Only id is unlisted here, so it is used unchanged as its key.
    static constexpr const char* name(std::string_view m) {
        if (m == "cardSlideTitle") return "card_slide_title";
        if (m == "cardSlideText") return "card_slide_text";
        if (m == "cardSlideImage") return "card_slide_image";
        if (m == "buttonIsActive") return "button_is_active";
        if (m == "cardSlideButton") return "card_slide_button";
        if (m == "buttonUrl") return "button_url";
        return m.data();
    }
};

// One story of the answer, with the server's keys.
struct StoriesDTO {
    std::optional<std::int64_t> id;
    std::optional<QString> textPreview;
    std::optional<QString> image;
    std::optional<QList<InsideStoriesDTO>> storySlides;

    StoriesEntity toEntity(const QString& baseUrl) const;
    bool operator==(const StoriesDTO&) const = default;
};
BOOST_DESCRIBE_STRUCT(StoriesDTO, (), (id, textPreview, image, storySlides))

template <> struct JsonKeyOf<StoriesDTO> {
    // id and image are unlisted, so they keep their own names as keys.
    static constexpr const char* name(std::string_view m) {
        if (m == "textPreview") return "text_preview";
        if (m == "storySlides") return "story_slides";
        return m.data();
    }
};
