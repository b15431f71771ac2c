#pragma once
// Guards are consulted, in the entry's order, before a page of their route is created.

#include "foundation/routing/page_route_info.h"

#include <qcoro/qcorotask.h>

#include <optional>

class StackRouter;
struct RouteEntry;

struct GuardDecision {
    enum class Kind { proceed, redirect, abort };
    Kind kind = Kind::proceed;
    // For redirect: the route pushed instead (through its own guards).
    std::optional<PageRouteInfo> redirectTo;

    static GuardDecision proceed() { return {}; }
    static GuardDecision abort() { return {Kind::abort, std::nullopt}; }
    static GuardDecision redirect(PageRouteInfo route) { return {Kind::redirect, std::move(route)}; }
};

struct NavigationRequest {
    PageRouteInfo route;
    const RouteEntry* entry = nullptr;
    // The router that will hold the page.
    StackRouter* router = nullptr;
};

class RouteGuard {
public:
    virtual ~RouteGuard() = default;
    // May finish at once or later; the router re-checks itself after a later answer.
    virtual QCoro::Task<GuardDecision> onNavigation(NavigationRequest request) = 0;
};
