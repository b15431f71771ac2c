/*
 * Looks up route metadata by name, and checks or fills in the arguments of a route value before a
 * page is built from it.
 */
#include "foundation/routing/route_catalog.h"

const RouteMeta* findRouteMeta(const QString& name) {
    // Built once, on the first call. A name listed twice keeps the later entry, since insert
    // replaces.
    static const QHash<QString, const RouteMeta*> byName = [] {
        QHash<QString, const RouteMeta*> h;
        for (const RouteMeta& m : allRouteMetas()) h.insert(m.name, &m);
        return h;
    }();
    return byName.value(name, nullptr);
}

PageRouteInfo completeRouteArgs(const PageRouteInfo& route) {
    const RouteMeta* meta = findRouteMeta(route.routeName());
    if (!meta) throw NavigationError(NavigationError::Kind::unknownRoute, route.routeName());
    if (!meta->hasArgs()) {
        if (route.hasArgs())
            throw NavigationError(NavigationError::Kind::wrongArguments, route.routeName(), route.argsBox()->className());
        return route;
    }
    if (!route.hasArgs()) {
        if (!meta->hasDefaultArgs()) throw NavigationError(NavigationError::Kind::argumentsRequired, route.routeName());
        return PageRouteInfo(route.routeName(), meta->defaultArgs);
    }
    // Arguments of the right class pass unchanged; classes are told apart by their registered
    // name.
    if (route.argsBox()->className() != meta->argsClassName)
        throw NavigationError(NavigationError::Kind::wrongArguments, route.routeName(), route.argsBox()->className());
    return route;
}
