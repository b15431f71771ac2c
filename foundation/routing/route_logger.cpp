/*
 * Turns each route-change callback into one info line on the log service, naming pages by
 * displayName() and ignoring the previous page; navigatorObservers hands this logger to the root
 * router only when debug tools are on.
 */
#include "foundation/routing/route_logger.h"

#include "foundation/routing/route_page.h"
#include "libs/talker_service/talker_service.h"

void RouteLogger::didPush(const RoutePage& page, const RoutePage*) {
    m_talker.addInfoLog(QStringLiteral("Open route named ") + page.displayName());
}

void RouteLogger::didPop(const RoutePage& page, const RoutePage*) {
    m_talker.addInfoLog(QStringLiteral("Close route named ") + page.displayName());
}

void RouteLogger::didReplace(const RoutePage& newPage, const RoutePage& oldPage) {
    m_talker.addInfoLog(QStringLiteral("Replace route named ") + oldPage.displayName() + QStringLiteral(" with ")
                        + newPage.displayName());
}

void RouteLogger::didRemove(const RoutePage& page) {
    m_talker.addInfoLog(QStringLiteral("Remove route named ") + page.displayName());
}

void RouteLogger::didChangeTab(const RoutePage& page, const RoutePage*) {
    m_talker.addInfoLog(QStringLiteral("Open tab route named ") + page.displayName());
}

std::shared_ptr<RouteObserver> initTalkerRouteObserver(TalkerService& talker) {
    return std::make_shared<RouteLogger>(talker);
}

// With the flag off the list is empty, so the router has no observers and nothing is logged;
// otherwise it holds one new logger.
QList<std::shared_ptr<RouteObserver>> navigatorObservers(bool debugToolsEnabled, TalkerService& talker) {
    if (!debugToolsEnabled) return {};
    return {initTalkerRouteObserver(talker)};
}
