#pragma once
// One offered sum insured: the amount in groups of three digits ("50 000") and the amount itself.

#include "libs/base/json_codec.h"

struct ProductSumEntity {
    QString title;
    double value = 0;
    bool operator==(const ProductSumEntity&) const = default;
};

// Whole amounts are written as JSON integers (50000, not 5E4).
template <> struct JsonCodec<ProductSumEntity> {
    static json::value encode(const ProductSumEntity& v);
    static ProductSumEntity decode(const json::value& v);
};
template <> struct TextForm<ProductSumEntity> {
    static QString text(const ProductSumEntity& v) {
        return QStringLiteral("ProductSumEntity(title: ") + v.title + QStringLiteral(", value: ")
            + QString::number(v.value, 'g', 17) + QLatin1Char(')');
    }
};
