#include "libs/uikit/image_cache.h"

#include "libs/base/url_policy.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>

#include <sqlite3.h>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {
const char* const kIndexFile = "index.sqlite";
// Last-use times wait this long for a store to take them along before they are written alone.
constexpr int kTouchDelayMs = 2000;

// A prepared statement; every outside value goes in through a bound parameter.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int i, const QString& v) {
        const QByteArray utf8 = v.toUtf8();
        if (m_stmt) sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, qint64 v) {
        if (m_stmt) sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    bool step() { return m_stmt && sqlite3_step(m_stmt) == SQLITE_ROW; }
    bool run() {
        if (!m_stmt) return false;
        const int rc = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    QString text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col)) : QString();
    }
    qint64 integer(int col) const { return sqlite3_column_int64(m_stmt, col); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

ImageCache*& sharedSlot() {
    static ImageCache* cache = nullptr;
    return cache;
}
} // namespace

// The files and the index on disk. Used only on the cache's own thread, one job at a time.
class ImageCache::Disk {
public:
    explicit Disk(QDir dir) : m_dir(std::move(dir)) {}
    ~Disk() {
        if (m_db) sqlite3_close(m_db);
    }
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;

    bool hasIndex() const { return m_db != nullptr; }

    // Opens (or rebuilds) the index and reads it; entries stored at or before `expiredAt` go, as
    // do files the index does not know.
    QHash<QString, Entry> open(std::optional<qint64> expiredAt) {
        m_dir.mkpath(QStringLiteral("."));
        const QByteArray path = m_dir.filePath(QString::fromLatin1(kIndexFile)).toUtf8();
        if (!openIndex(path)) {
            // A damaged index is rebuilt rather than kept: the files are only a cache.
            if (m_db) sqlite3_close(m_db);
            m_db = nullptr;
            QFile::remove(QString::fromUtf8(path));
            if (!openIndex(path)) {
                if (m_db) sqlite3_close(m_db);
                m_db = nullptr;
                qWarning("ImageCache: index cannot be opened, pictures are not cached");
                return {};
            }
        }
        QHash<QString, Entry> index;
        {
            Statement st(m_db, "SELECT url, file, stored_at, last_used, bytes FROM images");
            while (st.step()) index.insert(st.text(0), Entry{st.text(1), st.integer(2), st.integer(3), st.integer(4)});
        }
        if (expiredAt) {
            QStringList expired;
            for (auto it = index.cbegin(); it != index.cend(); ++it)
                if (it->storedAt <= *expiredAt) expired << it.key();
            QList<Entry> gone;
            for (const QString& url : expired) gone << index.take(url);
            remove(expired, gone);
        }
        QSet<QString> known;
        for (const Entry& e : std::as_const(index)) known.insert(e.file);
        const QStringList files = m_dir.entryList(QDir::Files);
        for (const QString& f : files)
            if (!f.startsWith(QLatin1String(kIndexFile)) && !known.contains(f)) m_dir.remove(f);
        return index;
    }

    // The picture's file and row, the last-use times waiting, and the entries over the cap, in
    // one transaction. Returns an error text, empty when stored.
    QString store(const QString& url, const Entry& entry, const QByteArray& body, const QHash<QString, qint64>& touches,
                  const QStringList& removed, const QList<Entry>& removedEntries) {
        QSaveFile out(m_dir.filePath(entry.file));
        if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size() || !out.commit())
            return QStringLiteral("cache folder not writable");
        exec("BEGIN");
        Statement st(m_db, "INSERT INTO images (url, file, stored_at, last_used, bytes) VALUES (?1, ?2, ?3, ?4, ?5)"
                           " ON CONFLICT(url) DO UPDATE SET file = excluded.file, stored_at = excluded.stored_at,"
                           " last_used = excluded.last_used, bytes = excluded.bytes");
        st.bind(1, url).bind(2, entry.file).bind(3, entry.storedAt).bind(4, entry.lastUsed).bind(5, entry.bytes).run();
        writeTouches(touches);
        remove(removed, removedEntries);
        exec("COMMIT");
        return {};
    }

    // Without an index the picture is still shown, from a file outside the cache's books.
    QString storeLoose(const QString& name, const QByteArray& body) {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(body) != body.size()) return QStringLiteral("cache folder not writable");
        return {};
    }

    void touch(const QHash<QString, qint64>& touches) {
        exec("BEGIN");
        writeTouches(touches);
        exec("COMMIT");
    }

    void remove(const QStringList& urls, const QList<Entry>& entries) {
        for (const Entry& e : entries) QFile::remove(m_dir.filePath(e.file));
        Statement st(m_db, "DELETE FROM images WHERE url = ?1");
        for (const QString& url : urls) st.bind(1, url).run();
    }

