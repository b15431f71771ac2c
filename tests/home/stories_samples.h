#pragma once
// The stories answer and the page that holds the strip in the stories screen tests.

#include <QByteArray>

namespace stories_samples {

// Story 0: a slide with text and a link, then one with a label but no link; story 1 unwatched.
inline const QByteArray kStories = R"({"data": [
  {"id": 1, "text_preview": "ОСАГО онлайн", "image": "c0.png", "story_slides": [
    {"id": 11, "card_slide_title": "Полис за 5 минут", "card_slide_text": "Оформите ОСАГО без визита в офис",
     "card_slide_image": "s0.png", "button_is_active": 1, "card_slide_button": "Оформить",
     "button_url": "https://marlevo.example/osago"},
    {"id": 12, "card_slide_title": "Без ссылки", "card_slide_image": "s1.png", "card_slide_button": "Кнопка"}]},
  {"id": 2, "text_preview": "Путешествия", "image": "c1.png", "story_slides": [
    {"id": 21, "card_slide_title": "В дорогу", "card_slide_image": "s0.png"}]}
]})";

inline constexpr const char* kHostQml = R"(
import QtQuick
import Marlevo
Rectangle {
    objectName: "stripHost"
    color: AppTheme.white
    StoriesHorizontalListView { y: 100 }
}
)";
} // namespace stories_samples
