#pragma once

#include "libs/base/json_codec.h"

// A product card of the store; icon and banner are full addresses.
struct StoreEntity {
    std::int64_t id = 0;
    std::int64_t isActive = 0;
    QString name;
    QString title;
    QString text;
    QString url;
    QString pathIcon;
    QString pathBanner;
    bool operator==(const StoreEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(StoreEntity, (), (id, isActive, name, title, text, url, pathIcon, pathBanner))
