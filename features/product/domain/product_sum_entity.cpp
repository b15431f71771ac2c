/*
 * Encodes and decodes one offered sum as a JSON object, writing whole amounts as integers.
 */
#include "features/product/domain/product_sum_entity.h"

#include <cmath>

json::value JsonCodec<ProductSumEntity>::encode(const ProductSumEntity& v) {
    json::object o;
    o["title"] = toJson(v.title);
    // The 9e15 bound keeps the cast to int64 exact. For example, 50000.0 is written as 50000,
    // while 1500.5 and NaN stay doubles.
    if (std::isfinite(v.value) && v.value == std::trunc(v.value) && std::fabs(v.value) < 9e15)
        o["value"] = std::int64_t(v.value);
    else
        o["value"] = v.value;
    return o;
}

ProductSumEntity JsonCodec<ProductSumEntity>::decode(const json::value& v) {
    if (!v.is_object()) json_detail::typeError("object", v);
    const auto& o = v.get_object();
    ProductSumEntity e;
    try {
        // A missing key keeps its default (empty title, value 0). A decode error is rethrown with
        // the key's name as prefix.
        if (auto* p = presentValue(o, "title")) e.title = fromJson<QString>(*p);
    } catch (const JsonDecodeError& err) { throw err.prefixed("title"); }
    try {
        if (auto* p = presentValue(o, "value")) e.value = fromJson<double>(*p);
    } catch (const JsonDecodeError& err) { throw err.prefixed("value"); }
    return e;
}
