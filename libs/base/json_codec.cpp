/*
 * Parses and writes JSON text, and converts between JSON values and QVariants for QML. Parsing
 * chooses its storage by the size of the text: small texts use the default storage and large ones
 * a monotonic arena sized to the text. Malformed text makes parseJson throw JsonDecodeError and
 * makes tryParseJson give nothing.
 */
#include "libs/base/json_codec.h"

#include <QVariantList>
#include <QVariantMap>

json::storage_ptr parseStorageFor(std::size_t bytes) {
    // Below this a document is small and may be kept; the default storage then serves best.
    constexpr std::size_t kArenaFrom = 64 * 1024;
    // Example: a 40000-byte text gets an empty storage_ptr, which Boost.JSON takes as its default
    // resource; a 70000-byte text gets an arena with a 70000-byte first block.
    if (bytes < kArenaFrom) return {};
    // The values of a document take about as much memory as its text: one first block of that size.
    return json::make_shared_resource<json::monotonic_resource>(bytes);
}

std::optional<json::value> tryParseJson(json::string_view text) {
    boost::system::error_code ec;
    // Moved, never assigned: assigning would copy the values into the target's own storage.
    json::value v = json::parse(text, ec, parseStorageFor(text.size()));
    if (ec) return std::nullopt;
    return std::optional<json::value>(std::move(v));
}

json::value parseJson(const QByteArray& bytes) {
    boost::system::error_code ec;
    json::value v = json::parse(json::string_view(bytes.constData(), std::size_t(bytes.size())), ec,
                                parseStorageFor(std::size_t(bytes.size())));
    // The error has an empty path because it concerns the whole text, not a key.
    if (ec) throw JsonDecodeError({}, "malformed JSON: " + ec.message());
    return v;
}

// Text is parsed as UTF-8 bytes, so it goes through the byte overload and its storage choice.
json::value parseJson(const QString& text) { return parseJson(text.toUtf8()); }

QByteArray serializeJsonBytes(const json::value& v) {
    std::string s = json::serialize(v);
    return QByteArray(s.data(), qsizetype(s.size()));
}

QString serializeJson(const json::value& v) { return QString::fromUtf8(serializeJsonBytes(v)); }

// Each JSON kind keeps its own QVariant type: int64 becomes qint64 and uint64 becomes quint64, so
// an integer above the int64 range keeps its value.
QVariant jsonToVariant(const json::value& v) {
    switch (v.kind()) {
    case json::kind::null: return QVariant();
    case json::kind::bool_: return v.get_bool();
    case json::kind::int64: return qint64(v.get_int64());
    case json::kind::uint64: return quint64(v.get_uint64());
    case json::kind::double_: return v.get_double();
    case json::kind::string: return fromStd(v.get_string());
    case json::kind::array: {
        QVariantList l;
        for (const auto& x : v.get_array()) l.append(jsonToVariant(x));
        return l;
    }
    case json::kind::object: {
        QVariantMap m;
        for (const auto& kv : v.get_object()) m.insert(fromStd(kv.key()), jsonToVariant(kv.value()));
        return m;
    }
    }
    return {};
}

json::value variantToJson(const QVariant& v) {
    // An invalid QVariant and a null one both become JSON null.
    if (!v.isValid() || v.isNull()) return nullptr;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    // Every signed integer type widens to int64 and every unsigned one to uint64, so the sign
    // survives the round trip through jsonToVariant.
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::Long:
        return std::int64_t(v.toLongLong());
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::UShort: case QMetaType::ULong:
        return std::uint64_t(v.toULongLong());
    case QMetaType::Double: case QMetaType::Float: return v.toDouble();
    case QMetaType::QString: return json::value(v.toString().toStdString());
    // A QStringList goes through toList, so each of its items becomes a JSON string.
    case QMetaType::QVariantList: case QMetaType::QStringList: {
        json::array a;
        for (const auto& x : v.toList()) a.push_back(variantToJson(x));
        return a;
    }
    case QMetaType::QVariantMap: {
        json::object o;
        const auto m = v.toMap();
        // A QVariantMap is walked in sorted key order, so the object's keys come out sorted.
        for (auto it = m.begin(); it != m.end(); ++it) o[it.key().toStdString()] = variantToJson(it.value());
        return o;
    }
    default:
        // Other types try a map first, then a list, and last their text form; a type with no text
        // form becomes an empty string.
        if (v.canConvert<QVariantMap>()) return variantToJson(QVariant(v.toMap()));
        if (v.canConvert<QVariantList>()) return variantToJson(QVariant(v.toList()));
        return json::value(v.toString().toStdString());
    }
}
