#include "foundation/environment/startup_probe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <ctime>

#include <unistd.h>

namespace startup_probe {
namespace {
constexpr int kMemoryDelayMs = 2000;

// True when `name` is a visible item of the tree under `item`.
bool showsItem(const QQuickItem* item, const QString& name) {
    if (!item || !item->isVisible()) return false;
    if (item->objectName() == name && item->width() > 0 && item->height() > 0) return true;
    const QList<QQuickItem*> children = item->childItems();
    for (const QQuickItem* child : children)
        if (showsItem(child, name)) return true;
    return false;
}

// Sees every event of the application: each Qt Quick window it meets is watched. The first frame
// of any window is the start page's; the first frame whose scene held the ready item counts.
class FirstFrameWatcher : public QObject {
public:
    FirstFrameWatcher(QGuiApplication& app, const char* readyItem)
        : QObject(&app), m_readyItem(readyItem ? QString::fromLatin1(readyItem) : QString()) {
        app.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window is taken when it shows, before its first frame: other events also reach
        // windows half made or half destroyed, which are no QQuickWindow yet or any more.
        if (event->type() != QEvent::Show || !watched->isWindowType()) return false;
        auto* window = qobject_cast<QQuickWindow*>(watched);
        if (!window || m_windows.contains(window)) return false;
        m_windows << window;
        // With threaded rendering these run on the render thread; the scene is read while the GUI
        // thread waits for the synchronisation, the time is noted at the swap and reported here.
        connect(window, &QQuickWindow::afterSynchronizing, this, [this, window] {
            if (!m_readyWindow && (m_readyItem.isEmpty() || showsItem(window->contentItem(), m_readyItem)))
                m_readyWindow = window;
        }, Qt::DirectConnection);
        connect(window, &QQuickWindow::frameSwapped, this, [this, window] {
            const double ms = msSinceProcessStart();
            bool expected = false;
            if (m_startSeen.compare_exchange_strong(expected, true))
                QMetaObject::invokeMethod(this, [ms] { print("start_page_ms", ms); }, Qt::QueuedConnection);
            expected = false;
            if (m_readyWindow == window && m_readySeen.compare_exchange_strong(expected, true))
                QMetaObject::invokeMethod(this, [this, ms] { report(ms); }, Qt::QueuedConnection);
        }, Qt::DirectConnection);
        return false;
    }

private:
    static void print(const char* name, double ms) {
        std::printf("startup_probe %s=%.1f\n", name, ms);
        std::fflush(stdout);
    }

    void report(double firstFrameMs) {
        QCoreApplication::instance()->removeEventFilter(this);
        print("first_frame_ms", firstFrameMs);
        QTimer::singleShot(kMemoryDelayMs, this, [] {
            std::printf("startup_probe resident_kib=%lld\n", static_cast<long long>(residentKiB()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

    const QString m_readyItem;
    QList<QPointer<QQuickWindow>> m_windows;
    std::atomic<QQuickWindow*> m_readyWindow{nullptr};
    std::atomic<bool> m_startSeen{false};
    std::atomic<bool> m_readySeen{false};
};
} // namespace

bool requested() {
    if (qEnvironmentVariableIntValue(kEnvironment) == 1) return true;
    return QCoreApplication::arguments().contains(QLatin1String(kSwitch));
}

void installIfRequested(QGuiApplication& app, const char* readyItem) {
    if (requested()) new FirstFrameWatcher(app, readyItem);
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
