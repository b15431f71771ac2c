#pragma once
// What the travel helpers that QML and the link hooks call (the entry sheet, the draft cards'
// actions) use beyond the router a screen passes them. The module hands them in; each is asked at
// each use (start-up may make the services anew) and may answer null.

#include <functional>

class ProductDraftCubit;
class RouterBase;

struct ProductHelperServices {
    std::function<ProductDraftCubit*()> drafts;
    // The app's root router, for callers that pass no router of their own.
    std::function<RouterBase*()> rootRouter;
};
