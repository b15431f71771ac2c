// What follows a payment page offscreen, on the fake page backend: a success reloads the home
// policies and offers the rating once, after the page's own callback; a failure runs neither; a
// bank hand-off (first address or a later one) offers the rating after the platform launcher, and
// a launch the platform refuses (it answers false) tells the customer and is logged instead. Fails
// on any QML warning.

#include "foundation/localization/localization.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "foundation/presentation/kit/web_view_payment.h"
#include "tests/product/travel_app.h"
#include "tests/support/fake_web_page_backend.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/stand_in_engine_view.h"

#include <QtTest>

using namespace travel_screens;

class TestPolicyPaymentPage : public QObject {
    Q_OBJECT
    std::unique_ptr<TravelApp> m_app;
    TravelApp& app() { return *m_app; }

private slots:
    void initTestCase() { screen_test::setUp(QStringLiteral("en")); }
    void init() {
        screen_test::failOnWarnings();
        m_app = std::make_unique<TravelApp>();
    }
    void cleanup() {
        WebViewPayment::setReloadPolicies({});
        WebViewPayment::setReviewAction({});
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void afterPayment_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("events");
        QTest::addColumn<bool>("launchFails");
        const QString form = QStringLiteral("https://pay.example/form?id=1");
        QTest::newRow("success") << form
                                 << QStringList{form, QStringLiteral("https://pay.example/successful-payment"),
                                                QStringLiteral("https://pay.example/successful-payment?again=1")}
                                 << "callback,reload,review" << false;
        QTest::newRow("failure") << form << QStringList{form, QStringLiteral("https://pay.example/unsuccessful-payment")} << ""
                                 << false;
        const QString bank = QStringLiteral("https://bank.example/pay?bank=sber&id=1");
        QTest::newRow("bank") << bank << QStringList{bank} << "review" << false;
        QTest::newRow("redirect to a bank") << form << QStringList{form, bank} << "review" << false;
        // Nothing opened: no rating, and the log says why.
        QTest::newRow("bank the platform refuses") << form << QStringList{form, bank} << "" << true;
    }
    void afterPayment() {
        QFETCH(QString, link);
        QFETCH(QStringList, addresses);
        QFETCH(QString, events);
        QFETCH(bool, launchFails);
        app().launcher->launchFails = launchFails;
        QVERIFY(app().show());
        auto seen = std::make_shared<QStringList>();
        WebViewPayment::setReloadPolicies([seen] { *seen << QStringLiteral("reload"); });
        WebViewPayment::setReviewAction([seen] { *seen << QStringLiteral("review"); });
        auto closed = std::make_shared<bool>(false);
        auto open = [](StackRouter& router, QString l, std::shared_ptr<QStringList> log, std::shared_ptr<bool> done) -> QCoro::Task<> {
            std::function<void()> onPaid = [log] { *log << QStringLiteral("callback"); };
            auto page = showWebViewPayment(router, std::move(l), std::move(onPaid));
            co_await page;
            *done = true;
        };
        open(*app().router, link, seen, closed);
        QTRY_VERIFY(app().paymentPage());
        FakeWebPageBackend payment;
        for (const QString& a : addresses) payment.script << QUrl(a);
        app().paymentPage()->attach(&payment);
        QTRY_VERIFY(*closed);
        const QStringList expected = events.isEmpty() ? QStringList() : events.split(QLatin1Char(','));
        QTRY_COMPARE(*seen, expected);
        QTest::qWait(100);
        QCOMPARE(*seen, expected);
        const bool logged = app().talker.messages().filter(QStringLiteral("UrlLauncher.launch")).size() == 1;
        QCOMPARE(logged, launchFails);
        QCOMPARE(bannerTitled(translate(QStringLiteral("link_not_opened"))) != nullptr, launchFails);
    }

