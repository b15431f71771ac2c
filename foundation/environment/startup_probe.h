#pragma once
// Start-up measurement for the benchmarks. With `--exit-after-first-frame` on the command line (or
// MARLEVO_EXIT_AFTER_FIRST_FRAME=1 in the environment) the process prints the time from its own start
// to the first frame of its first Qt Quick window, then to the first frame that shows the screen
// the customer can use (the visible item named `readyItem`; without one, that same first frame),
// then its resident memory 2 s after that, and quits:
//
//     startup_probe start_page_ms=98.7
//     startup_probe first_frame_ms=123.4
//     startup_probe resident_kib=45678
//
// The bare-window floor program of bench/ uses the same probe, so both are measured alike.

#include <QtGlobal>

class QGuiApplication;

namespace startup_probe {
inline constexpr char kSwitch[] = "--exit-after-first-frame";
inline constexpr char kEnvironment[] = "MARLEVO_EXIT_AFTER_FIRST_FRAME";

// Whether the switch is on (command line of the running application, or the environment).
bool requested();
// When requested, watches the Qt Quick windows; call once the application object exists.
// `readyItem`: objectName of the item whose first drawn frame counts (null: the first frame).
void installIfRequested(QGuiApplication& app, const char* readyItem = nullptr);

// Milliseconds since the kernel started this process (/proc/self/stat), not since main():
// loading the libraries counts. The kernel keeps the start in clock ticks (10 ms here).
double msSinceProcessStart();
// Resident memory in KiB (VmRSS of /proc/self/status); -1 when unknown.
qint64 residentKiB();
} // namespace startup_probe
