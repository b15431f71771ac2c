#pragma once
// Reading the answer envelope shared by the personal-account endpoints.

#include "app/data/exceptions/invalid_response_exception.h"
#include "app/data/network/http_response.h"
#include "app/utils/json_codec.h"

// The answer's body; an answer without one is refused before anything is read.
inline const json::value& bodyOf(const HttpResponse& response) {
    if (response.data.is_null()) throw InvalidResponseException();
    return response.data;
}

// The body's "data" value (null when missing); a body that is not an object is a decoding error.
inline json::value dataOf(const HttpResponse& response) {
    const json::value& body = bodyOf(response);
    if (!body.is_object()) json_detail::typeError("object", body);
    const json::value* data = body.get_object().if_contains("data");
    return data ? *data : json::value(nullptr);
}
