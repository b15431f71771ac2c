#pragma once
// Strict reading of the policy answers: every key is optional (absent or null gives nothing), a
// value of another JSON type fails the whole answer with the key's path.

#include "libs/base/json_codec.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

namespace policies_json {

// Runs `read`, naming `key` in the path of any decoding failure.
template <class F>
auto within(std::string_view key, F&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const JsonDecodeError& e) {
        throw e.prefixed(std::string(key));
    }
}

// The value under `key` as T (absent or null: nothing).
template <class T>
std::optional<T> valueAt(const json::object& o, std::string_view key) {
    const json::value* v = presentValue(o, key);
    if (!v) return std::nullopt;
    return within(key, [&] { return fromJson<T>(*v); });
}
inline std::optional<QString> textAt(const json::object& o, std::string_view key) { return valueAt<QString>(o, key); }
inline QString textOrEmpty(const json::object& o, std::string_view key) { return textAt(o, key).value_or(QString()); }
// The object under `key`, or null; any other type fails.
const json::object* objectAt(const json::object& o, std::string_view key);
const json::array* arrayAt(const json::object& o, std::string_view key);
const json::object& requireObject(const json::value& v);
// Checks that each key, when present, holds a text (values read and then dropped).
void requireTexts(const json::object& o, std::initializer_list<std::string_view> keys);
// The object without its entries whose value is an empty array (an empty array stands for absent).
json::object withoutEmptyArrays(const json::object& o);

} // namespace policies_json
