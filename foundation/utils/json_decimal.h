#pragma once
// JSON text in which a double always reads as a decimal (1.0, 16437.0, 0.5) where Boost writes
// 1E0: servers that tell a float from an integer by its text expect the point. Request bodies
// are written with it.

#include <boost/json.hpp>

#include <QByteArray>

QByteArray serializeJsonDecimal(const boost::json::value& v);
