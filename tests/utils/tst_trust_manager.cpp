/*
 * Tests a certificate trust manager that trusts one test root as an anchor and takes an
 * intermediate plus optional extras for building chains. initTestCase has the openssl-based
 * CertFixture generate a set of named certificates once. Each test then builds a fresh manager
 * that uses the same VirtualClock, which is reset to 15 January 2026 before every test, so
 * validity depends only on that clock. A successful verification checks the chain, host and
 * validity and adds the server certificate to a per-manager set of trusted domain certificates.
 * Later calls consult that set and drop entries that are no longer valid.
 */
#include "libs/derodivi_trust_manager/derodivi_trust_manager.h"
#include "tests/support/virtual_clock.h"
#include "tests/utils/cert_fixture.h"

#include <QtTest>

#include <memory>

namespace {
// The root and the look-alike share this subject, so the look-alike chains to the root by name
// alone.
const QString kRootSubject = "/C=RU/O=Test Ministry of Digital Development/CN=Test Trusted Root CA";
// Validity bounds use the openssl form YYYYMMDDHHMMSSZ; the CA span from 2020 to 2040 covers every
// clock setting used here.
const QString kFrom = "20200101000000Z";
const QString kTo = "20400101000000Z";
// Leaf certificates run from 2025 to 2027, so kNow, 15 January 2026, falls inside them.
const QString kLeafFrom = "20250101000000Z";
const QString kLeafTo = "20270101000000Z";
const QDateTime kNow(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
} // namespace

class TestTrustManager : public QObject {
    Q_OBJECT
    std::unique_ptr<CertFixture> m_fx;
    // The one clock given to every manager, so setNow changes what they accept as valid.
    VirtualClock m_clock{kNow};

    // Builds a manager with only the root as an anchor and sub plus any extras as intermediates;
    // each call starts a new, empty set of trusted domain certificates.
    DerodiviTrustManager manager(const QStringList& extraIntermediates = {}) {
        return DerodiviTrustManager({m_fx->pem("root")}, QStringList{m_fx->pem("sub")} + extraIntermediates, m_clock);
    }

private slots:
    void initTestCase() {
        // Stops the whole run early if the openssl tool is absent, before any fixture is built.
        QVERIFY2(CertFixture::available(), "the openssl tool is needed to build the test chains");
        m_fx = std::make_unique<CertFixture>();
        auto& fx = *m_fx;
        // Every certificate is generated once here under a name; pem, der and path look it up by
        // that name in the later tests.
        fx.selfSigned("root", kRootSubject, "root_ext", kFrom, kTo);
        fx.issued("sub", "/C=RU/O=Test Ministry of Digital Development/CN=Test Trusted Sub CA", "root", "sub_ext", kFrom,
                  "20350101000000Z");
        fx.issued("leafViaSub", "/CN=pay.example.ru", "sub", "leaf_ext", kLeafFrom, kLeafTo, "DNS:pay.example.ru");
        fx.issued("leafViaRoot", "/CN=docs.example.ru", "root", "leaf_ext", kLeafFrom, kLeafTo, "DNS:docs.example.ru");
        fx.issued("leafCnOnly", "/CN=cn.example.ru", "sub", "leaf_nosan_ext", kLeafFrom, kLeafTo);
        fx.issued("leafWildcard", "/CN=wild", "sub", "leaf_ext", kLeafFrom, kLeafTo, "DNS:*.example.org");
        fx.issued("leafIp", "/CN=ip", "sub", "leaf_ext", kLeafFrom, kLeafTo, "IP:10.0.0.7");
        // Self-signed with the root's exact subject but not signed by the root, so only the
        // signature check can reject it.
        fx.selfSigned("lookAlike", kRootSubject, "lookalike_ext", kFrom, kTo, "DNS:pay.example.ru");
        fx.selfSigned("foreignRoot", "/C=RU/O=Other Authority/CN=Other Root CA", "root_ext", kFrom, kTo);
        fx.issued("foreignLeaf", "/CN=pay.example.ru", "foreignRoot", "leaf_ext", kLeafFrom, kLeafTo,
                  "DNS:pay.example.ru");
        fx.issued("expired", "/CN=pay.example.ru", "sub", "leaf_ext", kFrom, "20210101000000Z", "DNS:pay.example.ru");
        fx.issued("notYetValid", "/CN=pay.example.ru", "sub", "leaf_ext", "20300101000000Z", "20310101000000Z",
                  "DNS:pay.example.ru");
        // Expires on 1 February 2026, after kNow but before the date that cacheChecksValidityAgain
        // moves the clock to.
        fx.issued("shortLived", "/CN=pay.example.ru", "sub", "leaf_ext", kLeafFrom, "20260201000000Z",
                  "DNS:pay.example.ru");
        // A server certificate (no CA flag) placed among the intermediates and used to sign another.
        fx.issued("notCa", "/C=RU/O=Test Ministry of Digital Development/CN=Not A CA", "root", "leaf_ext", kFrom, kTo,
                  "DNS:notca.example.ru");
        fx.issued("leafViaNotCa", "/CN=pay.example.ru", "notCa", "leaf_ext", kLeafFrom, kLeafTo, "DNS:pay.example.ru");
    }

