/*
 * Serves IAppSecureStorage from QtKeychain jobs, each a local of the coroutine that awaits its
 * finished signal. As entries cannot be listed, write and remove first update an index entry
 * holding the known keys one per line, and deleteAll walks it. A missing entry reads as nullopt;
 * other job errors throw std::runtime_error with the keychain's message.
 */
#include "foundation/data/storage/keychain_secure_storage.h"

#ifdef MARLEVO_KEYCHAIN_STORE

#include <QCoreApplication>
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#include <stdexcept>

namespace {
// Runs a keychain job to its end; the job is owned by the caller.
QCoro::Task<> finish(QKeychain::Job& job) {
    // Auto-delete is off because the job lives in the caller's frame, which destroys it.
    job.setAutoDelete(false);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

[[noreturn]] void fail(const QKeychain::Job& job) {
    throw std::runtime_error(("Keychain: " + job.errorString()).toStdString());
}
} // namespace

KeychainSecureStorage::KeychainSecureStorage(QString service)
    : m_service(service.isEmpty() ? QCoreApplication::applicationName() : std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainSecureStorage::readEntry(QString key) {
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    auto run = finish(job);
    co_await run;
    if (job.error() == QKeychain::EntryNotFound) co_return std::nullopt;
    if (job.error() != QKeychain::NoError) fail(job);
    co_return job.textData();
}

QCoro::Task<> KeychainSecureStorage::writeEntry(QString key, QString value) {
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(value);
    auto run = finish(job);
    co_await run;
    if (job.error() != QKeychain::NoError) fail(job);
}

QCoro::Task<> KeychainSecureStorage::deleteEntry(QString key) {
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    auto run = finish(job);
    co_await run;
    // A missing entry counts as deleted, so remove and deleteAll succeed on keys already gone.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound) fail(job);
}

QCoro::Task<QStringList> KeychainSecureStorage::knownKeys() {
    auto read = readEntry(QString::fromLatin1(kIndexKey));
    const auto index = co_await read;
    if (!index || index->isEmpty()) co_return QStringList{};
    co_return index->split(QLatin1Char('\n'));
}

QCoro::Task<std::optional<QString>> KeychainSecureStorage::read(QString key) {
    auto task = readEntry(std::move(key));
    co_return co_await task;
}

QCoro::Task<> KeychainSecureStorage::write(QString key, QString value) {
    auto known = knownKeys();
    QStringList keys = co_await known;
    // The index is written before the value, so a failure between them leaves it naming a key the
    // keychain lacks, which deleteEntry tolerates.
    if (!keys.contains(key)) {
        keys << key;
        auto index = writeEntry(QString::fromLatin1(kIndexKey), keys.join(QLatin1Char('\n')));
        co_await index;
    }
    auto task = writeEntry(std::move(key), std::move(value));
    co_await task;
}

QCoro::Task<bool> KeychainSecureStorage::containsKey(QString key) {
    auto task = readEntry(std::move(key));
    const auto value = co_await task;
    co_return value.has_value();
}

QCoro::Task<> KeychainSecureStorage::remove(QString key) {
    auto known = knownKeys();
    QStringList keys = co_await known;
    // The index changes only when it listed the key; the entry is deleted either way.
    if (keys.removeAll(key) > 0) {
        auto index = writeEntry(QString::fromLatin1(kIndexKey), keys.join(QLatin1Char('\n')));
        co_await index;
    }
    auto task = deleteEntry(std::move(key));
    co_await task;
}

QCoro::Task<> KeychainSecureStorage::deleteAll() {
    auto known = knownKeys();
    const QStringList keys = co_await known;
    // The index goes last, so a failure midway leaves it listing keys that may be gone, which a
    // later deleteAll tolerates.
    for (const QString& key : keys) {
        auto task = deleteEntry(key);
        co_await task;
    }
    auto index = deleteEntry(QString::fromLatin1(kIndexKey));
    co_await index;
}

#endif // MARLEVO_KEYCHAIN_STORE
