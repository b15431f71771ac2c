#pragma once
// The routes of the medical cabinet and their arguments. The names are what the app links and tests use:
// keep each exactly as it is.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_args.h"

#include <QString>
#include <QVariant>
#include <optional>

struct EnterToDMSRouteArgs {
    std::optional<QString> key;
    QVariant policy;
    QVariant birthday;
};
MARLEVO_ROUTE_ARGS(EnterToDMSRouteArgs, (key, policy, birthday))

MARLEVO_ROUTE(LKDmsRoute)
MARLEVO_ROUTE(ServiceLauncherRoute)
MARLEVO_ROUTE_WITH_DEFAULT_ARGS(EnterToDMSRoute)
