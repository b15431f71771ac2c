#pragma once
// The routes of the profile and their arguments. The names are what the app links and tests use:
// keep each exactly as it is.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_args.h"

#include <QString>
#include <optional>

struct ProfileDetailsRouteArgs {
    std::optional<QString> key;
    Required<QString> userId;
};
MARLEVO_ROUTE_ARGS(ProfileDetailsRouteArgs, (key, userId))

MARLEVO_ROUTE_WITH_ARGS(ProfileDetailsRoute)
