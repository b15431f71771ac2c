// The cabinet's screens offscreen, through the real route table and overlay: the login form and
// its masked policy field, the cabinet screen (and its Android/iOS parts), the silent re-request,
// the travel-policy form, the details page, the information sheet, the bills with the franchise
// consent and a payment, and the log-out. Every test fails on any QML warning; the end-to-end run
// also on a personal value or secret in any log line, with the debug HTTP log on.

#include "dms_app_fixture.h"

#include "foundation/data/network/talker_http_logger.h"
#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/widgets/mask_text.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/app_web_view/payment_return_watcher.h"
#include "features/clinics/presentation/clinics_request_ids.h"
#include "features/dms/presentation/service_launcher_view_model.h"
#include "features/support/data/support_network_repository.h"
#include "build_settings.h"
#include "tests/support/fake_web_page_backend.h"
#include "tests/support/log_capture.h"
#include "tests/support/qml_warnings.h"
#include "features/dms/dms_routes.h"

#include <QAccessible>
#include <QtTest>

#include <functional>

using namespace dms_test;
using namespace account_screens;
using namespace std::chrono_literals;

namespace {
// Passes a Latin-1 key through translate, so expected texts are the same translated strings the
// screens show rather than hard-coded English.
QString tr(const char* key) { return translate(QString::fromLatin1(key)); }
QString textOf(QQuickItem* i) { return i ? i->property("text").toString() : QStringLiteral("<none>"); }
} // namespace

// Each slot runs against a fresh CabinetApp that init builds and cleanup destroys, so routes,
// backend stubs, session and overlays never carry over from one test to the next.
class TestDmsScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<CabinetApp> m_app;
    // Dereferences m_app unchecked, so it is only valid between init and cleanup.
    CabinetApp& app() { return *m_app; }

    // Shows the window, pushes the login route and waits until its enter button exists, which is
    // the sign that the page's QML has been created.
    void openLogin() {
        QVERIFY(app().show());
        (void)app().router->push(EnterToDMSRoute());
        QTRY_VERIFY(app().item(QStringLiteral("comeInButton")));
    }
    // Waits for the served full name, not just the page, so the cabinet's data has loaded before
    // the caller looks at any tile.
    void openCabinet() {
        QVERIFY(app().show());
        (void)app().router->push(LKDmsRoute());
        QTRY_VERIFY(app().item(QStringLiteral("fullNameText")));
        QTRY_COMPARE(textOf(app().item(QStringLiteral("fullNameText"))), QStringLiteral("Ivanov Ivan"));
        QTest::qWait(300); // the page's push transition ends before anything is tapped
    }
    // Returns null while no banner with that title is shown, which is what lets QTRY_VERIFY poll
    // on it.
    QObject* banner(const QString& title) { return bannerTitled(title); }
    // The travel-policy form, opened from the cabinet's offer and standing still.
    void openTravelPolicyForm() {
        // The offer sits further down the cabinet body, so it is scrolled into view inside
        // lkDmsBody before the tap.
        QTRY_VERIFY(app().item(QStringLiteral("vzrOffer")));
        app().scrollToAndTap(QStringLiteral("lkDmsBody"), QStringLiteral("vzrOffer"));
        QTRY_VERIFY(app().item(QStringLiteral("getPolicyButton")));
        // The same 300 ms pause as in openCabinet: the form's opening animation ends before fields
        // are typed into or buttons tapped.
        QTest::qWait(300);
    }
    // Sends the form: the banner, the form closed, the offer gone.
    void sendTravelPolicyForm() {
        app().tap(QStringLiteral("getPolicyButton"));
        QTRY_VERIFY(banner(tr("appeal_sent_title")));
        // The form is a modal in the overlay service, so a row count of zero is how the test knows
        // it closed.
        QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);
        // After a sent order the cabinet no longer offers a travel policy, so the offer tile
        // disappears.
        QTRY_VERIFY(!app().item(QStringLiteral("vzrOffer")));
    }

