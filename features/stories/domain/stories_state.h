#pragma once

#include "foundation/domain/async_snapshot.h"
#include "features/stories/domain/stories_entity.h"

#include <exception>

// A failed fetch kept as it was raised (the strip shows nothing on failure, so it is never
// turned into a user message); `message` is its what() for logs and QML.
struct StoriesError {
    std::exception_ptr exception;
    QString message;
    bool operator==(const StoriesError&) const = default;

    static StoriesError from(std::exception_ptr error);
};
template <> struct JsonCodec<StoriesError> {
    static json::value encode(const StoriesError& e) {
        json::object o;
        o["message"] = toJson(e.message);
        return o;
    }
    static StoriesError decode(const json::value& v) {
        if (!v.is_object()) json_detail::typeError("object", v);
        StoriesError e;
        if (auto* p = presentValue(v.get_object(), "message")) e.message = fromJson<QString>(*p);
        return e;
    }
};
template <> struct TextForm<StoriesError> {
    static QString text(const StoriesError& e) { return e.message; }
};

using StoriesSnapshot = AsyncSnapshot<QList<StoriesEntity>, StoriesError>;

struct StoriesState {
    StoriesSnapshot stories;
    // Positions (in the current list) of the stories watched to the end since the last sort, in
    // the order they were finished; each position at most once.
    QList<int> sortCollection;
    bool operator==(const StoriesState&) const = default;
};
BOOST_DESCRIBE_STRUCT(StoriesState, (), (stories, sortCollection))
