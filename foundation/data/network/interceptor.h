#pragma once
// A link of the client's interceptor chain. Hooks run in list order; the default hooks pass
// everything on unchanged.

#include "foundation/data/network/http_error.h"
#include "foundation/data/network/http_request.h"
#include "foundation/data/network/http_response.h"

#include <optional>

class Interceptor {
public:
    virtual ~Interceptor() = default;
    // Before the request goes out. May change it; throwing HttpError rejects it.
    virtual void onRequest(HttpRequest& request) { (void)request; }
    // For every answer the status rule accepts. May change it; throwing HttpError fails the request.
    virtual void onResponse(HttpResponse& response) { (void)response; }
    // For every failure. Returning an answer resolves the request with it (later hooks are skipped).
    virtual std::optional<HttpResponse> onError(HttpError& error) { (void)error; return std::nullopt; }
};
