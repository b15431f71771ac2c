/*
 * Keeps two name-keyed tables of screen bindings, one for routes and one for plain pages. A
 * missing name gets a binding whose build throws NavigationError. The shared instance is filled
 * once by registerAppScreens, and routeNames keeps the order of first registration.
 */
#include "foundation/routing/screen_registry.h"

#include <QtDebug>

ScreenRegistry& ScreenRegistry::instance() {
    // A function-local static set up by a lambda, so registerAppScreens runs on the first call to
    // instance only.
    static ScreenRegistry registry = [] {
        ScreenRegistry r;
        registerAppScreens(r);
        return r;
    }();
    return registry;
}

void ScreenRegistry::registerScreen(const QString& routeName, ScreenBinding binding) {
    // Only a new name is appended to m_order, so a later registration replaces the binding but
    // keeps its first position: registering "a", "b", then "a" again gives ["a", "b"].
    if (!m_bindings.contains(routeName)) m_order.append(routeName);
    m_bindings.insert(routeName, std::move(binding));
}

void ScreenRegistry::registerScreen(const QString& routeName, const QUrl& component, PageBuilder build) {
    registerScreen(routeName, ScreenBinding{component, std::move(build)});
}

namespace {
// A gap in the table fails the navigation: the customer never gets a page without content.
ScreenBinding failingBinding(const QString& name) {
    // The name is captured by value, so the thrown error still names the route after the caller's
    // string is gone.
    return {QUrl(), [name](PageBuildContext&) -> QVariantMap {
                throw NavigationError(NavigationError::Kind::unknownRoute, name);
            }};
}
} // namespace

ScreenBinding ScreenRegistry::binding(const QString& routeName) const {
    auto it = m_bindings.constFind(routeName);
    if (it != m_bindings.constEnd()) return *it;
    qWarning("No screen is registered for the route %s", qPrintable(routeName));
    return failingBinding(routeName);
}

void ScreenRegistry::registerPage(const QString& name, ScreenBinding binding) { m_pages.insert(name, std::move(binding)); }

ScreenBinding ScreenRegistry::page(const QString& name) const {
    auto it = m_pages.constFind(name);
    if (it != m_pages.constEnd()) return *it;
    qWarning("No page is registered under the name %s", qPrintable(name));
    return failingBinding(name);
}

ScreenBinding ScreenRegistry::nestedRouterPage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/foundation/routing/NestedRouterPage.qml")), {}};
}
