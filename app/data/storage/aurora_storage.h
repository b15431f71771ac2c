#pragma once
// The app's own encrypted key-value file, the secure storage on platforms without a keychain
// (Aurora OS, desktop Linux). One JSON object of all pairs, encrypted as a whole
// (AuroraStorageCipher) and kept as a hidden file. After the first read the in-memory map is
// the working copy; every write saves the whole map again.

#include <boost/json.hpp>

#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>

class NullSecretException : public std::exception {
public:
    const char* what() const noexcept override {
        return "NullSecretException: Oops! Before use, you need to specify the encryption key";
    }
    QString toString() const { return QString::fromUtf8(what()); }
};

// One store bound to a secret and a file. Operations are synchronous; the facility below
// wraps them in tasks.
class AuroraStorageApi {
public:
    static constexpr char kDefaultFileName[] = ".marlevo_secure_storage.json";

    AuroraStorageApi(QString secret, QString directory, QString fileName = QString::fromLatin1(kDefaultFileName));

    // Throws when the file cannot be decrypted or is not a JSON object of texts.
    std::optional<QString> read(const QString& key);
    // The map holds the value even when saving the file fails (the call then throws).
    void write(const QString& key, const QString& value);
    bool containsKey(const QString& key);
    // Drops one key and saves the rest.
    void remove(const QString& key);
    // Removes the file and forgets the map: the next operation starts from an empty store.
    void deleteAll();

    QString filePath() const;
    const QString& directory() const { return m_directory; }

    // The pairs held by a file's content (empty content: no pairs). Throws when the content
    // cannot be decrypted or is not a JSON object.
    static boost::json::object decodeFile(const QByteArray& content, const QString& secret);

private:
    boost::json::object& map();
    void ensureFile() const;
    void save();

    QString m_secret;
    QString m_directory;
    QString m_fileName;
    std::optional<boost::json::object> m_map;
};

// The process-wide slot holding the current store; setSecret fills it.
class AuroraStorage {
public:
    // A new store for this secret, replacing any earlier one; it reads the file on first use.
    static void setSecret(const QString& secret, const QString& directory = defaultDirectory());
    // Empties the slot: operations fail with NullSecretException until the next setSecret.
    static void clearSecret();
    // The current store; throws NullSecretException when no secret was set.
    static AuroraStorageApi& api();

    // The app's private data directory (not the shared temporary directory): the file holds
    // the session token, so it lives where only this user can reach it.
    static QString defaultDirectory();

    static QCoro::Task<std::optional<QString>> read(QString key);
    static QCoro::Task<> write(QString key, QString value);
    static QCoro::Task<bool> containsKey(QString key);
    static QCoro::Task<> remove(QString key);
    static QCoro::Task<> deleteAll();

private:
    static std::unique_ptr<AuroraStorageApi>& slot();
};
