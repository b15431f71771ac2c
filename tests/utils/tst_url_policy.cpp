// The one rule every opener of addresses asks: https pages with a host, and for tapped links the
// dialler and the mail client too.
#include "app/utils/url_policy.h"

#include <QtTest>

class TestUrlPolicy : public QObject {
    Q_OBJECT
private slots:
    void rules_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("secureWeb");
        QTest::addColumn<bool>("external");
        QTest::newRow("https page") << "https://marlevo.ru/docs/a.pdf" << true << true;
        QTest::newRow("https in capitals") << "HTTPS://marlevo.ru/" << true << true;
        QTest::newRow("http page") << "http://marlevo.ru/" << false << false;
        QTest::newRow("https without a host") << "https:///x" << false << false;
        QTest::newRow("phone") << "tel:+78001234567" << false << true;
        QTest::newRow("empty phone") << "tel:" << false << false;
        QTest::newRow("mail") << "mailto:info@marlevo.ru" << false << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false << false;
        QTest::newRow("script") << "javascript:alert(1)" << false << false;
        QTest::newRow("app link") << "marlevo://app/osago" << false << false;
        QTest::newRow("no scheme") << "marlevo.ru" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void rules() {
        QFETCH(QString, address);
        QFETCH(bool, secureWeb);
        QFETCH(bool, external);
        const QUrl url(address);
        QCOMPARE(UrlPolicy::isSecureWeb(url), secureWeb);
        QCOMPARE(UrlPolicy::mayOpenExternally(url), external);
    }
};

QTEST_GUILESS_MAIN(TestUrlPolicy)
#include "tst_url_policy.moc"
