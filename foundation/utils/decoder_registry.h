#pragma once
// Every reader of outside input: the server's answers and the states read back from the store.
// A reader joins next to its code with MARLEVO_DECODER, so the fuzz targets reach each one by its
// name and a test finds a decoder that did not join (tests/core/tst_decoder_registry.cpp).
//
//   MARLEVO_DECODER(decoder_registry::answer("KBMRequestNetworkRepository::readHistory",
//                                            [](const json::value& v) { return KBMRequestNetworkRepository::readHistory(v); }))
//
// An entry names the types it decodes: its result and every described type within it (members,
// optionals, lists, maps, "runtimeType" unions); types a hand-written reader decodes inside go
// in its `also` list.

#include "foundation/data/network/http_response.h"
#include "libs/base/json_codec.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// A stored state that does not read back as it was written: a finding, unlike a refused input.
class BrokenInvariant : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace decoder_registry {

// Our own bundled content and the values screens hand over are read with the answers' rules and
// fuzzed with them.
enum class Source { answer, storedState, bundledContent, screenInput };

struct Entry {
    QString name;
    Source source = Source::answer;
    // The C++ types this reader decodes, as the compiler spells them.
    QStringList types;
    // Reads one input. A refused input throws (JsonDecodeError and the app's answer errors);
    // BrokenInvariant is a fault of the reader.
    std::function<void(const json::value&)> read;
};

// By name.
const std::map<QString, Entry>& entries();
// The server root that readers of addresses relative to it are given.
QString sampleBaseUrl();
const Entry* find(const QString& name);

// Adds an entry; a second entry of the same name is a programming error (fatal at start).
struct Registrar {
    explicit Registrar(Entry entry);
};

namespace detail {
// The type as the compiler spells it ("QList<PolicyEntity>", "ScanDocumentState::Kind").
template <class T>
QString typeName() {
    const std::string_view f = __PRETTY_FUNCTION__;
    const auto start = f.find("T = ");
    if (start == std::string_view::npos) return {};
    const auto end = f.find_first_of(";]", start + 4);
    return QString::fromLatin1(f.substr(start + 4, end - start - 4));
}

template <class T> struct Wrapped { using type = void; };
template <class T> struct Wrapped<std::optional<T>> { using type = T; };
template <class T> struct Wrapped<QList<T>> { using type = T; };
template <class T> struct Wrapped<std::vector<T>> { using type = T; };
template <class K, class T> struct Wrapped<std::map<K, T>> { using type = T; };

// A closed union held in a `value` variant ("runtimeType" unions and the like).
template <class T>
concept HoldsVariant = requires(const T& t) { t.value.index(); };

template <class T> struct IsVariant : std::false_type {};
template <class... Ts> struct IsVariant<std::variant<Ts...>> : std::true_type {};

template <class T>
void collect(std::set<QString>& seen, QStringList& out);

// The type arguments of other class templates (request snapshots and the like) are decoded too.
template <class T>
struct TemplateArguments {
    static void collect(std::set<QString>&, QStringList&) {}
};
template <template <class...> class C, class... Args>
struct TemplateArguments<C<Args...>> {
    static void collect(std::set<QString>& seen, QStringList& out) { (detail::collect<Args>(seen, out), ...); }
};

template <class... Ts>
void collectEach(std::set<QString>& seen, QStringList& out, std::variant<Ts...>*) {
    (collect<Ts>(seen, out), ...);
}

template <class T>
void collect(std::set<QString>& seen, QStringList& out) {
    using W = typename Wrapped<T>::type;
    if constexpr (!std::is_void_v<W>) {
        collect<W>(seen, out);
    } else if constexpr (IsVariant<T>::value) {
        collectEach(seen, out, static_cast<T*>(nullptr));
    } else if constexpr (std::is_class_v<T> || std::is_enum_v<T>) {
        if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QDate> || std::is_same_v<T, QDateTime>
                      || std::is_same_v<T, json::value> || std::is_same_v<T, json::object>
                      || std::is_same_v<T, json::array> || std::is_same_v<T, std::string>) {
            return;
        } else {
            const QString name = typeName<T>();
            if (!seen.insert(name).second) return;
            out << name;
            if constexpr (HoldsVariant<T>) {
                collect<decltype(T::value)>(seen, out);
            } else if constexpr (boost::describe::has_describe_members<T>::value && !std::is_enum_v<T>) {
                using Members = boost::describe::describe_members<T, boost::describe::mod_any_access | boost::describe::mod_inherited>;
                boost::mp11::mp_for_each<Members>([&](auto D) {
                    collect<std::remove_cvref_t<decltype(std::declval<T&>().*D.pointer)>>(seen, out);
                });
            } else {
                TemplateArguments<T>::collect(seen, out);
            }
        }
    }
}
} // namespace detail

