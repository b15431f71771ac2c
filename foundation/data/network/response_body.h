#pragma once
// Reading the answer envelope shared by the personal-account endpoints.

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/data/network/http_response.h"
#include "libs/base/json_codec.h"

#include <QList>

#include <utility>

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

// The entities of the list of `Dto` under the body's "data"; `args` go to each one's toEntity.
template <class Dto, class... Args>
auto entitiesUnderData(const HttpResponse& response, const Args&... args) {
    QList<decltype(std::declval<const Dto&>().toEntity(args...))> out;
    for (const Dto& dto : fromJson<QList<Dto>>(dataOf(response))) out.append(dto.toEntity(args...));
    return out;
}

// A success status whose body reports a refusal ("success": false, or "status": false / "error")
// is a failure all the same: AppException with the answer's status and the server's "message".
inline void throwIfRefused(const HttpResponse& response) {
    if (!response.data.is_object()) return;
    const json::object& o = response.data.get_object();
    bool refused = false;
    if (auto* s = presentValue(o, "success"); s && s->is_bool() && !s->get_bool()) refused = true;
    if (auto* s = presentValue(o, "status")) {
        if (s->is_bool() && !s->get_bool()) refused = true;
        if (s->is_string() && s->get_string() == "error") refused = true;
    }
    if (!refused) return;
    AppException::Fields f;
    f.code = response.statusCode;
    if (auto* msg = presentValue(o, "message"); msg && msg->is_string()) f.message = fromStd(msg->get_string());
    throw AppException(f);
}
