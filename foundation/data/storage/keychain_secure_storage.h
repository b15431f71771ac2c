#pragma once
// Secure storage over the platform keychain (QtKeychain), for the Android and iOS builds.
// Built only with MARLEVO_KEYCHAIN_STORE.

#ifdef MARLEVO_KEYCHAIN_STORE

#include "foundation/data/storage/i_app_secure_storage.h"

#include <QStringList>

namespace QKeychain {
class Job;
}

class KeychainSecureStorage : public IAppSecureStorage {
public:
    // service: the keychain service the entries are filed under (the application name by default).
    explicit KeychainSecureStorage(QString service = {});

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<bool> containsKey(QString key) override;
    QCoro::Task<> remove(QString key) override;
    QCoro::Task<> deleteAll() override;

private:
    // The keychain cannot list its entries, so the keys written are kept in an entry of their
    // own for deleteAll.
    static constexpr char kIndexKey[] = "__marlevo_keys";
    QCoro::Task<std::optional<QString>> readEntry(QString key);
    QCoro::Task<> writeEntry(QString key, QString value);
    QCoro::Task<> deleteEntry(QString key);
    QCoro::Task<QStringList> knownKeys();

    QString m_service;
};

#endif // MARLEVO_KEYCHAIN_STORE
