#include "app/enviroment/startup_probe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <ctime>

#include <unistd.h>

namespace startup_probe {
namespace {
constexpr int kMemoryDelayMs = 2000;

// Sees every event of the application; the first Qt Quick window it meets is measured.
class FirstFrameWatcher : public QObject {
public:
    explicit FirstFrameWatcher(QGuiApplication& app) : QObject(&app) { app.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        Q_UNUSED(event);
        if (m_window || !watched->isWindowType()) return false;
        auto* window = qobject_cast<QQuickWindow*>(watched);
        if (!window) return false;
        m_window = window;
        // Emitted on the render thread with threaded rendering: note the time there, report here.
        connect(window, &QQuickWindow::frameSwapped, this, [this] {
            bool expected = false;
            if (!m_seen.compare_exchange_strong(expected, true)) return;
            const double ms = msSinceProcessStart();
            QMetaObject::invokeMethod(this, [this, ms] { report(ms); }, Qt::QueuedConnection);
        }, Qt::DirectConnection);
        return false;
    }

private:
    void report(double firstFrameMs) {
        QCoreApplication::instance()->removeEventFilter(this);
        std::printf("startup_probe first_frame_ms=%.1f\n", firstFrameMs);
        std::fflush(stdout);
        QTimer::singleShot(kMemoryDelayMs, this, [] {
            std::printf("startup_probe resident_kib=%lld\n", static_cast<long long>(residentKiB()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

    QPointer<QQuickWindow> m_window;
    std::atomic<bool> m_seen{false};
};
} // namespace

bool requested() {
    if (qEnvironmentVariableIntValue(kEnvironment) == 1) return true;
    return QCoreApplication::arguments().contains(QLatin1String(kSwitch));
}

void installIfRequested(QGuiApplication& app) {
    if (requested()) new FirstFrameWatcher(app);
}

double msSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    // The command name (field 2) may hold spaces and parentheses: count fields after its last ')'.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return -1;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // Field 22, the start time in clock ticks after boot, is the 20th after the name.
    if (fields.size() < 20) return -1;
    bool ok = false;
    const qulonglong startTicks = fields.at(19).toULongLong(&ok);
    if (!ok) return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    return nowMs - double(startTicks) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    // Files of /proc report no size, so they are read whole rather than line by line.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("VmRSS:")) continue;
        bool ok = false;
        const qint64 kib = line.mid(6).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kib : -1;
    }
    return -1;
}
} // namespace startup_probe
