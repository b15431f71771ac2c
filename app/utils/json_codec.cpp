/*
 * Converts between raw JSON text, Boost.JSON values and Qt variants. Parsing turns a parse error
 * into a JsonDecodeError. Serialisation goes through a std::string into a QByteArray or a UTF-8
 * QString. The two variant converters recurse through arrays and objects, so nested lists and maps
 * come out with the same shape on either side.
 */
#include "app/utils/json_codec.h"

#include <QVariantList>
#include <QVariantMap>

// The error-code overload of json::parse is used so that malformed input surfaces as
// JsonDecodeError carrying the library's message, not as a Boost exception; the string_view reads
// the bytes in place.
json::value parseJson(const QByteArray& bytes) {
    boost::system::error_code ec;
    json::value v = json::parse(json::string_view(bytes.constData(), std::size_t(bytes.size())), ec);
    if (ec) throw JsonDecodeError({}, "malformed JSON: " + ec.message());
    return v;
}

// The text is encoded as UTF-8 first, so a QString holding non-ASCII letters parses the same as
// its byte form.
json::value parseJson(const QString& text) { return parseJson(text.toUtf8()); }

QByteArray serializeJsonBytes(const json::value& v) {
    std::string s = json::serialize(v);
    return QByteArray(s.data(), qsizetype(s.size()));
}

QString serializeJson(const json::value& v) { return QString::fromUtf8(serializeJsonBytes(v)); }

// Signed and unsigned integers keep separate variant types, so a value above the int64 range stays
// a quint64 instead of wrapping. Objects become a QVariantMap, which orders entries by key; if a
// key repeats, the value inserted last is kept.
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
    // Reached only if kind() returns a value outside the listed cases; it gives an invalid
    // QVariant, the same as JSON null.
    return {};
}

json::value variantToJson(const QVariant& v) {
    // Both an invalid variant and a null variant of any type become JSON null.
    if (!v.isValid() || v.isNull()) return nullptr;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::Long:
        // Every signed width widens to int64, e.g. a short -5 becomes the int64 -5.
        return std::int64_t(v.toLongLong());
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::UShort: case QMetaType::ULong:
        return std::uint64_t(v.toULongLong());
    case QMetaType::Double: case QMetaType::Float: return v.toDouble();
    case QMetaType::QString: return json::value(v.toString().toStdString());
    case QMetaType::QVariantList: case QMetaType::QStringList: {
        json::array a;
        for (const auto& x : v.toList()) a.push_back(variantToJson(x));
        return a;
    }
    case QMetaType::QVariantMap: {
        json::object o;
        const auto m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it) o[it.key().toStdString()] = variantToJson(it.value());
        return o;
    }
    default:
        // Other types are tried as a map first, then as a list, and otherwise written as their
        // string form; a type with no string conversion becomes an empty JSON string.
        if (v.canConvert<QVariantMap>()) return variantToJson(QVariant(v.toMap()));
        if (v.canConvert<QVariantList>()) return variantToJson(QVariant(v.toList()));
        return json::value(v.toString().toStdString());
    }
}
