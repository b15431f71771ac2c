#include "foundation/utils/json_decimal.h"

#include <charconv>
#include <cmath>

namespace json = boost::json;

namespace {
void writeDecimal(const json::value& v, std::string& out) {
    switch (v.kind()) {
    case json::kind::object: {
        out += '{';
        bool first = true;
        for (const auto& kv : v.get_object()) {
            if (!first) out += ',';
            first = false;
            out += json::serialize(json::string(kv.key()));
            out += ':';
            writeDecimal(kv.value(), out);
        }
        out += '}';
        return;
    }
    case json::kind::array: {
        out += '[';
        bool first = true;
        for (const auto& item : v.get_array()) {
            if (!first) out += ',';
            first = false;
            writeDecimal(item, out);
        }
        out += ']';
        return;
    }
    case json::kind::double_: {
        const double d = v.get_double();
        // JSON has no NaN or infinity; Boost writes them as null-like tokens, keep its form.
        if (!std::isfinite(d)) { out += json::serialize(v); return; }
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, d);
        std::string text(buf, res.ptr);
        // The shortest form of a whole number has no point ("1", "1e+21"): add one where it fits.
        if (text.find_first_of(".eE") == std::string::npos) text += ".0";
        out += text;
        return;
    }
    default:
        out += json::serialize(v);
    }
}
} // namespace

QByteArray serializeJsonDecimal(const json::value& v) {
    std::string out;
    writeDecimal(v, out);
    return QByteArray(out.data(), qsizetype(out.size()));
}
