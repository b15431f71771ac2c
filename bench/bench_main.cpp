// marlevo_bench: runs every measure and prints one table (measure, app, floor, ratio, target).
//
//   --runs N       start-up runs of the app and of the floor, alternating (default 7; medians)
//   --repetitions N  repetitions of each in-process measure, interleaved at random (default 7; medians)
//   --quick        one run and one repetition of everything: checks that every measure still
//                  works (CI), the times mean nothing
//   --app PATH, --floor PATH   the programs of the start-up measures (default: this build's)
//   --benchmark_*  passed to Google Benchmark (e.g. --benchmark_filter=decode)

#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/data/storage/aurora_storage.h"
#include "foundation/data/storage/storage_keys.h"
#include "foundation/environment/app_config.h"
#include "bench/measure.h"

#include <boost/json.hpp>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {
namespace {
// A function-local static, so measures that register from static initializers in other source
// files find the vector already constructed, whatever order those initializers run in.
std::vector<Measure>& registry() {
    static std::vector<Measure> all;
    return all;
}
} // namespace

// Returns true so a measure file can call it while initialising a namespace-scope constant;
// registration order becomes the order of the in-process rows in the table.
bool addMeasure(Measure measure) {
    registry().push_back(std::move(measure));
    return true;
}

const std::vector<Measure>& measures() { return registry(); }

namespace {
// Set by main before any measure body runs; measures read it through quickRun to pick small
// inputs.
bool g_quick = false;
} // namespace

bool quickRun() { return g_quick; }

// Only the parse call sits inside the timed part; the parsed value is destroyed after
// SetIterationTime, so freeing it stays out of the time. Bytes processed counts the whole input
// once per iteration.
void parseOnly(benchmark::State& state, const char* bytes, std::size_t size) {
    for (auto _ : state) {
        const boost::json::value v = timedIteration(state, [&] { return boost::json::parse(boost::json::string_view(bytes, size)); });
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
}

// Polls done() between event-loop passes of up to 5 ms each, so results posted back from other
// threads get delivered; after 60000 ms of elapsed time it throws instead of waiting forever.
void processEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > 60000) throw std::runtime_error("waited a minute for the event loop");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Wraps the task in a coroutine that sets a shared flag once co_await returns. The flag is held by
// a shared_ptr so the wrapper can still write it wherever it resumes. This function then spins the
// event loop until the flag is set.
void runUntilDone(QCoro::Task<> task) {
    auto done = std::make_shared<bool>(false);
    [](QCoro::Task<> t, std::shared_ptr<bool> flag) -> QCoro::Task<> {
        co_await t;
        *flag = true;
    }(std::move(task), done);
    processEventsUntil([&] { return *done; });
}
} // namespace bench

namespace {
// Defaults that apply when no flag overrides them; the two program paths come from build-time
// macros.
struct Options {
    int runs = 7;
    int repetitions = 7;
    bool quick = false;
    QString app = QStringLiteral(MARLEVO_BENCH_APP);
    QString floor = QStringLiteral(MARLEVO_BENCH_FLOOR);
    std::vector<std::string> benchmarkArgs;
};

// One line of the table. With a floor, the ratio app/floor is compared with target; without one,
// the app value itself is compared as milliseconds.
struct Row {
    std::string title;
    double app = 0;
    std::optional<double> floor; // absent: the target is absolute
    double target = 0;
    std::vector<std::string> notes;
};

// Takes a copy so sorting leaves the caller's vector alone. Even counts average the middle two,
// e.g. {4, 1, 3, 2} sorts to {1, 2, 3, 4} and gives 2.5; an empty vector gives 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Formats one double through a printf pattern into a 64-byte buffer; snprintf cuts anything
// longer.
std::string format(const char* pattern, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, value);
    return buf;
}

// ---- start-up: separate processes, app and floor alternating ------------------------------------

struct StartupSample {
    double startPageMs = 0;
    double firstFrameMs = 0;
    double residentMb = 0;
};

