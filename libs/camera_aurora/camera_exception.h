#pragma once
// A failure of the camera facility: a code the callers branch on ("CameraAccessDenied") and a text.

#include <QString>

#include <exception>
#include <string>

class CameraException : public std::exception {
public:
    CameraException(QString code, QString description)
        : m_code(std::move(code)), m_description(std::move(description)),
          m_what((m_code + QStringLiteral(": ") + m_description).toStdString()) {}
    const QString& code() const { return m_code; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_code;
    QString m_description;
    std::string m_what;
};

inline const QString kCameraAccessDenied = QStringLiteral("CameraAccessDenied");