private:
    bool openIndex(const QByteArray& path) {
        if (sqlite3_open(path.constData(), &m_db) != SQLITE_OK) return false;
        sqlite3_busy_timeout(m_db, 2000);
        exec("PRAGMA journal_mode=WAL");
        return exec("CREATE TABLE IF NOT EXISTS images ("
                    " url TEXT PRIMARY KEY, file TEXT NOT NULL, stored_at INTEGER NOT NULL,"
                    " last_used INTEGER NOT NULL, bytes INTEGER NOT NULL)");
    }
    bool exec(const char* sql) const { return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    void writeTouches(const QHash<QString, qint64>& touches) {
        Statement st(m_db, "UPDATE images SET last_used = ?1 WHERE url = ?2");
        for (auto it = touches.cbegin(); it != touches.cend(); ++it) st.bind(1, it.value()).bind(2, it.key()).run();
    }

    QDir m_dir;
    sqlite3* m_db = nullptr;
};

struct ImageCache::Download : QObject {
    Q_OBJECT
public:
    QString file;
    QString error;
signals:
    void done();
};

ImageCache::ImageCache(ImageCacheOptions options, Clock& clock, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_clock(clock), m_dir(m_options.directory),
      m_disk(std::make_shared<Disk>(m_dir)) {
    m_io.setMaxThreadCount(1);
    m_io.setExpiryTimeout(-1);
    m_nam.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_nam.setTransferTimeout(int(m_options.transferTimeout.count()));
    m_touchTimer.setSingleShot(true);
    m_touchTimer.setInterval(kTouchDelayMs);
    connect(&m_touchTimer, &QTimer::timeout, this, [this] {
        auto disk = m_disk;
        const QHash<QString, qint64> touches = takeTouches();
        if (!touches.isEmpty()) m_io.start([disk, touches] { disk->touch(touches); });
    });
    // The index is read on the cache's thread; the first lookup waits for it.
    std::optional<qint64> expiredAt;
    if (!m_options.keepStaleEntries) expiredAt = nowMs() - qint64(m_options.stalePeriod.count());
    auto disk = m_disk;
    m_reading = QtConcurrent::run(&m_io, [disk, expiredAt] { return disk->open(expiredAt); });
}

ImageCache::~ImageCache() {
    if (sharedSlot() == this) sharedSlot() = nullptr;
    flush();
}

ImageCache& ImageCache::shared() {
    if (!sharedSlot()) {
        ImageCacheOptions o;
        o.directory = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
        sharedSlot() = new ImageCache(o); // lives for the process
    }
    return *sharedSlot();
}

void ImageCache::setShared(ImageCache* cache) { sharedSlot() = cache; }

qint64 ImageCache::nowMs() const { return m_clock.now().toMSecsSinceEpoch(); }

QString ImageCache::fileNameFor(const QUrl& url) {
    return QString::fromLatin1(
        QCryptographicHash::hash(url.toString(QUrl::FullyEncoded).toUtf8(), QCryptographicHash::Sha256).toHex());
}

void ImageCache::adoptIndex() {
    if (m_indexed) return;
    m_reading.waitForFinished();
    m_index = m_reading.result();
    m_bytes = 0;
    for (const Entry& e : std::as_const(m_index)) m_bytes += e.bytes;
    m_indexed = true;
}

QCoro::Task<> ImageCache::opened() {
    if (m_indexed) co_return;
    QPointer<ImageCache> self(this);
    QFuture<QHash<QString, Entry>> reading = m_reading;
    co_await reading;
    if (self) adoptIndex();
}

int ImageCache::entryCount() {
    adoptIndex();
    return int(m_index.size());
}

qint64 ImageCache::totalBytes() {
    adoptIndex();
    return m_bytes;
}

void ImageCache::forget(const QStringList& urls) {
    for (const QString& url : urls) {
        const auto it = m_index.constFind(url);
        if (it == m_index.cend()) continue;
        m_bytes -= it->bytes;
        m_touched.remove(url);
        m_index.erase(it);
    }
}

QStringList ImageCache::overCap(const QString& keep) const {
    QStringList out;
    const qint64 now = nowMs();
    // Without the offline copies, stale entries go with each store.
    if (!m_options.keepStaleEntries) {
        for (auto it = m_index.cbegin(); it != m_index.cend(); ++it)
            if (it.key() != keep && now - it->storedAt >= qint64(m_options.stalePeriod.count())) out << it.key();
    }
    qint64 entries = m_index.size() - out.size();
    qint64 bytes = m_bytes;
    for (const QString& url : std::as_const(out)) bytes -= m_index.value(url).bytes;
    if (entries <= m_options.maxEntries && bytes <= m_options.maxBytes) return out;
    // Over a cap: a batch goes, down to nine tenths of it, so this runs seldom.
    const qint64 entryGoal = m_options.maxEntries - m_options.maxEntries / 10;
    const qint64 byteGoal = m_options.maxBytes - m_options.maxBytes / 10;
    std::vector<std::pair<const QString*, const Entry*>> byUse;
    byUse.reserve(size_t(m_index.size()));
    const QSet<QString> already(out.cbegin(), out.cend());
    for (auto it = m_index.cbegin(); it != m_index.cend(); ++it)
        if (it.key() != keep && !already.contains(it.key())) byUse.emplace_back(&it.key(), &it.value());
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) {
        return std::tie(a.second->lastUsed, a.second->storedAt) < std::tie(b.second->lastUsed, b.second->storedAt);
    });
    // The newest entry is kept even when it alone is over the cap.
    for (const auto& [url, entry] : byUse) {
        if (entries <= entryGoal && bytes <= byteGoal) break;
        out << *url;
        --entries;
        bytes -= entry->bytes;
    }
    return out;
}

