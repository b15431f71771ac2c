#include "tests/support/in_memory_secure_storage.h"

#include "tests/support/answer_later.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {
// One turn of the event loop, as the real store answers; false when the storage was destroyed
// meanwhile (a write still pending when a test ends).
QCoro::Task<bool> openAfterATurn(std::weak_ptr<void> life, std::shared_ptr<int> waiting) {
    ++*waiting;
    co_await test_support::answerLater();
    --*waiting;
    co_return !life.expired();
}
} // namespace

InMemorySecureStorage::~InMemorySecureStorage() {
    m_life.reset();
    // A holder's last write (from its destructor) may still wait for its turn when the test ends.
    for (int turn = 0; *m_waiting > 0 && turn < 100; ++turn) QCoreApplication::processEvents();
}

struct InMemorySecureStorage::Release {
    std::shared_ptr<PendingWrite> write;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept { write->waiter = h; }
    bool await_resume() const noexcept { return !write->fail; }
};

QCoro::Task<std::optional<QString>> InMemorySecureStorage::read(QString key) {
    ++m_counts.reads;
    auto turn = openAfterATurn(m_life, m_waiting); // named: GCC 12 mishandles a task temporary in a condition
    if (!co_await turn) co_return std::nullopt;
    if (m_failReads) throw std::runtime_error("read failed");
    co_return value(key);
}

QCoro::Task<> InMemorySecureStorage::write(QString key, QString value) {
    ++m_counts.writes;
    if (m_holdWrites) {
        auto pending = std::make_shared<PendingWrite>();
        pending->key = key;
        pending->value = value;
        m_pending.push_back(pending);
        Release release{pending}; // named: GCC 12 destroys a braced awaiter temporary twice
        const bool ok = co_await release;
        if (!ok) throw std::runtime_error("write failed");
        co_return; // applied by finish()
    }
    auto turn = openAfterATurn(m_life, m_waiting); // named: GCC 12 mishandles a task temporary in a condition
    if (!co_await turn) co_return;
    if (m_failWrites) throw std::runtime_error("write failed");
    m_values[key] = value;
    m_history[key] << value;
}

QCoro::Task<bool> InMemorySecureStorage::containsKey(QString key) {
    ++m_counts.containsKey;
    auto turn = openAfterATurn(m_life, m_waiting); // named: GCC 12 mishandles a task temporary in a condition
    if (!co_await turn) co_return false;
    if (m_failReads) throw std::runtime_error("read failed");
    co_return contains(key);
}

QCoro::Task<> InMemorySecureStorage::remove(QString key) {
    ++m_counts.remove;
    auto turn = openAfterATurn(m_life, m_waiting); // named: GCC 12 mishandles a task temporary in a condition
    if (!co_await turn) co_return;
    m_values.erase(key);
}

QCoro::Task<> InMemorySecureStorage::deleteAll() {
    ++m_counts.deleteAll;
    auto turn = openAfterATurn(m_life, m_waiting); // named: GCC 12 mishandles a task temporary in a condition
    if (!co_await turn) co_return;
    m_values.clear();
}

std::optional<QString> InMemorySecureStorage::value(const QString& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

QStringList InMemorySecureStorage::history(const QString& key) const {
    auto it = m_history.find(key);
    return it == m_history.end() ? QStringList{} : it->second;
}

void InMemorySecureStorage::finish(int index, bool fail) {
    auto pending = m_pending.at(size_t(index));
    m_pending.erase(m_pending.begin() + index);
    pending->fail = fail || m_failWrites;
    if (!pending->fail) {
        m_values[pending->key] = pending->value;
        m_history[pending->key] << pending->value;
    }
    // The writer may start new writes while it runs; they join m_pending.
    if (pending->waiter) pending->waiter.resume();
}

void InMemorySecureStorage::completeWrite(int index) { finish(index, false); }
void InMemorySecureStorage::failWrite(int index) { finish(index, true); }

void InMemorySecureStorage::completeAllInReverse() {
    while (!m_pending.empty()) finish(int(m_pending.size()) - 1, false);
}

void InMemorySecureStorage::completeAll() {
    while (!m_pending.empty()) finish(0, false);
}
