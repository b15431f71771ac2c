#pragma once
// One row of the benchmark table. A measure times the app's own work (`app`) and, when it has one,
// the floor it is held against (`floor`: the bare library or toolkit doing the same job), both in
// the same run with their repetitions interleaved; the target is then the largest allowed ratio
// app/floor. A measure without a floor has an absolute target in milliseconds.
//
// Counters that the app body sets (state.counters["background write, ms"]) are printed as notes
// below the table. See bench/README.md for adding a measure.

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Body = std::function<void(benchmark::State&)>;

struct Measure {
    std::string title;        // first column of the table, with the unit: "decode …, ms"
    Body app;
    Body floor;               // empty: `target` is in milliseconds
    double target = 0;        // the largest ratio app/floor, or milliseconds without a floor
    bool manualTime = false;  // the bodies time themselves with state.SetIterationTime
    // A fixed number of iterations, for a body whose timed part is a small share of its work (the
    // library would otherwise run it until the timed part alone fills its minimum time); 0: the library's choice.
    int iterations = 0;
};

// Called from a static initializer of a measure's source file; returns true.
bool addMeasure(Measure measure);
const std::vector<Measure>& measures();

// Runs `work` as one timed iteration of a manually timed measure and returns its result, so that
// freeing the result stays out of the time.
template <class Work>
auto timedIteration(benchmark::State& state, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    auto result = work();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return result;
}

// The floor of the decoding measures: boost::json::parse of the same bytes, manually timed.
void parseOnly(benchmark::State& state, const char* bytes, std::size_t size);

// `--quick` (CI's smoke run): measures use small inputs, since only whether they run counts.
bool quickRun();

// Runs the event loop until the task is done (its work may finish on another thread); throws
// after a minute.
void runUntilDone(QCoro::Task<> task);
// Runs the event loop until `done` holds; throws after a minute.
void processEventsUntil(const std::function<bool()>& done);

} // namespace bench
