/*
 * Keeps the encrypted key-value file: a store loads the whole file into a JSON map on first use,
 * serves reads from that map and rewrites the whole file on each save. The synchronous calls save
 * at once. The queued path gathers changes into a Batch that one writer-thread job applies and
 * saves, and commit detaches the batch under the queue lock so later changes open a new one.
 * m_mutex guards the map and file, m_queueMutex only the open batch.
 */
#include "foundation/data/storage/aurora_storage.h"

#include "foundation/data/storage/aurora_storage_cipher.h"
#include "foundation/data/storage/storage_writer.h"
#include "libs/base/json_codec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QPromise>
#include <QStandardPaths>

#include <stdexcept>

namespace {
constexpr auto kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto kOwnerOnlyDir = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }
} // namespace

AuroraStorageApi::AuroraStorageApi(QString secret, QString directory, QString fileName)
    : m_secret(std::move(secret)), m_directory(std::move(directory)), m_fileName(std::move(fileName)) {}

QString AuroraStorageApi::filePath() const { return QDir(m_directory).filePath(m_fileName); }

// An existing file is left as it is; a missing one is created empty and owner-only, which
// decodeFile reads as no pairs.
void AuroraStorageApi::ensureFile() const {
    if (m_directory.isEmpty()) fail(QStringLiteral("No directory for the storage file"));
    const QString path = filePath();
    if (QFileInfo::exists(path)) return;
    QDir dir(m_directory);
    if (!dir.exists()) {
        if (!QDir().mkpath(m_directory)) fail(QStringLiteral("Cannot create the storage directory ") + m_directory);
        QFile::setPermissions(m_directory, kOwnerOnlyDir);
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) fail(QStringLiteral("Cannot create the storage file: ") + f.errorString());
    f.setPermissions(kOwnerOnlyFile);
}

// Keyed by key, so a key queued twice keeps only its last value, with nullopt meaning removal.
// done starts when the batch opens, and commit finishes it whether or not the save worked.
struct AuroraStorageApi::Batch {
    std::map<QString, std::optional<QString>> changes;
    QPromise<void> done;
};

json::object& AuroraStorageApi::map() {
    if (m_map) return *m_map;
    ensureFile();
    QFile f(filePath());
    if (!f.open(QIODevice::ReadOnly)) fail(QStringLiteral("Cannot read the storage file: ") + f.errorString());
    const QByteArray content = f.readAll();
    f.close();
    try {
        m_map.emplace(decodeFile(content, m_secret));
    } catch (const std::exception& e) {
        // Left in place, the file would fail every later read and write: the session and drafts
        // would never be stored again. Kept aside for inspection; the store starts empty.
        moveAside(QString::fromUtf8(e.what()));
        m_map.emplace();
    }
    return *m_map;
}

json::object AuroraStorageApi::decodeFile(const QByteArray& content, const QString& secret) {
    const QByteArray plain = content.isEmpty() ? QByteArray() : AuroraStorageCipher::decrypt(content, secret);
    if (plain.isEmpty()) return {};
    json::value v = parseJson(plain);
    // A file that decrypts to a JSON array or number fails here as well, and map() then moves it
    // aside.
    if (!v.is_object()) throw JsonDecodeError({}, "storage file is not a JSON object");
    return std::move(v.as_object());
}

void AuroraStorageApi::moveAside(const QString& error) {
    const QString path = filePath();
    // Example: a file failing at a given second becomes its name plus ".corrupt-" and the stamp; a
    // second failure within that second gets "-1" appended, then "-2", until the name is free.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".corrupt-") + stamp;
    for (int n = 1; QFileInfo::exists(aside); ++n) aside = path + QStringLiteral(".corrupt-") + stamp + '-' + QString::number(n);
    QString message;
    if (QFile::rename(path, aside)) {
        QFile::setPermissions(aside, kOwnerOnlyFile);
        message = QStringLiteral("Файл хранилища не читается, он сохранён как ") + QFileInfo(aside).fileName();
    } else {
        // The rename failed, so the file is deleted and the next ensureFile starts an empty one;
        // the handler gets this message and the decoder's error text.
        QFile::remove(path);
        message = QStringLiteral("Файл хранилища не читается и удалён");
    }
    if (m_onProblem) m_onProblem(message, error);
}

std::optional<QString> AuroraStorageApi::read(const QString& key) {
    std::lock_guard lock(m_mutex);
    std::string buf;
    const json::value* v = map().if_contains(jsonKey(key, buf));
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) throw JsonDecodeError(buf, "stored value is not a text");
    return fromStd(v->get_string());
}

void AuroraStorageApi::write(const QString& key, const QString& value) {
    std::lock_guard lock(m_mutex);
    // Saves even when the value is unchanged; only the queued commit skips equal values.
    map()[key.toStdString()] = value.toStdString();
    save();
}

bool AuroraStorageApi::containsKey(const QString& key) {
    std::lock_guard lock(m_mutex);
    std::string buf;
    return map().contains(jsonKey(key, buf));
}

void AuroraStorageApi::remove(const QString& key) {
    std::lock_guard lock(m_mutex);
    auto& m = map();
    if (!m.erase(key.toStdString())) return;
    save();
}

void AuroraStorageApi::deleteAll() {
    std::lock_guard lock(m_mutex);
    const QString path = filePath();
    // The file is not recreated here; the next map() call makes an empty one through ensureFile.
    if (QFileInfo::exists(path) && !QFile::remove(path)) fail(QStringLiteral("Cannot delete the storage file ") + path);
    m_map.reset();
    m_unsaved = false;
}