// Starts the program once with --exit-after-first-frame, waits up to 120 s and reads the probe's
// key=value lines from stdout. A timeout, a non-zero exit, a missing line, or a negative frame or
// memory value yields nullopt, which makes the caller abandon the start-up measure.
std::optional<StartupSample> startOnce(const QString& program, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, {QStringLiteral("--exit-after-first-frame")});
    // A program that hangs is killed and waited for, so no child outlives the run.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        std::fprintf(stderr, "%s did not quit after its first frame\n", qPrintable(program));
        return std::nullopt;
    }
    std::optional<double> start, frame, resident;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        // The value is the text after the first '='; only lines that start with one of the three
        // probe prefixes are kept.
        const double value = line.mid(line.indexOf('=') + 1).toDouble();
        if (line.startsWith("startup_probe start_page_ms=")) start = value;
        if (line.startsWith("startup_probe first_frame_ms=")) frame = value;
        // Resident size arrives in KiB and is kept in MB, e.g. 81920 KiB becomes 80 MB.
        if (line.startsWith("startup_probe resident_kib=")) resident = value / 1024.0;
    }
    if (process.exitCode() != 0 || !start || !frame || !resident || *frame < 0 || *resident < 0) {
        std::fprintf(stderr, "%s gave no start-up numbers (exit code %d)\n", qPrintable(program), process.exitCode());
        return std::nullopt;
    }
    return StartupSample{*start, *frame, *resident};
}

// The app starts as a guest who has seen the onboarding: the first-start flag is in its store.
bool prepareHome(const QString& home) {
    // The data directory lies under the XDG_DATA_HOME that measureStartup later gives both
    // programs.
    const QString dir = home + QStringLiteral("/.local/share/Marlevo/marlevo");
    if (!QDir().mkpath(dir)) return false;
    try {
        AppSecureStorage storage(*AppConfig::prod(), dir);
        // The write is a coroutine; runUntilDone drives the event loop until it has finished,
        // before any program starts.
        bench::runUntilDone(storage.write(QString::fromLatin1(StorageKeys::isFirstStart), QStringLiteral("false")));
        AuroraStorage::clearSecret();
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the app's store could not be prepared: %s\n", e.what());
        return false;
    }
}

// Returns false as soon as the home cannot be prepared or any start gives no numbers; rows are
// added only after every run has succeeded.
bool measureStartup(const Options& options, std::vector<Row>& rows) {
    // Both programs get the same platform plugin, renderer and a private home of their own.
    QTemporaryDir home;
    // QTemporaryDir deletes the home when this function returns, after every start has finished.
    if (!prepareHome(home.path())) return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/.cache"));
    // Any inherited value of this variable is dropped, so the children see the same environment
    // whatever the calling shell set.
    env.remove(QStringLiteral("MARLEVO_EXIT_AFTER_FIRST_FRAME"));

    // One start of each first, not counted: the app's first start writes its store and caches.
    if (!options.quick && (!startOnce(options.floor, env) || !startOnce(options.app, env))) return false;
    std::vector<double> appFrame, appStart, floorFrame, appMemory, floorMemory;
    // Floor and app start one after the other in each run, so a drift in machine load during the
    // run touches both series alike.
    for (int i = 0; i < options.runs; ++i) {
        std::fprintf(stderr, "start-up run %d of %d\n", i + 1, options.runs);
        const auto floor = startOnce(options.floor, env);
        const auto app = startOnce(options.app, env);
        if (!floor || !app) return false;
        floorFrame.push_back(floor->firstFrameMs);
        floorMemory.push_back(floor->residentMb);
        appFrame.push_back(app->firstFrameMs);
        appStart.push_back(app->startPageMs);
        appMemory.push_back(app->residentMb);
    }
    // Both frame rows divide by the floor's first-frame median, since the floor has only one frame
    // to show; a target of 1.3 lets the app take at most 30 % longer.
    rows.push_back({"first frame of the home tab (guest, no back-end answer), ms", median(appFrame), median(floorFrame), 1.3, {}});
    rows.push_back({"first frame of the start page, ms", median(appStart), median(floorFrame), 1.3, {}});
    // Memory is held to at most one and a half times the floor's resident size.
    rows.push_back({"memory 2 s after the home tab's first frame, MB", median(appMemory), median(floorMemory), 1.5, {}});
    return true;
}

// ---- in-process measures: Google Benchmark, app and floor repetitions interleaved ---------------

