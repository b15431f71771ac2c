#pragma once
// What the OSAGO helpers that QML and the link hooks call (the kit, the draft actions, the buy
// sheet, the exit dialog) use beyond the router a screen passes them. The module hands them in;
// each is asked at each use (start-up may make the services anew) and may answer null.

#include <functional>

class AnalyticsService;
class OSAGODraftCubit;
class RouterBase;

struct OSAGOHelperServices {
    std::function<OSAGODraftCubit*()> drafts;
    // The app's root router, for callers that pass no router of their own.
    std::function<RouterBase*()> rootRouter;
    std::function<AnalyticsService*()> analytics;
};
