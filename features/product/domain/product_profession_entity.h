#pragma once
// One profession of a working trip: its names, its code and its work class as a class name
// ("clsWork1" to "clsWork3"). Every key reads as the empty text when missing or null.

#include "libs/base/json_codec.h"

#include <QList>

struct ProductProfessionEntity {
    QString textRu;
    QString textEng;
    QString value;
    QString numberProfession;
    bool operator==(const ProductProfessionEntity&) const = default;

    static constexpr const char* asset = ":/res/data/product_professions_mock.json";
    // The professions of the asset, in file order; throws when it cannot be read or decoded.
    static QList<ProductProfessionEntity> read(const QString& path = QString::fromLatin1(asset));
};
BOOST_DESCRIBE_STRUCT(ProductProfessionEntity, (), (textRu, textEng, value, numberProfession))
template <> struct JsonKeyOf<ProductProfessionEntity> {
    static constexpr const char* name(const char* member) {
        const std::string_view m(member);
        if (m == "textRu") return "text_ru";
        if (m == "textEng") return "text_eng";
        return member;
    }
};
