#include "features/osago/data/osago_photo_store.h"

#include "app/utils/uuid_v1.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

OSAGOPhotoStore::OSAGOPhotoStore(QString rootDir) : m_root(std::move(rootDir)) {}

QString OSAGOPhotoStore::defaultRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/osago_photos");
}

bool OSAGOPhotoStore::isPlainId(const QString& draftId) {
    static const QRegularExpression plain(QStringLiteral("^[0-9A-Za-z-]{1,64}$"));
    return plain.match(draftId).hasMatch();
}

QString OSAGOPhotoStore::draftDir(const QString& draftId) const { return m_root + QLatin1Char('/') + draftId; }

QString OSAGOPhotoStore::keep(const QString& draftId, const QByteArray& bytes, const QString& suffix) {
    if (!isPlainId(draftId)) throw std::runtime_error("not a draft id");
    static const QRegularExpression plainSuffix(QStringLiteral("^[0-9A-Za-z]{1,8}$"));
    const QString ext = plainSuffix.match(suffix).hasMatch() ? suffix.toLower() : QStringLiteral("jpg");
    const QString dir = draftDir(draftId);
    if (!QDir().mkpath(dir)) throw std::runtime_error("cannot create the photo folder");
    const QString path = dir + QLatin1Char('/') + generateUuidV1() + QLatin1Char('.') + ext;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write the photo");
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
