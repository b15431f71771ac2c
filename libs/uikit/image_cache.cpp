#include "libs/uikit/image_cache.h"

#include "app/utils/url_policy.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImageReader>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>

#include <sqlite3.h>

namespace {
const char* const kIndexFile = "index.sqlite";

// A prepared statement; every outside value goes in through a bound parameter.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr; }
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

struct ImageCache::Download : QObject {
    Q_OBJECT
public:
    QString file;
    QString error;
signals:
    void done();
};

ImageCache::ImageCache(ImageCacheOptions options, Clock& clock, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_clock(clock) {
    m_nam.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_nam.setTransferTimeout(int(m_options.transferTimeout.count()));
    open();
}

ImageCache::~ImageCache() {
    if (sharedSlot() == this) sharedSlot() = nullptr;
    if (m_db) sqlite3_close(m_db);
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

bool ImageCache::exec(const char* sql) const {
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void ImageCache::open() {
    m_dir = QDir(m_options.directory);
    m_dir.mkpath(QStringLiteral("."));
    const QByteArray path = m_dir.filePath(QString::fromLatin1(kIndexFile)).toUtf8();
    if (sqlite3_open(path.constData(), &m_db) != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        qWarning("ImageCache: index cannot be opened, pictures are not cached");
        return;
    }
    sqlite3_busy_timeout(m_db, 2000);
    exec("PRAGMA journal_mode=WAL");
    if (!exec("CREATE TABLE IF NOT EXISTS images ("
              " url TEXT PRIMARY KEY, file TEXT NOT NULL, stored_at INTEGER NOT NULL,"
              " last_used INTEGER NOT NULL, bytes INTEGER NOT NULL)")) {
        // A damaged index is rebuilt rather than kept: the files are only a cache.
        sqlite3_close(m_db);
        QFile::remove(QString::fromUtf8(path));
        if (sqlite3_open(path.constData(), &m_db) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
        exec("CREATE TABLE IF NOT EXISTS images ("
             " url TEXT PRIMARY KEY, file TEXT NOT NULL, stored_at INTEGER NOT NULL,"
             " last_used INTEGER NOT NULL, bytes INTEGER NOT NULL)");
    }
    removeExpired(nowMs());
    removeOrphans();
}

qint64 ImageCache::nowMs() const { return m_clock.now().toMSecsSinceEpoch(); }

QString ImageCache::fileNameFor(const QUrl& url) {
    return QString::fromLatin1(
        QCryptographicHash::hash(url.toString(QUrl::FullyEncoded).toUtf8(), QCryptographicHash::Sha256).toHex());
}

std::optional<ImageCache::Entry> ImageCache::find(const QString& url) const {
    Statement st(m_db, "SELECT file, stored_at, last_used, bytes FROM images WHERE url = ?1");
    st.bind(1, url);
    if (!st.step()) return std::nullopt;
    return Entry{st.text(0), st.integer(1), st.integer(2), st.integer(3)};
}

void ImageCache::touch(const QString& url, qint64 now) {
    Statement st(m_db, "UPDATE images SET last_used = ?1 WHERE url = ?2");
    st.bind(1, now).bind(2, url).run();
}

void ImageCache::upsert(const QString& url, const Entry& e) {
    Statement st(m_db,
                 "INSERT INTO images (url, file, stored_at, last_used, bytes) VALUES (?1, ?2, ?3, ?4, ?5)"
                 " ON CONFLICT(url) DO UPDATE SET file = excluded.file, stored_at = excluded.stored_at,"
                 " last_used = excluded.last_used, bytes = excluded.bytes");
    st.bind(1, url).bind(2, e.file).bind(3, e.storedAt).bind(4, e.lastUsed).bind(5, e.bytes).run();
}

void ImageCache::remove(const QString& url) {
    if (auto e = find(url)) QFile::remove(m_dir.filePath(e->file));
    Statement st(m_db, "DELETE FROM images WHERE url = ?1");
    st.bind(1, url).run();
}

void ImageCache::removeExpired(qint64 now) {
    QStringList urls;
    {
        Statement st(m_db, "SELECT url FROM images WHERE stored_at <= ?1");
        st.bind(1, now - qint64(m_options.stalePeriod.count()));
        while (st.step()) urls << st.text(0);
    }
    for (const auto& u : urls) {
        if (m_inFlight.contains(u)) continue;
        remove(u);
    }
}

void ImageCache::enforceCap(const QString& keep) {
    for (;;) {
        if (entryCount() <= m_options.maxEntries && totalBytes() <= m_options.maxBytes) return;
        QString victim;
        {
            Statement st(m_db, "SELECT url FROM images WHERE url <> ?1 ORDER BY last_used ASC, stored_at ASC LIMIT 1");
            st.bind(1, keep);
            if (st.step()) victim = st.text(0);
        }
        if (victim.isEmpty()) return; // only the newest is left: keep it even when it alone is large
        remove(victim);
    }
}

void ImageCache::removeOrphans() {
    if (!m_db) return;
    QSet<QString> known;
    {
        Statement st(m_db, "SELECT file FROM images");
        while (st.step()) known.insert(st.text(0));
    }
    const QStringList files = m_dir.entryList(QDir::Files);
    for (const auto& f : files) {
        if (f.startsWith(QLatin1String(kIndexFile))) continue;
        if (!known.contains(f)) m_dir.remove(f);
    }
}

int ImageCache::entryCount() const {
    Statement st(m_db, "SELECT COUNT(*) FROM images");
    return st.step() ? int(st.integer(0)) : 0;
}

qint64 ImageCache::totalBytes() const {
    Statement st(m_db, "SELECT COALESCE(SUM(bytes), 0) FROM images");
    return st.step() ? st.integer(0) : 0;
}

void ImageCache::clear() {
    QStringList urls;
    {
        Statement st(m_db, "SELECT url FROM images");
        while (st.step()) urls << st.text(0);
    }
    for (const auto& u : urls) remove(u);
}

std::optional<QString> ImageCache::cachedFile(const QUrl& url) {
    const QString key = url.toString(QUrl::FullyEncoded);
    const auto e = find(key);
    if (!e) return std::nullopt;
    const qint64 now = nowMs();
    const QString path = m_dir.filePath(e->file);
    if (now - e->storedAt >= qint64(m_options.stalePeriod.count()) || !QFile::exists(path)) return std::nullopt;
    touch(key, now);
    return path;
}

QCoro::Task<QString> ImageCache::fetch(QUrl url) {
    if (!UrlPolicy::isWeb(url)) throw ImageCacheError("only http and https pictures are cached");
    if (m_options.httpsOnly && !UrlPolicy::isSecureWeb(url))
        throw ImageCacheError("only https pictures are cached here");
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
        m_inFlight.remove(key);
        running->file = file;
        running->error = error;
        emit running->done();
    } else {
        co_await qCoro(running.get(), &Download::done);
    }

    if (!running->error.isEmpty()) {
        // A stale copy is better than no picture while the network fails.
        const auto e = find(key);
        if (e && QFile::exists(m_dir.filePath(e->file))) {
            touch(key, nowMs());
            co_return m_dir.filePath(e->file);
        }
        throw ImageCacheError(running->error.toStdString());
    }
    // A copy: QCoro's return_value moves from any lvalue, and the other waiters read this file too.
    co_return QString(running->file);
}

QCoro::Task<QString> ImageCache::download(QUrl url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!m_options.userAgent.isEmpty()) request.setRawHeader("User-Agent", m_options.userAgent);
    if (!m_options.extraCaCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(m_options.extraCaCertificates);
        request.setSslConfiguration(ssl);
    }
    std::unique_ptr<QNetworkReply> reply(m_nam.get(request));
    // A picture larger than the whole cache is not kept in memory either.
    bool tooLarge = false;
    const qint64 limit = m_options.maxBytes;
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&tooLarge, limit, r = reply.get()](qint64 received, qint64) {
        if (received > limit && !tooLarge) {
            tooLarge = true;
            r->abort();
        }
    });
    co_await reply.get();
    if (tooLarge) throw ImageCacheError("download failed: picture larger than the cache");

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
    if (!m_db) {
        // Without an index the picture is still shown, from a file outside the cache's books.
        const QString path = m_dir.filePath(fileNameFor(url) + QStringLiteral(".tmp"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(body) != body.size()) throw ImageCacheError("cache folder not writable");
        co_return path;
    }

    const QString name = fileNameFor(url);
    QSaveFile out(m_dir.filePath(name));
    if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size() || !out.commit())
        throw ImageCacheError("cache folder not writable");

    const qint64 now = nowMs();
    const QString key = url.toString(QUrl::FullyEncoded);
    upsert(key, Entry{name, now, now, body.size()});
    removeExpired(now);
    enforceCap(key);
    emit stored(url);
    co_return m_dir.filePath(name);
}

#include "image_cache.moc"

#include "moc_image_cache.cpp"
