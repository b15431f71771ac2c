/*
 * Keeps scan photos and videos as files in one folder, each named by a millisecond time. owns()
 * and discard() treat a file as its own only when its parent directory is that folder.
 */
#include "features/scan_document/data/scan_photo_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

ScanPhotoStore::ScanPhotoStore(QString rootDir) : m_root(QDir::cleanPath(std::move(rootDir))) {}

QString ScanPhotoStore::defaultRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/scan_photos");
}

QString ScanPhotoStore::write(const QByteArray& bytes, qint64 msSinceEpoch, const QString& suffix) {
    if (!QDir().mkpath(m_root)) throw std::runtime_error("cannot create the photo folder");
    // Any suffix other than exactly "mp4", including "MP4", is saved as jpg.
    const QString ext = suffix == QLatin1String("mp4") ? QStringLiteral("mp4") : QStringLiteral("jpg");
    QString path = m_root + '/' + QString::number(msSinceEpoch) + '.' + ext;
    // For example, if 1700.jpg exists, the next names tried are 1700-1.jpg, then 1700-2.jpg, and
    // so on.
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = m_root + '/' + QString::number(msSinceEpoch) + '-' + QString::number(n) + '.' + ext;
    QFile f(path);
    // NewOnly also fails if the file appeared after the check. A short write is removed before
    // throwing.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(bytes) != bytes.size()) {
        f.remove();
        throw std::runtime_error("cannot write the photo");
    }
    return path;
}

bool ScanPhotoStore::owns(const QString& path) const {
    if (path.isEmpty()) return false;
    const QString dir = QFileInfo(QDir::cleanPath(path)).absolutePath();
    // Only files directly in the root match; a file in a subfolder of it does not.
    return QDir::cleanPath(dir) == QDir(m_root).absolutePath();
}

bool ScanPhotoStore::discard(const QString& path) const {
    return owns(path) && QFile::remove(path);
}
