/*
 * Checks the web page controller against a scripted fake engine and a trust manager built over
 * certificate chains that the openssl tool makes at start-up. trustDecision builds one challenge
 * per row and passes it to acceptCertificate; only the first row expects acceptance. The other
 * slots attach a FakeWebPageBackend to an AppWebViewController, then read the engine's recorded
 * loads, stop flag and challenge answer alongside the controller's pageStarted and loadFailed
 * signals. Every manager comes from factory(), which counts what it builds in m_managersMade.
 */
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/derodivi_trust_manager/derodivi_trust_manager.h"
#include "tests/support/fake_web_page_backend.h"
#include "tests/support/virtual_clock.h"
#include "tests/utils/cert_fixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Validity bounds use the YYYYMMDDHHMMSSZ form that is handed to the fixture, so this one is the
// start of 2020 in UTC.
const QString kFrom = "20200101000000Z";
const QString kTo = "20400101000000Z";
// Fixed time for every check. It falls inside the leaf's 2025–2027 window and before the sub CA
// ends in 2035, but after the "expired" certificate ended in 2021.
const QDateTime kNow(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
} // namespace

class TestAppWebView : public QObject {
    Q_OBJECT
    std::unique_ptr<CertFixture> m_fx;
    // Each manager reads this clock, so validity is judged at kNow and not at the wall-clock time
    // of the run.
    VirtualClock m_clock{kNow};
    // Counts manager builds. It is shared by all tests, so a test that reads it must reset it
    // first.
    int m_managersMade = 0;

    // Each call of the returned lambda builds a fresh manager: the root PEM goes in the first list
    // and the sub CA PEM in the second. The lambda captures this and m_fx, so it is usable only
    // after initTestCase and while the test object lives.
    TrustManagerFactory factory() {
        return [this] {
            ++m_managersMade;
            return std::make_unique<DerodiviTrustManager>(QStringList{m_fx->pem("root")}, QStringList{m_fx->pem("sub")}, m_clock);
        };
    }

private slots:
    void initTestCase() {
        // Without openssl no chain can be built, so the whole run fails here instead of each row
        // failing on its own.
        QVERIFY2(CertFixture::available(), "the openssl tool is needed to build the test chains");
        m_fx = std::make_unique<CertFixture>();
        auto& fx = *m_fx;
        const QString subject = "/C=RU/O=Test Ministry/CN=Test Root CA";
        fx.selfSigned("root", subject, "root_ext", kFrom, kTo);
        fx.issued("sub", "/C=RU/O=Test Ministry/CN=Test Sub CA", "root", "sub_ext", kFrom, "20350101000000Z");
        // The leaf is issued by the sub CA, valid 2025–2027, and names pay.example.ru in its DNS
        // entry. It is the one certificate the rows expect to pass.
        fx.issued("leaf", "/CN=pay.example.ru", "sub", "leaf_ext", "20250101000000Z", "20270101000000Z", "DNS:pay.example.ru");
        // This certificate carries the same name and DNS entry as the leaf but has no issuer, so
        // only its chain tells it apart.
        fx.selfSigned("selfSigned", "/CN=pay.example.ru", "lookalike_ext", kFrom, kTo, "DNS:pay.example.ru");
        fx.selfSigned("otherRoot", "/CN=Other Root", "root_ext", kFrom, kTo);
        // Same host as the leaf, but its chain ends at a root the manager is not given.
        fx.issued("otherLeaf", "/CN=pay.example.ru", "otherRoot", "leaf_ext", "20250101000000Z", "20270101000000Z",
                  "DNS:pay.example.ru");
        fx.issued("expired", "/CN=pay.example.ru", "sub", "leaf_ext", kFrom, "20210101000000Z", "DNS:pay.example.ru");
    }

