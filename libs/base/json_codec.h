#pragma once
// Generic value codec: any type described with Boost.Describe converts to JSON (keys = member
// names, enums by enumerator name, std::optional <-> null/absent) and back, to a text form for
// logs and to a QVariant for QML. Types with other needs specialise JsonCodec<T> / TextForm<T>.

#include <boost/describe.hpp>
#include <boost/json.hpp>
#include <boost/mp11.hpp>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace json = boost::json;

// Decoding failure; path() names the key (dotted, with [i] for list items) where it happened.
class JsonDecodeError : public std::runtime_error {
public:
    JsonDecodeError(std::string path, const std::string& what)
        : std::runtime_error(path.empty() ? what : path + ": " + what), m_path(std::move(path)), m_what(what) {}
    const std::string& path() const { return m_path; }
    JsonDecodeError prefixed(const std::string& key) const {
        return JsonDecodeError(m_path.empty() ? key : key + (m_path.front() == '[' ? "" : ".") + m_path, m_what);
    }
private:
    std::string m_path;
    std::string m_what;
};

inline std::string toStd(const QString& s) { return s.toStdString(); }
inline QString fromStd(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline json::string_view jsonKey(const QString& s, std::string& buf) { buf = s.toStdString(); return buf; }

// Customisation point. The primary template serves described structs and enums.
template <class T, class Enable = void>
struct JsonCodec;

template <class T>
json::value toJson(const T& v) { return JsonCodec<T>::encode(v); }

template <class T>
T fromJson(const json::value& v) { return JsonCodec<T>::decode(v); }

// Parses JSON text; throws JsonDecodeError on malformed input.
json::value parseJson(const QString& text);
json::value parseJson(const QByteArray& bytes);
// The storage a document of that size is parsed into. A large one (a list read once into
// entities) goes into one growing arena, released as a whole with the document: parsing makes no
// allocation per value and freeing none per value. A value copied out of it keeps the arena alive,
// so large documents are read into entities, not kept.
json::storage_ptr parseStorageFor(std::size_t bytes);
// Parses into parseStorageFor(size); nothing for malformed input.
std::optional<json::value> tryParseJson(json::string_view text);
// Puts `source` into `target` with the storage it has. (Assigning copies every value into the
// target's storage, which for a parsed arena is the whole document once more.)
inline void adoptJson(json::value& target, json::value&& source) {
    std::destroy_at(&target);
    std::construct_at(&target, std::move(source));
}
QString serializeJson(const json::value& v);
QByteArray serializeJsonBytes(const json::value& v);

template <class T>
T fromJsonText(const QString& text) { return fromJson<T>(parseJson(text)); }
template <class T>
QString toJsonText(const T& v) { return serializeJson(toJson(v)); }

// Is it a key that holds a value (present and not null)?
inline const json::value* presentValue(const json::object& o, std::string_view key) {
    auto* p = o.if_contains(key);
    return (p && !p->is_null()) ? p : nullptr;
}

namespace json_detail {
[[noreturn]] inline void typeError(const char* expected, const json::value& got) {
    const char* kind = "unknown";
    switch (got.kind()) {
    case json::kind::null: kind = "null"; break;
    case json::kind::bool_: kind = "bool"; break;
    case json::kind::int64: case json::kind::uint64: kind = "integer"; break;
    case json::kind::double_: kind = "number"; break;
    case json::kind::string: kind = "string"; break;
    case json::kind::array: kind = "array"; break;
    case json::kind::object: kind = "object"; break;
    }
    throw JsonDecodeError({}, std::string("expected ") + expected + ", got " + kind);
}
template <class T> struct is_optional : std::false_type {};
template <class T> struct is_optional<std::optional<T>> : std::true_type {};
} // namespace json_detail

// ---- scalars ---------------------------------------------------------------
template <> struct JsonCodec<json::value> {
    static json::value encode(const json::value& v) { return v; }
    static json::value decode(const json::value& v) { return v; }
};
template <> struct JsonCodec<json::object> {
    static json::value encode(const json::object& v) { return v; }
    static json::object decode(const json::value& v) {
        if (!v.is_object()) json_detail::typeError("object", v);
        return v.get_object();
    }
};
template <> struct JsonCodec<bool> {
    static json::value encode(bool v) { return v; }
    static bool decode(const json::value& v) {
        if (!v.is_bool()) json_detail::typeError("bool", v);
        return v.get_bool();
    }
};
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static json::value encode(T v) {
        if constexpr (std::is_signed_v<T>) return json::value(std::int64_t(v));
        else return json::value(std::uint64_t(v));
    }
    // A number outside T's range is refused, never wrapped (and a double is range-checked
    // before it is converted: converting one out of range is undefined).
    static T decode(const json::value& v) {
        if (v.is_int64()) {
            const std::int64_t x = v.get_int64();
            if constexpr (std::is_unsigned_v<T>) { if (x < 0) json_detail::typeError("unsigned integer", v); }
            if (!std::in_range<T>(x)) throw JsonDecodeError({}, "integer out of range");
            return static_cast<T>(x);
        }
        if (v.is_uint64()) {
            const std::uint64_t x = v.get_uint64();
            if (!std::in_range<T>(x)) throw JsonDecodeError({}, "integer out of range");
            return static_cast<T>(x);
        }
        if (v.is_double()) {
            const double d = v.get_double();
            const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits); // max + 1, exact
            const double low = std::is_signed_v<T> ? -limit : 0.0;
            if (std::isfinite(d) && d >= low && d < limit && std::trunc(d) == d) return static_cast<T>(d);
        }
        json_detail::typeError("integer", v);
    }
};
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static json::value encode(T v) { return json::value(double(v)); }
    static T decode(const json::value& v) {
        if (v.is_double()) return T(v.get_double());
        if (v.is_int64()) return T(v.get_int64());
        if (v.is_uint64()) return T(v.get_uint64());
        json_detail::typeError("number", v);
    }
};
template <> struct JsonCodec<QString> {
    static json::value encode(const QString& v) { return json::value(v.toStdString()); }
    static QString decode(const json::value& v) {
        if (!v.is_string()) json_detail::typeError("string", v);
        return fromStd(v.get_string());
    }
};
template <> struct JsonCodec<std::string> {
    static json::value encode(const std::string& v) { return json::value(v); }
    static std::string decode(const json::value& v) {
        if (!v.is_string()) json_detail::typeError("string", v);
        return std::string(v.get_string());
    }
};
// Dates travel as ISO texts unless a type says otherwise.
template <> struct JsonCodec<QDate> {
    static json::value encode(const QDate& v) { return JsonCodec<QString>::encode(v.toString(Qt::ISODate)); }
    static QDate decode(const json::value& v) {
        QDate d = QDate::fromString(JsonCodec<QString>::decode(v), Qt::ISODate);
        if (!d.isValid()) throw JsonDecodeError({}, "invalid date");
        return d;
    }
};
template <> struct JsonCodec<QDateTime> {
    static json::value encode(const QDateTime& v) { return JsonCodec<QString>::encode(v.toString(Qt::ISODateWithMs)); }
    static QDateTime decode(const json::value& v) {
        QDateTime d = QDateTime::fromString(JsonCodec<QString>::decode(v), Qt::ISODateWithMs);
        if (!d.isValid()) throw JsonDecodeError({}, "invalid date-time");
        return d;
    }
};

