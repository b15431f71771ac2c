#pragma once
// Which kinds of log output are enabled. The cabinet client installs its detailed HTTP logger
// only when `data` is enabled, which the shipped configuration does not do.

#include <QList>
#include <QString>

#include <boost/describe.hpp>

enum class LogType { exceptions, debug, data };
BOOST_DESCRIBE_ENUM(LogType, exceptions, debug, data)

// "LogType." followed by the value name.
QString logTypeText(LogType type);

struct LoggerConfig {
    QList<LogType> types;

    static LoggerConfig custom(QList<LogType> types) { return LoggerConfig{std::move(types)}; }
    // Created on first use with the exception and debug types, then kept.
    static const LoggerConfig& current();
    bool contains(LogType type) const { return types.contains(type); }
};
