/*
 * Picks the backing store at construction and forwards each operation to it. The keychain build
 * owns a KeychainSecureStorage. Any other build fills AuroraStorage's process-wide slot with a
 * store bound to the configured secret and directory, then calls AuroraStorage's static tasks. A
 * given TalkerService receives file problems through a handler that hops to the application
 * object's thread and drops the report if the log is gone by then.
 */
#include "foundation/data/storage/app_secure_storage.h"

#include "foundation/data/storage/aurora_storage.h"
#include "foundation/environment/app_config.h"
#include "libs/talker_service/talker_service.h"

#include <QCoreApplication>
#include <QPointer>

#ifdef MARLEVO_KEYCHAIN_STORE
#include "foundation/data/storage/keychain_secure_storage.h"
#endif

AppSecureStorage::AppSecureStorage(const AppConfig& config, const QString& directory, TalkerService* talker) {
#ifdef MARLEVO_KEYCHAIN_STORE
    Q_UNUSED(config);
    Q_UNUSED(directory);
    Q_UNUSED(talker);
    m_keychain = std::make_unique<KeychainSecureStorage>();
#else
    // Replaces any store already in the slot, so later calls through any AppSecureStorage use this
    // secret and directory.
    AuroraStorage::setSecret(config.secureKey(), directory);
    // Without a log the new store keeps no problem handler, and a moved-aside file goes
    // unreported.
    if (!talker) return;
    // Reported from the writer thread; the log lives on the GUI thread.
    QPointer<TalkerService> log(talker);
    AuroraStorage::api().setProblemHandler([log](const QString& message, const QString& error) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [log, message, error] {
            if (log) log->addErrorlog(error, QString(), message);
        }, Qt::QueuedConnection);
    });
#endif
}

AppSecureStorage::~AppSecureStorage() = default;

QString AppSecureStorage::defaultDirectory() { return AuroraStorage::defaultDirectory(); }

// Each operation takes the store from AuroraStorage's slot, as the file facility is shared
// process-wide.
QCoro::Task<std::optional<QString>> AppSecureStorage::read(QString key) {
    // m_keychain is null outside the keychain build, so every operation below falls through to the
    // current slot of AuroraStorage.
    auto task = m_keychain ? m_keychain->read(std::move(key)) : AuroraStorage::read(std::move(key));
    co_return co_await task;
}

QCoro::Task<> AppSecureStorage::write(QString key, QString value) {
    auto task = m_keychain ? m_keychain->write(std::move(key), std::move(value))
                           : AuroraStorage::write(std::move(key), std::move(value));
    co_await task;
}

QCoro::Task<bool> AppSecureStorage::containsKey(QString key) {
    auto task = m_keychain ? m_keychain->containsKey(std::move(key)) : AuroraStorage::containsKey(std::move(key));
    co_return co_await task;
}

QCoro::Task<> AppSecureStorage::remove(QString key) {
    auto task = m_keychain ? m_keychain->remove(std::move(key)) : AuroraStorage::remove(std::move(key));
    co_await task;
}

QCoro::Task<> AppSecureStorage::deleteAll() {
    auto task = m_keychain ? m_keychain->deleteAll() : AuroraStorage::deleteAll();
    co_await task;
}
