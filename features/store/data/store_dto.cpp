/*
 * Converts a decoded store item into an entity, filling every missing field with a default.
 */
#include "features/store/data/store_dto.h"

StoreEntity StoreDto::toEntity(const QString& baseUrl) const {
    // Missing numbers become 0 and missing texts become empty. Images get the folder prefix: icon
    // "a.png" becomes baseUrl + "/storage/admin/a.png", and a missing icon gives just the folder
    // path.
    const QString files = baseUrl + QStringLiteral("/storage/admin/");
    return StoreEntity{id.value_or(0),
                       isActive.value_or(0),
                       name.value_or(QString()),
                       title.value_or(QString()),
                       text.value_or(QString()),
                       url.value_or(QString()),
                       files + productIcon.value_or(QString()),
                       files + bannerImage.value_or(QString())};
}
