#pragma once
// A route value: what callers push. The route's name and, for routes with an arguments class,
// the arguments object. Two values are equal when they name the same route and hold the very same
// arguments object (arguments compare by identity).

#include "foundation/routing/route_args.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class PageRouteInfo {
public:
    PageRouteInfo() = default;
    explicit PageRouteInfo(QString name, std::shared_ptr<const RouteArgsBox> args = {})
        : m_name(std::move(name)), m_args(std::move(args)) {}

    const QString& routeName() const { return m_name; }
    bool hasArgs() const { return m_args != nullptr; }
    const std::shared_ptr<const RouteArgsBox>& argsBox() const { return m_args; }

    // The arguments as their class, or null when there are none or they are of another class.
    template <class A>
    const A* args() const {
        if (!m_args || m_args->type() != std::type_index(typeid(A))) return nullptr;
        return static_cast<const A*>(m_args->data());
    }
    // Text form of the arguments ("" without). For debugging only: it may hold personal data.
    QString argsText() const { return m_args ? m_args->text() : QString(); }

    // Always empty: every route of the app takes its data through the arguments object.
    QVariantMap pathParams() const { return {}; }
    QVariantMap queryParams() const { return {}; }
    QString fragment() const { return {}; }

    bool operator==(const PageRouteInfo& other) const { return m_name == other.m_name && m_args == other.m_args; }

private:
    QString m_name;
    std::shared_ptr<const RouteArgsBox> m_args;
};

// A route without arguments: a constant value.
#define MARLEVO_ROUTE(Name)                                                     \
    struct Name : PageRouteInfo {                                               \
        static inline const QString name = QStringLiteral(#Name);               \
        Name() : PageRouteInfo(name) {}                                         \
    };

// A route whose arguments class has required fields: Name({.field = value, ...}).
#define MARLEVO_ROUTE_WITH_ARGS(Name)                                           \
    struct Name : PageRouteInfo {                                               \
        using Args = Name##Args;                                                \
        static inline const QString name = QStringLiteral(#Name);               \
        explicit Name(Args args) : PageRouteInfo(name, makeRouteArgs(std::move(args))) {} \
    };

// A route whose arguments class has a default instance: Name() or Name({.field = value}).
#define MARLEVO_ROUTE_WITH_DEFAULT_ARGS(Name)                                   \
    struct Name : PageRouteInfo {                                               \
        using Args = Name##Args;                                                \
        static inline const QString name = QStringLiteral(#Name);               \
        explicit Name(Args args = {}) : PageRouteInfo(name, makeRouteArgs(std::move(args))) {} \
    };
