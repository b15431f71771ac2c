#pragma once
// The one thread that encodes, encrypts, reads and commits stored state, so the GUI thread never
// does. Jobs run one at a time, in the order they were given; a job's exception reaches the
// awaiting caller unchanged.

#include "foundation/utils/background_task.h"

#include <chrono>

class StorageWriter {
public:
    static QThreadPool& pool();

    template <class F>
    static auto run(F job) {
        return runInBackground(pool(), std::move(job));
    }

    // Blocks until every job given so far has run; false when the deadline passed first.
    static bool waitForDone(std::chrono::milliseconds deadline);
};
