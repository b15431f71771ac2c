/*
 * Holds one store product as decoded from the server's JSON, with every field optional because the
 * answer may leave any of them out. BOOST_DESCRIBE_STRUCT lists the members for the codec, and
 * JsonKeyOf maps the camel-case members to the server's snake_case keys. Given the server's base
 * address, toEntity builds the domain card from the record.
 */
#pragma once

#include "libs/base/json_codec.h"
#include "features/store/domain/store_entity.h"

#include <optional>

// One product of the store answer, with the server's keys.
struct StoreDto {
    std::optional<std::int64_t> id;
    // isActive arrives as a number rather than a bool, and the list rules count only the value 1
    // as active.
    std::optional<std::int64_t> isActive;
    std::optional<QString> name;
    std::optional<QString> title;
    std::optional<QString> text;
    std::optional<QString> url;
    std::optional<QString> bannerImage;
    std::optional<QString> productIcon;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    StoreEntity toEntity(const QString& baseUrl) const;
    bool operator==(const StoreDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(StoreDto, (), (id, isActive, name, title, text, url, bannerImage, productIcon, createdAt, updatedAt))

template <> struct JsonKeyOf<StoreDto> {
    // Any unlisted member, such as id or url, keeps its own name as its key; returning m.data()
    // relies on the view pointing at a null-terminated member name.
    static constexpr const char* name(std::string_view m) {
        if (m == "isActive") return "is_active";
        if (m == "bannerImage") return "banner_image";
        if (m == "productIcon") return "product_icon";
        if (m == "createdAt") return "created_at";
        if (m == "updatedAt") return "updated_at";
        return m.data();
    }
};