    // Resets the clock before every test, because cacheChecksValidityAgain moves it forward.
    void init() { m_clock.setNow(kNow); }

    void verify_data() {
        QTest::addColumn<QString>("cert");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("asDer");
        QTest::addColumn<bool>("expected");
        // Host matching ignores letter case and a trailing dot, lets a wildcard stand for exactly
        // one label, and falls back to the common name when a certificate has no alternative
        // names; a suffix of the host or an empty host does not match.
        QTest::newRow("leaf via the intermediate") << "leafViaSub" << "pay.example.ru" << false << true;
        QTest::newRow("leaf via the intermediate, DER") << "leafViaSub" << "pay.example.ru" << true << true;
        QTest::newRow("host case and trailing dot") << "leafViaSub" << "PAY.Example.ru." << false << true;
        QTest::newRow("leaf signed by the root") << "leafViaRoot" << "docs.example.ru" << true << true;
        QTest::newRow("common name without alternative names") << "leafCnOnly" << "cn.example.ru" << false << true;
        QTest::newRow("wildcard covers one label") << "leafWildcard" << "a.example.org" << false << true;
        QTest::newRow("wildcard does not cover two labels") << "leafWildcard" << "a.b.example.org" << false << false;
        QTest::newRow("IP address") << "leafIp" << "10.0.0.7" << false << true;
        QTest::newRow("other IP address") << "leafIp" << "10.0.0.8" << false << false;
        QTest::newRow("self-signed look-alike of the root") << "lookAlike" << "pay.example.ru" << false << false;
        QTest::newRow("foreign authority") << "foreignLeaf" << "pay.example.ru" << false << false;
        QTest::newRow("wrong host") << "leafViaSub" << "evil.example.com" << false << false;
        QTest::newRow("suffix of the host is no match") << "leafViaSub" << "example.ru" << false << false;
        QTest::newRow("empty host") << "leafViaSub" << "" << false << false;
        // Expired and not-yet-valid certificates, the root itself, and a chain through a
        // certificate lacking the CA flag are refused even though the host matches.
        QTest::newRow("expired") << "expired" << "pay.example.ru" << false << false;
        QTest::newRow("not yet valid") << "notYetValid" << "pay.example.ru" << false << false;
        QTest::newRow("the root itself as server certificate") << "root" << "pay.example.ru" << false << false;
        QTest::newRow("intermediate without CA flag") << "leafViaNotCa" << "pay.example.ru" << false << false;
    }
    void verify() {
        QFETCH(QString, cert);
        QFETCH(QString, host);
        QFETCH(bool, asDer);
        QFETCH(bool, expected);
        // notCa is an extra intermediate in every row, so leafViaNotCa has a chain to find and
        // must be refused because that certificate lacks the CA flag.
        auto m = manager({m_fx->pem("notCa")});
        const bool answer = asDer ? m.verifyDer(m_fx->der(cert), host) : m.verifyPem(m_fx->pem(cert), host);
        QCOMPARE(answer, expected);
        // A success adds exactly one entry to the trusted domain set, and a failure adds none.
        QCOMPARE(m.context().trustedDomainCertificates().size(), expected ? 1 : 0);
    }

    void chainShapes() {
        auto m = manager();
        auto names = [&](const QString& cert) {
            QStringList out;
            // retrieveChain returns the leaf first and the anchor last, listed here by common
            // name; a certificate from a foreign authority gives an empty chain.
            for (const auto& c : m.retrieveChain(X509Certificate::fromPem(m_fx->pem(cert))))
                out << c.subjectName().value("CN");
            return out;
        };
        QCOMPARE(names("leafViaSub"), (QStringList{"pay.example.ru", "Test Trusted Sub CA", "Test Trusted Root CA"}));
        QCOMPARE(names("leafViaRoot"), (QStringList{"docs.example.ru", "Test Trusted Root CA"}));
        // The look-alike chains to the real root by name; its signature is what fails.
        QCOMPARE(names("lookAlike"), (QStringList{"Test Trusted Root CA", "Test Trusted Root CA"}));
        QVERIFY(names("foreignLeaf").isEmpty());
        // issuerIsRoot is true for the anchor certificate and false for the intermediate it
        // signed.
        QVERIFY(m.issuerIsRoot(X509Certificate::fromPem(m_fx->pem("root"))));
        QVERIFY(!m.issuerIsRoot(X509Certificate::fromPem(m_fx->pem("sub"))));
    }

    void secondAskAnswersFromTheDomainSet() {
        auto m = manager();
        const QString pem = m_fx->pem("leafViaSub");
        // The first success stores the certificate, so a DER copy of the same certificate is
        // accepted without adding a second entry.
        QVERIFY(m.verifyPem(pem, "pay.example.ru"));
        QVERIFY(m.context().certificateIsTrusted(X509Certificate::fromPem(pem).toPem()));
        QVERIFY(m.verifyDer(m_fx->der("leafViaSub"), "pay.example.ru"));
        QCOMPARE(m.context().trustedDomainCertificates().size(), 1);
        // Another manager starts with an empty set.
        QVERIFY(manager().context().trustedDomainCertificates().isEmpty());
    }

