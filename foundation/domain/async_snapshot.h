#pragma once
// The progress of one request inside a state: its connection state and, when known, its result
// or its error. E is the error type (the app's ErrorModel in state holders).
//
// The ordinary JSON form (what QML sees through a state's variant) carries everything:
// {"connectionState": "waiting", "waiting": true, "hasData": false, "hasError": false,
//  "data": null, "error": null}. Persisted states store a snapshot through
// AsyncSnapshotJsonConvertor instead (foundation/utils/json_convertors.h), which keeps none of it.

#include "libs/base/json_codec.h"

#include <boost/describe.hpp>

#include <optional>

enum class ConnectionState { none, waiting, active, done };
BOOST_DESCRIBE_ENUM(ConnectionState, none, waiting, active, done)

template <class T, class E>
struct AsyncSnapshot {
    ConnectionState connectionState = ConnectionState::none;
    std::optional<T> data;
    std::optional<E> error;

    static AsyncSnapshot nothing() { return {}; }
    static AsyncSnapshot waiting() { return {ConnectionState::waiting, std::nullopt, std::nullopt}; }
    static AsyncSnapshot withData(ConnectionState state, T value) { return {state, std::move(value), std::nullopt}; }
    static AsyncSnapshot withError(ConnectionState state, E err) { return {state, std::nullopt, std::move(err)}; }

    bool isWaiting() const { return connectionState == ConnectionState::waiting; }
    bool hasData() const { return data.has_value(); }
    bool hasError() const { return error.has_value(); }
    // The same progress without result or error (what survives a restart).
    AsyncSnapshot inState(ConnectionState state) const { return {state, std::nullopt, std::nullopt}; }

    bool operator==(const AsyncSnapshot&) const = default;
};

template <class T, class E>
struct JsonCodec<AsyncSnapshot<T, E>> {
    static json::value encode(const AsyncSnapshot<T, E>& s) {
        json::object o;
        o["connectionState"] = toJson(s.connectionState);
        o["waiting"] = s.isWaiting();
        o["hasData"] = s.hasData();
        o["hasError"] = s.hasError();
        o["data"] = toJson(s.data);
        o["error"] = toJson(s.error);
        return o;
    }
    static AsyncSnapshot<T, E> decode(const json::value& v) {
        if (!v.is_object()) json_detail::typeError("object", v);
        const auto& o = v.get_object();
        AsyncSnapshot<T, E> s;
        try {
            if (auto* p = presentValue(o, "connectionState")) s.connectionState = fromJson<ConnectionState>(*p);
        } catch (const JsonDecodeError& e) { throw e.prefixed("connectionState"); }
        try {
            if (auto* p = presentValue(o, "data")) s.data = fromJson<T>(*p);
        } catch (const JsonDecodeError& e) { throw e.prefixed("data"); }
        try {
            if (auto* p = presentValue(o, "error")) s.error = fromJson<E>(*p);
        } catch (const JsonDecodeError& e) { throw e.prefixed("error"); }
        return s;
    }
};

template <class T, class E>
struct TextForm<AsyncSnapshot<T, E>> {
    static QString text(const AsyncSnapshot<T, E>& s) {
        return QStringLiteral("AsyncSnapshot(") + enumName(s.connectionState) + QStringLiteral(", ")
            + toText(s.data) + QStringLiteral(", ") + toText(s.error) + QLatin1Char(')');
    }
};
