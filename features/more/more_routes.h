#pragma once
// The routes of the "more" tab and their arguments. The names are what the app links and tests use:
// keep each exactly as it is.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_args.h"

#include <QString>
#include <memory>
#include <optional>

struct DeletePersonalAccountRouteArgs {
    std::optional<QString> key;
    Required<std::shared_ptr<const UserEntity>> userEntity;
};
MARLEVO_ROUTE_ARGS(DeletePersonalAccountRouteArgs, (key, userEntity))

MARLEVO_ROUTE(MoreRoute)
MARLEVO_ROUTE_WITH_ARGS(DeletePersonalAccountRoute)
