/*
 * Reads loosely typed server JSON as text or whole numbers and decodes percent-encoded payment
 * links. textForm is the base: stringParser and intParser read its result, and the QVariant
 * overloads convert to JSON first.
 */
#include "foundation/utils/app_parsing.h"

#include "libs/base/json_codec.h"

#include <QRegularExpression>
#include <QStringDecoder>

QString AppParsing::textForm(const boost::json::value& value) {
    switch (value.kind()) {
    case boost::json::kind::null: return QStringLiteral("null");
    case boost::json::kind::bool_: return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case boost::json::kind::int64: return QString::number(value.get_int64());
    case boost::json::kind::uint64: return QString::number(value.get_uint64());
    // Uses the shortest round-trip form. For example, 5.0 prints as "5" and gains ".0". Forms
    // containing "e", or "n" as in "nan" and "inf", are left unchanged.
    case boost::json::kind::double_: {
        // A real number keeps its fraction part ("5.0"), so it never reads as a whole number.
        QString s = QString::number(value.get_double(), 'g', QLocale::FloatingPointShortest);
        if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1Char('n')))
            s += QStringLiteral(".0");
        return s;
    }
    case boost::json::kind::string: return fromStd(value.get_string());
    case boost::json::kind::array:
    case boost::json::kind::object: return serializeJson(value);
    }
    return {};
}

QString AppParsing::stringParser(const boost::json::value* value) {
    if (!value || value->is_null()) return {};
    const QString text = textForm(*value);
    // A JSON string "null" reads as empty as well, because only its text is compared.
    return text == QStringLiteral("null") ? QString() : text;
}

QString AppParsing::stringParser(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    return stringParser(variantToJson(value));
}

std::optional<qint64> AppParsing::parseInteger(const QString& text) {
    // The anchored pattern accepts only optional sign, digits and blanks. So the double 5.0, whose
    // text form is "5.0", gives nullopt, and intParser returns 0 for it.
    static const QRegularExpression re(QStringLiteral(R"(^\s*[+-]?\d+\s*$)"));
    if (!re.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    // toLongLong fails on overflow, so a number longer than qint64 holds gives nullopt.
    if (!ok) return std::nullopt;
    return n;
}

qint64 AppParsing::intParser(const boost::json::value* value) {
    if (!value) return 0;
    // JSON null has the text form "null", which is not a number, so it gives 0.
    return parseInteger(textForm(*value)).value_or(0);
}

qint64 AppParsing::intParser(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return 0;
    return intParser(variantToJson(value));
}

QString AppParsing::paymentLinkText(const QString& encoded) {
    // Text without any "%" is returned unchanged, "+" included.
    if (!encoded.contains(QLatin1Char('%'))) return encoded;
    const auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    const QByteArray utf8 = encoded.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '%') {
            out.append(utf8[i]);
            continue;
        }
        // An escape needs two characters after the "%". For example, "%4" at the end, or a non-hex
        // digit, returns the whole text as written.
        const int hi = i + 2 < utf8.size() ? hexValue(utf8[i + 1]) : -1;
        const int lo = i + 2 < utf8.size() ? hexValue(utf8[i + 2]) : -1;
        if (hi < 0 || lo < 0) return encoded;
        // Each escape becomes one byte. For example, "a%20b" yields 'a', 0x20, 'b', which decodes
        // to "a b".
        out.append(char(hi * 16 + lo));
        i += 2;
    }
    // The decoder only reports its error after decoding. Bytes such as "%FF" alone are not valid
    // UTF-8, so the whole encoded text is returned.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(out);
    return decoder.hasError() ? encoded : decoded;
}