    // Each refused row differs from the accepted first row in exactly one column: the certificate,
    // the host, the error type or overridable.
    void trustDecision_data() {
        QTest::addColumn<QString>("cert");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("overridable");
        QTest::addColumn<bool>("accepted");
        // Kept as an int because the column is declared int. It is cast back with
        // WebCertificateError(type).
        const int ca = int(WebCertificateError::authorityInvalid);
        QTest::newRow("national chain for its host") << "leaf" << "pay.example.ru" << ca << true << true;
        QTest::newRow("self-signed") << "selfSigned" << "pay.example.ru" << ca << true << false;
        QTest::newRow("unknown authority") << "otherLeaf" << "pay.example.ru" << ca << true << false;
        QTest::newRow("other host") << "leaf" << "evil.example.com" << ca << true << false;
        QTest::newRow("expired") << "expired" << "pay.example.ru" << ca << true << false;
        QTest::newRow("not overridable") << "leaf" << "pay.example.ru" << ca << false << false;
        QTest::newRow("name error") << "leaf" << "pay.example.ru" << int(WebCertificateError::commonNameInvalid) << true << false;
        QTest::newRow("date error") << "leaf" << "pay.example.ru" << int(WebCertificateError::dateInvalid) << true << false;
        QTest::newRow("revoked") << "leaf" << "pay.example.ru" << int(WebCertificateError::revoked) << true << false;
        // An empty name leaves serverDer default-constructed, so the challenge has no certificate
        // at all.
        QTest::newRow("no certificate") << "" << "pay.example.ru" << ca << true << false;
        QTest::newRow("garbage") << "garbage" << "pay.example.ru" << ca << true << false;
    }
    void trustDecision() {
        QFETCH(QString, cert);
        QFETCH(QString, host);
        QFETCH(int, type);
        QFETCH(bool, overridable);
        QFETCH(bool, accepted);
        WebCertificateChallenge c;
        c.type = WebCertificateError(type);
        c.overridable = overridable;
        c.host = host;
        // The "garbage" name is special-cased to four literal bytes in place of fixture DER. The
        // explicit length fixes the array at exactly those bytes.
        if (cert == QLatin1String("garbage")) c.serverDer = QByteArray("\x30\x03\x02\x01", 4);
        else if (!cert.isEmpty()) c.serverDer = m_fx->der(cert);
        // Passing the factory lets acceptCertificate build its own manager for this one decision.
        QCOMPARE(acceptCertificate(c, factory()), accepted);
    }

