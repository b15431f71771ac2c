/*
 * Implements the encrypted key-value file. Each store holds a secret, a directory and a file name;
 * on first access it decrypts the file once into a JSON object and serves later reads from that
 * object. Every change re-encrypts the whole object and replaces the file through a
 * save-and-rename. A static slot holds the current store: setSecret replaces it, and the
 * task-returning statics forward to it synchronously, throwing NullSecretException while the slot
 * is empty.
 */
#include "app/data/storage/aurora_storage.h"

#include "app/data/storage/aurora_storage_cipher.h"
#include "app/utils/json_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

namespace {
constexpr auto kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A directory also needs the execute bit for its owner to enter it.
constexpr auto kOwnerOnlyDir = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }
} // namespace

AuroraStorageApi::AuroraStorageApi(QString secret, QString directory, QString fileName)
    : m_secret(std::move(secret)), m_directory(std::move(directory)), m_fileName(std::move(fileName)) {}

QString AuroraStorageApi::filePath() const { return QDir(m_directory).filePath(m_fileName); }

// A missing file is created empty, and empty content decodes to no pairs, so a fresh store reads
// as empty.
void AuroraStorageApi::ensureFile() const {
    if (m_directory.isEmpty()) fail(QStringLiteral("No directory for the storage file"));
    const QString path = filePath();
    if (QFileInfo::exists(path)) return;
    QDir dir(m_directory);
    if (!dir.exists()) {
        if (!QDir().mkpath(m_directory)) fail(QStringLiteral("Cannot create the storage directory ") + m_directory);
        // Owner-only permissions are set only on a directory this call created.
        QFile::setPermissions(m_directory, kOwnerOnlyDir);
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) fail(QStringLiteral("Cannot create the storage file: ") + f.errorString());
    f.setPermissions(kOwnerOnlyFile);
}

// A failed read, decrypt or parse throws before the emplace and leaves the map unset, so the next
// call tries the file again.
json::object& AuroraStorageApi::map() {
    if (m_map) return *m_map;
    ensureFile();
    QFile f(filePath());
    if (!f.open(QIODevice::ReadOnly)) fail(QStringLiteral("Cannot read the storage file: ") + f.errorString());
    m_map.emplace(decodeFile(f.readAll(), m_secret));
    return *m_map;
}

json::object AuroraStorageApi::decodeFile(const QByteArray& content, const QString& secret) {
    // Empty content skips decryption; a decryption that yields nothing also counts as no pairs.
    const QByteArray plain = content.isEmpty() ? QByteArray() : AuroraStorageCipher::decrypt(content, secret);
    if (plain.isEmpty()) return {};
    json::value v = parseJson(plain);
    if (!v.is_object()) throw JsonDecodeError({}, "storage file is not a JSON object");
    return std::move(v.as_object());
}

std::optional<QString> AuroraStorageApi::read(const QString& key) {
    std::string buf;
    const json::value* v = map().if_contains(jsonKey(key, buf));
    // A stored JSON null reads the same as an absent key.
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) throw JsonDecodeError(buf, "stored value is not a text");
    return fromStd(v->get_string());
}

void AuroraStorageApi::write(const QString& key, const QString& value) {
    // The map changes before the save, so after a failed save memory holds the new value and the
    // file the old one.
    map()[key.toStdString()] = value.toStdString();
    save();
}

bool AuroraStorageApi::containsKey(const QString& key) {
    std::string buf;
    return map().contains(jsonKey(key, buf));
}

void AuroraStorageApi::remove(const QString& key) {
    auto& m = map();
    // erase returns the count removed; removing a missing key writes nothing.
    if (!m.erase(key.toStdString())) return;
    save();
}

void AuroraStorageApi::deleteAll() {
    const QString path = filePath();
    // A missing file is not an error. After the reset, the next access recreates an empty file.
    if (QFileInfo::exists(path) && !QFile::remove(path)) fail(QStringLiteral("Cannot delete the storage file ") + path);
    m_map.reset();
}

void AuroraStorageApi::save() {
    // Called only after map(), so the map is loaded. ensureFile recreates a file deleted in
    // between.
    ensureFile();
    const QByteArray content = AuroraStorageCipher::encrypt(serializeJsonBytes(*m_map), m_secret);
    // Written beside the file and renamed over it, so a crash mid-write leaves the old file intact.
    // Unbuffered: a buffered write reports every byte taken, and on a full disk the commit then
    // renamed a cut-off file over the good one (found by the full-disk test).
    QSaveFile f(filePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(QStringLiteral("Cannot write the storage file: ") + f.errorString());
    f.setPermissions(kOwnerOnlyFile);
    // On a short write or failed commit the QSaveFile is destroyed uncommitted, which discards the
    // temporary file and leaves the old one in place.
    if (f.write(content) != content.size() || !f.commit())
        fail(QStringLiteral("Cannot write the storage file: ") + f.errorString());
}

std::unique_ptr<AuroraStorageApi>& AuroraStorage::slot() {
    // Function-local static: created empty on the first call and shared by all the statics.
    static std::unique_ptr<AuroraStorageApi> s;
    return s;
}

void AuroraStorage::setSecret(const QString& secret, const QString& directory) {
    // The old store and its cached map go with it, so the new store reads the file afresh.
    slot() = std::make_unique<AuroraStorageApi>(secret, directory);
}

void AuroraStorage::clearSecret() { slot().reset(); }

AuroraStorageApi& AuroraStorage::api() {
    if (!slot()) throw NullSecretException();
    return *slot();
}

QString AuroraStorage::defaultDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

// The work runs inside the task body, so a throw surfaces when the task is awaited.
QCoro::Task<std::optional<QString>> AuroraStorage::read(QString key) { co_return api().read(key); }

QCoro::Task<> AuroraStorage::write(QString key, QString value) {
    api().write(key, value);
    co_return;
}

QCoro::Task<bool> AuroraStorage::containsKey(QString key) { co_return api().containsKey(key); }

QCoro::Task<> AuroraStorage::remove(QString key) {
    api().remove(key);
    co_return;
}

QCoro::Task<> AuroraStorage::deleteAll() {
    api().deleteAll();
    co_return;
}