// Keeps what Google Benchmark reports (medians when repeated) and shows its usual output on stderr.
class Collector : public benchmark::ConsoleReporter {
public:
    // OO_Tabular prints user counters as columns; the output goes to stderr so stdout holds only
    // the final table.
    Collector() : ConsoleReporter(OO_Tabular) { SetOutputStream(&std::cerr); }
    // Failed runs set failed and are left out of results. With repetitions only the median
    // aggregate is kept; with one repetition no aggregates exist, so the plain iteration run is
    // kept. Entries are keyed by the registered name, e.g. title + "/app".
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed = true;
                continue;
            }
            const bool single = run.run_type == Run::RT_Iteration;
            if (!single && run.aggregate_name != "median") continue;
            results[run.run_name.function_name] = run;
        }
    }
    std::map<std::string, Run> results;
    bool failed = false;
};

// Registers an app benchmark and, where present, a floor benchmark per measure. Builds an argv so
// Google Benchmark reads the repetition and interleaving flags plus any user --benchmark_ flags.
// Runs everything through Collector, then turns the kept medians into rows.
bool measureInProcess(const Options& options, std::vector<Row>& rows) {
    for (const bench::Measure& m : bench::measures()) {
        auto add = [&](const std::string& name, const bench::Body& body) {
            auto* b = benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& s) {
                // A measure that cannot run is reported as failed; the others still run.
                try {
                    body(s);
                } catch (const std::exception& e) {
                    s.SkipWithError(e.what());
                }
            });
            // GetAdjustedRealTime below reports in this unit, so the table's app and floor columns
            // are milliseconds.
            b->Unit(benchmark::kMillisecond);
            if (m.manualTime) b->UseManualTime();
            // In quick runs a fixed count is ignored and the library decides, with its minimum
            // time set to 0.
            if (m.iterations > 0 && !options.quick) b->Iterations(m.iterations);
        };
        add(m.title + "/app", m.app);
        if (m.floor) add(m.title + "/floor", m.floor);
    }
    // The first entry stands for the program name; the user's --benchmark_ flags are appended
    // after these defaults, so a user flag parsed later overrides the same default.
    std::vector<std::string> args{"marlevo_bench",
                                  "--benchmark_repetitions=" + std::to_string(options.quick ? 1 : options.repetitions),
                                  "--benchmark_enable_random_interleaving=true",
                                  "--benchmark_report_aggregates_only=true"};
    if (options.quick) args.push_back("--benchmark_min_time=0");
    args.insert(args.end(), options.benchmarkArgs.begin(), options.benchmarkArgs.end());
    std::vector<char*> argv;
    // The strings in args must outlive Initialize, which reads argv through these pointers.
    for (auto& a : args) argv.push_back(a.data());
    int argc = int(argv.size());
    benchmark::Initialize(&argc, argv.data());
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    for (const bench::Measure& m : bench::measures()) {
        const auto app = collector.results.find(m.title + "/app");
        if (app == collector.results.end()) continue; // filtered out
        Row row{m.title, app->second.GetAdjustedRealTime(), std::nullopt, m.target, {}};
        if (m.floor) {
            const auto floor = collector.results.find(m.title + "/floor");
            // A measure whose floor was filtered out or failed gets no row at all, since its ratio
            // needs both.
            if (floor == collector.results.end()) continue;
            row.floor = floor->second.GetAdjustedRealTime();
        }
        // Counters set by the app body become notes; the rate counter that SetBytesProcessed
        // produces, and the items rate, are skipped.
        for (const auto& [name, counter] : app->second.counters) {
            if (name == "bytes_per_second" || name == "items_per_second") continue;
            row.notes.push_back(name + " " + format("%.1f", counter.value));
        }
        rows.push_back(row);
    }
    // Rows are still built for the benchmarks that worked; the result only says whether any of
    // them failed.
    return !collector.failed;
}

// ---- the table ------------------------------------------------------------------------------

// The machine's load when the run began (the first line of /proc/loadavg, three averages).
std::string loadAverage() {
    // A Linux path; if it cannot be opened or holds fewer than three fields, the table says
    // unknown.
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly)) return "unknown";
    const QList<QByteArray> parts = file.readAll().split(' ');
    return parts.size() >= 3 ? (parts[0] + " " + parts[1] + " " + parts[2]).toStdString() : "unknown";
}

