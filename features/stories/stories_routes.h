#pragma once
// The routes of the stories and their arguments. The names are what the app links and tests use:
// keep each exactly as it is.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_args.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Types of this feature that its routes hand from one page to the next.
MARLEVO_ROUTE_ARG_TYPE(struct, InsideStoriesEntity)

struct StoriesRouteArgs {
    std::optional<QString> key;
    Required<std::shared_ptr<const std::vector<InsideStoriesEntity>>> stories;
    Required<std::function<void()>> onComplete;
    Required<std::function<void()>> onBack;
    Required<std::function<void(const QVariant&)>> onLastStoryIndex;
    Required<std::function<void(const QVariant&)>> onHorizontalDragEnd;
    Required<std::function<void()>> onClose;
    Required<int> initialIndex;
    Required<int> storyIndex;
};
MARLEVO_ROUTE_ARGS(StoriesRouteArgs, (key, stories, onComplete, onBack, onLastStoryIndex, onHorizontalDragEnd, onClose, initialIndex, storyIndex))

MARLEVO_ROUTE_WITH_ARGS(StoriesRoute)
