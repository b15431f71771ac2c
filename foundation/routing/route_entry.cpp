/*
 * Derives the paths of route tables from route names, and finds entries by name within a single
 * level of a table.
 */
#include "foundation/routing/route_entry.h"

#include "foundation/routing/route_guard.h"

const RouteEntry* RouteEntry::child(const QString& childName) const { return findRouteEntry(children, childName); }

const RouteEntry* RouteEntry::initialChild() const {
    // If several children are marked initial, the first one wins.
    for (const RouteEntry& c : children)
        if (c.initial) return &c;
    return nullptr;
}

QString dashedRouteName(const QString& name) {
    // Hand-rolled form of replacing "(.+?)([A-Z])" with "run-capital" lower-cased.
    QString out;
    qsizetype pos = 0;
    const qsizetype n = name.size();
    while (pos < n) {
        // The run takes at least one character; the match ends at the next capital after it.
        qsizetype capital = -1;
        // Starting at pos + 1 makes the run at least one character long, so a capital at pos
        // itself belongs to the run.
        for (qsizetype i = pos + 1; i < n; ++i) {
            if (name[i] >= QLatin1Char('A') && name[i] <= QLatin1Char('Z')) {
                capital = i;
                break;
            }
        }
        // With no capital after the run, the rest is copied without lowering; for example, "A"
        // stays "A".
        if (capital < 0) break;
        out += name.mid(pos, capital - pos).toLower() + QLatin1Char('-') + name[capital].toLower();
        pos = capital + 1;
    }
    out += name.mid(pos);
    return out;
}

QString routePath(const QString& name, const std::optional<QString>& explicitPath, bool initial, bool topLevel) {
    if (explicitPath) return *explicitPath;
    if (initial) return topLevel ? QStringLiteral("/") : QString();
    const QString dashed = dashedRouteName(name);
    // Example: "LoginRoute" becomes "login-route" under a parent and "/login-route" at top level.
    return topLevel ? QLatin1Char('/') + dashed : dashed;
}

void assignRoutePaths(QList<RouteEntry>& entries, bool topLevel) {
    for (RouteEntry& e : entries) {
        e.path = routePath(e.name, e.explicitPath, e.initial, topLevel);
        // The recursion passes false, so only the outermost list gets leading slashes.
        assignRoutePaths(e.children, false);
    }
}

const RouteEntry* findRouteEntry(const QList<RouteEntry>& entries, const QString& name) {
    for (const RouteEntry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}
