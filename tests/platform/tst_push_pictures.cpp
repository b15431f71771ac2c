// Push pictures: fetched only over https, only a 200 image answer within the size cap, each into
// a file of its own.

#include "features/notification/data/push_picture_downloader.h"
#include "tests/support/tls_test_server.h"
#include "tests/support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Gives the whole file, or an empty array when the file can't be opened, so a missing file fails
// any comparison with the non-empty contents the tests expect.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// One TLS server serves every test and every data row and is made once in initTestCase. m_dir
// lives for the whole run, and init empties its docs folder before each test, so savedFiles sees
// only the current test's pictures.
class TestPushPictures : public QObject {
    Q_OBJECT
    std::unique_ptr<TlsTestServer> m_server;
    QTemporaryDir m_dir;

    // The server's certificate goes in as an extra CA, which is what lets these downloads reach it
    // (compare untrustedCertificateIsRefused). The default cap of 1024 bytes lies between the few
    // bytes of the good pictures and the 2048 bytes of /big.png.
    PushPictureDownloader downloader(qint64 maxBytes = 1024, int keep = 20) {
        PushPictureDownloader::Options options;
        options.maxBytes = maxBytes;
        options.keepFiles = keep;
        options.extraCaCertificates = {m_server->certificate()};
        return PushPictureDownloader(m_dir.filePath(QStringLiteral("docs")), options);
    }
    QStringList savedFiles() const {
        // Only names matching push_picture_* count, so the result is the number of pictures saved
        // in docs.
        return QDir(m_dir.filePath(QStringLiteral("docs"))).entryList({QStringLiteral("push_picture_*")}, QDir::Files);
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<TlsTestServer>();
        QVERIFY2(m_server->isReady(), qPrintable(m_server->failure()));
        // Each route backs one case: two good pictures of different types, then an HTML page, a
        // 404, an empty 204, a 2048-byte body and, for the row named announced over the cap, a
        // small body whose fourth field carries 999999.
        m_server->on(QStringLiteral("/a.png"), {200, "image/png", "PNG-A", {}});
        m_server->on(QStringLiteral("/b.jpg"), {200, "image/jpeg", "JPEG-B", {}});
        m_server->on(QStringLiteral("/page"), {200, "text/html", "<html></html>", {}});
        m_server->on(QStringLiteral("/gone.png"), {404, "image/png", "PNG", {}});
        m_server->on(QStringLiteral("/moved.png"), {204, "image/png", "", {}});
        m_server->on(QStringLiteral("/big.png"), {200, "image/png", QByteArray(2048, 'x'), {}});
        m_server->on(QStringLiteral("/announced.png"), {200, "image/png", "small", "999999"});
    }
    void init() { QDir(m_dir.filePath(QStringLiteral("docs"))).removeRecursively(); }

    void savesEachPictureInItsOwnFile() {
        auto d = downloader();
        const auto a = waitForTask(d.download(m_server->url(QStringLiteral("/a.png")).toString()));
        const auto b = waitForTask(d.download(m_server->url(QStringLiteral("/b.jpg")).toString()));
        // Same URL as the first download, to show that a repeat gets a file of its own.
        const auto a2 = waitForTask(d.download(m_server->url(QStringLiteral("/a.png")).toString()));
        QVERIFY(a && b && a2);
        QCOMPARE(readFile(*a), QByteArray("PNG-A"));
        QCOMPARE(readFile(*b), QByteArray("JPEG-B"));
        // Here the URL's suffix and the answer's content type agree, so these checks don't tell
        // which of the two picks the extension.
        QVERIFY(a->endsWith(QStringLiteral(".png")));
        QVERIFY(b->endsWith(QStringLiteral(".jpg")));
        // A later message never overwrites an earlier message's picture.
        QVERIFY(*a != *a2);
        QCOMPARE(readFile(*a), QByteArray("PNG-A"));
        // Three downloads, two of them of the same URL, leave three files.
        QCOMPARE(savedFiles().size(), 3);
        QVERIFY(a->startsWith(m_dir.filePath(QStringLiteral("docs"))));
    }

    void refused_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("reachesServer");
        // The https server's own port, so the plain http row aims at a live port; reachesServer
        // false then shows the scheme is refused before any request goes out.
        const QString port = QString::number(m_server->url(QStringLiteral("/")).port());
        QTest::newRow("plain http") << QStringLiteral("http://127.0.0.1:%1/a.png").arg(port) << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("no scheme") << QStringLiteral("/a.png") << false;
        QTest::newRow("garbage") << QStringLiteral("::not a url::") << false;
        QTest::newRow("not an image") << QStringLiteral("https://127.0.0.1:%1/page").arg(port) << true;
        QTest::newRow("404") << QStringLiteral("https://127.0.0.1:%1/gone.png").arg(port) << true;
        QTest::newRow("204 without body") << QStringLiteral("https://127.0.0.1:%1/moved.png").arg(port) << true;
        QTest::newRow("over the cap") << QStringLiteral("https://127.0.0.1:%1/big.png").arg(port) << true;
        QTest::newRow("announced over the cap") << QStringLiteral("https://127.0.0.1:%1/announced.png").arg(port) << true;
    }
    void refused() {
        QFETCH(QString, url);
        QFETCH(bool, reachesServer);
        // The server and its request log are shared across rows, so only growth from this count is
        // compared.
        const auto before = m_server->requestedPaths().size();
        auto d = downloader();
        QCOMPARE(waitForTask(d.download(url)), std::optional<QString>());
        QCOMPARE(m_server->requestedPaths().size() > before, reachesServer);
        QVERIFY(savedFiles().isEmpty());
    }

    void untrustedCertificateIsRefused() {
        // Without options the test server's certificate is not added, so its https answer is
        // refused and nothing is saved.
        PushPictureDownloader d(m_dir.filePath(QStringLiteral("docs"))); // system trust only
        QCOMPARE(waitForTask(d.download(m_server->url(QStringLiteral("/a.png")).toString())), std::optional<QString>());
        QVERIFY(savedFiles().isEmpty());
    }

    void keepsOnlyTheNewestPictures() {
        auto d = downloader(1024, 2);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(waitForTask(d.download(m_server->url(QStringLiteral("/a.png")).toString())));
            QTest::qWait(20); // distinct modification times
        }
        // With keepFiles 2, four downloads of the same URL leave only two files.
        QCOMPARE(savedFiles().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestPushPictures)
#include "tst_push_pictures.moc"