// The types that reading a T decodes.
template <class T>
QStringList typesOf(const QStringList& also = {}) {
    std::set<QString> seen;
    QStringList out;
    detail::collect<T>(seen, out);
    for (const QString& t : also)
        if (seen.insert(t).second) out << t;
    return out;
}

// An answer reader: `read` takes the answer's JSON, or an answer (status 200) carrying it, and
// returns what the app keeps of it.
template <class Read>
Entry answer(QString name, Read read, const QStringList& also = {}) {
    if constexpr (std::is_invocable_v<Read, const json::value&>) {
        using Result = std::remove_cvref_t<std::invoke_result_t<Read, const json::value&>>;
        return Entry{std::move(name), Source::answer, typesOf<Result>(also),
                     [read](const json::value& v) { (void)std::invoke(read, v); }};
    } else {
        using Result = std::remove_cvref_t<std::invoke_result_t<Read, const HttpResponse&>>;
        return Entry{std::move(name), Source::answer, typesOf<Result>(also),
                     [read](const json::value& v) { (void)std::invoke(read, HttpResponse::withBody(v)); }};
    }
}

// A value read with the value codec alone.
template <class T>
Entry codecValue(QString name, Source source, const QStringList& also = {}) {
    return Entry{std::move(name), source, typesOf<T>(also), [](const json::value& v) { (void)fromJson<T>(v); }};
}
template <class T>
Entry bundledContent(QString name, const QStringList& also = {}) {
    return codecValue<T>(std::move(name), Source::bundledContent, also);
}
template <class T>
Entry screenInput(QString name, const QStringList& also = {}) {
    return codecValue<T>(std::move(name), Source::screenInput, also);
}

// A stored state: `read` turns the stored object into the state, `write` the state into the
// object stored. Whatever reads must write and read back to itself from the first write on (a
// stored form may normalise once).
template <class Read, class Write>
Entry storedState(QString name, Read read, Write write, const QStringList& also = {}) {
    using State = std::remove_cvref_t<std::invoke_result_t<Read, const json::object&>>;
    auto check = [read, write](const json::value& v) {
        if (!v.is_object()) json_detail::typeError("object", v);
        const State restored = read(v.get_object());
        const State once = read(write(restored));
        const State twice = read(write(once));
        if (!(twice == once)) throw BrokenInvariant("a stored state does not read back as written");
    };
    return Entry{std::move(name), Source::storedState, typesOf<State>(also), check};
}

// A stored value kept with the value codec.
template <class T>
Entry storedValue(QString name, const QStringList& also = {}) {
    return storedState(
        std::move(name), [](const json::object& o) { return fromJson<T>(o); },
        [](const T& v) {
            json::value out = toJson(v);
            if (!out.is_object()) throw JsonDecodeError({}, "a stored value is not a JSON object");
            return out.get_object();
        },
        also);
}

} // namespace decoder_registry

#define MARLEVO_DECODER_JOIN2(a, b) a##b
#define MARLEVO_DECODER_JOIN(a, b) MARLEVO_DECODER_JOIN2(a, b)
#define MARLEVO_DECODER(...)                                                                                          \
    namespace {                                                                                                       \
    const decoder_registry::Registrar MARLEVO_DECODER_JOIN(marlevoDecoder, __LINE__){__VA_ARGS__};                    \
    }