void AuroraStorageApi::save() {
    ensureFile();
    const QByteArray content = AuroraStorageCipher::encrypt(serializeJsonBytes(*m_map), m_secret);
    // Written beside the file and renamed over it, so a crash mid-write leaves the old file intact.
    // Unbuffered: a buffered write reports every byte taken, and on a full disk the commit then
    // renamed a cut-off file over the good one (found by the full-disk test).
    QSaveFile f(filePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(QStringLiteral("Cannot write the storage file: ") + f.errorString());
    f.setPermissions(kOwnerOnlyFile);
    // A short write fails before commit, so the rename never puts a partial file in place; an
    // uncommitted QSaveFile discards its temporary file.
    if (f.write(content) != content.size() || !f.commit())
        fail(QStringLiteral("Cannot write the storage file: ") + f.errorString());
    ++m_commits;
}

// The first change after a batch is detached opens a new one and schedules its commit; changes
// made until that job detaches it join it. Example: write a=1, write a=2 and remove b queued back
// to back give one batch {a: "2", b: removed}, one save and one shared future. The job holds
// shared_from_this, so the store outlives a setSecret that replaces it.
QFuture<void> AuroraStorageApi::enqueue(const QString& key, std::optional<QString> value) {
    std::lock_guard lock(m_queueMutex);
    if (!m_openBatch) {
        auto batch = std::make_shared<Batch>();
        batch->done.start();
        m_openBatch = batch;
        StorageWriter::pool().start([self = shared_from_this(), batch] { self->commit(batch); });
    }
    m_openBatch->changes[key] = std::move(value);
    return m_openBatch->done.future();
}

void AuroraStorageApi::closeBatch() {
    std::lock_guard lock(m_queueMutex);
    // The detached batch still commits through its scheduled job; the next enqueue opens a batch
    // whose job runs after it on the single writer thread.
    m_openBatch.reset();
}

void AuroraStorageApi::commit(const std::shared_ptr<Batch>& batch) {
    std::map<QString, std::optional<QString>> changes;
    {
        std::lock_guard lock(m_queueMutex);
        if (m_openBatch == batch) m_openBatch.reset();
        changes = std::move(batch->changes);
    }
    try {
        std::lock_guard lock(m_mutex);
        auto& m = map();
        bool changed = false;
        for (const auto& [key, value] : changes) {
            if (value) {
                const std::string text = value->toStdString();
                json::value& held = m[key.toStdString()];
                if (held.is_string() && held.get_string() == text) continue;
                held = text;
                changed = true;
            } else {
                changed |= m.erase(key.toStdString()) > 0;
            }
        }
        // Values equal to those on disk cost no commit (each syncs the disk, which a loaded
        // machine makes slow); a failed save leaves the map ahead of the file until one succeeds.
        if (changed || m_unsaved) {
            // Set before save: when save throws it stays true, and the next commit saves even if
            // all its own changes are no-ops.
            m_unsaved = true;
            save();
            m_unsaved = false;
        }
    } catch (...) {
        // Every caller awaiting this batch gets the same exception, including a failed load in
        // map(); finish still runs, so no future stays pending.
        batch->done.setException(std::current_exception());
    }
    batch->done.finish();
}

void AuroraStorageApi::setProblemHandler(ProblemHandler handler) {
    std::lock_guard lock(m_mutex);
    m_onProblem = std::move(handler);
}

int AuroraStorageApi::commitCount() const {
    std::lock_guard lock(m_mutex);
    return m_commits;
}

// Created on first use; replacing its content drops only the slot's reference, while tasks and
// jobs that captured the old store keep it alive.
std::shared_ptr<AuroraStorageApi>& AuroraStorage::slot() {
    static std::shared_ptr<AuroraStorageApi> s;
    return s;
}

void AuroraStorage::setSecret(const QString& secret, const QString& directory) {
    slot() = std::make_shared<AuroraStorageApi>(secret, directory);
}

void AuroraStorage::clearSecret() { slot().reset(); }

AuroraStorageApi& AuroraStorage::api() {
    if (!slot()) throw NullSecretException();
    return *slot();
}

std::shared_ptr<AuroraStorageApi> AuroraStorage::shared() {
    if (!slot()) throw NullSecretException();
    return slot();
}

QString AuroraStorage::defaultDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

// Each task binds the store current when it is called; the work itself runs on the writer thread.
QCoro::Task<std::optional<QString>> AuroraStorage::read(QString key) {
    // Reads run as writer-thread jobs, so they wait behind any commit scheduled before them and
    // see its changes.
    auto api = shared();
    // Named: GCC 12 destroys the captures of a temporary inside co_await twice.
    auto reading = StorageWriter::run([api, key] { return api->read(key); });
    co_return co_await reading;
}

QCoro::Task<> AuroraStorage::write(QString key, QString value) {
    auto api = shared();
    co_await api->enqueue(key, std::move(value));
}

QCoro::Task<bool> AuroraStorage::containsKey(QString key) {
    auto api = shared();
    auto asking = StorageWriter::run([api, key] { return api->containsKey(key); });
    co_return co_await asking;
}

QCoro::Task<> AuroraStorage::remove(QString key) {
    auto api = shared();
    co_await api->enqueue(key, std::nullopt);
}

QCoro::Task<> AuroraStorage::deleteAll() {
    auto api = shared();
    api->closeBatch(); // writes queued after this one land in the new, empty store
    // The single writer thread runs this after any batch already scheduled, so those writes are
    // saved first and then deleted with the file.
    auto deleting = StorageWriter::run([api] { api->deleteAll(); });
    co_await deleting;
}
