#pragma once
// The routes of the support tab. The names are what the app links and tests use: keep each as it is.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_args.h"

#include <QString>

MARLEVO_ROUTE(SupportRoute)

// The feedback page is a plain page (no route): other features open it by this name in the screen
// table.
namespace SupportPageNames {
inline const QString feedback = QStringLiteral("FeedbackPage");
} // namespace SupportPageNames