    // A page that leaves stops its engine at once: what the engine would load next (the shop's
    // pages after a bank's, or after the failure page) is never started.
    void leavingPageStopsItsEngine_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("closing");
        const QString form = QStringLiteral("https://pay.example/form?id=1");
        const QString bank = QStringLiteral("https://bank.example/pay?bank=sber&id=1");
        QTest::newRow("bank first") << bank << bank;
        QTest::newRow("bank later") << form << bank;
        QTest::newRow("failure") << form << QStringLiteral("https://pay.example/unsuccessful-payment");
    }
    void leavingPageStopsItsEngine() {
        QFETCH(QString, link);
        QFETCH(QString, closing);
        QVERIFY(app().show());
        detach(showWebViewPayment(*app().router, link));
        QTRY_VERIFY(app().paymentPage());
        FakeWebPageBackend payment;
        payment.script << QUrl(link);
        if (closing != link) payment.script << QUrl(closing);
        payment.script << QUrl(QStringLiteral("https://pay.example/next"));
        app().paymentPage()->attach(&payment);
        QTRY_COMPARE(app().webPages(), 0);
        QCOMPARE(payment.currentUrl(), QUrl(closing));
    }

    // An engine that starts the bank's address while the page's screen is still being built hands
    // the page off then and there. The page's route goes before its screen: taking the screen down
    // makes no engine again, and nothing loads the bank's address a second time.
    void pageLeftWhileBuiltMakesNoEngineAgain() {
        QVERIFY(app().show());
        const QUrl bank(QStringLiteral("https://bank.example/pay?bank=sber&id=1"));
        test_support::StandInEngine::reset({bank, QUrl(QStringLiteral("https://pay.example/next"))});
        AppWebViewPage::setEngineViewForTests(test_support::standInEngineViewUrl());
        auto built = std::make_shared<QPointer<RoutePage>>();
        const PageBuilder payment = WebViewPayment::builder(bank.toString(), {});
        detach(app().router->pushScreen(AppWebViewPage::url(), [payment, built](PageBuildContext& ctx) {
            *built = &ctx.page;
            return payment(ctx);
        }));
        QVERIFY(!built->isNull());
        QTRY_COMPARE(app().launcher->launched, QStringList{bank.toString()});
        QCOMPARE(app().webPages(), 0);
        // Gone with its screen; a revived engine would have been made and loaded by then.
        QTRY_VERIFY(built->isNull());
        QTRY_VERIFY(screen_test::findItems(app().quick()->contentItem(), QStringLiteral("AppWebView")).isEmpty());
        QCOMPARE(test_support::StandInEngine::made(), 1);
        QCOMPARE(test_support::StandInEngine::loadsOfAll(), QList<QUrl>{bank});
    }

    // The platform's launcher replaced while it answers (a platform change, the next test's) is the
    // one that finishes the hand-off: it stays alive until then, and the rating follows its answer.
    void launcherReplacedDuringTheHandOff() {
        QVERIFY(app().show());
        auto seen = std::make_shared<QStringList>();
        WebViewPayment::setReviewAction([seen] { *seen << QStringLiteral("review"); });
        auto first = std::make_shared<RecordingLauncher>();
        RoutingUtils::setLauncher(first);
        const QString bank = QStringLiteral("https://bank.example/pay?bank=sber&id=1");
        detach(showWebViewPayment(*app().router, bank));
        QTRY_VERIFY(app().paymentPage());
        FakeWebPageBackend payment;
        payment.script << QUrl(bank);
        app().paymentPage()->attach(&payment);
        QTRY_COMPARE(first->launched, QStringList{bank});
        const std::weak_ptr<RecordingLauncher> asked = first;
        first.reset();
        RoutingUtils::setLauncher(app().launcher);
        QTRY_COMPARE(*seen, QStringList{QStringLiteral("review")});
        QTRY_VERIFY(asked.expired());
        QVERIFY(app().launcher->launched.isEmpty());
        QVERIFY(app().talker.messages().filter(QStringLiteral("UrlLauncher.launch")).isEmpty());
    }
};

QTEST_MAIN(TestPolicyPaymentPage)
#include "tst_policy_payment_page.moc"
