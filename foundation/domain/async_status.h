#pragma once
// What QML sees of a request's progress: an AsyncSnapshot without its data (the holder publishes
// the data as its own typed property). `cubit.status.waiting`, `cubit.status.error.message`.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

class AsyncStatus {
    Q_GADGET
    QML_VALUE_TYPE(asyncStatus)
    Q_PROPERTY(bool started READ started)
    Q_PROPERTY(bool waiting READ waiting)
    Q_PROPERTY(bool done READ done)
    Q_PROPERTY(bool hasData READ hasData)
    Q_PROPERTY(bool hasError READ hasError)
    Q_PROPERTY(ErrorModel error READ error)
public:
    AsyncStatus() = default;
    // Any AsyncSnapshot<T, ErrorModel> (stored ones included).
    template <class Snapshot>
        requires requires(const Snapshot& s) { s.connectionState; s.hasData(); s.error; }
    static AsyncStatus of(const Snapshot& s) {
        return AsyncStatus(s.connectionState, s.hasData(), s.error);
    }
    // An absent snapshot: nothing started.
    template <class Snapshot>
    static AsyncStatus of(const std::optional<Snapshot>& s) {
        return s ? of(*s) : AsyncStatus();
    }

    ConnectionState connectionState() const { return m_state; }
    bool started() const { return m_started; }
    bool waiting() const { return m_state == ConnectionState::waiting; }
    bool done() const { return m_state == ConnectionState::done; }
    bool hasData() const { return m_hasData; }
    bool hasError() const { return m_error.has_value(); }
    // An empty error when there is none.
    ErrorModel error() const { return m_error.value_or(ErrorModel{}); }

    bool operator==(const AsyncStatus&) const = default;

private:
    AsyncStatus(ConnectionState state, bool hasData, std::optional<ErrorModel> error)
        : m_state(state), m_started(true), m_hasData(hasData), m_error(std::move(error)) {}
    ConnectionState m_state = ConnectionState::none;
    bool m_started = false;
    bool m_hasData = false;
    std::optional<ErrorModel> m_error;
};