QHash<QString, qint64> ImageCache::takeTouches() {
    m_touchTimer.stop();
    return std::exchange(m_touched, {});
}

void ImageCache::scheduleTouches() {
    if (!m_touchTimer.isActive()) m_touchTimer.start();
}

void ImageCache::flush() {
    auto disk = m_disk;
    const QHash<QString, qint64> touches = takeTouches();
    if (!touches.isEmpty() && m_indexed) m_io.start([disk, touches] { disk->touch(touches); });
    m_io.waitForDone();
}

void ImageCache::clear() {
    adoptIndex();
    const QStringList urls = m_index.keys();
    QList<Entry> entries;
    for (const QString& url : urls) entries << m_index.value(url);
    forget(urls);
    auto disk = m_disk;
    m_io.start([disk, urls, entries] { disk->remove(urls, entries); });
    m_io.waitForDone();
}

std::optional<QString> ImageCache::cachedFile(const QUrl& url) {
    adoptIndex();
    const QString key = url.toString(QUrl::FullyEncoded);
    const auto it = m_index.find(key);
    if (it == m_index.end()) return std::nullopt;
    const qint64 now = nowMs();
    const QString path = m_dir.filePath(it->file);
    if (now - it->storedAt >= qint64(m_options.stalePeriod.count()) || !QFile::exists(path)) return std::nullopt;
    it->lastUsed = now;
    m_touched.insert(key, now);
    scheduleTouches();
    return path;
}

