/*
 * Missing id becomes 0 and missing texts empty; isActive is true only for exactly 1, so 0, 2 or
 * absent read false. The picture address joins baseUrl, "/storage/admin/" and the image name;
 * without an image it ends at "/storage/admin/".
 */
#include "features/onboarding/data/onboarding_dto.h"

#include "foundation/localization/localization.h"

OnboardingEntity OnboardingDto::toEntity(const QString& baseUrl) const {
    return OnboardingEntity{id.value_or(0),
                            isActive == std::optional<std::int64_t>(1),
                            title.value_or(QString()),
                            text.value_or(QString()),
                            textButton ? *textButton : translate(QStringLiteral("onboarding_further_button")),
                            baseUrl + QStringLiteral("/storage/admin/") + image.value_or(QString())};
}
