#pragma once
// The routes of the SOS tab. The names are what the app links and tests use: keep each as it is.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_args.h"

#include <QString>

MARLEVO_ROUTE(SosRoute)

// The About page is a plain page (no route): other features open it by this name in the screen
// table.
namespace AboutPageNames {
inline const QString about = QStringLiteral("AboutPage");
} // namespace AboutPageNames
