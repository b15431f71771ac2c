/*
 * Converts decoded story and slide records into entities, building each picture address from the
 * base URL and the storage path.
 */
#include "features/stories/data/stories_dto.h"

namespace {
// For example, base B and file "a.png" give B + "/storage/admin/a.png"; a missing file leaves the
// address ending in the slash.
QString fileAddress(const QString& baseUrl, const std::optional<QString>& file) {
    return baseUrl + QStringLiteral("/storage/admin/") + file.value_or(QString());
}
} // namespace

InsideStoriesEntity InsideStoriesDTO::toEntity(const QString& baseUrl) const {
    return InsideStoriesEntity{false,           id, cardSlideTitle, cardSlideText, fileAddress(baseUrl, cardSlideImage),
                               cardSlideButton, buttonUrl};
}

StoriesEntity StoriesDTO::toEntity(const QString& baseUrl) const {
    QList<InsideStoriesEntity> slides;
    for (const auto& slide : storySlides.value_or(QList<InsideStoriesDTO>{})) slides.append(slide.toEntity(baseUrl));
    // New stories start unwatched at slide 0, and a missing slide list gives no slides.
    return StoriesEntity{false, 0, id, textPreview, fileAddress(baseUrl, image), std::move(slides)};
}