    void cacheDoesNotCrossHosts() {
        auto m = manager();
        const QString pem = m_fx->pem("leafViaSub");
        // The stored certificate is still checked against the host: a wrong host fails, and that
        // failure does not remove it for the right host.
        QVERIFY(m.verifyPem(pem, "pay.example.ru"));
        QVERIFY(!m.verifyPem(pem, "evil.example.com"));
        QVERIFY(m.verifyPem(pem, "pay.example.ru"));
    }

    void cacheChecksValidityAgain() {
        auto m = manager();
        const QString pem = m_fx->pem("shortLived");
        QVERIFY(m.verifyPem(pem, "pay.example.ru"));
        // Once the clock passes the leaf's end date, the stored entry is rejected and dropped from
        // the trusted set.
        m_clock.setNow(QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC));
        QVERIFY(!m.verifyPem(pem, "pay.example.ru"));
        QVERIFY(!m.context().certificateIsTrusted(X509Certificate::fromPem(pem).toPem()));
    }

    void failures() {
        auto m = manager();
        try {
            // Passing neither input is a caller error, reported as std::invalid_argument with this
            // exact message and kept apart from parse failures.
            m.verify({}, {}, "pay.example.ru");
            QFAIL("no exception");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("der or pem must be not null"));
        }
        QVERIFY_THROWS_EXCEPTION(CertificateParseError, m.verifyPem("not a certificate", "pay.example.ru"));
        // Bytes that are not a complete DER certificate throw CertificateParseError instead of
        // returning false.
        QVERIFY_THROWS_EXCEPTION(CertificateParseError, m.verifyDer("\x30\x03\x02\x01", "pay.example.ru"));
    }

    void derBecomesStandardPem() {
        const auto cert = X509Certificate::fromDer(m_fx->der("leafViaSub"));
        // Converting DER gives text equal to the fixture's PEM: BEGIN and END lines around base64
        // lines of 64 characters.
        QCOMPARE(cert.toPem(), m_fx->pem("leafViaSub"));
        const QStringList lines = cert.toPem().trimmed().split('\n');
        QCOMPARE(lines.first(), QStringLiteral("-----BEGIN CERTIFICATE-----"));
        QCOMPARE(lines.last(), QStringLiteral("-----END CERTIFICATE-----"));
        QCOMPARE(lines.at(1).size(), 64);
        const auto root = X509Certificate::fromPem(m_fx->pem("root"));
        // subjectName maps attribute short names to values; the root is self-issued, so its issuer
        // equals its subject.
        QCOMPARE(root.subjectName(), (QMap<QString, QString>{{"C", "RU"},
                                                             {"O", "Test Ministry of Digital Development"},
                                                             {"CN", "Test Trusted Root CA"}}));
        QCOMPARE(root.issuerName(), root.subjectName());
    }

    void contextViews() {
        auto m = manager();
        const auto& ctx = m.context();
        // The data view lists the root first and the intermediate second.
        QCOMPARE(ctx.trustedRootCertificates(), QStringList{m_fx->pem("root")});
        QCOMPARE(ctx.trustedCertificatesData().size(), 2);
        QCOMPARE(ctx.trustedCertificatesData().at(1).subjectName().value("CN"), QStringLiteral("Test Trusted Sub CA"));
        // Duplicates across both lists are merged, so the root given three times appears once.
        DerodiviTrustManager twice({m_fx->pem("root"), m_fx->pem("root")}, {m_fx->pem("root")}, m_clock);
        QCOMPARE(twice.context().trustedCertificatesData().size(), 1);
    }

    void embeddedAnchorsNeedTheirFingerprints() {
        // Only the documented certificates are accepted from the resources; placeholders give none.
        DerodiviTrustManager embedded(m_clock);
        // Every certificate loaded from the resources must match one of the two pinned
        // fingerprints.
        for (const auto& c : embedded.context().trustedCertificatesData()) {
            const QString fp = c.sha256Fingerprint();
            QVERIFY(fp == DerodiviTrustManager::rootFingerprint || fp == DerodiviTrustManager::intermediateFingerprint);
        }
        // When no root was loaded, even a well-formed test leaf is refused.
        if (embedded.context().trustedRootCertificatesData().isEmpty())
            QVERIFY(!embedded.verifyPem(m_fx->pem("leafViaSub"), "pay.example.ru"));

        const QString file = m_fx->path("root.pem");
        const QString rightFp = X509Certificate::fromPem(m_fx->pem("root")).sha256Fingerprint();
        // loadAnchors returns the file's certificate only when its SHA-256 fingerprint equals the
        // one given; a different fingerprint or a missing file gives an empty list.
        QCOMPARE(DerodiviTrustManager::loadAnchors(file, rightFp).size(), 1);
        QVERIFY(DerodiviTrustManager::loadAnchors(file, DerodiviTrustManager::rootFingerprint).isEmpty());
        QVERIFY(DerodiviTrustManager::loadAnchors(m_fx->path("missing.pem"), rightFp).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTrustManager)
#include "tst_trust_manager.moc"
