#pragma once
// Lenient readers of loosely typed JSON values from the servers.

#include <boost/json.hpp>

#include <QString>
#include <QVariant>

class AppParsing {
public:
    // Empty for a missing value, JSON null or the text "null"; otherwise the value's text form
    // (a text as is, numbers and booleans as written, objects and lists as JSON).
    static QString stringParser(const boost::json::value* value);
    static QString stringParser(const boost::json::value& value) { return stringParser(&value); }
    static QString stringParser(const QVariant& value);
    // The text form read as a whole number; 0 when it is none (a missing value included).
    static qint64 intParser(const boost::json::value* value);
    static qint64 intParser(const boost::json::value& value) { return intParser(&value); }
    static qint64 intParser(const QVariant& value);

    // The text form of a value: what stringParser gives before the "null" rule.
    static QString textForm(const boost::json::value& value);
    // A whole number written in decimal, optionally signed, blanks around allowed.
    static std::optional<qint64> parseInteger(const QString& text);

    // A payment link the server percent-encodes (a purchase's fast-payment "QRText"), decoded as
    // a URI component: %XX escapes as UTF-8, "+" stays "+". A text that does not decode (a broken
    // escape, bytes that are no UTF-8) comes back whole as written, never decoded escape by escape:
    // that would make an address the server never wrote. Only the page that opens a link judges
    // it, so a payment by the other method never fails for it.
    static QString paymentLinkText(const QString& encoded);
};