QCoro::Task<QString> ImageCache::fetch(QUrl url) {
    if (!UrlPolicy::isWeb(url)) throw ImageCacheError("only http and https pictures are cached");
    if (m_options.httpsOnly && !UrlPolicy::isSecureWeb(url))
        throw ImageCacheError("only https pictures are cached here");
    // The disk's answers come back through the event loop: the cache may be gone by then.
    QPointer<ImageCache> self(this);
    co_await opened();
    if (!self) throw ImageCacheError("the cache closed");
    if (auto file = cachedFile(url)) co_return *file;

    const QString key = url.toString(QUrl::FullyEncoded);
    std::shared_ptr<Download> running = m_inFlight.value(key);
    if (!running) {
        running = std::make_shared<Download>();
        m_inFlight.insert(key, running);
        QString file, error;
        try {
            file = co_await download(url);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (!self) throw ImageCacheError("the cache closed");
        m_inFlight.remove(key);
        running->file = file;
        running->error = error;
        emit running->done();
    } else {
        co_await qCoro(running.get(), &Download::done);
        if (!self) throw ImageCacheError("the cache closed");
    }

    if (!running->error.isEmpty()) {
        // A stale copy is better than no picture while the network fails.
        const auto e = m_index.find(key);
        if (e != m_index.end() && QFile::exists(m_dir.filePath(e->file))) {
            e->lastUsed = nowMs();
            m_touched.insert(key, e->lastUsed);
            scheduleTouches();
            co_return m_dir.filePath(e->file);
        }
        throw ImageCacheError(running->error.toStdString());
    }
    // A copy: QCoro's return_value moves from any lvalue, and the other waiters read this file too.
    co_return QString(running->file);
}

QCoro::Task<QString> ImageCache::download(QUrl url) {
    QPointer<ImageCache> self(this);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!m_options.userAgent.isEmpty()) request.setRawHeader("User-Agent", m_options.userAgent);
    if (!m_options.extraCaCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(m_options.extraCaCertificates);
        request.setSslConfiguration(ssl);
    }
    // The network manager deletes its replies when the cache goes: this one is deleted here only
    // while it still exists, and later: an abort may end the reply (and resume this coroutine)
    // from inside the reply's own signal, which must not return into a deleted reply.
    const QPointer<QNetworkReply> reply(m_nam.get(request));
    const auto dropReply = qScopeGuard([reply] {
        if (reply) reply->deleteLater();
    });
    // A picture larger than the whole cache is not kept in memory either.
    bool tooLarge = false;
    const qint64 limit = m_options.maxBytes;
    QObject::connect(reply.data(), &QNetworkReply::downloadProgress, reply.data(), [&tooLarge, limit, r = reply.data()](qint64 received, qint64) {
        // After an error the reply's end is on its way (see below).
        if (received > limit && !tooLarge && r->error() == QNetworkReply::NoError) {
            tooLarge = true;
            r->abort();
        }
    });
    // However the server trickles, the download ends within its limit.
    bool late = false;
    if (m_options.downloadLimit.count() > 0) {
        QTimer::singleShot(m_options.downloadLimit, reply.data(), [&late, r = reply.data()] {
            // Qt reports a failed answer as its error and then its end: a limit passing between
            // the two is no time-out, and an abort would report a second error.
            if (r->isFinished() || r->error() != QNetworkReply::NoError) return;
            late = true;
            r->abort();
        });
    }
    co_await reply.data();
    if (!self || !reply) throw ImageCacheError("the cache closed");
    if (tooLarge) throw ImageCacheError("download failed: picture larger than the cache");
    if (late) throw ImageCacheError("download failed: no picture within the time limit");

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError)
        throw ImageCacheError(QStringLiteral("download failed: %1").arg(reply->errorString()).toStdString());
    if (status < 200 || status >= 300) throw ImageCacheError("download failed: HTTP " + std::to_string(status));
    const QByteArray body = reply->readAll();
    if (body.isEmpty()) throw ImageCacheError("download failed: empty body");
    {
        // Only pictures are kept: an error page served with 200 must not stick in the cache.
        QBuffer buffer;
        buffer.setData(body);
        buffer.open(QIODevice::ReadOnly);
        if (!QImageReader(&buffer).canRead()) throw ImageCacheError("download failed: not a picture");
    }

    auto disk = m_disk;
    const QString name = fileNameFor(url);
    const QDir dir = m_dir;
    if (!disk->hasIndex()) {
        const QString loose = name + QStringLiteral(".tmp");
        auto write = [disk, loose, body] { return disk->storeLoose(loose, body); };
        QFuture<QString> writing = QtConcurrent::run(&m_io, write);
        const QString error = co_await writing;
        if (!error.isEmpty()) throw ImageCacheError(error.toStdString());
        co_return dir.filePath(loose);
    }

    // The index in memory takes the entry at once (and lets the oldest go over the cap); the disk
    // follows on the cache's thread, and the file is there when this returns.
    const qint64 now = nowMs();
    const QString key = url.toString(QUrl::FullyEncoded);
    const Entry entry{name, now, now, body.size()};
    if (const auto old = m_index.constFind(key); old != m_index.cend()) m_bytes -= old->bytes;
    m_index.insert(key, entry);
    m_bytes += entry.bytes;
    const QStringList removed = overCap(key);
    QList<Entry> removedEntries;
    for (const QString& u : removed) removedEntries << m_index.value(u);
    forget(removed);
    const QHash<QString, qint64> touches = takeTouches();
    auto write = [disk, key, entry, body, touches, removed, removedEntries] {
        return disk->store(key, entry, body, touches, removed, removedEntries);
    };
    QFuture<QString> writing = QtConcurrent::run(&m_io, write);
    const QString error = co_await writing;
    if (!self) throw ImageCacheError("the cache closed");
    if (!error.isEmpty()) {
        forget({key});
        throw ImageCacheError(error.toStdString());
    }
    emit stored(url);
    co_return dir.filePath(name);
}

#include "image_cache.moc"

#include "moc_image_cache.cpp"
