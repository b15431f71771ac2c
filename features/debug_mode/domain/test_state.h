#pragma once
// State of the debug screen: the push token saved at start-up and the progress of the last test
// push request (done with data true, or done with the error the server or the network gave).

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"

#include <boost/describe.hpp>

#include <optional>

struct TestState {
    using Snapshot = AsyncSnapshot<bool, ErrorModel>;

    std::optional<Snapshot> stateSnapshot;
    std::optional<QString> pushToken;

    bool operator==(const TestState&) const = default;

    TestState withSnapshot(Snapshot s) const {
        TestState copy = *this;
        copy.stateSnapshot = std::move(s);
        return copy;
    }
    TestState withPushToken(QString token) const {
        TestState copy = *this;
        copy.pushToken = std::move(token);
        return copy;
    }
    // "TestState(stateSnapshot: ..., pushToken: ...)"
    QString text() const;
};
BOOST_DESCRIBE_STRUCT(TestState, (), (stateSnapshot, pushToken))

size_t qHash(const TestState& s, size_t seed = 0) noexcept;

template <> struct TextForm<TestState> {
    static QString text(const TestState& v) { return v.text(); }
};