private slots:
    void initTestCase() {
        // The empty argument is passed on unchanged to the shared screen-test setup.
        screen_test::setUp(QString());
        // Both init and setLocale are set to English so that tr() and the English month names in
        // billStatusText match what the screens render.
        Localization::instance().init(QLocale(QStringLiteral("en")));
        Localization::instance().setLocale(QStringLiteral("en"));
    }
    void init() {
        // Clearing here means the check in cleanup sees only warnings raised by the current test.
        screen_test::warnings().clear();
        m_app = std::make_unique<CabinetApp>();
    }
    void cleanup() {
        // Destroying the app first and then flushing DeferredDelete events makes objects scheduled
        // with deleteLater die now, so warnings from their teardown count against this test rather
        // than the next one.
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    // The text the masked field shows: typed characters over the mask, the rest beyond it.
    void maskText_data() {
        // The mask is six, three, six and one characters with dashes between; typed text replaces
        // the mask from the left and what is typed beyond its length is shown as is.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The grey flags are computed from the shown text with the patterns X and -X; the rows
        // treat a lowercase x as matching X, and a dash counts as grey only when an x follows it.
        QTest::addColumn<QString>("grey"); // '1' where drawn grey
        const QString mask = QStringLiteral("xxxxxx-xxx-xxxxxx-x");
        QTest::newRow("empty") << "" << mask << "1111111111111111111";
        // Three digits replace the first three x; all that follows is still mask, so the flags are
        // three 0 then sixteen 1.
        QTest::newRow("three digits") << "123" << "123xxx-xxx-xxxxxx-x" << "0001111111111111111";
        // After a complete first group and its dash, the dash at index 6 is followed by a
        // digit-free group, so it stays grey: six 0 then thirteen 1.
        QTest::newRow("first group") << "123456-" << "123456-xxx-xxxxxx-x" << "0000001111111111111";
        QTest::newRow("whole") << "123456-785-000094-1" << "123456-785-000094-1" << "0000000000000000000";
        // Twenty-one characters against a nineteen-character mask: nothing is cut, the slash part
        // is appended and no character is grey.
        QTest::newRow("longer than the mask") << "123456-785-000094/180" << "123456-785-000094/180" << "000000000000000000000";
        // A typed capital X matches the grey pattern just like the mask's x, so it is flagged 1
        // although the user typed it.
        QTest::newRow("an X typed") << "12X" << "12Xxxx-xxx-xxxxxx-x" << "0011111111111111111";
    }
    void maskText() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, grey);
        const QString mask = QStringLiteral("xxxxxx-xxx-xxxxxx-x");
        QCOMPARE(mask_text::build(mask, typed), shown);
        QString flags;
        // Converts the per-character bools to a string of 0 and 1 so a mismatch prints as a
        // readable row.
        for (bool b : mask_text::highlighted(shown, {QStringLiteral("X"), QStringLiteral("-X")})) flags += b ? '1' : '0';
        QCOMPARE(flags, grey);
        // Markup passed as typed text must come out HTML-escaped in the styled string, so a user's
        // input can never change the field's rich-text formatting.
        const QString styled = mask_text::styled(mask, QStringLiteral("<b>"), {QStringLiteral("X")}, Qt::gray, Qt::black);
        QVERIFY(styled.contains(QStringLiteral("&lt;b&gt;")));
    }

    // Tapping the enter button with both fields empty records the analytics event yet sends no
    // request and marks the policy field as in error.
    void loginFormChecksBeforeSending() {
        openLogin();
        app().screenshot(QStringLiteral("enter_to_dms"));
        app().tap(QStringLiteral("comeInButton"));
        QCOMPARE(app().analytics->events, QStringList{QString::fromUtf8("Пользователь вошел в кабинет ДМС")});
        // A count of zero proves the form's own checks stop the request before any network call.
        QCOMPARE(app().backend.count(), 0);
        QTRY_VERIFY(app().item(QStringLiteral("policyField"))->property("hasError").toBool());
        // Digits are grouped as they are typed.
        QVERIFY(app().type(QStringLiteral("policyField"), QStringLiteral("123456785000094180")));
        // Eighteen digits come out as six, dash, three, dash, six, and the three left over follow
        // a slash.
        QCOMPARE(textOf(app().item(QStringLiteral("policyField"))), QStringLiteral("123456-785-000094/180"));
        QVERIFY(app().type(QStringLiteral("birthdayField"), QStringLiteral("01021990")));
        // Eight digits are split as day, month and year with dots between them.
        QCOMPARE(textOf(app().item(QStringLiteral("birthdayField"))), QStringLiteral("01.02.1990"));
        QVERIFY(app().item(QStringLiteral("maskOverlay"))->isVisible());
    }

    // Login with the consent question, the cabinet, its bills with the franchise consent and a
    // payment, the information sheet, a travel policy ordered, and the log-out.
    void endToEnd() {
        // Captures every line the app's talker writes from here on; the leak check at the end of
        // the test reads these lines.
        LogCapture logs;
        logs.watch(app().talker);
        // The debug HTTP log on the cabinet's client: what it writes is checked at the end.
        app().client->dio->addInterceptor(std::make_shared<TalkerHttpLogger>(app().talker));
        // Stubs every call the full flow makes; later backend.on calls in other tests override
        // single endpoints after this.
        serveHappyCabinet(app().backend);
        openLogin();
        // Sixteen digits, so after the grouping only one digit is left behind the slash; the AgrId
        // check below relies on this.
        QVERIFY(app().type(QStringLiteral("policyField"), QStringLiteral("1234567850000941")));
        QVERIFY(app().type(QStringLiteral("birthdayField"), QStringLiteral("01021990")));
        app().tap(QStringLiteral("comeInButton"));
        // The policy has no recorded consent: the question comes before anything is sent.
        QTRY_VERIFY(app().item(QStringLiteral("dmsConsentDialog")));
        // While the consent question is open, the consent endpoint must not have been called yet.
        QCOMPARE(app().backend.requestsTo(QStringLiteral("/api/auth/confirm-consent")).size(), 0);
        // Lets the dialog's opening transition finish so the tap lands on its button.
        QTest::qWait(300);
        // dialogActiontrue is the object name of the dialog's accepting action.
        app().tap(QStringLiteral("dialogActiontrue"));
        QTRY_COMPARE(app().topName(), LKDmsRoute::name);
        QCOMPARE(app().router->depth(), 2); // the login page is gone: back leads to the root
        // Accepting the dialog sends the consent exactly once, before the cabinet is shown.
        QCOMPARE(app().backend.requestsTo(QStringLiteral("/api/auth/confirm-consent")).size(), 1);
        // Reads the JSON body of the last check-agreement request, which is what the login
        // actually sent.
        QCOMPARE(QString::fromUtf8(app().backend.requestsTo(QStringLiteral("/api/auth/check-agreement")).last().json()
                                       .at("AgrId").as_string().c_str()),
                 QStringLiteral("123456-785-000094/1")); // grouped as typed: 785 and 94 take the "/"
        // Authorization is checked after the route change, so the session was set before or while
        // the cabinet was pushed.
        QVERIFY(app().session->isAuthorized());

        // The cabinet data.
        QTRY_COMPARE(textOf(app().item(QStringLiteral("fullNameText"))), QStringLiteral("Ivanov Ivan"));
        // The number shown in the cabinet comes from the served policy data, not from the text the
        // user typed at login.
        QCOMPARE(textOf(app().item(QStringLiteral("policyNumberText"))), tr("policy") + QStringLiteral(" № 123456-785-000094-1"));
        QTRY_VERIFY(app().item(QStringLiteral("counterPill")));
        app().screenshot(QStringLiteral("lk_dms"));
        // The clinics of this policy are asked for with the login's agreement and the policy's group.
        const ClinicsRequestIds ids =
            cabinetClinicsRequestIds([this] { return app().session.get(); }, [this] { return app().cabinet.get(); })();
        // The two lambdas are read only when the returned function is called, which happens here
        // right away; the agreement comes from the session and the group from the cabinet.
        QCOMPARE(ids.agrIsn, QStringLiteral("agr-1"));
        QCOMPARE(ids.groupIsn, QStringLiteral("g-7"));

        // The bills: the franchise consent first, then the list.
        app().tap(QStringLiteral("billsTile"));
        QTRY_COMPARE(app().topName(), ServiceLauncherRoute::name);
        // With no recorded franchise consent, the bills route first shows the consent page, whose
        // proceed button must be tapped before the list appears.
        QTRY_VERIFY(app().item(QStringLiteral("proceedButton")));
        app().screenshot(QStringLiteral("franchise_consent"));
        app().tap(QStringLiteral("proceedButton"));
        QTRY_VERIFY(app().item(QStringLiteral("bill_0")));
        // Proceeding stores the consent in the session, which billsPageFaces sets directly so that
        // it can skip this page.
        QVERIFY(app().session->isAcceptedFransConsent());
        app().screenshot(QStringLiteral("bills"));
        // The load count is kept so the later check can require exactly two more list loads after
        // the payment, whatever ran before.
        const int billLoads = app().backend.requestsTo(QStringLiteral("/api/profile/get-services-list")).size();

        // Pay the first bill: its page opens; the shop's success address closes it.
        QQuickItem* firstBill = app().item(QStringLiteral("bill_0"));
        // Each bill has its own pay button, so the search is limited to the first bill's subtree.
        QQuickItem* pay = screen_test::findItem(firstBill, QStringLiteral("payButton"));
        QVERIFY(pay);
        screen_test::tap(app().quick(), pay);
        // The pay button pushes the shared web-view page; the URL it opens comes from the
        // payment-link endpoint stubbed by serveHappyCabinet.
        QTRY_VERIFY(app().router->topPage()->component() == AppWebViewPage::url());
        auto* page = app().router->topPage()->properties().value(QStringLiteral("controller")).value<AppWebViewController*>();
        QVERIFY(page);
        QCOMPARE(page->url(), QUrl(QStringLiteral("https://pay.example/form?id=1")));
        // The fake backend replays these addresses once attached: the opening one, success text
        // only in a query, a path followed by a session parameter, then the bare path; the test
        // checks only that the page closes, not which address decided it.
        FakeWebPageBackend payment;
        payment.script = {QUrl("https://pay.example/form?id=1"), QUrl("https://pay.example/form?next=successful-payment"),
                          QUrl("https://pay.example/successful-payment;jsessionid=1"), QUrl("https://pay.example/successful-payment")};
        page->attach(&payment);
        QTRY_COMPARE(app().topName(), ServiceLauncherRoute::name);
        QTRY_VERIFY(banner(tr("payment_was_successful")));
        // After the successful return the bills list is requested two more times than before the
        // payment.
        QTRY_COMPARE(app().backend.requestsTo(QStringLiteral("/api/profile/get-services-list")).size(), billLoads + 2);
        QTRY_VERIFY(app().item(QStringLiteral("bill_0")));
        // Removes the success banner and any modal so later banner lookups only find what comes
        // next.
        CabinetApp::clearOverlays();

        // Back to the cabinet; the information sheet.
        QVERIFY(app().router->pop());
        QTRY_COMPARE(app().topName(), LKDmsRoute::name);
        app().tap(QStringLiteral("infoButton"));
        QTRY_VERIFY(app().item(QStringLiteral("DmsInfoSheet")));
        QTRY_VERIFY(app().item(QStringLiteral("dmsInfoMultiText")));
        // The information sheet must list exactly 18 points.
        QCOMPARE(screen_test::findItems(app().item(QStringLiteral("DmsInfoSheet")), QStringLiteral("dmsInfoPoint")).size(), 18);
        app().screenshot(QStringLiteral("dms_info"));
        app().tap(QStringLiteral("dmsInfoClose"));
        // Closing the sheet empties the overlay's modals, so the cabinet takes taps again.
        QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);

        // A travel policy ordered with the name in Latin letters.
        openTravelPolicyForm();
        QVERIFY(app().type(QStringLiteral("latinNameField"), QStringLiteral("IVANOV IVAN")));
        sendTravelPolicyForm();
        // A single order request, so the form sent once and was not resent on close.
        QCOMPARE(app().backend.requestsTo(QStringLiteral("/api/profile/create-vzr")).size(), 1);
        CabinetApp::clearOverlays();

        // Log out: the question, then nothing kept.
        app().scrollToAndTap(QStringLiteral("lkDmsBody"), QStringLiteral("logOutButton"));
        QTRY_VERIFY(app().item(QStringLiteral("dialogActiontrue")));
        // As with the consent dialog, the pause lets the question finish opening.
        QTest::qWait(300);
        app().tap(QStringLiteral("dialogActiontrue"));
        // A depth of one means only the root page remains after logging out.
        QTRY_COMPARE(app().router->depth(), 1);
        QVERIFY(!app().session->isAuthorized());
        QVERIFY(!app().cabinet->hasPolicy());
        // Saves are flushed and awaited first, so storage holds what the log-out wrote and not an
        // older value.
        waitForTask(app().session->flushSaves());
        // The auth entry is kept in storage with a null entity.
        QCOMPARE(*app().storage->value(QStringLiteral("DmsAuthGlobalCubit")), QStringLiteral(R"({"dmsAuthDataEntity":null})"));
        // Logging out also removes the auth interceptor from the shared HTTP client, so later
        // requests carry no token.
        QVERIFY(!app().client->dio->client().findInterceptor<DmsAuthInterceptor>());

        // Every call went through the HTTP log; none of the insured person's values (names, the
        // birth date that is the login's password, the Latin name), the curator's name nor the
        // cabinet's token did.
        QVERIFY(logs.lines().filter(QStringLiteral("[http-response]")).size() >= 10);
        const QStringList leaks = logs.leaks({QStringLiteral("Ivanov Ivan"), QStringLiteral("IVANOV I."), QStringLiteral("01.02.1990"),
                                              QStringLiteral("IVANOV IVAN"), QStringLiteral("Petrova Anna"), QStringLiteral("tok-1")});
        // Any line that holds one of the values fails the test, and those lines are printed.
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join('\n')));
    }

    void loginErrorShowsOnce() {
        // The get-auth stub registered next replaces the one serveHappyCabinet set for that
        // endpoint.
        serveHappyCabinet(app().backend, "\"1\"");
        // An answer with error set and an explain code; the page is expected to show the birthday
        // banner for it.
        app().backend.on("POST", "/api/auth/get-auth", TestBackend::json(QByteArray(R"({"error":true,"explain":"E0302"})")));
        openLogin();
        QVERIFY(app().type(QStringLiteral("policyField"), QStringLiteral("1234567850000941")));
        QVERIFY(app().type(QStringLiteral("birthdayField"), QStringLiteral("01021990")));
        app().tap(QStringLiteral("comeInButton"));
        QTRY_VERIFY(banner(tr("exc_birthday_is_not_valid")));
        // A failed login leaves the form on top; nothing is pushed.
        QCOMPARE(app().topName(), EnterToDMSRoute::name);
        QTRY_VERIFY(app().item(QStringLiteral("comeInButton")));
        // Clearing the overlays first means any banner seen after the reopen would have been
        // raised again by the new page.
        CabinetApp::clearOverlays();
        // Reopened: the form, without the old error.
        QVERIFY(app().router->pop());
        (void)app().router->push(EnterToDMSRoute());
        QTRY_VERIFY(app().item(QStringLiteral("comeInButton")));
        // A short wait gives a replayed error time to appear before counting banners.
        QTest::qWait(50);
        QCOMPARE(bannerCount(), 0);
    }

    // The app bar's buttons each carry their own name, what they do (home, information), never
    // the page's title or an error text; pressed by that name, home leaves the cabinet.
    void appBarButtonsNameThemselves() {
        // Puts the session straight into a logged-in state without going through the form.
        app().logInDirectly();
        openCabinet();
        // The names of the buttons each app-bar button holds (itself included).
        QStringList buttons;
        for (const char* name : {"homeButton", "infoButton"}) {
            QStringList own;
            QQuickItem* button = app().item(QString::fromLatin1(name));
            QVERIFY(button);
            // Collects the accessible name of every Button-role item in the subtree; joining with
            // '+' makes a nested second button show as an extra name and fail the comparison.
            std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
                if (screen_test::accessibleRole(i) == QAccessible::Button) own << screen_test::accessibleName(i);
                for (QQuickItem* child : i->childItems()) walk(child);
            };
            walk(button);
            buttons << own.join(QLatin1Char('+'));
        }
        // Each app-bar button carries exactly one button name, its own action, and they come in
        // the order of the list above.
        QCOMPARE(buttons, (QStringList{tr("bnb_item_main"), tr("a11y.information")}));
        // No accessible item anywhere may carry the invalid-data error text.
        QVERIFY(screen_test::findAccessible(app().quick()->contentItem(), tr("invalid_dms_info")).isEmpty());
        // The page title can be exposed for reading, but never by a button.
        for (QQuickItem* i : screen_test::findAccessible(app().quick()->contentItem(), tr("lk_dms")))
            QVERIFY(screen_test::accessibleRole(i) != QAccessible::Button);
        // Pressing home by its accessible name must pop back to the root.
        QVERIFY(screen_test::tapAccessible(app().quick(), tr("bnb_item_main")));
        QTRY_COMPARE(app().router->depth(), 1);
    }

    // Without a platform override: no documents card and no call button, only writing to the
    // curator.
    void cabinetOnOtherPlatforms() {
        app().logInDirectly();
        openCabinet();
        QVERIFY(!app().item(QStringLiteral("documentsCard")));
        QVERIFY(!app().item(QStringLiteral("curatorCallButton")));
        QVERIFY(app().item(QStringLiteral("curatorWriteButton")));
        QCOMPARE(textOf(app().item(QStringLiteral("curatorLine"))),
                 QStringLiteral("Petrova Anna (") + tr("additional_number") + QStringLiteral(" 245)"));
        // The bills tile's counter comes from the served bills and must be 2.
        QTRY_COMPARE(app().item(QStringLiteral("billsTile"))->property("counter").toInt(), 2);
        QVERIFY(app().item(QStringLiteral("vzrOffer")));
        // A service phone goes to the dialler, without its blanks.
        app().scrollToAndTap(QStringLiteral("lkDmsBody"), QStringLiteral("servPhoneTile"));
        // Only blanks are removed from the service phone; its dashes stay in the tel address.
        QTRY_COMPARE(app().launcher->launched, QStringList{QStringLiteral("tel:+7800100-00-01")});
    }

    // Writing to the curator opens the support feature's feedback page on the cabinet's stack.
    void curatorWriteOpensFeedback() {
        // The feedback page looks up a SupportRepository; this factory builds it on the cabinet's
        // own HTTP client.
        locator().registerFactory<SupportRepository>([this]() -> std::shared_ptr<SupportRepository> {
            return std::make_shared<SupportNetworkRepository>(app().client->dio->client());
        });
        app().logInDirectly();
        openCabinet();
        // The depth before the tap, so the test can require that exactly one page is pushed.
        const int depth = app().router->depth();
        app().scrollToAndTap(QStringLiteral("lkDmsBody"), QStringLiteral("curatorWriteButton"));
        QTRY_COMPARE(app().router->depth(), depth + 1);
        QTRY_VERIFY(app().item(QStringLiteral("FeedbackScreen")));
        // The feedback page is pushed as a page that has no route name.
        QVERIFY(!app().router->topPage()->isNamed());
    }

    void cabinetOnAndroid() {
        // The override lasts until the end of this test, so other tests keep the default platform.
        AppPlatformProfile::Override android(PlatformKind::android);
        app().logInDirectly();
        // The agreement has a policy document link, an empty travel-policy link and IsFranchAgr
        // set to "0".
        app().backend.on("POST", "/api/profile/get-agreement-data",
                         TestBackend::json(QByteArray(R"({"FullName":"Ivanov Ivan","printedForm":"https:\/\/docs.example/p.pdf",)"
                                                      R"("printedFormVZR":"","IsFranchAgr":"0"})")));
        // The memo stub has an empty path, so no memo card is expected.
        app().backend.on("POST", "/api/profile/get-med-note", TestBackend::json(QByteArray(R"({"path":"","size":"1 MB"})")));
        openCabinet();
        QVERIFY(app().item(QStringLiteral("documentsCard")));
        QVERIFY(app().item(QStringLiteral("documentCard_policy")));
        // An empty travel-policy link gives no card for that document.
        QVERIFY(!app().item(QStringLiteral("documentCard_policy_vzr")));
        QVERIFY(!app().item(QStringLiteral("documentCard_memo"))); // an empty memo path has no card
        QVERIFY(!app().item(QStringLiteral("billsTile")));
        // On Android the call button is present and, with the served curator phone, enabled.
        QVERIFY(app().item(QStringLiteral("curatorCallButton"))->isEnabled());
        app().screenshot(QStringLiteral("lk_dms_android"));
        // A document that does not answer: the warning, nothing opened.
        app().tap(QStringLiteral("documentCard_policy"));
        QTRY_VERIFY(banner(tr("war_policy_not_available")));
        QVERIFY(app().launcher->launched.isEmpty());
        // The curator's number, digits only.
        app().scrollToAndTap(QStringLiteral("lkDmsBody"), QStringLiteral("curatorCallButton"));
        // Everything but the digits and the leading plus is removed from the curator's phone.
        QTRY_COMPARE(app().launcher->launched, QStringList{QStringLiteral("tel:+74951112233")});
    }

    void curatorCallNeedsANumber() {
        AppPlatformProfile::Override ios(PlatformKind::ios);
        app().logInDirectly();
        // The curator's phone holds only two digits in parentheses; the button is still shown but
        // must stay disabled.
        app().backend.on("POST", "/api/profile/get-policy-data", TestBackend::json(QByteArray(R"J({"EmplName":"A","EmplPhone":"(12)"})J")));
        openCabinet();
        QVERIFY(app().item(QStringLiteral("curatorCallButton")));
        QVERIFY(!app().item(QStringLiteral("curatorCallButton"))->isEnabled());
    }

    // A load that keeps failing: two silent re-requests, then the error and the root screen.
    void failingLoadRetriesTwiceThenReports() {
        app().logInDirectly();
        // Every agreement request fails, so each retry fails too.
        app().backend.on("POST", "/api/profile/get-agreement-data", TestBackend::json(QByteArray(R"({"error":true})")));
        QVERIFY(app().show());
        (void)app().router->push(LKDmsRoute());
        // The longer timeout covers the first request and both retries before the error banner.
        QTRY_VERIFY_WITH_TIMEOUT(banner(tr("exc_get_dms_agreement_error")), 10000);
        // Three requests in all: the first and two silent re-requests.
        QCOMPARE(app().backend.requestsTo(QStringLiteral("/api/profile/get-agreement-data")).size(), 3);
        QTRY_COMPARE(app().router->depth(), 1);
        // Only the cabinet page is dropped after the error; the login stays valid.
        QVERIFY(app().session->isAuthorized()); // the login is not ended here
    }

    void travelPolicyForm_data() {
        // Rows enable the order button only where the last character of the name is a Latin
        // letter, even when Cyrillic text comes first.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Latin") << "IVANOV IVAN" << true;
        QTest::newRow("ends with a digit") << "IVANOV1" << false;
        QTest::newRow("ends with a blank") << "IVANOV " << false;
        QTest::newRow("Cyrillic") << QString::fromUtf8("ИВАНОВ") << false;
        QTest::newRow("Cyrillic then Latin") << QString::fromUtf8("ИВАНОВ Ivan") << true;
        QTest::newRow("empty") << "" << false;
    }
    void travelPolicyForm() {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        app().logInDirectly();
        openCabinet();
        openTravelPolicyForm();
        // The empty row types nothing, so the field keeps its initial state.
        if (!name.isEmpty()) QVERIFY(app().type(QStringLiteral("latinNameField"), name));
        QCOMPARE(app().item(QStringLiteral("getPolicyButton"))->isEnabled(), enabled);
        // Disabled rows end here, so nothing is sent for them.
        if (!enabled) return;
        app().screenshot(QStringLiteral("vzr_form"));
        sendTravelPolicyForm();
    }

    void travelOrderTransportFailureKeepsTheForm() {
        app().logInDirectly();
        // A 503 with an empty body stands for a failure of the transport rather than an error
        // answer.
        app().backend.on("POST", "/api/profile/create-vzr", TestBackend::json(QByteArray("{}"), 503));
        openCabinet();
        openTravelPolicyForm();
        QVERIFY(app().type(QStringLiteral("latinNameField"), QStringLiteral("IVANOV IVAN")));
        app().tap(QStringLiteral("getPolicyButton"));
        QTRY_VERIFY(banner(tr("exc_create_vzr")));
        // After the failure the form stays open as the only modal, so the user can send again.
        QCOMPARE(OverlayService::instance().modals()->rowCount(), 1);
        // The offer stays, since no order was made.
        QVERIFY(app().item(QStringLiteral("vzrOffer")));
    }

    void detailsPage() {
        app().logInDirectly();
        // The policy-data stub holds only a full name, so the other fields are missing.
        app().backend.on("POST", "/api/profile/get-policy-data", TestBackend::json(QByteArray(R"({"FullName":"X"})")));
        openCabinet();
        app().tap(QStringLiteral("profileInfo"));
        QTRY_VERIFY(app().item(QStringLiteral("dmsPolicyDetails")));
        auto value = [&](const char* name) {
            QQuickItem* tile = app().item(QString::fromLatin1(name));
            return tile ? tile->property("value").toString() : QStringLiteral("<none>");
        };
        // The details page still shows the served agreement name, not the policy data's "X".
        QCOMPARE(value("detailsFullName"), QStringLiteral("Ivanov Ivan"));
        QCOMPARE(value("detailsPolicy"), QStringLiteral("123456-785-000094-1"));
        // Fields missing from the policy data fall back to the translated not-found text.
        QCOMPARE(value("detailsValidUntil"), tr("not_found"));
        QCOMPARE(value("detailsInsured"), tr("not_found"));
        app().screenshot(QStringLiteral("dms_profile_details"));
    }

    void billsPageFaces() {
        app().logInDirectly();
        // The consent is set up front, so the bills route opens the list without the consent page.
        app().session->acceptedFransConsent();
        app().backend.on("POST", "/api/profile/get-services-list", TestBackend::json(QByteArray(R"({"error":true})")));
        QVERIFY(app().show());
        (void)app().router->push(ServiceLauncherRoute());
        // A failed list load shows the empty page and an error banner.
        QTRY_VERIFY(app().item(QStringLiteral("ServiceEmptyPage")));
        QTRY_VERIFY(banner(tr("exc_get_services_error")));
        app().screenshot(QStringLiteral("bills_empty"));
        CabinetApp::clearOverlays();
        // An empty list: the empty page, no error.
        app().backend.on("POST", "/api/profile/get-services-list", TestBackend::json(QByteArray(R"({"services":{"BillList":[]}})")));
        QVERIFY(app().router->pop());
        (void)app().router->push(ServiceLauncherRoute());
        QTRY_VERIFY(app().item(QStringLiteral("ServiceEmptyPage")));
        QTest::qWait(50);
        QCOMPARE(bannerCount(), 0);
        // A payment link that cannot be had: an error, no page.
        serveHappyCabinet(app().backend, "\"1\"");
        // A payment-link answer without an error flag but with no link still counts as a failure.
        app().backend.on("POST", "/api/profile/get-payment-url-isn", TestBackend::json(QByteArray(R"({"error":false})")));
        QVERIFY(app().router->pop());
        (void)app().router->push(ServiceLauncherRoute());
        QTRY_VERIFY(app().item(QStringLiteral("bill_0")));
        screen_test::tap(app().quick(), screen_test::findItem(app().item(QStringLiteral("bill_0")), QStringLiteral("payButton")));
        QTRY_VERIFY(banner(tr("exc_get_link_payment")));
        // No web-view page is pushed when the link is missing; the bills stay on top.
        QCOMPARE(app().topName(), ServiceLauncherRoute::name);
        // The paid bill has no pay button; the status lines follow the status.
        QVERIFY(!screen_test::findItem(app().item(QStringLiteral("bill_1")), QStringLiteral("payButton"))->isVisible());
    }

    void billStatusText_data() {
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<QString>("expected");
        // Status 1 uses the payment deadline; 2 and 3 use the date of the actual payment; an
        // absent or unknown status gives an empty text.
        QTest::newRow("term running") << std::optional<int>(1) << tr("payment_term_until") + "\n 05 March 2026";
        QTest::newRow("deadline passed") << std::optional<int>(2) << tr("payment_deadline_has_passed") + "\n 10 January 2026";
        QTest::newRow("paid") << std::optional<int>(3) << tr("paid_up") + "\n 10 January 2026";
        QTest::newRow("absent") << std::optional<int>() << QString();
        QTest::newRow("other") << std::optional<int>(7) << QString();
    }
    void billStatusText() {
        QFETCH(std::optional<int>, status);
        QFETCH(QString, expected);
        DmsServiceDataEntity bill;
        bill.statusPay = status;
        // Dates are given as day.month.year and shown after a newline and a blank, with the
        // English month name.
        bill.dateEndPay = QStringLiteral("05.03.2026");
        bill.datePayFact = QStringLiteral("10.01.2026");
        QCOMPARE(ServiceLauncherViewModel::statusText(bill, QStringLiteral("en")), expected);
    }

    // The payment page's return address: failure before success, the opening address and a
    // session parameter never count, one answer per page, and only the page's own origin (scheme,
    // host, port) or one of the insurer's https hosts the build names can answer.
    void paymentReturnRules_data() {
        QTest::addColumn<QStringList>("addresses");
        // The outcome is kept as an int so QTest can store it in a data column.
        QTest::addColumn<int>("outcome"); // PaymentReturnWatcher::Outcome
        using O = PaymentReturnWatcher::Outcome;
        // The first entry of the comma-separated host list the build names stands for the insurer.
        const QString insurer = QString::fromUtf8(build_settings::paymentReturnHosts).section(QLatin1Char(','), 0, 0);
        QTest::newRow("success") << QStringList{"https://pay.example/shop/successful-payment"} << int(O::succeeded);
        QTest::newRow("failure first") << QStringList{"https://pay.example/shop/unsuccessful-payment", "https://pay.example/shop/successful-payment"} << int(O::failed);
        // The watcher opens on exactly this address, so seeing it again decides nothing.
        QTest::newRow("opening address") << QStringList{"https://pay.example/successful-payment"} << int(O::pending);
        QTest::newRow("in a query") << QStringList{"https://pay.example/back?to=successful-payment"} << int(O::pending);
        // With pathOnly set, text after a semicolon is a session parameter and is not matched.
        QTest::newRow("in a session id") << QStringList{"https://pay.example/pay;jsessionid=successful-payment"} << int(O::pending);
        QTest::newRow("session id after") << QStringList{"https://pay.example/shop/successful-payment;jsessionid=A1"} << int(O::succeeded);
        QTest::newRow("other") << QStringList{"https://bank/3ds"} << int(O::pending);
        QTest::newRow("another site") << QStringList{"https://elsewhere.example/successful-payment"} << int(O::pending);
        QTest::newRow("another site's failure") << QStringList{"https://elsewhere.example/unsuccessful-payment"} << int(O::pending);
        // Lookalike hosts, whether a prefix added to the page's host or the page's host used as a
        // prefix, do not count as the page's own origin.
        QTest::newRow("a name that ends like the page's")
            << QStringList{"https://evilpay.example/successful-payment", "https://pay.example.evil.test/successful-payment"} << int(O::pending);
        QTest::newRow("another site, then the page's own")
            << QStringList{"https://elsewhere.example/successful-payment", "https://pay.example/shop/unsuccessful-payment"} << int(O::failed);
        QTest::newRow("the insurer's host") << QStringList{"https://" + insurer + "/successful-payment"} << int(O::succeeded);
        QTest::newRow("the page's host in capitals") << QStringList{"https://PAY.example/shop/successful-payment"} << int(O::succeeded);
        // Scheme, host and port together make the origin: http or another port is a different
        // origin, while writing out the default port 443 is not.
        QTest::newRow("the page's host over http") << QStringList{"http://pay.example/shop/successful-payment"} << int(O::pending);
        QTest::newRow("the page's host on another port")
            << QStringList{"https://pay.example:8443/shop/unsuccessful-payment"} << int(O::pending);
        QTest::newRow("the page's default port written") << QStringList{"https://pay.example:443/shop/successful-payment"} << int(O::succeeded);
        QTest::newRow("opening address, default port written") << QStringList{"https://pay.example:443/successful-payment"} << int(O::pending);
        QTest::newRow("the insurer's host over http") << QStringList{"http://" + insurer + "/successful-payment"} << int(O::pending);
    }
    void paymentReturnRules() {
        QFETCH(QStringList, addresses);
        QFETCH(int, outcome);
        // Success and failure are each one path fragment; pathOnly limits matching to the path,
        // leaving out queries and session parameters.
        PaymentReturnWatcher::Rules rules;
        rules.failure = {QStringLiteral("unsuccessful-payment")};
        rules.success = {QStringLiteral("successful-payment")};
        rules.pathOnly = true;
        // Built with the same opening address as the rows above, which is why that address stays
        // pending.
        PaymentReturnWatcher watcher(QUrl(QStringLiteral("https://pay.example/successful-payment")), rules);
        QSignalSpy succeeded(&watcher, &PaymentReturnWatcher::succeeded);
        QSignalSpy failed(&watcher, &PaymentReturnWatcher::failed);
        // Addresses are fed in order, as the page would start loading them.
        for (const QString& a : addresses) watcher.pageStarted(a);
        QCOMPARE(int(watcher.outcome()), outcome);
        // A decided row emits exactly one of the two signals, a pending row emits neither.
        QCOMPARE(succeeded.count() + failed.count(), outcome == int(PaymentReturnWatcher::Outcome::pending) ? 0 : 1);
        // Once decided, later addresses change nothing.
        if (outcome != int(PaymentReturnWatcher::Outcome::pending)) {
            // Both a failure and a success address are sent after the decision; neither may change
            // the outcome or emit again.
            watcher.pageStarted(QStringLiteral("https://pay.example/shop/unsuccessful-payment"));
            watcher.pageStarted(QStringLiteral("https://pay.example/shop/successful-payment"));
            QCOMPARE(int(watcher.outcome()), outcome);
            QCOMPARE(succeeded.count() + failed.count(), 1);
        }
    }

    // The login tile and the builder that chooses between it and the logged-in part.
    void loginTileAndBuilder() {
        QVERIFY(app().show());
        // A small window hosts the builder with the app's session and router passed in as
        // properties; holder owns it and destroys it at the end of the test.
        std::unique_ptr<QObject> holder(screen_test::create(*app().engine, R"(
            import QtQuick
            import QtQuick.Window
            import Marlevo
            Window {
                id: win
                property var session
                property var router
                width: 375; height: 200
                AuthDmsBlocBuilder {
                    width: parent.width
                    session: win.session
                    loggedIn: Component { Item { objectName: "cabinetCard" } }
                    loggedOut: Component { AppDmsAuthButton { router: win.router } }
                }
            })", {{QStringLiteral("session"), QVariant::fromValue<QObject*>(app().session.get())},
                  {QStringLiteral("router"), QVariant::fromValue<QObject*>(app().router.get())}}));
        auto* window = qobject_cast<QQuickWindow*>(holder.get());
        QVERIFY(window);
        // The window must be exposed before taps on it reach any item.
        QVERIFY(screen_test::exposed(window));
        QQuickItem* tile = screen_test::findItem(window->contentItem(), QStringLiteral("AppDmsAuthButton"));
        QVERIFY(tile);
        // The logged-out tile pushes the login route on the router it was given.
        screen_test::tap(window, tile);
        QTRY_COMPARE(app().topName(), EnterToDMSRoute::name);
        app().logInDirectly();
        // Logging in switches the builder to its logged-in component without the window being
        // rebuilt.
        QTRY_VERIFY(screen_test::findItem(window->contentItem(), QStringLiteral("cabinetCard")));
        app().session->logOut();
        // Logging out switches the builder back to the login tile.
        QTRY_VERIFY(screen_test::findItem(window->contentItem(), QStringLiteral("AppDmsAuthButton")));
    }
};

// QTEST_MAIN creates the application object and runs every private slot in order, with init and
// cleanup around each one.
QTEST_MAIN(TestDmsScreens)
#include "tst_dms_screens.moc"
