/*
 * Gives NavigationError two texts. what() holds the kind name and the target, with the detail in
 * parentheses when there is one. userMessage() is a translated text chosen by kind.
 */
#include "foundation/routing/navigation_error.h"

#include "foundation/localization/localization.h"

namespace {
std::string describe(NavigationError::Kind kind, const QString& target, const QString& detail) {
    // For unknownRoute with target "Home" and detail "id" the result is "unknown route: Home
    // (id)".
    QString s = QString::fromLatin1(NavigationError::kindName(kind)) + QStringLiteral(": ") + target;
    if (!detail.isEmpty()) s += QStringLiteral(" (") + detail + QLatin1Char(')');
    return s.toStdString();
}
} // namespace

// The base class is initialised first, so describe reads target and detail before they are moved
// into the members.
NavigationError::NavigationError(Kind kind, QString target, QString detail)
    : std::runtime_error(describe(kind, target, detail)), m_kind(kind), m_target(std::move(target)),
      m_detail(std::move(detail)) {}

const char* NavigationError::kindName(Kind kind) {
    switch (kind) {
    case Kind::unknownPath: return "unknown path";
    case Kind::unknownRoute: return "unknown route";
    case Kind::argumentsRequired: return "arguments required";
    case Kind::wrongArguments: return "wrong arguments";
    case Kind::redirectLoop: return "redirect loop";
    case Kind::pageBuildFailed: return "page build failed";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "navigation error";
}

QString NavigationError::userMessage() const {
    switch (m_kind) {
    case Kind::unknownPath:
    case Kind::unknownRoute:
        return translate(QStringLiteral("navigation_error.unknown_page"));
    case Kind::argumentsRequired:
    case Kind::wrongArguments:
        return translate(QStringLiteral("navigation_error.cannot_open"));
    // These kinds share the generic text with any value outside the listed ones.
    case Kind::redirectLoop:
    case Kind::pageBuildFailed:
        break;
    }
    return translate(QStringLiteral("navigation_error.failed"));
}
