/*
 * Holds the non-template parts of the strict readers: fetching a nested object or array by key,
 * requiring an object, checking keys for text, and dropping empty arrays. A present value of the
 * wrong type throws inside within(key, …), so the key reaches the error's path.
 */
#include "features/policies/data/policies_json.h"

namespace policies_json {

const json::object* objectAt(const json::object& o, std::string_view key) {
    const json::value* v = presentValue(o, key);
    if (!v) return nullptr;
    return &within(key, [&]() -> const json::object& { return requireObject(*v); });
}

const json::array* arrayAt(const json::object& o, std::string_view key) {
    const json::value* v = presentValue(o, key);
    if (!v) return nullptr;
    // typeError throws, so get_array below is reached only for an actual array.
    if (!v->is_array()) within(key, [&] { json_detail::typeError("array", *v); });
    return &v->get_array();
}

const json::object& requireObject(const json::value& v) {
    if (!v.is_object()) json_detail::typeError("object", v);
    return v.get_object();
}

void requireTexts(const json::object& o, std::initializer_list<std::string_view> keys) {
    // Each textAt result is thrown away; only its throw on a non-text value matters.
    for (std::string_view key : keys) textAt(o, key);
}

json::object withoutEmptyArrays(const json::object& o) {
    json::object out;
    for (const auto& kv : o)
        if (!(kv.value().is_array() && kv.value().get_array().empty())) out.emplace(kv.key(), kv.value());
    return out;
}

} // namespace policies_json
