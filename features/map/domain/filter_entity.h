#pragma once
// One category chip.

#include "foundation/domain/image_model.h"

#include <QString>

#include <optional>

struct FilterEntity {
    QString title;  // already translated
    QString type;   // the category as the rules compare it ("Все", "Поликлиника", ...)
    std::optional<ImageModel> activeIcon;
    std::optional<ImageModel> inActiveIcon;

    bool operator==(const FilterEntity&) const = default;

    static constexpr const char* kAll = "Все";
    bool isAll() const { return type == QString::fromUtf8(kAll); }
};
BOOST_DESCRIBE_STRUCT(FilterEntity, (), (title, type, activeIcon, inActiveIcon))
