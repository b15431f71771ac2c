#pragma once
// The app's own encrypted key-value file, the secure storage on platforms without a keychain
// (Aurora OS, desktop Linux). One JSON object of all pairs, encrypted as a whole
// (AuroraStorageCipher) and kept as a hidden file. After the first read the in-memory map is
// the working copy; every commit saves the whole map again, atomically (a crash mid-write leaves
// the old file). All file work runs on the StorageWriter thread: writes and removals queued
// before a commit starts are applied together, the newest value of each key winning, and saved
// once. A file that cannot be decoded as a whole is moved aside and the store starts empty.

#include <boost/json.hpp>

#include <QFuture>
#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class NullSecretException : public std::exception {
public:
    const char* what() const noexcept override {
        return "NullSecretException: Oops! Before use, you need to specify the encryption key";
    }
    QString toString() const { return QString::fromUtf8(what()); }
};

// One store bound to a secret and a file. The plain operations are synchronous and may be called
// from any thread (one at a time); the queued ones run on the StorageWriter thread.
class AuroraStorageApi : public std::enable_shared_from_this<AuroraStorageApi> {
public:
    static constexpr char kDefaultFileName[] = ".marlevo_secure_storage.json";
    // Told (on the writer thread) what went wrong with the file when it was moved aside.
    using ProblemHandler = std::function<void(const QString& message, const QString& error)>;

    AuroraStorageApi(QString secret, QString directory, QString fileName = QString::fromLatin1(kDefaultFileName));

    // Throws when the stored value is not a text (the file itself always loads: see moveAside).
    std::optional<QString> read(const QString& key);
    // The map holds the value even when saving the file fails (the call then throws); the old
    // file stays as it was.
    void write(const QString& key, const QString& value);
    bool containsKey(const QString& key);
    // Drops one key and saves the rest.
    void remove(const QString& key);
    // Removes the file and forgets the map: the next operation starts from an empty store.
    void deleteAll();

    // Queues a change (nullopt removes the key) into the commit that has not started yet, or a
    // new one; the future finishes when that commit is saved, with its error when it failed.
    QFuture<void> enqueue(const QString& key, std::optional<QString> value);
    // Closes the commit being gathered: changes queued later are saved after anything queued now.
    void closeBatch();

    void setProblemHandler(ProblemHandler handler);
    // Files saved so far (tests count coalesced commits).
    int commitCount() const;

    QString filePath() const;
    const QString& directory() const { return m_directory; }

    // The pairs held by a file's content (empty content: no pairs). Throws when the content
    // cannot be decrypted or is not a JSON object.
    static boost::json::object decodeFile(const QByteArray& content, const QString& secret);

private:
    struct Batch;
    boost::json::object& map();
    void ensureFile() const;
    void save();
    void moveAside(const QString& error);
    void commit(const std::shared_ptr<Batch>& batch);

    QString m_secret;
    QString m_directory;
    QString m_fileName;
    std::optional<boost::json::object> m_map;
    bool m_unsaved = false; // the map holds changes the file lacks
    mutable std::recursive_mutex m_mutex; // the map and the file
    std::mutex m_queueMutex;              // the batch being gathered
    std::shared_ptr<Batch> m_openBatch;
    ProblemHandler m_onProblem;
    int m_commits = 0;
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
    static std::shared_ptr<AuroraStorageApi> shared();

    // The app's private data directory (not the shared temporary directory): the file holds
    // the session token, so it lives where only this user can reach it.
    static QString defaultDirectory();

    static QCoro::Task<std::optional<QString>> read(QString key);
    static QCoro::Task<> write(QString key, QString value);
    static QCoro::Task<bool> containsKey(QString key);
    static QCoro::Task<> remove(QString key);
    static QCoro::Task<> deleteAll();

private:
    static std::shared_ptr<AuroraStorageApi>& slot();
};
