#pragma once
// One entry of a route table: name, path, nested routes, guards and flags.

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class RouteGuard;

// What a page of the entry hosts inside itself.
enum class NestedRouterKind { none, stack, tabs };

struct RouteEntry {
    QString name;
    // Set explicitly for a few entries; otherwise derived (assignRoutePaths).
    std::optional<QString> explicitPath;
    QString path;
    QList<RouteEntry> children;
    NestedRouterKind nested = NestedRouterKind::none;
    QList<std::shared_ptr<RouteGuard>> guards;
    bool fullscreenDialog = false;
    // The child that a nested router shows first.
    bool initial = false;

    const RouteEntry* child(const QString& childName) const;
    const RouteEntry* initialChild() const;
};

// The route name in dashed form: every shortest run followed by a capital letter becomes
// "run-capital" in lower case; text after the last such match is kept as it is.
// "LoginRoute" -> "login-route", "OSAGOAddressRoute" -> "o-sa-go-address-route",
// "EnterToDMSRoute" -> "enter-to-dm-sRoute".
QString dashedRouteName(const QString& name);

// The path of an entry: the explicit one, else "/" or "" for an initial entry, else the dashed
// name, with a leading "/" at top level only.
QString routePath(const QString& name, const std::optional<QString>& explicitPath, bool initial, bool topLevel);

// Fills in the paths of a list and of its children (children are never top level).
void assignRoutePaths(QList<RouteEntry>& entries, bool topLevel);

// Finds an entry by name in a list (not in children).
const RouteEntry* findRouteEntry(const QList<RouteEntry>& entries, const QString& name);
