/*
 * Installs a process-wide Qt message handler that adds each message to a shared sink and passes it
 * on to the handler it replaced, and copies the log service's entries into the same sink. A static
 * weak pointer lets the free handler function reach the capture that is alive now. leaks()
 * searches the collected lines for whole-word secrets.
 */
#include "tests/support/log_capture.h"

#include <QMutex>
#include <QRegularExpression>

struct LogCapture::Sink {
    QMutex mutex;
    QStringList lines;
    QtMessageHandler previous = nullptr;
    void add(const QString& line) {
        QMutexLocker lock(&mutex);
        lines << line;
    }
};

namespace {
// The handler is a plain function, so it finds the sink through this static. It is weak so that a
// message logged after the capture is gone finds nothing.
std::weak_ptr<LogCapture::Sink>& current() {
    static std::weak_ptr<LogCapture::Sink> sink;
    return sink;
}

// Forwarding to the previous handler keeps the normal output while the capture records.
void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    auto sink = current().lock();
    if (!sink) return;
    sink->add(message);
    if (sink->previous) sink->previous(type, context, message);
}
} // namespace

LogCapture::LogCapture() : m_sink(std::make_shared<Sink>()) {
    current() = m_sink;
    m_sink->previous = qInstallMessageHandler(&handle);
}

LogCapture::~LogCapture() {
    for (const auto& c : m_connections) QObject::disconnect(c);
    qInstallMessageHandler(m_sink->previous);
    current().reset();
}

void LogCapture::watch(TalkerService& talker) {
    // Entries already in the history come first, so lines logged before watch() count too. Each
    // entry becomes one line: message, error and stack joined by newlines.
    for (const auto& e : talker.history()) m_sink->add(e.message + QLatin1Char('\n') + e.error + QLatin1Char('\n') + e.stack);
    std::weak_ptr<Sink> sink = m_sink;
    m_connections << QObject::connect(&talker, &TalkerService::entryAdded, [sink](const TalkerEntry& e) {
        if (auto s = sink.lock()) s->add(e.message + QLatin1Char('\n') + e.error + QLatin1Char('\n') + e.stack);
    });
}

QStringList LogCapture::lines() const {
    QMutexLocker lock(&m_sink->mutex);
    return m_sink->lines;
}

QStringList LogCapture::leaks(const QStringList& secrets) const {
    QStringList out;
    const QStringList all = lines();
    for (const QString& secret : secrets) {
        // A match must have no word character or hyphen on either side. For the secret "tok",
        // "Bearer tok." matches, but "token" and "my-tok" do not.
        const QRegularExpression word(QStringLiteral("(?<![\\w-])") + QRegularExpression::escape(secret) + QStringLiteral("(?![\\w-])"));
        // The plain search first: the pattern runs only on the few lines that may hold it.
        for (const QString& line : all)
            if (line.contains(secret) && word.match(line).hasMatch()) out << secret + QStringLiteral(" in: ") + line;
    }
    return out;
}
