#pragma once
// Route name -> the QML screen its page shows, and the wrapper that builds the page: it may create
// the screen's state holders into the page scope ("self-wrapping" pages) and returns the properties
// the screen is built with. Each feature module registers the screens of its routes.

#include "foundation/routing/navigation_error.h"
#include "foundation/routing/page_route_info.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class PageScope;
class RouterBase;
class RoutePage;

struct PageBuildContext {
    const PageRouteInfo& route; // arguments already completed (default instance filled in)
    PageScope& scope;
    RouterBase& router;         // the router that holds the page
    RoutePage& page;

    // The route's arguments as their class.
    template <class A>
    const A& args() const {
        const A* a = route.args<A>();
        if (!a) throw NavigationError(NavigationError::Kind::wrongArguments, route.routeName());
        return *a;
    }
};

// Returns the screen's initial properties. Throwing fails the navigation.
using PageBuilder = std::function<QVariantMap(PageBuildContext&)>;

struct ScreenBinding {
    QUrl component;
    PageBuilder build;
};

class ScreenRegistry {
public:
    // The app's table, filled by registerAppScreens on first use.
    static ScreenRegistry& instance();

    // A later registration for the same name replaces the earlier one.
    void registerScreen(const QString& routeName, ScreenBinding binding);
    void registerScreen(const QString& routeName, const QUrl& component, PageBuilder build = {});
    bool contains(const QString& routeName) const { return m_bindings.contains(routeName); }
    // An unregistered name (a gap in the table, with a warning) gets a binding whose build fails
    // the navigation.
    ScreenBinding binding(const QString& routeName) const;
    QStringList routeNames() const { return m_order; }

    // Plain pages (pushed without a route, so not in the route table) that another feature opens
    // by the name the owner's routes header declares. A later registration replaces the earlier.
    void registerPage(const QString& name, ScreenBinding binding);
    // An unregistered name gets a binding whose build fails the navigation, with a warning.
    ScreenBinding page(const QString& name) const;

    // The page of a flow wrapper: it shows the flow's nested router and nothing else.
    static ScreenBinding nestedRouterPage();

private:
    QHash<QString, ScreenBinding> m_bindings;
    QStringList m_order;
    QHash<QString, ScreenBinding> m_pages;
};

// The app's screen table: every feature module's screens (defined by the composition root).
void registerAppScreens(ScreenRegistry& registry);
