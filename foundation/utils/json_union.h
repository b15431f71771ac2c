#pragma once
// Closed unions stored with their case name under "runtimeType": a value type holds
// `std::variant<Cases...> value`, each case names itself in `static constexpr runtimeType`, and the
// union names itself in `static constexpr unionName`. JSON: the case's own object, then
// "runtimeType" as its last key. Reading picks the case by "runtimeType"; a missing or unknown tag
// fails with `Invalid union type "<tag>"!` on the key "runtimeType".
//
//   struct ProductSumInsuredState {
//       static constexpr const char* unionName = "ProductSumInsuredState";
//       std::variant<UnionInitial, UnionLoading, ProductSumInsuredData, UnionFailure> value;
//       bool operator==(const ProductSumInsuredState&) const = default;
//   };

#include "foundation/data/exceptions/error_model.h"
#include "foundation/utils/json_required.h"

#include <type_traits>
#include <variant>

// The cases most unions share: nothing yet, a request running, a failure.
struct UnionInitial {
    static constexpr const char* runtimeType = "initial";
    bool operator==(const UnionInitial&) const = default;
};
BOOST_DESCRIBE_STRUCT(UnionInitial, (), ())

struct UnionLoading {
    static constexpr const char* runtimeType = "loading";
    bool operator==(const UnionLoading&) const = default;
};
BOOST_DESCRIBE_STRUCT(UnionLoading, (), ())

struct UnionFailure {
    static constexpr const char* runtimeType = "failure";
    ErrorModel error;
    bool operator==(const UnionFailure&) const = default;
};
BOOST_DESCRIBE_STRUCT(UnionFailure, (), (error))
MARLEVO_JSON_REQUIRED(UnionFailure, "error")

template <class T>
concept RuntimeTypeUnion = requires(const T& u) {
    { T::unionName } -> std::convertible_to<const char*>;
    u.value.index();
};

namespace json_detail {
template <class Variant, std::size_t I = 0>
bool decodeCase(const json::value& v, std::string_view tag, Variant& out) {
    if constexpr (I == std::variant_size_v<Variant>) {
        return false;
    } else {
        using Case = std::variant_alternative_t<I, Variant>;
        if (tag == Case::runtimeType) {
            out = fromJson<Case>(v);
            return true;
        }
        return decodeCase<Variant, I + 1>(v, tag, out);
    }
}
} // namespace json_detail

template <RuntimeTypeUnion U>
struct JsonCodec<U> {
    static json::value encode(const U& u) {
        return std::visit(
            [](const auto& c) {
                json::value v = toJson(c);
                v.as_object()["runtimeType"] = std::remove_cvref_t<decltype(c)>::runtimeType;
                return v;
            },
            u.value);
    }
    static U decode(const json::value& v) {
        if (!v.is_object()) json_detail::typeError("object", v);
        const json::value* tag = v.get_object().if_contains("runtimeType");
        std::string name = tag && tag->is_string() ? std::string(tag->get_string())
                                                   : (tag ? serializeJson(*tag).toStdString() : std::string("null"));
        U out{};
        if (!tag || !tag->is_string() || !json_detail::decodeCase(v, name, out.value))
            throw JsonDecodeError("runtimeType", "Invalid union type \"" + name + "\"! (" + U::unionName + ")");
        return out;
    }
};

template <RuntimeTypeUnion U>
struct TextForm<U> {
    static QString text(const U& u) {
        return std::visit(
            [](const auto& c) {
                using Case = std::remove_cvref_t<decltype(c)>;
                return QString::fromLatin1(U::unionName) + QLatin1Char('.') + QString::fromLatin1(Case::runtimeType)
                    + QLatin1Char('(') + toText(c) + QLatin1Char(')');
            },
            u.value);
    }
};

// The case held, or null.
template <class Case, RuntimeTypeUnion U>
const Case* unionCase(const U& u) {
    return std::get_if<Case>(&u.value);
}
template <class Case, RuntimeTypeUnion U>
const Case* unionCase(const std::optional<U>& u) {
    return u ? std::get_if<Case>(&u->value) : nullptr;
}
