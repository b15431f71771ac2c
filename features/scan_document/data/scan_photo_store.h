#pragma once
// App-private folder for the scanner's photos: written under generated names, removed once the
// picture was sent or dropped. Files outside the folder (a gallery pick) are never touched.

#include <QByteArray>
#include <QString>

class ScanPhotoStore {
public:
    // Default: the app's data folder + "/scan_photos".
    explicit ScanPhotoStore(QString rootDir = defaultRoot());
    static QString defaultRoot();

    const QString& rootDir() const { return m_root; }
    // Writes the bytes as "<ms since epoch>.<suffix>" (a counter added on a clash) and returns the
    // path. `suffix` is "jpg" or "mp4" (anything else becomes "jpg"). Throws std::runtime_error when
    // the file cannot be written.
    QString write(const QByteArray& bytes, qint64 msSinceEpoch, const QString& suffix = QStringLiteral("jpg"));
    bool owns(const QString& path) const;
    // Removes the file when it lies in this store; returns whether something was removed.
    bool discard(const QString& path) const;

private:
    QString m_root;
};