    void reportsStartedUrlsInOrder() {
        AppWebViewController page(QUrl("https://pay.example.ru/start"), "Pay", factory());
        FakeWebPageBackend engine;
        engine.script = {QUrl("https://pay.example.ru/start"), QUrl("https://pay.example.ru/3ds"),
                         QUrl("https://shop.example.ru/success?order=1")};
        QSignalSpy started(&page, &AppWebViewController::pageStarted);
        page.attach(&engine);
        // The controller asks for one load, its start address. The 3-D Secure and success
        // addresses arrive only as the engine's own navigations.
        QCOMPARE(engine.loads, QList<QUrl>{QUrl("https://pay.example.ru/start")});
        // The three starts arrive in script order, and currentUrl follows the last of them.
        QCOMPARE(started.size(), 3);
        QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("https://pay.example.ru/start"));
        QCOMPARE(started.at(2).at(0).toString(), QStringLiteral("https://shop.example.ru/success?order=1"));
        QCOMPARE(page.currentUrl(), QUrl("https://shop.example.ru/success?order=1"));
    }

    void challengeUsesANewManagerEachTime() {
        // The reset drops builds from earlier tests, so the final count is this loop's alone.
        m_managersMade = 0;
        for (int i = 0; i < 2; ++i) {
            AppWebViewController page(QUrl("https://pay.example.ru/"), "Pay", factory());
            FakeWebPageBackend engine;
            engine.challenge = WebCertificateChallenge{WebCertificateError::authorityInvalid, true, m_fx->der("leaf"),
                                                       "pay.example.ru"};
            engine.script = {QUrl("https://pay.example.ru/")};
            QSignalSpy started(&page, &AppWebViewController::pageStarted);
            page.attach(&engine);
            // The challenge is answered before the load counts as started, so exactly one
            // pageStarted follows the accepted answer.
            QCOMPARE(engine.challengeAnswer, std::optional<bool>(true));
            QCOMPARE(started.size(), 1);
        }
        // Two pages, each with one challenge, give two managers. No manager is reused across
        // pages.
        QCOMPARE(m_managersMade, 2);
    }

    void refusedCertificateIsAFailedLoad() {
        AppWebViewController page(QUrl("https://pay.example.ru/"), "Pay", factory());
        FakeWebPageBackend engine;
        engine.challenge = WebCertificateChallenge{WebCertificateError::authorityInvalid, true, m_fx->der("selfSigned"),
                                                   "pay.example.ru"};
        engine.script = {QUrl("https://pay.example.ru/")};
        QSignalSpy started(&page, &AppWebViewController::pageStarted);
        QSignalSpy failed(&page, &AppWebViewController::loadFailed);
        page.attach(&engine);
        // A refused challenge surfaces as one loadFailed with error text, and no start is ever
        // reported.
        QCOMPARE(started.size(), 0);
        QCOMPARE(failed.size(), 1);
        QVERIFY(!page.error().isEmpty());
    }

    // A page that has left (or handed its address off) stays stopped: an engine made again while
    // its screen is taken down is stopped at once and loads nothing, and nothing it starts reaches
    // the caller.
    void stoppedPageLoadsNoEngineAgain() {
        const QUrl bank("https://bank.example.ru/pay?bank=sber");
        AppWebViewController page(bank, "Pay", factory());
        FakeWebPageBackend first;
        first.script = {bank};
        QSignalSpy started(&page, &AppWebViewController::pageStarted);
        page.attach(&first);
        // stop() reaches the attached engine, and the stop latches the page itself.
        page.stop();
        QVERIFY(first.stopped);

        FakeWebPageBackend revived;
        revived.script = {bank};
        // The second engine is attached after the stop. It must be stopped at once and given no
        // load.
        page.attachEngine(&revived);
        QVERIFY(revived.loads.isEmpty());
        QVERIFY(revived.stopped);
        // The start is emitted by hand from the revived engine. The spy still counting 1 shows it
        // never reached the caller.
        emit revived.loadStarted(bank);
        QCOMPARE(started.size(), 1);
    }

    // QML reads the latch through its property: set once, told once.
    void stoppedIsLatched() {
        AppWebViewController page(QUrl("https://pay.example.ru/"), "Pay", factory());
        // The string-based SIGNAL form checks the signal that the QML binding would see, and
        // isValid confirms it exists.
        QSignalSpy stoppedChanged(&page, SIGNAL(stoppedChanged()));
        QVERIFY(stoppedChanged.isValid());
        QCOMPARE(page.property("stopped"), QVariant(false));
        page.stop();
        QCOMPARE(page.property("stopped"), QVariant(true));
        // The repeated stop keeps the value and must not notify a second time.
        page.stop();
        QCOMPARE(page.property("stopped"), QVariant(true));
        QCOMPARE(stoppedChanged.size(), 1);
    }

    void opensOnlyHttps_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loads");
        QTest::newRow("https") << "https://pay.example.ru/a" << true;
        QTest::newRow("http") << "http://pay.example.ru/a" << false;
        // Every scheme other than https, and an empty address, yields no engine load and exactly
        // one loadFailed.
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void opensOnlyHttps() {
        QFETCH(QString, url);
        QFETCH(bool, loads);
        AppWebViewController page{QUrl(url), QStringLiteral("Doc"), factory()};
        FakeWebPageBackend engine;
        QSignalSpy failed(&page, &AppWebViewController::loadFailed);
        page.attach(&engine);
        QCOMPARE(engine.loads.size(), loads ? 1 : 0);
        QCOMPARE(failed.size(), loads ? 0 : 1);
    }
};

// No GUI application is needed because the engine here is a fake.
QTEST_GUILESS_MAIN(TestAppWebView)
#include "tst_app_web_view.moc"