// ---- containers ------------------------------------------------------------
template <class T> struct JsonCodec<std::optional<T>> {
    static json::value encode(const std::optional<T>& v) { return v ? toJson(*v) : json::value(nullptr); }
    static std::optional<T> decode(const json::value& v) {
        if (v.is_null()) return std::nullopt;
        return fromJson<T>(v);
    }
};
template <class Seq, class T>
struct JsonSeqCodec {
    static json::value encode(const Seq& v) {
        json::array a;
        a.reserve(v.size());
        for (const auto& x : v) a.push_back(toJson(x));
        return a;
    }
    static Seq decode(const json::value& v) {
        if (!v.is_array()) json_detail::typeError("array", v);
        Seq out;
        std::size_t i = 0;
        for (const auto& x : v.get_array()) {
            try { out.push_back(fromJson<T>(x)); }
            catch (const JsonDecodeError& e) { throw e.prefixed("[" + std::to_string(i) + "]"); }
            ++i;
        }
        return out;
    }
};
template <class T> struct JsonCodec<QList<T>> : JsonSeqCodec<QList<T>, T> {};
template <class T> struct JsonCodec<std::vector<T>> : JsonSeqCodec<std::vector<T>, T> {};
template <class T> struct JsonCodec<std::map<QString, T>> {
    static json::value encode(const std::map<QString, T>& v) {
        json::object o;
        for (const auto& [k, x] : v) o[k.toStdString()] = toJson(x);
        return o;
    }
    static std::map<QString, T> decode(const json::value& v) {
        if (!v.is_object()) json_detail::typeError("object", v);
        std::map<QString, T> out;
        for (const auto& kv : v.get_object()) {
            try { out.emplace(fromStd(kv.key()), fromJson<T>(kv.value())); }
            catch (const JsonDecodeError& e) { throw e.prefixed(std::string(kv.key())); }
        }
        return out;
    }
};

