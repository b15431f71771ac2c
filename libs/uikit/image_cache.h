#pragma once
// Disk cache of network pictures. Each picture is downloaded once and kept as a file named by
// the SHA-256 of its URL; the index (URL, file, time stored, last use, size) lives in SQLite.
// Entries older than the stale period are fetched again; when the cache exceeds its size or
// entry cap, the least recently used entries go first. Runs on the thread that owns it.

#include "app/utils/clock.h"

#include <QDir>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;

struct ImageCacheOptions {
    QString directory;                                   // holds the index and the files
    std::chrono::milliseconds stalePeriod = std::chrono::hours(24 * 30);
    qint64 maxBytes = 100LL * 1024 * 1024;
    int maxEntries = 500;
    std::chrono::milliseconds transferTimeout = std::chrono::seconds(30);
    // Sent with every download when set (servers that ask clients to name themselves).
    QByteArray userAgent;
    // Refuse plain http addresses.
    bool httpsOnly = false;
    // Further trust anchors for the downloads (tests' own servers).
    QList<QSslCertificate> extraCaCertificates;
};

class ImageCacheError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ImageCache : public QObject {
    Q_OBJECT
public:
    explicit ImageCache(ImageCacheOptions options, Clock& clock = Clock::system(), QObject* parent = nullptr);
    ~ImageCache() override;

    // The app's cache (under the app's cache folder) unless replaced with setShared (tests).
    static ImageCache& shared();
    static void setShared(ImageCache* cache);

    // Local file of the picture at url, downloading it when it is not cached or stale. A failed
    // download of a stale entry still serves the old file. Throws ImageCacheError otherwise.
    QCoro::Task<QString> fetch(QUrl url);
    // The fresh cached file of url without any download.
    std::optional<QString> cachedFile(const QUrl& url);

    int entryCount() const;
    qint64 totalBytes() const;
    void clear();
    // Name of the file that holds url's picture (a hash; the URL text never reaches the disk name).
    static QString fileNameFor(const QUrl& url);
    const ImageCacheOptions& options() const { return m_options; }

signals:
    void stored(const QUrl& url);

private:
    struct Entry {
        QString file;
        qint64 storedAt = 0;
        qint64 lastUsed = 0;
        qint64 bytes = 0;
    };
    struct Download;

    void open();
    std::optional<Entry> find(const QString& url) const;
    void touch(const QString& url, qint64 now);
    void upsert(const QString& url, const Entry& e);
    void remove(const QString& url);
    void removeExpired(qint64 now);
    void enforceCap(const QString& keep);
    void removeOrphans();
    QCoro::Task<QString> download(QUrl url);
    qint64 nowMs() const;
    bool exec(const char* sql) const;

    ImageCacheOptions m_options;
    Clock& m_clock;
    QDir m_dir;
    sqlite3* m_db = nullptr;
    QNetworkAccessManager m_nam;
    QHash<QString, std::shared_ptr<Download>> m_inFlight;
};
