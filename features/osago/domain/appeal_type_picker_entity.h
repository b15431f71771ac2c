#pragma once
// One choice of the OSAGO picker sheet (photo source, insurance period, payment method, ...):
// an optional icon (asset path), the value reported when chosen, and a small label above it.

#include "libs/base/json_codec.h"

#include <QList>
#include <QString>

#include <optional>

struct AppealTypePickerEntity {
    std::optional<QString> iconValue;
    std::optional<QString> value;
    std::optional<QString> label;

    bool operator==(const AppealTypePickerEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(AppealTypePickerEntity, (), (iconValue, value, label))

// The initial value of a picker opened from a field showing `text`: a copy of the first item whose
// value contains the text, with the value replaced by the text; the empty item when none does.
AppealTypePickerEntity initialValueGetEntity(const QList<AppealTypePickerEntity>& items, const QString& text);

template <> struct TextForm<AppealTypePickerEntity> {
    static QString text(const AppealTypePickerEntity& v) {
        return QStringLiteral("AppealTypePickerEntity(iconValue: ") + toText(v.iconValue) + QStringLiteral(", value: ")
            + toText(v.value) + QStringLiteral(", label: ") + toText(v.label) + QLatin1Char(')');
    }
};