// ---- described enums: by enumerator name ----------------------------------
template <class E>
QString enumName(E e) {
    const char* name = boost::describe::enum_to_string(e, nullptr);
    return name ? QString::fromLatin1(name) : QString();
}
template <class E>
std::optional<E> enumFromName(const QString& name) {
    E out{};
    std::string s = name.toStdString();
    if (boost::describe::enum_from_string(s.c_str(), out)) return out;
    return std::nullopt;
}
template <class E>
struct JsonCodec<E, std::enable_if_t<boost::describe::has_describe_enumerators<E>::value>> {
    static json::value encode(E v) { return JsonCodec<QString>::encode(enumName(v)); }
    // Compared as UTF-8 with the enumerators' names, without a text made for it.
    static E decode(const json::value& v) {
        if (!v.is_string()) json_detail::typeError("string", v);
        const json::string_view name = v.get_string();
        std::optional<E> found;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
            if (!found && name == D.name) found = D.value;
        });
        if (!found) throw JsonDecodeError({}, "unknown enum value " + std::string(name));
        return *found;
    }
};

// ---- described structs -----------------------------------------------------
// A type whose server keys differ from its member names specialises JsonKeyOf<T>::name.
template <class T>
struct JsonKeyOf {
    static constexpr const char* name(const char* member) { return member; }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<boost::describe::has_describe_members<T>::value && !std::is_enum_v<T>>> {
    using Members = boost::describe::describe_members<T, boost::describe::mod_any_access | boost::describe::mod_inherited>;
    static json::value encode(const T& v) {
        json::object o;
        boost::mp11::mp_for_each<Members>([&](auto D) {
            o[JsonKeyOf<T>::name(D.name)] = toJson(v.*D.pointer);
        });
        return o;
    }
    static T decode(const json::value& v) {
        if (!v.is_object()) json_detail::typeError("object", v);
        const auto& o = v.get_object();
        T out{};
        boost::mp11::mp_for_each<Members>([&](auto D) {
            const char* key = JsonKeyOf<T>::name(D.name);
            const json::value* p = o.if_contains(key);
            using M = std::remove_cvref_t<decltype(out.*D.pointer)>;
            if (!p) return; // missing key: the member keeps its default
            if (p->is_null() && !json_detail::is_optional<M>::value) return; // null counts as absent
            try { out.*D.pointer = fromJson<M>(*p); }
            catch (const JsonDecodeError& e) { throw e.prefixed(key); }
        });
        return out;
    }
};

// ---- text form (logs only) ----------------------------------------------------
template <class T, class Enable = void>
struct TextForm {
    static QString text(const T& v) {
        if constexpr (boost::describe::has_describe_members<T>::value && !std::is_enum_v<T>) {
            using Members = boost::describe::describe_members<T, boost::describe::mod_any_access | boost::describe::mod_inherited>;
            QString s;
            boost::mp11::mp_for_each<Members>([&](auto D) {
                if (!s.isEmpty()) s += QStringLiteral(", ");
                s += QString::fromLatin1(D.name) + QStringLiteral(": ") + TextForm<std::remove_cvref_t<decltype(v.*D.pointer)>>::text(v.*D.pointer);
            });
            return s;
        } else if constexpr (boost::describe::has_describe_enumerators<T>::value) {
            return enumName(v);
        } else {
            return serializeJson(toJson(v));
        }
    }
};
template <> struct TextForm<QString> { static QString text(const QString& v) { return v; } };
template <class T> struct TextForm<std::optional<T>> {
    static QString text(const std::optional<T>& v) { return v ? TextForm<T>::text(*v) : QStringLiteral("null"); }
};
template <class T>
QString toText(const T& v) { return TextForm<T>::text(v); }
template <class T>
QString toText(const T& v, const char* typeName) { return QString::fromLatin1(typeName) + '(' + toText(v) + ')'; }

// ---- QML variants --------------------------------------------------------------
QVariant jsonToVariant(const json::value& v);
json::value variantToJson(const QVariant& v);

// Structs become maps keyed by member names, enums their names, absent optionals null.
template <class T>
QVariant toVariant(const T& v) {
    if constexpr (std::is_same_v<T, QDate> || std::is_same_v<T, QDateTime>) return QVariant::fromValue(v);
    else return jsonToVariant(JsonCodec<T>::encode(v));
}
