#pragma once
// What the router knows of each route class: whether it takes arguments, its default instance, and
// how to build a value from named fields (QML pushes) or from a path alone.

#include "foundation/routing/page_route_info.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

struct RouteMeta {
    QString name;
    QString argsClassName; // empty when the route has no arguments class
    // Set when every field of the arguments class is optional.
    std::shared_ptr<const RouteArgsBox> defaultArgs;
    // Throws NavigationError for missing required fields, wrong types and unknown fields.
    std::function<PageRouteInfo(const QVariantMap&)> fromMap;

    bool hasArgs() const { return !argsClassName.isEmpty(); }
    bool hasDefaultArgs() const { return defaultArgs != nullptr; }
};

template <class R>
RouteMeta routeMetaOf() {
    RouteMeta m;
    m.name = R::name;
    if constexpr (requires { typename R::Args; }) {
        using A = typename R::Args;
        m.argsClassName = QString::fromLatin1(routeArgsClassName(static_cast<const A*>(nullptr)));
        if constexpr (std::is_default_constructible_v<A>) m.defaultArgs = makeRouteArgs(A{});
        m.fromMap = [](const QVariantMap& values) {
            return PageRouteInfo(R::name, makeRouteArgs(routeArgsFromMap<A>(values, R::name)));
        };
    } else {
        m.fromMap = [](const QVariantMap& values) {
            if (!values.isEmpty())
                throw NavigationError(NavigationError::Kind::wrongArguments, R::name, values.keys().join(QStringLiteral(", ")));
            return PageRouteInfo(R::name);
        };
    }
    return m;
}

// Every route class of the app: those of the feature modules (defined by the composition root).
const QList<RouteMeta>& allRouteMetas();
const RouteMeta* findRouteMeta(const QString& name);

// The value a page is built from: a value without arguments gets the default instance of its
// class. Throws NavigationError when the class has required fields (argumentsRequired), when the
// arguments are of another class or the route takes none (wrongArguments), or for an unknown name.
PageRouteInfo completeRouteArgs(const PageRouteInfo& route);