// Markdown, to be pasted as it stands: one line on the run, the table, the notes as a list.
void printTable(const std::vector<Row>& rows, const Options& options, const std::string& load) {
    // The date and core count come from the machine at print time; quick runs report one
    // repetition, matching what was passed to Google Benchmark.
    std::printf("Measured %s on %d cores (load average %s when the run began); offscreen, software renderer; "
                "%d start-ups of each program and %d repetitions of each measure, medians.\n\n",
                qPrintable(QDate::currentDate().toString(Qt::ISODate)), QThread::idealThreadCount(), load.c_str(),
                options.runs, options.quick ? 1 : options.repetitions);
    std::vector<std::vector<std::string>> cells{{"measure", "app", "floor", "ratio", "target", ""}};
    std::vector<std::string> notes;
    for (const Row& r : rows) {
        // value is the ratio when there is a floor and the app's own milliseconds otherwise; e.g.
        // app 120 ms against floor 100 ms gives 1.20, met against a target of 1.3.
        const double value = r.floor ? r.app / *r.floor : r.app;
        const bool met = value <= r.target;
        cells.push_back({r.title, format("%.1f", r.app), r.floor ? format("%.1f", *r.floor) : "-",
                         r.floor ? format("%.2f×", value) : "-",
                         r.floor ? format("≤ %.1f×", r.target) : format("≤ %.0f ms", r.target), met ? "met" : "MISSED"});
        for (const auto& n : r.notes) notes.push_back(r.title + ": " + n);
    }
    // Widths in characters, not bytes (titles and marks hold non-ASCII letters).
    auto width = [](const std::string& s) {
        // Counts bytes that are not UTF-8 continuation bytes (10xxxxxx), i.e. code points, so '≤'
        // counts as one column although it is three bytes.
        return std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    // Every column is at least 3 wide, so the Markdown rule row always has at least three dashes.
    std::vector<long> widths(cells[0].size(), 3);
    for (const auto& line : cells)
        for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max<long>(widths[i], width(line[i]));
    auto print = [&](const std::vector<std::string>& line) {
        std::string out = "|";
        for (std::size_t i = 0; i < line.size(); ++i) {
            const std::string pad(std::size_t(widths[i] - width(line[i])), ' ');
            // The title and target columns are left-aligned; the numbers and the mark are
            // right-aligned.
            out += " " + (i == 0 || i == 4 ? line[i] + pad : pad + line[i]) + " |";
        }
        std::puts(out.c_str());
    };
    print(cells[0]);
    std::string rule = "|";
    for (std::size_t i = 0; i < widths.size(); ++i)
        rule += (i == 0 || i == 4 ? std::string(std::size_t(widths[i]) + 1, '-') + " |" : " " + std::string(std::size_t(widths[i]), '-') + ":|");
    std::puts(rule.c_str());
    for (std::size_t i = 1; i < cells.size(); ++i) print(cells[i]);
    if (!notes.empty()) std::puts("");
    for (const auto& n : notes) std::printf("- %s\n", n.c_str());
}

// --runs and --repetitions are clamped to at least 1, so a non-number (atoi gives 0) or a negative
// value becomes 1. An unknown flag, or a flag missing its value, exits with status 2. --benchmark_
// flags are passed on whole, so they must be written as --flag=value.
Options parseOptions(int argc, char* argv[]) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--quick") o.quick = true;
        else if (a == "--runs") o.runs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--repetitions") o.repetitions = std::max(1, std::atoi(next().c_str()));
        else if (a == "--app") o.app = QString::fromStdString(next());
        else if (a == "--floor") o.floor = QString::fromStdString(next());
        else if (a.rfind("--benchmark_", 0) == 0) o.benchmarkArgs.push_back(a);
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            std::exit(2);
        }
    }
    // Quick also forces a single start-up run, overriding --runs.
    if (o.quick) o.runs = 1;
    return o;
}
} // namespace

int main(int argc, char* argv[]) {
    const Options options = parseOptions(argc, argv);
    // Set before any measure body runs, so every quickRun call sees the parsed flag.
    bench::g_quick = options.quick;
    // The in-process measures run offscreen too; Qt Quick measures need a GUI application.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    // Qt sees only the program name; the benchmark flags were parsed above and never reach Qt.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    // The load is read before any measure starts, as the table's first line says.
    const std::string load = loadAverage();
    std::vector<Row> rows;
    // The in-process measures run even when start-up fails; the table prints whatever rows exist,
    // and the exit code is 1 if either part failed.
    const bool startup = measureStartup(options, rows);
    const bool inProcess = measureInProcess(options, rows);
    printTable(rows, options, load);
    if (options.quick) std::puts("\n--quick: one run each on small inputs; these times mean nothing.");
    return inProcess && startup ? 0 : 1;
}
