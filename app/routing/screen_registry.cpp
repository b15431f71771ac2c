/*
 * Maps route names to screen bindings, each a QML component with an optional page builder. The
 * single registry is filled by registerAppScreens on its first use. Looking up a name that has no
 * binding logs a warning and returns the not-available-yet screen.
 */
#include "app/routing/screen_registry.h"

#include <QtDebug>

ScreenRegistry& ScreenRegistry::instance() {
    static ScreenRegistry registry = [] {
        ScreenRegistry r;
        registerAppScreens(r);
        return r;
    }();
    return registry;
}

void ScreenRegistry::registerScreen(const QString& routeName, ScreenBinding binding) {
    // The order is recorded on first registration only: registering a name again replaces its
    // binding but keeps its original position.
    if (!m_bindings.contains(routeName)) m_order.append(routeName);
    m_bindings.insert(routeName, std::move(binding));
}

void ScreenRegistry::registerScreen(const QString& routeName, const QUrl& component, PageBuilder build) {
    registerScreen(routeName, ScreenBinding{component, std::move(build)});
}

ScreenBinding ScreenRegistry::binding(const QString& routeName) const {
    auto it = m_bindings.constFind(routeName);
    if (it != m_bindings.constEnd()) return *it;
    qWarning("No screen is registered for the route %s", qPrintable(routeName));
    return notAvailableYetScreen();
}

QUrl ScreenRegistry::notAvailableYetScreenUrl() {
    return QUrl(QStringLiteral("qrc:/Marlevo/app/presentation/screens/NotAvailableYetScreen.qml"));
}

ScreenBinding ScreenRegistry::notAvailableYetScreen() {
    // The fallback page receives the missing route's name under "routeName", so it can show which
    // route has no screen.
    return {notAvailableYetScreenUrl(), [](PageBuildContext& ctx) {
                return QVariantMap{{QStringLiteral("routeName"), ctx.route.routeName()}};
            }};
}

ScreenBinding ScreenRegistry::nestedRouterPage() {
    // This binding carries no builder, only the nested router's page component.
    return {QUrl(QStringLiteral("qrc:/Marlevo/app/routing/NestedRouterPage.qml")), {}};
}
