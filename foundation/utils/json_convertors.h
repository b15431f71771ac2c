#pragma once
// Stored form of a request snapshot inside a persisted state: {"asyncSnapshot": "ConnectionState.waiting"}
// ("null" for an absent snapshot). Reading gives a snapshot in the state none without data or
// error, whatever was stored: no request progress, result or error survives a restart.
//
// A persisted state declares such a member as StoredAsyncSnapshot<T, E>; it behaves as an
// AsyncSnapshot<T, E> and is written and read through this converter. Note that QML then sees the
// stored form too; a holder that shows the snapshot's progress publishes it separately.

#include "foundation/domain/async_snapshot.h"

class AsyncSnapshotJsonConvertor {
public:
    static constexpr const char* key = "asyncSnapshot";

    template <class T, class E>
    static json::value toJson(const std::optional<AsyncSnapshot<T, E>>& snapshot) {
        json::object o;
        o[key] = snapshot ? std::string("ConnectionState.") + enumName(snapshot->connectionState).toStdString()
                          : std::string("null");
        return o;
    }
    template <class T, class E>
    static json::value toJson(const AsyncSnapshot<T, E>& snapshot) {
        return toJson(std::optional<AsyncSnapshot<T, E>>(snapshot));
    }

    template <class T, class E>
    static AsyncSnapshot<T, E> fromJson(const json::value&) {
        return AsyncSnapshot<T, E>::nothing();
    }
};

template <class T, class E>
struct StoredAsyncSnapshot : AsyncSnapshot<T, E> {
    StoredAsyncSnapshot() = default;
    StoredAsyncSnapshot(AsyncSnapshot<T, E> s) : AsyncSnapshot<T, E>(std::move(s)) {}
    bool operator==(const StoredAsyncSnapshot&) const = default;
};

template <class T, class E>
struct JsonCodec<StoredAsyncSnapshot<T, E>> {
    static json::value encode(const StoredAsyncSnapshot<T, E>& s) {
        return AsyncSnapshotJsonConvertor::toJson<T, E>(static_cast<const AsyncSnapshot<T, E>&>(s));
    }
    static StoredAsyncSnapshot<T, E> decode(const json::value& v) {
        return AsyncSnapshotJsonConvertor::fromJson<T, E>(v);
    }
};

// An optional stored snapshot: absent is written as {"asyncSnapshot": "null"}; only a missing or
// null value reads back as absent.
template <class T, class E>
struct JsonCodec<std::optional<StoredAsyncSnapshot<T, E>>> {
    static json::value encode(const std::optional<StoredAsyncSnapshot<T, E>>& s) {
        if (!s) return AsyncSnapshotJsonConvertor::toJson<T, E>(std::optional<AsyncSnapshot<T, E>>());
        return JsonCodec<StoredAsyncSnapshot<T, E>>::encode(*s);
    }
    static std::optional<StoredAsyncSnapshot<T, E>> decode(const json::value& v) {
        if (v.is_null()) return std::nullopt;
        return JsonCodec<StoredAsyncSnapshot<T, E>>::decode(v);
    }
};

template <class T, class E>
struct TextForm<StoredAsyncSnapshot<T, E>> {
    static QString text(const StoredAsyncSnapshot<T, E>& s) {
        return TextForm<AsyncSnapshot<T, E>>::text(s);
    }
};
