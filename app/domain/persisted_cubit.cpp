/*
 * Serialises one holder's state saves. save numbers each request, makes its map the single pending
 * one, and starts a drain loop when none is running. The loop writes the newest pending map,
 * records that number as done, and wakes every waiter numbered up to it. A waiter whose map was
 * superseded therefore completes once a newer map is written. restore reads the stored text and
 * parses it as an object.
 */
#include "app/domain/persisted_cubit.h"

#include "libs/talker_service/talker_service.h"

#include <coroutine>
#include <utility>
#include <vector>

struct PersistedStateStore::Queue {
    IAppSecureStorage* storage = nullptr;
    QPointer<TalkerService> talker;
    QString key;
    std::optional<json::object> pending; // always the newest state, numbered lastSeq
    quint64 lastSeq = 0;                 // number of the newest save started
    quint64 doneSeq = 0;                 // every save numbered up to this one has finished
    bool writing = false;
    std::vector<std::pair<quint64, std::coroutine_handle<>>> waiters;
};

namespace {
using Queue = PersistedStateStore::Queue;

// Suspends until the save numbered seq has finished.
struct SavedAwaiter {
    std::shared_ptr<Queue> q;
    quint64 seq;
    // Example: saves 1, 2 and 3 start while save 1 is writing. Pending ends up as map 3 with
    // lastSeq 3. Finishing write 1 sets doneSeq to 1 and wakes waiter 1; the next write is map 3,
    // and doneSeq 3 wakes waiters 2 and 3.
    bool await_ready() const noexcept { return q->doneSeq >= seq; }
    void await_suspend(std::coroutine_handle<> h) { q->waiters.emplace_back(seq, h); }
    void await_resume() const noexcept {}
};

void wakeFinished(Queue& q) {
    // Handles are collected and erased before any is resumed, because a resumed coroutine may call
    // save and change waiters during the loop.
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
    while (q->pending) {
        json::object map = std::move(*q->pending);
        q->pending.reset();
        const quint64 seq = q->lastSeq;
        const QString text = serializeJson(map);
        std::exception_ptr error;
        try {
            auto write = q->storage->write(q->key, text);
            co_await write;
        } catch (...) {
            error = std::current_exception();
        }
        if (error && q->talker) q->talker->addErrorlog(error, QString(), QStringLiteral("Ошибка сохранения состояния ") + q->key);
        // A failed write still counts as done, so its waiters are not left suspended.
        q->doneSeq = seq;
        wakeFinished(*q);
    }
    // Cleared only once nothing is pending. A save made during an await sees writing still set and
    // only replaces pending.
    q->writing = false;
}
} // namespace

PersistedStateStore::PersistedStateStore(IAppSecureStorage& storage, TalkerService& talker, QString key)
    : m_queue(std::make_shared<Queue>()) {
    m_queue->storage = &storage;
    m_queue->talker = &talker;
    m_queue->key = std::move(key);
}

const QString& PersistedStateStore::key() const { return m_queue->key; }

QCoro::Task<> PersistedStateStore::save(json::object map) {
    auto q = m_queue;
    const quint64 seq = ++q->lastSeq;
    q->pending = std::move(map);
    if (!q->writing) {
        q->writing = true;
        drain(q); // runs on its own; the queue keeps it fed
    }
    SavedAwaiter saved{q, seq}; // named: GCC 12 destroys a braced awaiter temporary twice
    co_await saved;
}

QCoro::Task<> PersistedStateStore::flush() {
    auto q = m_queue;
    // With no save ever started, lastSeq and doneSeq are both 0, so this completes at once.
    SavedAwaiter saved{q, q->lastSeq};
    co_await saved;
}

QCoro::Task<std::optional<json::object>> PersistedStateStore::restore() {
    auto q = m_queue;
    auto read = q->storage->read(q->key);
    const auto text = co_await read;
    if (!text) co_return std::nullopt;
    json::value v = parseJson(*text);
    if (!v.is_object()) throw JsonDecodeError({}, "stored state of " + q->key.toStdString() + " is not a JSON object");
    co_return std::move(v.as_object());
}
