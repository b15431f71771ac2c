// The real desktop engine behind the web page, against a loopback HTTPS server whose certificate
// no authority vouches for: the certificate hook must see the server's certificate and its
// answer must decide whether the page loads.
#include "foundation/utils/qt_noise_filter.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/app_web_view/web_engine_backend.h"
#include "tests/support/screen_test.h"
#include "tests/support/tls_test_server.h"
#include "tests/web_engine/web_engine_test_main.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>


class TestWebEngineView : public QObject {
    Q_OBJECT
    QQmlEngine* m_engine = nullptr;
    QQuickWindow* m_window = nullptr;
    TlsTestServer* m_server = nullptr;

    struct View {
        QQuickItem* item = nullptr;
        WebEngineBackend* backend = nullptr;
    };
    View makeView() {
        QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/Marlevo/foundation/presentation/widgets/WebEngineBackendView.qml")));
        auto* item = qobject_cast<QQuickItem*>(component.create());
        if (!item) {
            qWarning() << component.errors();
            return {};
        }
        item->setParentItem(m_window->contentItem());
        item->setSize(QSizeF(375, 600));
        return {item, item->property("backend").value<WebEngineBackend*>()};
    }

private slots:
    void initTestCase() {
        // The app's log as main() sets it up: no warning from the engine's own QML types.
        screen_test::setUp(QString());
        QtNoiseFilter::install();
        m_server = new TlsTestServer(this);
        QVERIFY2(m_server->isReady(), qPrintable(m_server->failure()));
        m_server->on(QStringLiteral("/page"), {200, "text/html", "<html><body>ok</body></html>", {}});
        // A payment provider's answer: the order page sends the browser on to the shop's result page.
        m_server->on(QStringLiteral("/pay"), {302, "text/html", "", {}, {{"Location", m_server->url("/success?order=7").toEncoded()}}});
        m_server->on(QStringLiteral("/success"), {200, "text/html", "<html><body>paid</body></html>", {}});
        m_engine = new QQmlEngine(this);
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_window = new QQuickWindow;
        m_window->resize(375, 600);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanupTestCase() { delete m_window; }
    // A page shown with the real engine prints no warning.
    void init() { screen_test::failOnWarnings(); }

    // Only Qt's notes about its own web engine types are dropped from the app's log.
    void noiseFilterDropsOnlyTheEngineTypeNotes_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dropped");
        const QString note = QStringLiteral(" is neither a QObject, nor default- and copy-constructible. You should not use it as a QML type.");
        QTest::newRow("certificate error") << int(QtWarningMsg) << "QWebEngineCertificateError" + note << true;
        QTest::newRow("full screen request") << int(QtWarningMsg) << "QWebEngineFullScreenRequest" + note << true;
        QTest::newRow("loading info") << int(QtWarningMsg) << "QWebEngineLoadingInfo" + note << true;
        QTest::newRow("a type of ours") << int(QtWarningMsg) << "ProfileDetailsEntity" + note << false;
        QTest::newRow("the note with more after it") << int(QtWarningMsg) << "QWebEngineLoadingInfo" + note + " x" << false;
        QTest::newRow("a QML warning") << int(QtWarningMsg) << QStringLiteral("qrc:/Marlevo/X.qml:3: TypeError") << false;
        QTest::newRow("as a critical") << int(QtCriticalMsg) << "QWebEngineLoadingInfo" + note << false;
    }
    void noiseFilterDropsOnlyTheEngineTypeNotes() {
        QFETCH(int, type);
        QFETCH(QString, message);
        QFETCH(bool, dropped);
        QCOMPARE(QtNoiseFilter::isNoise(QtMsgType(type), message), dropped);
    }

    // The engine's view outlives the page that drives it (the view is deleted on a later turn): a
    // certificate question that comes after the page's controller has gone is refused, never
    // asked of the controller that is no more. Runs before the server's certificate is accepted
    // anywhere: the engine remembers an accepted one for the rest of the run.
    void certificateAskedAfterThePageWentIsRefused() {
        View view = makeView();
        QVERIFY(view.backend);
        QSignalSpy failed(view.backend, &WebPageBackend::loadFailed);
        const int before = int(m_server->requestedPaths().count(QStringLiteral("/page")));
        auto* controller = new AppWebViewController(m_server->url(QStringLiteral("/page")), QStringLiteral("page"));
        controller->attach(view.backend);
        delete controller;
        QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 30000);
        QCOMPARE(int(m_server->requestedPaths().count(QStringLiteral("/page"))), before);
        delete view.item;
    }

    void certificateDecisionGovernsTheLoad_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("refused") << false;
        QTest::newRow("accepted") << true;
    }
    void certificateDecisionGovernsTheLoad() {
        QFETCH(bool, accept);
        View view = makeView();
        QVERIFY(view.backend);
        QList<WebCertificateChallenge> challenges;
        view.backend->certificateDecision = [&](const WebCertificateChallenge& c) {
            challenges << c;
            return accept;
        };
        QSignalSpy started(view.backend, &WebPageBackend::loadStarted);
        QSignalSpy failed(view.backend, &WebPageBackend::loadFailed);
        const int before = int(m_server->requestedPaths().count(QStringLiteral("/page")));
        const QUrl address = m_server->url(QStringLiteral("/page"));
        view.backend->load(address);
        QTRY_VERIFY_WITH_TIMEOUT(!challenges.isEmpty(), 30000);
        const WebCertificateChallenge& c = challenges.first();
        QCOMPARE(c.type, WebCertificateError::authorityInvalid);
        QVERIFY(c.overridable);
        QCOMPARE(c.host, address.host());
        QCOMPARE(c.serverDer, m_server->certificate().toDer());
        QVERIFY(!started.isEmpty());
        QCOMPARE(started.first().first().toUrl(), address);
        if (accept) {
            QTRY_VERIFY_WITH_TIMEOUT(m_server->requestedPaths().count(QStringLiteral("/page")) > before, 30000);
            QVERIFY(failed.isEmpty());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 30000);
            QCOMPARE(int(m_server->requestedPaths().count(QStringLiteral("/page"))), before);
        }
        delete view.item;
    }

    // The page watching for the end of a payment must see where a redirect lands, and each
    // address once.
    void redirectTargetIsReported() {
        View view = makeView();
        QVERIFY(view.backend);
        view.backend->certificateDecision = [](const WebCertificateChallenge&) { return true; };
        QSignalSpy started(view.backend, &WebPageBackend::loadStarted);
        QSignalSpy failed(view.backend, &WebPageBackend::loadFailed);
        const QUrl start = m_server->url(QStringLiteral("/pay"));
        const QUrl target = m_server->url(QStringLiteral("/success?order=7"));
        view.backend->load(start);
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requestedPaths().contains(QStringLiteral("/success")), 30000);
        auto* engineView = view.item->findChild<QObject*>(QStringLiteral("webEngineView"));
        QVERIFY(engineView);
        QTRY_VERIFY_WITH_TIMEOUT(!engineView->property("loading").toBool(), 30000);
        QTest::qWait(200); // nothing more comes after the load has ended
        QList<QUrl> reported;
        for (const auto& s : started) reported << s.first().toUrl();
        QCOMPARE(reported, (QList<QUrl>{start, target}));
        QCOMPARE(view.backend->currentUrl(), target);
        QVERIFY(failed.isEmpty());
        delete view.item;
    }
};

MARLEVO_WEB_ENGINE_TEST_MAIN(TestWebEngineView)

#include "tst_web_engine_view.moc"
