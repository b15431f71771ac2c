#pragma once
// The app's exception for a failure that a server answer reports (the medical cabinet, offices and
// clinics, document recognition, policies). Every field is optional.

#include "libs/base/json_codec.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>

class AppException : public std::exception {
public:
    struct Fields {
        std::optional<int> code;             // HTTP status of the refused answer
        json::value error = nullptr;         // the error that was caught
        std::optional<QString> message;      // text for the user
        std::optional<QString> stackTrace;
    };

    AppException() : AppException(Fields{}) {}
    explicit AppException(Fields fields);
    // The common case: only the message (and maybe the status code).
    static AppException withMessage(const QString& message, std::optional<int> code = std::nullopt);

    const std::optional<int>& code() const { return m_fields.code; }
    const json::value& error() const { return m_fields.error; }
    const std::optional<QString>& message() const { return m_fields.message; }
    const std::optional<QString>& stackTrace() const { return m_fields.stackTrace; }

    // "AppException(<code>, <message>, null, <stackTrace>)": the third slot is a field no caller sets.
    QString text() const;
    const char* what() const noexcept override { return m_what.c_str(); }

    bool operator==(const AppException& o) const {
        return m_fields.code == o.m_fields.code && m_fields.error == o.m_fields.error
            && m_fields.message == o.m_fields.message && m_fields.stackTrace == o.m_fields.stackTrace;
    }

private:
    Fields m_fields;
    std::string m_what;
};
