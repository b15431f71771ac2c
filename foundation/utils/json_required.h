#pragma once
// Described types that do not read without some of their keys: a missing key, or null, fails the
// reading with the key's name instead of leaving the member's default.
//   MARLEVO_JSON_REQUIRED(ProductCountryEntity, "id", "name", "codeOkcm")
// Placed after the type's BOOST_DESCRIBE_STRUCT, at global scope. The type's own fields are read
// and written by the generic codec, through a described subclass that adds nothing.

#include "libs/base/json_codec.h"

#include <initializer_list>
#include <string_view>

namespace json_detail {
inline void requireKeys(const json::value& v, std::initializer_list<std::string_view> keys) {
    if (!v.is_object()) typeError("object", v);
    const auto& o = v.get_object();
    for (std::string_view key : keys) {
        const json::value* p = o.if_contains(key);
        if (!p || p->is_null()) throw JsonDecodeError(std::string(key), "required key missing");
    }
}
} // namespace json_detail

#define MARLEVO_JSON_REQUIRED(T, ...)                                                           \
    struct T##JsonFields : T {};                                                                \
    BOOST_DESCRIBE_STRUCT(T##JsonFields, (T), ())                                               \
    template <>                                                                                 \
    struct JsonCodec<T> {                                                                       \
        static json::value encode(const T& v) { return toJson(T##JsonFields{v}); }              \
        static T decode(const json::value& v) {                                                 \
            json_detail::requireKeys(v, {__VA_ARGS__});                                         \
            return T(fromJson<T##JsonFields>(v));                                               \
        }                                                                                       \
    };
