/*
 * Tests ImageCache against a loopback HTTP server that counts requests per path, with a
 * VirtualClock standing in for time. Each test gets a fresh temporary directory, server and clock
 * from init(), and builds its cache through makeCache() or its own ImageCacheOptions. Successful
 * fetches go through fetch(), while expected failures go through attempt() or fails(), which turn
 * an ImageCacheError into text. The tests cover reuse from disk and across restarts, shared
 * downloads, staleness, count and byte caps, disk work off the GUI thread, closing mid-store, time
 * limits, refused input, SQL quoting, decoded sizes and QML images.
 */
#include "libs/uikit/cached_image_provider.h"
#include "libs/uikit/image_cache.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/screen_test.h"

#include <QBuffer>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <qcoro/qcorotask.h>

#include <sqlite3.h>


using namespace screen_test;
using namespace std::chrono_literals;

namespace {
// byteCapKeepsTheNewest derives its cap from this size, which is the size of every picture the
// server sends.
QByteArray png(QColor colour) {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

// A loopback picture server that counts the requests per path.
class PictureServer {
public:
    PictureServer() {
        for (const char* name : {"/a.png", "/b.png", "/c.png"}) {
            const QString path = QString::fromLatin1(name);
            // path is captured by value because each route's lambda outlives the loop variable it
            // was built from.
            m_server.route(path, [this, path](const QHttpServerRequest&) {
                m_hits[path] += 1;
                return QHttpServerResponse("image/png", png(Qt::red));
            });
        }
        // Answers with a status of 404 and no picture.
        m_server.route("/missing.png", [this](const QHttpServerRequest&) {
            m_hits["/missing.png"] += 1;
            return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
        });
        // Answers with a success status, but the body is HTML, not an image.
        m_server.route("/page.png", [this](const QHttpServerRequest&) {
            m_hits["/page.png"] += 1;
            return QHttpServerResponse("text/html", QByteArray("<html>maintenance</html>"));
        });
        // Port 0 lets the system pick a free port. listen() returns 0 on failure, which ok()
        // reports.
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
    }
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path)); }
    int hits(const QString& path) const { return m_hits.value(path); }
    // Sums the hits over every path, so 0 means no request reached the server at all.
    int total() const {
        int n = 0;
        for (int v : m_hits) n += v;
        return n;
    }
    bool ok() const { return m_port != 0; }

private:
    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, int> m_hits;
};

class TestImageCache : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PictureServer> m_server;
    std::unique_ptr<VirtualClock> m_clock;

    // The 24 h stale period is what the staleness tests count against: after 23 h an entry is
    // fresh, and after 25 h it is stale. The defaults are 500 entries and 100 << 20 = 104857600
    // bytes.
    std::unique_ptr<ImageCache> makeCache(int maxEntries = 500, qint64 maxBytes = 100 << 20) {
        ImageCacheOptions o;
        o.directory = m_dir->path();
        o.stalePeriod = std::chrono::hours(24);
        o.maxEntries = maxEntries;
        o.maxBytes = maxBytes;
        return std::make_unique<ImageCache>(o, *m_clock);
    }
    // Used only where the fetch is expected to succeed, because waitFor does not return when the
    // task throws.
    static QString fetch(ImageCache& cache, const QUrl& url) { return QCoro::waitFor(cache.fetch(url)); }
    // QCoro::waitFor never returns when the task throws: failures come back as text here.
    static QCoro::Task<QString> attempt(ImageCache& cache, QUrl url) {
        try {
            co_return co_await cache.fetch(url);
        } catch (const ImageCacheError& e) {
            co_return QStringLiteral("error: ") + QString::fromUtf8(e.what());
        }
    }
    // True when attempt() came back with the error prefix instead of a file path.
    static bool fails(ImageCache& cache, const QUrl& url) {
        return QCoro::waitFor(attempt(cache, url)).startsWith(QLatin1String("error: "));
    }

