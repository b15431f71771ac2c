#pragma once
// IAppSecureStorage kept in memory, with hooks for tests: failing reads and writes, writes
// held back and completed in any order (to check the order of persisted states), and counters.
// Every call answers after a turn of the event loop; one still pending when the storage is
// destroyed ends without effect.

#include "foundation/data/storage/i_app_secure_storage.h"

#include <QStringList>

#include <coroutine>
#include <map>
#include <memory>
#include <vector>

class InMemorySecureStorage : public IAppSecureStorage {
public:
    // Lets the answers still waiting for their turn end (without effect), so no call outlives the test.
    ~InMemorySecureStorage() override;
    InMemorySecureStorage() = default;
    InMemorySecureStorage(const InMemorySecureStorage&) = delete;
    InMemorySecureStorage& operator=(const InMemorySecureStorage&) = delete;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<bool> containsKey(QString key) override;
    QCoro::Task<> remove(QString key) override;
    QCoro::Task<> deleteAll() override;

    // Direct access for arranging and checking, bypassing hooks and counters.
    void set(const QString& key, const QString& value) { m_values[key] = value; }
    std::optional<QString> value(const QString& key) const;
    bool contains(const QString& key) const { return m_values.count(key) > 0; }
    const std::map<QString, QString>& values() const { return m_values; }
    // Values applied to a key, oldest first.
    QStringList history(const QString& key) const;

    // Failing operations throw std::runtime_error; a failed write stores nothing.
    void setFailWrites(bool on) { m_failWrites = on; }
    void setFailReads(bool on) { m_failReads = on; }

    // While holding, write() waits until completeWrite/failWrite; the value is applied only then.
    void setHoldWrites(bool on) { m_holdWrites = on; }
    int pendingWriteCount() const { return int(m_pending.size()); }
    // Calls still waiting for their turn of the event loop.
    int waitingCallCount() const { return *m_waiting; }
    QString pendingKey(int index) const { return m_pending.at(size_t(index))->key; }
    QString pendingValue(int index) const { return m_pending.at(size_t(index))->value; }
    // index counts from the oldest pending write. Resumes the writer at once.
    void completeWrite(int index = 0);
    void failWrite(int index = 0);
    // Completes the pending writes newest first, including writes started meanwhile.
    void completeAllInReverse();
    void completeAll();

    struct Counts {
        int reads = 0;
        int writes = 0;
        int containsKey = 0;
        int deleteAll = 0;
        int remove = 0;
    };
    const Counts& counts() const { return m_counts; }

private:
    struct PendingWrite {
        QString key;
        QString value;
        bool fail = false;
        std::coroutine_handle<> waiter;
    };
    struct Release;
    void finish(int index, bool fail);

    std::map<QString, QString> m_values;
    std::map<QString, QStringList> m_history;
    std::vector<std::shared_ptr<PendingWrite>> m_pending;
    Counts m_counts;
    bool m_failWrites = false;
    bool m_failReads = false;
    bool m_holdWrites = false;
    std::shared_ptr<int> m_life = std::make_shared<int>(0); // expires with the storage
    std::shared_ptr<int> m_waiting = std::make_shared<int>(0); // calls waiting for their turn
};
