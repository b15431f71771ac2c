#pragma once
// Why a navigation could not be carried out. Callers show userMessage(); what() is for logs and
// never holds argument values.

#include <QString>

#include <stdexcept>

class NavigationError : public std::runtime_error {
public:
    enum class Kind {
        unknownPath,       // no route of the router hierarchy matches the path
        unknownRoute,      // no router of the hierarchy holds a route of that name
        argumentsRequired, // the route's arguments have required fields and none were given
        wrongArguments,    // arguments of another class, of the wrong type, or unknown fields
        redirectLoop,      // guards kept redirecting
        pageBuildFailed,   // the screen's page could not be built
    };

    NavigationError(Kind kind, QString target, QString detail = {});

    Kind kind() const { return m_kind; }
    // The path or route name that was asked for.
    const QString& target() const { return m_target; }
    // The field or reason, when there is one.
    const QString& detail() const { return m_detail; }
    // Translated text for the customer.
    QString userMessage() const;

    static const char* kindName(Kind kind);

private:
    Kind m_kind;
    QString m_target;
    QString m_detail;
};
