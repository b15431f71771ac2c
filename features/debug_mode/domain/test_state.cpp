/*
 * Gives TestState a readable text form and a hash. The hash combines the snapshot's connection
 * state, data and error with the push token.
 */
#include "features/debug_mode/domain/test_state.h"

#include <QHashFunctions>

QString TestState::text() const {
    return QStringLiteral("TestState(stateSnapshot: ") + toText(stateSnapshot) + QStringLiteral(", pushToken: ")
        + toText(pushToken) + QLatin1Char(')');
}

size_t qHash(const TestState& s, size_t seed) noexcept {
    QtPrivate::QHashCombine combine;
    size_t h = seed;
    if (s.stateSnapshot) {
        h = combine(h, int(s.stateSnapshot->connectionState));
        // The data is shifted by one, so false (1) and no data (0) hash differently.
        h = combine(h, s.stateSnapshot->data ? int(*s.stateSnapshot->data) + 1 : 0);
        h = combine(h, s.stateSnapshot->error ? qHash(*s.stateSnapshot->error) : size_t(0));
    } else {
        // The value -1 marks a missing snapshot.
        h = combine(h, -1);
    }
    h = combine(h, s.pushToken ? qHash(*s.pushToken) : size_t(0));
    return h;
}
