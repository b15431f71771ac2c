#pragma once
// Large stored documents read once into values (the OSAGO drafts are megabytes): a parsed
// document that owns its arena alone, and the reading of described structs in their place.
// readInPlace gives exactly what fromJson gives (the same defaults, nulls and errors); it only
// looks for each key where the codec writes it first and builds nested values where they belong.

#include "libs/base/json_codec.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// A document parsed into an arena it alone owns. Freeing it releases the arena's blocks without
// visiting each value, which a shared arena (parseStorageFor) must do. Values are lent: a copy
// keeps the storage of its source (Boost.JSON's rule) and would point into the arena after the
// document is gone, so only readers that take texts and numbers out of it use one.
class JsonDocument {
public:
    // Throws JsonDecodeError on malformed input.
    explicit JsonDocument(json::string_view text);
    JsonDocument(JsonDocument&&) noexcept = default;
    JsonDocument& operator=(JsonDocument&&) = delete;
    const json::value& value() const { return m_value; }

private:
    std::unique_ptr<json::monotonic_resource> m_arena;
    json::value m_value; // after the arena: destroyed before it
};

namespace json_in_place {
// The generic codec of described structs (explicit codecs have no member list and are used as
// they are).
template <class T>
concept GenericStruct = requires { typename JsonCodec<T>::Members; };

template <class T> struct Readable : std::bool_constant<GenericStruct<T>> {};
template <class T> struct Readable<std::optional<T>> : Readable<T> {};
template <class Seq, class T>
inline constexpr bool kGenericSeq = GenericStruct<T> && std::is_base_of_v<JsonSeqCodec<Seq, T>, JsonCodec<Seq>>;
template <class T> struct Readable<QList<T>> : std::bool_constant<kGenericSeq<QList<T>, T>> {};
template <class T> struct Readable<std::vector<T>> : std::bool_constant<kGenericSeq<std::vector<T>, T>> {};

// The value under `key`, or null. Objects written by the codec list their keys in member order,
// so the entry at `next` is tried first (keys of an object are unique: a match there is the one
// match); any other order falls back to the object's own lookup and goes on after what it found.
inline const json::value* memberValue(const json::object& o, std::string_view key, std::size_t& next) {
    if (next < o.size()) {
        const json::key_value_pair& kv = o.begin()[next];
        if (std::string_view(kv.key()) == key) {
            ++next;
            return &kv.value();
        }
    }
    const auto found = o.find(key);
    if (found == o.end()) return nullptr;
    next = std::size_t(found - o.begin()) + 1;
    return &found->value();
}

template <class T> void readFresh(const json::value& v, T& out);

// One member: a struct or list is read into a fresh value (as the codec's T{} is), an optional
// into its own place.
template <class M>
void readMember(const json::value& v, M& member) {
    if constexpr (!Readable<M>::value) {
        member = fromJson<M>(v);
    } else if constexpr (json_detail::is_optional<M>::value) {
        if (v.is_null()) member.reset();
        else readFresh(v, member.emplace());
    } else {
        M fresh{};
        readFresh(v, fresh);
        member = std::move(fresh);
    }
}

// Reads into a value-initialised `out`.
template <class T>
void readFresh(const json::value& v, T& out) {
    if constexpr (GenericStruct<T>) {
        if (!v.is_object()) json_detail::typeError("object", v);
        const auto& o = v.get_object();
        std::size_t next = 0;
        boost::mp11::mp_for_each<typename JsonCodec<T>::Members>([&](auto D) {
            const char* key = JsonKeyOf<T>::name(D.name);
            const json::value* p = memberValue(o, key, next);
            using M = std::remove_cvref_t<decltype(out.*D.pointer)>;
            if (!p) return; // missing key: the member keeps its default
            if (p->is_null() && !json_detail::is_optional<M>::value) return; // null counts as absent
            try { readMember(*p, out.*D.pointer); }
            catch (const JsonDecodeError& e) { throw e.prefixed(key); }
        });
    } else if constexpr (json_detail::is_optional<T>::value) {
        if (!v.is_null()) readFresh(v, out.emplace());
    } else {
        if (!v.is_array()) json_detail::typeError("array", v);
        const auto& items = v.get_array();
        out.reserve(decltype(out.size())(items.size()));
        std::size_t i = 0;
        for (const auto& x : items) {
            try { readFresh(x, out.emplace_back()); }
            catch (const JsonDecodeError& e) { throw e.prefixed("[" + std::to_string(i) + "]"); }
            ++i;
        }
    }
}
} // namespace json_in_place

// What fromJson<T>(v) gives, read into `out`, which must be value-initialised (T{}); on an error
// `out` is half read and is to be dropped.
template <class T>
    requires json_in_place::Readable<T>::value
void readInPlace(const json::value& v, T& out) {
    json_in_place::readFresh(v, out);
}
