/*
 * Keeps document photos as owner-only files under one folder per draft, and deletes them once no
 * registered holder lists them. keep writes a file, removeDraft and prune drop whole folders, and
 * release and releaseDropped delete single files after checking both that they lie under the root
 * and that no holder's current paths include them.
 */
#include "features/osago/data/osago_photo_store.h"

#include "foundation/utils/uuid_v1.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <stdexcept>

namespace {
constexpr auto kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto kOwnerOnlyDir = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Absolute and cleaned paths make equal files compare equal, so "a/./b.jpg" and "a/b.jpg" match.
QString cleanPath(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }
} // namespace

OSAGOPhotoStore::OSAGOPhotoStore(QString rootDir) : m_root(std::move(rootDir)) {}

QString OSAGOPhotoStore::defaultRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/osago_photos");
}

bool OSAGOPhotoStore::isPlainId(const QString& draftId) {
    // Letters, digits and dashes only, from 1 to 64 characters, so an id can hold neither "/" nor
    // "..".
    static const QRegularExpression plain(QStringLiteral("^[0-9A-Za-z-]{1,64}$"));
    return plain.match(draftId).hasMatch();
}

QString OSAGOPhotoStore::draftDir(const QString& draftId) const { return m_root + QLatin1Char('/') + draftId; }

QString OSAGOPhotoStore::keep(const QString& draftId, const QByteArray& bytes, const QString& suffix) const {
    if (!isPlainId(draftId)) throw std::runtime_error("not a draft id");
    static const QRegularExpression plainSuffix(QStringLiteral("^[0-9A-Za-z]{1,8}$"));
    // A suffix such as "PNG" becomes "png", while "tar.gz" or an empty suffix falls back to "jpg".
    const QString ext = plainSuffix.match(suffix).hasMatch() ? suffix.toLower() : QStringLiteral("jpg");
    const QString dir = draftDir(draftId);
    if (!QDir().mkpath(dir)) throw std::runtime_error("cannot create the photo folder");
    // Photos of identity documents: only this user may read them.
    QFile::setPermissions(m_root, kOwnerOnlyDir);
    QFile::setPermissions(dir, kOwnerOnlyDir);
    const QString path = dir + QLatin1Char('/') + generateUuidV1() + QLatin1Char('.') + ext;
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // partial photo at the path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the photo");
    file.setPermissions(kOwnerOnlyFile);
    if (file.write(bytes) != bytes.size() || !file.commit()) throw std::runtime_error("cannot write the photo");
    return path;
}

void OSAGOPhotoStore::removeDraft(const QString& draftId) {
    if (!isPlainId(draftId)) return;
    QDir dir(draftDir(draftId));
    if (dir.exists()) dir.removeRecursively();
}

void OSAGOPhotoStore::prune(const QStringList& keep) {
    const QDir root(m_root);
    if (!root.exists()) return;
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (isPlainId(name) && !keep.contains(name)) removeDraft(name);
}

int OSAGOPhotoStore::addHolder(HeldPaths held) {
    // Ids start at 0 and are never reused, so a late removeHolder cannot drop a newer holder.
    const int id = m_nextHolder++;
    m_holders.emplace(id, std::move(held));
    return id;
}

void OSAGOPhotoStore::removeHolder(int id) { m_holders.erase(id); }

QStringList OSAGOPhotoStore::heldPaths() const {
    QStringList out;
    for (const auto& [id, held] : m_holders)
        for (const QString& p : held()) out << cleanPath(p);
    return out;
}

bool OSAGOPhotoStore::isInside(const QString& path) const {
    // The trailing "/" stops a sibling such as "osago_photos2" from counting as inside the root.
    return cleanPath(path).startsWith(cleanPath(m_root) + QLatin1Char('/'));
}

void OSAGOPhotoStore::release(const QStringList& paths) {
    QStringList mine;
    for (const QString& p : paths)
        if (!p.isEmpty() && isInside(p)) mine << p;
    if (mine.isEmpty()) return;
    const QStringList heldList = heldPaths();
    const QSet<QString> held(heldList.begin(), heldList.end());
    for (const QString& p : mine)
        if (!held.contains(cleanPath(p))) QFile::remove(p);
}

void OSAGOPhotoStore::releaseDropped(const QStringList& before, const QStringList& now) {
    QStringList dropped;
    for (const QString& p : before)
        if (!now.contains(p)) dropped << p;
    release(dropped);
}
