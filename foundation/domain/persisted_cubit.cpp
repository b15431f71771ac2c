#include "foundation/domain/persisted_cubit.h"

#include "foundation/data/storage/storage_writer.h"
#include "foundation/utils/detach.h"
#include "libs/talker_service/talker_service.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <coroutine>
#include <utility>
#include <vector>

struct PersistedStateStore::Queue {
    IAppSecureStorage* storage = nullptr;
    QPointer<TalkerService> talker;
    QString key;
    std::optional<PersistedStateStore::Encoding> pending; // always the newest state, numbered lastSeq
    quint64 lastSeq = 0;                 // number of the newest save started
    quint64 doneSeq = 0;                 // every save numbered up to this one has finished
    bool writing = false;
    // The state being encoded on the writer thread (the drain waits for it).
    QFuture<QString> encoding;
    bool encodingInFlight = false;
    // The holder is gone: the drain no longer touches the store (it may be gone too).
    bool detached = false;
    std::vector<std::pair<quint64, std::coroutine_handle<>>> waiters;
};

namespace {
using Queue = PersistedStateStore::Queue;

// Queues with a save in flight, over all holders (the quit flush waits for them).
int& drainsRunning() {
    static int n = 0;
    return n;
}

// Suspends until the save numbered seq has finished.
struct SavedAwaiter {
    std::shared_ptr<Queue> q;
    quint64 seq;
    bool await_ready() const noexcept { return q->doneSeq >= seq; }
    void await_suspend(std::coroutine_handle<> h) { q->waiters.emplace_back(seq, h); }
    void await_resume() const noexcept {}
};

void wakeFinished(Queue& q) {
    std::vector<std::coroutine_handle<>> ready;
    for (auto it = q.waiters.begin(); it != q.waiters.end();) {
        if (it->first <= q.doneSeq) {
            ready.push_back(it->second);
            it = q.waiters.erase(it);
        } else {
            ++it;
        }
    }
    for (auto h : ready) h.resume();
}

QCoro::Task<> drain(std::shared_ptr<Queue> q) {
    ++drainsRunning();
    while (q->pending) {
        PersistedStateStore::Encoding encoding = std::move(*q->pending);
        q->pending.reset();
        const quint64 seq = q->lastSeq;
        std::exception_ptr error;
        try {
            q->encoding = StorageWriter::run(std::move(encoding));
            q->encodingInFlight = true;
            QFuture<QString> encoded = q->encoding;
            const QString text = co_await encoded;
            q->encodingInFlight = false;
            if (!q->detached) {
                auto write = q->storage->write(q->key, text);
                co_await write;
            }
        } catch (...) {
            q->encodingInFlight = false;
            error = std::current_exception();
        }
        if (error && q->talker) q->talker->addErrorlog(error, QString(), QStringLiteral("Ошибка сохранения состояния ") + q->key);
        // The holder's last writes may have finished newer saves already.
        q->doneSeq = std::max(q->doneSeq, seq);
        wakeFinished(*q);
    }
    q->writing = false;
    --drainsRunning();
}

// The writes a holder left behind as it went, started all at once: once they are done, so are the
// saves up to `seq` that waited for them (their coroutines would otherwise wait, and hold the
// queue, for ever).
QCoro::Task<> finishLeftWrites(std::shared_ptr<Queue> q, std::vector<QCoro::Task<>> writes, quint64 seq) {
    for (QCoro::Task<>& write : writes) {
        try {
            co_await write;
        } catch (...) {
            if (q->talker) q->talker->addErrorlog(std::current_exception(), QString(), QStringLiteral("Ошибка сохранения состояния ") + q->key);
        }
    }
    q->doneSeq = std::max(q->doneSeq, seq);
    wakeFinished(*q);
}
} // namespace

PersistedStateStore::PersistedStateStore(IAppSecureStorage& storage, TalkerService& talker, QString key)
    : m_queue(std::make_shared<Queue>()) {
    m_queue->storage = &storage;
    m_queue->talker = &talker;
    m_queue->key = std::move(key);
}

PersistedStateStore::~PersistedStateStore() {
    auto q = m_queue;
    if (!q->writing) return;
    // The store is only known to live as long as its holder: what is still to be written goes to
    // it now, the state being encoded and the newest one, in that order. The drain finishes
    // without touching the store.
    q->detached = true;
    QStringList texts;
    auto encodeNow = [&](const std::function<QString()>& encode) {
        try {
            texts << encode();
        } catch (...) {
            if (q->talker) q->talker->addErrorlog(std::current_exception(), QString(), QStringLiteral("Ошибка сохранения состояния ") + q->key);
        }
    };
    if (q->encodingInFlight) {
        QFuture<QString> encoding = q->encoding;
        encodeNow([encoding]() mutable {
            encoding.waitForFinished();
            return encoding.result();
        });
    }
    if (q->pending) {
        encodeNow(*q->pending);
        q->pending.reset();
    }
    std::vector<QCoro::Task<>> writes;
    for (const QString& text : texts) writes.push_back(q->storage->write(q->key, text));
    detach(finishLeftWrites(q, std::move(writes), q->lastSeq));
}

const QString& PersistedStateStore::key() const { return m_queue->key; }

QCoro::Task<> PersistedStateStore::save(Encoding encoding) {
    auto q = m_queue;
    const quint64 seq = ++q->lastSeq;
    q->pending = std::move(encoding);
    if (!q->writing) {
        q->writing = true;
        drain(q); // runs on its own; the queue keeps it fed
    }
    SavedAwaiter saved{q, seq}; // named: GCC 12 destroys a braced awaiter temporary twice
    co_await saved;
}

QCoro::Task<> PersistedStateStore::save(json::object map) {
    auto saving = save([map = std::move(map)] { return serializeJson(map); });
    co_await saving;
}

QCoro::Task<> PersistedStateStore::flush() {
    auto q = m_queue;
    SavedAwaiter saved{q, q->lastSeq};
    co_await saved;
}

QCoro::Task<std::optional<json::object>> PersistedStateStore::restore() {
    auto q = m_queue;
    auto read = q->storage->read(q->key);
    const auto text = co_await read;
    if (!text) co_return std::nullopt;
    const QString key = q->key;
    // Shared, so the parsed object (megabytes with photos) is moved out rather than copied.
    // Named: GCC 12 destroys the captures of a temporary inside co_await twice.
    auto parsing = StorageWriter::run([text = *text, key] {
        json::value v = parseJson(text);
        if (!v.is_object()) throw JsonDecodeError({}, "stored state of " + key.toStdString() + " is not a JSON object");
        return std::make_shared<json::object>(std::move(v.as_object()));
    });
    auto parsed = co_await parsing;
    co_return std::move(*parsed);
}

bool PersistedStateStore::flushAll(std::chrono::milliseconds deadline) {
    QElapsedTimer clock;
    clock.start();
    if (drainsRunning() > 0) {
        QEventLoop loop;
        QTimer tick;
        tick.callOnTimeout([&] {
            if (drainsRunning() == 0 || clock.elapsed() >= deadline.count()) loop.quit();
        });
        tick.start(5);
        loop.exec();
    }
    const auto left = std::max<qint64>(0, deadline.count() - clock.elapsed());
    return StorageWriter::waitForDone(std::chrono::milliseconds(left)) && drainsRunning() == 0;
}
