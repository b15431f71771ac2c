#pragma once
// Disk cache of network pictures. Each picture is downloaded once and kept as a file named by
// the SHA-256 of its URL; the index (URL, file, time stored, last use, size) lives in SQLite.
// Entries older than the stale period are fetched again; when the cache exceeds its size or
// entry cap, the least recently used entries go first.
//
// The owner's thread (the GUI thread) only downloads and looks up: the index is held in memory
// there, and everything that touches the disk (opening and reading the index, writing a file and
// its row, removing the entries over the cap, the last-use times) runs in order on a thread of the
// cache's own. The cap is kept with the in-memory index and checked on each store; going over it
// removes a batch, down to nine tenths of the cap, so the removal runs seldom.

#include "libs/base/clock.h"

#include <QDir>
#include <QFuture>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QSslCertificate>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

struct ImageCacheOptions {
    QString directory;                                   // holds the index and the files
    std::chrono::milliseconds stalePeriod = std::chrono::hours(24 * 30);
    qint64 maxBytes = 100LL * 1024 * 1024;
    int maxEntries = 500;
    // Without a byte for this long a download fails.
    std::chrono::milliseconds transferTimeout = std::chrono::seconds(30);
    // A download not done within this time fails, however the server trickles (zero: no limit).
    std::chrono::milliseconds downloadLimit{0};
    // Sent with every download when set (servers that ask clients to name themselves).
    QByteArray userAgent;
    // Refuse plain http addresses.
    bool httpsOnly = false;
    // Stale entries stay on disk (until the cap removes them) to serve while offline, also after
    // a restart; otherwise they are dropped when the cache opens.
    bool keepStaleEntries = false;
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

    // These wait for the index to be read when the cache has just been made.
    int entryCount();
    qint64 totalBytes();
    void clear();
    // Writes what is still waiting (last-use times) and returns when the disk has it all.
    void flush();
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
    class Disk;
    struct Download;

    // The index as read at the start; waits for it the first time.
    void adoptIndex();
    QCoro::Task<> opened();
    // Entries to remove so that the cache (with `keep`) fits its caps again, oldest use first.
    QStringList overCap(const QString& keep) const;
    void forget(const QStringList& urls);
    void scheduleTouches();
    QHash<QString, qint64> takeTouches();
    QCoro::Task<QString> download(QUrl url);
    qint64 nowMs() const;

    ImageCacheOptions m_options;
    Clock& m_clock;
    QDir m_dir;
    // Runs the disk's work one job at a time, in the order given.
    QThreadPool m_io;
    std::shared_ptr<Disk> m_disk;
    QFuture<QHash<QString, Entry>> m_reading;
    bool m_indexed = false;
    QHash<QString, Entry> m_index;
    qint64 m_bytes = 0;
    QHash<QString, qint64> m_touched;
    QTimer m_touchTimer;
    QNetworkAccessManager m_nam;
    QHash<QString, std::shared_ptr<Download>> m_inFlight;
};
