/*
 * Gives log types their display names and keeps the one configuration made on first use.
 */
#include "libs/app_logger/logger_config.h"

#include "libs/base/json_codec.h"

QString logTypeText(LogType type) { return QStringLiteral("LogType.") + enumName(type); }

const LoggerConfig& LoggerConfig::current() {
    static const LoggerConfig config = custom({LogType::exceptions, LogType::debug});
    return config;
}