private slots:
    void initTestCase() { screen_test::setUp(QString()); }
    // Everything is rebuilt per test, so no cache shares files, request counts or clock time with
    // an earlier test.
    void init() {
        screen_test::failOnWarnings();
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<PictureServer>();
        QVERIFY(m_server->ok());
        m_clock = std::make_unique<VirtualClock>();
    }
    void cleanup() {
        // Clears the shared cache that qmlImagesGoThroughTheCache installs, so later tests do not
        // see it.
        ImageCache::setShared(nullptr);
        m_server.reset();
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    // The second fetch must return the same path without a new request.
    void secondRequestIsServedFromDisk() {
        auto cache = makeCache();
        const QUrl url = m_server->url("/a.png");
        const QString first = fetch(*cache, url);
        QVERIFY(QFile::exists(first));
        QCOMPARE(QImage(first).pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(fetch(*cache, url), first);
        QCOMPARE(m_server->hits("/a.png"), 1);
        // The file is named by a hash of the address, never by its text.
        QCOMPARE(QFileInfo(first).fileName(), ImageCache::fileNameFor(url));
        QVERIFY(!QFileInfo(first).fileName().contains("a.png"));
        QCOMPARE(cache->entryCount(), 1);
    }

    // The first cache is destroyed when the inner block ends. The second one opens the same
    // directory and serves the picture from disk, so the hit count stays at 1.
    void survivesARestart() {
        const QUrl url = m_server->url("/a.png");
        QString path;
        {
            auto cache = makeCache();
            path = fetch(*cache, url);
        }
        auto reopened = makeCache();
        QCOMPARE(fetch(*reopened, url), path);
        QCOMPARE(m_server->hits("/a.png"), 1);
        QVERIFY(reopened->cachedFile(url).has_value());
    }

    // Both fetches start before either finishes. QTRY_VERIFY turns the event loop until both
    // continuations have filled in their paths, and the single hit shows that one download served
    // both.
    void concurrentRequestsShareOneDownload() {
        auto cache = makeCache();
        const QUrl url = m_server->url("/b.png");
        QString a, b;
        auto t1 = cache->fetch(url).then([&](const QString& file) { a = file; });
        auto t2 = cache->fetch(url).then([&](const QString& file) { b = file; });
        QTRY_VERIFY(!a.isEmpty() && !b.isEmpty());
        QCOMPARE(a, b);
        QCOMPARE(m_server->hits("/b.png"), 1);
    }

    // The fetch at 23 h does not renew freshness. At 25 h the entry counts as stored 25 h ago, so
    // cachedFile() reports nothing and the next fetch downloads again, making 2 hits.
    void staleEntriesAreFetchedAgain() {
        auto cache = makeCache();
        const QUrl url = m_server->url("/a.png");
        fetch(*cache, url);
        m_clock->advance(23h);
        fetch(*cache, url);
        QCOMPARE(m_server->hits("/a.png"), 1);
        m_clock->advance(2h); // stored 25 h ago
        QVERIFY(!cache->cachedFile(url));
        fetch(*cache, url);
        QCOMPARE(m_server->hits("/a.png"), 2);
    }

    // The entry is 25 h old when the second cache opens, past the 24 h period, so it is dropped
    // from the index and its file is deleted.
    void expiredEntriesAreDroppedAtStart() {
        QString path;
        {
            auto cache = makeCache();
            path = fetch(*cache, m_server->url("/a.png"));
        }
        m_clock->advance(25h);
        auto reopened = makeCache();
        QCOMPARE(reopened->entryCount(), 0);
        QVERIFY(!QFile::exists(path));
    }

    // With the entry stale and no server left, the fetch falls back to the stale file on disk.
    void staleCopyServesWhileTheNetworkFails() {
        auto cache = makeCache();
        const QUrl url = m_server->url("/a.png");
        const QString path = fetch(*cache, url);
        m_clock->advance(25h);
        m_server.reset(); // nothing listens any more
        QCOMPARE(fetch(*cache, url), path);
    }

    // Cap of 2 entries. The last uses are b at 1 min, a at 2 min and c at 3 min, so b is the least
    // recently used and is the one evicted when c arrives.
    void leastRecentlyUsedGoesFirstOverTheCap() {
        auto cache = makeCache(2);
        const QString a = fetch(*cache, m_server->url("/a.png"));
        m_clock->advance(1min);
        const QString b = fetch(*cache, m_server->url("/b.png"));
        m_clock->advance(1min);
        fetch(*cache, m_server->url("/a.png")); // a is now the more recently used
        m_clock->advance(1min);
        const QString c = fetch(*cache, m_server->url("/c.png"));
        QCOMPARE(cache->entryCount(), 2);
        QVERIFY(QFile::exists(a));
        QVERIFY(!QFile::exists(b));
        QVERIFY(QFile::exists(c));
    }

    // The cap is one and a half pictures, so a and b together exceed it and only the newer b can
    // stay. If a picture were 100 bytes, the cap would be 150.
    void byteCapKeepsTheNewest() {
        const qint64 one = png(Qt::red).size();
        auto cache = makeCache(500, one + one / 2);
        fetch(*cache, m_server->url("/a.png"));
        m_clock->advance(1min);
        fetch(*cache, m_server->url("/b.png"));
        QCOMPARE(cache->entryCount(), 1);
        QVERIFY(cache->cachedFile(m_server->url("/b.png")));
        QVERIFY(cache->totalBytes() <= one + one / 2);
    }

    // With their freshness gone, entries are dropped when the cache opens, unless the cache keeps
    // them to serve while offline (the map's tiles).
    void staleEntriesAfterARestart_data() {
        QTest::addColumn<bool>("keep");
        QTest::newRow("dropped") << false;
        QTest::newRow("kept, served offline") << true;
    }
    // No caps are set, so only staleness decides here. Removing the server makes any download
    // fail.
    void staleEntriesAfterARestart() {
        QFETCH(bool, keep);
        ImageCacheOptions o;
        o.directory = m_dir->path();
        o.stalePeriod = std::chrono::hours(24);
        o.keepStaleEntries = keep;
        const QUrl url = m_server->url("/a.png");
        QString path;
        {
            ImageCache cache(o, *m_clock);
            path = fetch(cache, url);
        }
        m_clock->advance(25h);
        m_server.reset(); // offline
        ImageCache reopened(o, *m_clock);
        QCOMPARE(reopened.entryCount(), keep ? 1 : 0);
        // cachedFile() only reports fresh entries, so it stays empty even when the stale entry is
        // kept on disk.
        QVERIFY(!reopened.cachedFile(url)); // stale either way
        if (keep) QCOMPARE(fetch(reopened, url), path);
        else QVERIFY(fails(reopened, url));
    }

    // Over a cap, the least recently used go in one batch, down to nine tenths of it: the next
    // stores run without removing anything.
    void overTheCapABatchGoes() {
        // Cap of 10 entries. Eleven distinct addresses (queries n=0 to n=10 on the same route) are
        // used one minute apart, so their use order is their number. The eleventh pushes the count
        // over 10, and the batch removal leaves 9, that is nine tenths of 10, dropping the oldest.
        auto cache = makeCache(10);
        for (int i = 0; i < 11; ++i) {
            QUrl url = m_server->url("/a.png");
            url.setQuery(QStringLiteral("n=%1").arg(i));
            fetch(*cache, url);
            m_clock->advance(1min);
        }
        QCOMPARE(cache->entryCount(), 9);
        QUrl oldest = m_server->url("/a.png");
        oldest.setQuery(QStringLiteral("n=0"));
        QVERIFY(!cache->cachedFile(oldest));
        QUrl newest = m_server->url("/a.png");
        newest.setQuery(QStringLiteral("n=10"));
        QVERIFY(cache->cachedFile(newest));
        // The second cache reads its count from the index on disk, so flush() has to come before
        // it opens the same directory.
        cache->flush();
        // The index on disk agrees.
        auto reopened = makeCache(10);
        QCOMPARE(reopened->entryCount(), 9);
    }

    // The disk's work runs on the cache's own thread: with the index held by another writer, the
    // store waits there while the GUI thread goes on turning.
    void storingLeavesTheGuiThreadFree() {
        auto cache = makeCache();
        QCOMPARE(cache->entryCount(), 0); // the index is open
        sqlite3* db = nullptr;
        // A second SQLite connection takes an exclusive transaction on the index file, so the
        // cache's write of the new entry has to wait until COMMIT.
        QCOMPARE(sqlite3_open(QDir(m_dir->path()).filePath("index.sqlite").toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        QString file;
        auto running = cache->fetch(m_server->url("/b.png")).then([&](const QString& f) { file = f; });
        QElapsedTimer timer;
        timer.start();
        qint64 longestTurn = 0;
        QElapsedTimer turn;
        // Turns the event loop for 800 ms in slices of at most 10 ms and records the longest turn.
        // If the store blocked the GUI thread, one turn would last for the whole lock wait and
        // break the 300 ms bound.
        while (timer.elapsed() < 800) {
            turn.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            longestTurn = std::max(longestTurn, turn.elapsed());
        }
        QVERIFY2(longestTurn < 300, qPrintable(QString::number(longestTurn)));
        QVERIFY(file.isEmpty()); // still waiting for the index
        // Releasing the lock lets the pending store finish, and QTRY_VERIFY then waits for its
        // result.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QTRY_VERIFY(!file.isEmpty());
        QVERIFY(QFile::exists(file));
        QCOMPARE(cache->entryCount(), 1);
    }

    // A cache closed while a picture's store is on its way: the fetch ends with an error once the
    // disk's answer comes back, and touches nothing of the cache.
    void closedWhileStoring() {
        auto cache = makeCache();
        QCOMPARE(cache->entryCount(), 0);
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QDir(m_dir->path()).filePath("index.sqlite").toUtf8().constData(), &db), SQLITE_OK);
        // The same exclusive lock holds the store back, so the cache can be destroyed while that
        // store is still pending.
        QCOMPARE(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        QString result;
        auto running = attempt(*cache, m_server->url("/c.png")).then([&](const QString& r) { result = r; });
        QTest::qWait(200); // downloaded; the store waits for the index
        QVERIFY(result.isEmpty());
        // The cache goes away before the lock is released. The fetch only learns of this when the
        // disk's answer arrives after COMMIT.
        cache.reset();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QTRY_VERIFY(!result.isEmpty());
        QVERIFY2(result.startsWith(QLatin1String("error: ")), qPrintable(result));
    }

    // However slowly the server answers, a download ends at its limit.
    void downloadGivesUpAtItsLimit() {
        // A server that accepts connections but never sends an HTTP answer, so only the download
        // limit can end the fetch.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        ImageCacheOptions o;
        o.directory = m_dir->path();
        o.downloadLimit = 300ms;
        ImageCache cache(o, *m_clock);
        QElapsedTimer timer;
        timer.start();
        const QString result = QCoro::waitFor(attempt(cache, QUrl(QStringLiteral("http://127.0.0.1:%1/a.png").arg(silent.serverPort()))));
        QVERIFY2(result.contains(QStringLiteral("time limit")), qPrintable(result));
        // Allows a generous 3 s against the 300 ms limit, so a slow machine does not fail the test
        // while a hang still does.
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(cache.entryCount(), 0);
    }

    void picturesLargerThanTheCacheAreRefused() {
        // A cap of 16 bytes is smaller than any PNG, since the PNG signature and header chunk
        // alone take more than that.
        auto cache = makeCache(500, 16);
        QVERIFY(fails(*cache, m_server->url("/a.png")));
        QCOMPARE(cache->entryCount(), 0);
    }

    void failuresAreNotCached_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("not found") << "/missing.png";
        QTest::newRow("an error page served as success") << "/page.png";
    }
    void failuresAreNotCached() {
        QFETCH(QString, path);
        auto cache = makeCache();
        QVERIFY(fails(*cache, m_server->url(path)));
        QCOMPARE(cache->entryCount(), 0);
        const QStringList files = QDir(m_dir->path()).entryList(QDir::Files);
        // Only the index and its SQLite side files may remain, so a failed download leaves no
        // picture file behind.
        for (const auto& f : files) QVERIFY2(f.startsWith("index.sqlite"), qPrintable(f));
    }

    void onlyHttpAddressesAreFetched() {
        auto cache = makeCache();
        // A file address and a qrc address must both be refused, and the zero total shows that
        // nothing was asked of the server either.
        QVERIFY(fails(*cache, QUrl("file:///etc/hostname")));
        QVERIFY(fails(*cache, QUrl("qrc:/res/assets/images/product_osago.png")));
        QCOMPARE(m_server->total(), 0);
    }

    void addressesWithQuotesAreStoredAsData() {
        auto cache = makeCache();
        QUrl url = m_server->url("/a.png");
        // The query carries quotes, a semicolon and an SQL comment. The second fetch must find the
        // entry stored under exactly this address.
        url.setQuery(QStringLiteral("name=a'b\"c;DROP TABLE images;--"));
        const QString path = fetch(*cache, url);
        QVERIFY(QFile::exists(path));
        QCOMPARE(fetch(*cache, url), path);
        QCOMPARE(m_server->hits("/a.png"), 1);
        // The index is intact and holds the address exactly.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QDir(m_dir->path()).filePath("index.sqlite").toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // Reads the images table directly. The single row's url column must equal the fully
        // encoded form of the address.
        QCOMPARE(sqlite3_prepare_v2(db, "SELECT url FROM images", -1, &st, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                 url.toString(QUrl::FullyEncoded));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    // Bitmaps are never enlarged; vector pictures are drawn at the size asked.
    void decodedSize_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        // A 40 x 20 vector picture, with a 2:1 aspect ratio.
        const QByteArray svg = "<svg xmlns=\"http:\x2F\x2Fwww.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                               "<rect width=\"40\" height=\"20\" fill=\"#EF4123\"/></svg>";
        QTest::newRow("bitmap, smaller") << png(Qt::red) << "png" << QSize(4, 4) << QSize(4, 4);
        QTest::newRow("bitmap, larger: own size") << png(Qt::red) << "png" << QSize(32, 32) << QSize(8, 8);
        QTest::newRow("bitmap, nothing asked") << png(Qt::red) << "png" << QSize() << QSize(8, 8);
        QTest::newRow("vector, larger") << svg << "svg" << QSize(120, 60) << QSize(120, 60);
        QTest::newRow("vector, smaller") << svg << "svg" << QSize(20, 10) << QSize(20, 10);
        // Only the width is given, so the height follows the aspect ratio: 80 gives 80 x 40.
        QTest::newRow("vector, width only") << svg << "svg" << QSize(80, 0) << QSize(80, 40);
        // The picture is scaled to cover the box while keeping its aspect ratio. For 100 x 100 the
        // factor is 5, which gives 200 x 100.
        QTest::newRow("vector, cover") << svg << "svg" << QSize(100, 100) << QSize(200, 100);
        QTest::newRow("vector, no suffix") << svg << "" << QSize(120, 60) << QSize(120, 60);
    }
    void decodedSize() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, suffix);
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        // Cached files carry no suffix; the content decides.
        QFile file(m_dir->filePath(suffix.isEmpty() ? QStringLiteral("picture") : QStringLiteral("picture.") + suffix));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const QImage image = CachedImageProvider::readScaled(file.fileName(), requested);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), expected);
    }

    void qmlImagesGoThroughTheCache() {
        auto cache = makeCache();
        // Installs this cache as the one that AppCachedImage fetches through.
        ImageCache::setShared(cache.get());
        auto engine = makeEngine();
        const QUrl url = m_server->url("/c.png");
        // The second image gets its address only once the first reports status 1 (Ready), so its
        // load finds the picture already stored, and the server sees a single hit.
        std::unique_ptr<QObject> root(create(*engine, R"(
            import QtQuick
            import QtQuick.Window
            import Marlevo
            Window {
                width: 200; height: 100
                property string address
                property alias first: one.status
                property alias second: two.status
                AppCachedImage { id: one; width: 50; height: 50; url: address }
                AppCachedImage { id: two; x: 60; width: 50; height: 50; url: first === 1 ? address : "" }
            })", {{"address", url.toString()}}));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(window);
        QVERIFY(exposed(window));
        QTRY_COMPARE(root->property("first").toInt(), 1);  // Image.Ready
        QTRY_COMPARE(root->property("second").toInt(), 1);
        QCOMPARE(m_server->hits("/c.png"), 1);
        // The point (25, 25) lies inside the first 50 x 50 image, which must show the red picture.
        QCOMPARE(window->grabWindow().pixelColor(25, 25), QColor(Qt::red));
    }
};

QTEST_MAIN(TestImageCache)
#include "tst_image_cache.moc"
