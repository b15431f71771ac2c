#pragma once
// The platform secure store: the live IAppSecureStorage. Where the platform has a keychain
// (Android/iOS builds with MARLEVO_KEYCHAIN_STORE) it is the keychain; everywhere else it is
// the encrypted file of AuroraStorage, whose secret is set here from the configuration.

#include "foundation/data/storage/i_app_secure_storage.h"

#include <memory>

class AppConfig;
class TalkerService;

class AppSecureStorage : public IAppSecureStorage {
public:
    // directory: where the encrypted file lives (ignored by the keychain build). talker, when
    // given, logs a damaged file that was moved aside.
    explicit AppSecureStorage(const AppConfig& config, const QString& directory = defaultDirectory(),
                              TalkerService* talker = nullptr);
    ~AppSecureStorage() override;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<bool> containsKey(QString key) override;
    QCoro::Task<> remove(QString key) override;
    QCoro::Task<> deleteAll() override;

    static QString defaultDirectory();

private:
    std::unique_ptr<IAppSecureStorage> m_keychain; // only in the keychain build
};
