#pragma once
// The route logger of the debug tools: writes each route change to the log service. Only route
// names are written; arguments hold personal data (policies, users, drafts) and never reach the log.

#include "foundation/routing/route_observer.h"

#include <QList>

#include <memory>

class TalkerService;

class RouteLogger : public RouteObserver {
public:
    explicit RouteLogger(TalkerService& talker) : m_talker(talker) {}
    void didPush(const RoutePage& page, const RoutePage* previous) override;
    void didPop(const RoutePage& page, const RoutePage* previous) override;
    void didReplace(const RoutePage& newPage, const RoutePage& oldPage) override;
    void didRemove(const RoutePage& page) override;
    void didChangeTab(const RoutePage& page, const RoutePage* previous) override;

private:
    TalkerService& m_talker;
};

// A new route logger bound to that log service.
std::shared_ptr<RouteObserver> initTalkerRouteObserver(TalkerService& talker);

// The root router's observers: empty unless the debug-tools flag is on, then the route logger.
// The caller passes the flag as it stands when the router app is built.
QList<std::shared_ptr<RouteObserver>> navigatorObservers(bool debugToolsEnabled, TalkerService& talker);
