// The customer's way into the personal account, through the app as shipped: the real route table,
// the root page with its tabs, the session over the loopback server. From the More tab a guest
// logs in, or registers and logs in with the mailed password; both end on the root page with the
// More tab showing the profile and the token on later requests. The debug HTTP log is on: no
// password, token or personal value of the customer reaches any log line.
#include "account_app_fixture.h"

#include "foundation/data/network/talker_http_logger.h"

#include "foundation/localization/localization.h"
#include "tests/support/log_capture.h"
#include "features/auth_scenarios/auth_scenarios_routes.h"
#include "foundation/routing/root_route.h"

#include <QtTest>

using namespace account_screens;

namespace {
// Profile answer served for subjInfo. Its three-part full name is what expectLoggedInOnMoreTab
// expects shortened on the profile card. Its e-mail and phone are among the values cleanup forbids
// in any log line.
const QByteArray kProfile =
    R"({"data":{"Answer":{"Subject":{"Fullname":"Петров Иван Сергеевич","Sex":"М"}},"LocalUser":{"email":"ivan@example.ru","phone":"79001234567"}}})";
// Registration test expects this as the only analytics event, even though a code login follows it.
// So the login event that guestLogsInFromMoreTab expects must not be recorded in that flow.
const QString kRegisteredEvent = QStringLiteral("Пользователь зарегистрировался в личном кабинете");
} // namespace

// init() builds a fresh AccountApp and LogCapture for every test function and cleanup() destroys
// both, so no session, request record, route depth or log line passes from one test to the next.
class TestAccountFlow : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountApp> m_app;
    // Created before the app in init, so it can be attached to the client's talker. It is reset in
    // cleanup only after the leak check has read its lines.
    std::unique_ptr<LogCapture> m_logs;
    AccountApp& app() { return *m_app; }

    // The More tab of the root page, as a guest.
    void openMoreTab() {
        // A failing QVERIFY or QTRY_* here returns from this helper only. QtTest still records the
        // failure, and the calling test carries on to its own checks.
        QVERIFY(app().show());
        // tabs() is polled until the root page has been built. The bar items are looked up only
        // after that.
        QTRY_VERIFY(app().tabs());
        QTRY_VERIFY(app().item(QStringLiteral("barItem4")));
        app().tap(QStringLiteral("barItem4"));
        // The More tab is the one at active index 4. expectLoggedInOnMoreTab checks the same index
        // to prove the login brought the user back to this tab.
        QTRY_COMPARE(app().tabs()->activeIndex(), 4);
        // The login tile stands for the guest state. expectLoggedInOnMoreTab requires it gone once
        // a session exists.
        QTRY_VERIFY(app().item(QStringLiteral("loginTile")));
    }
    void openLoginScreen() {
        app().tap(QStringLiteral("loginTile"));
        // Depth 2 means the login route was pushed above the root page rather than shown inside
        // the tab.
        QTRY_COMPARE(app().router->depth(), 2);
        QCOMPARE(app().router->topPage()->routeName(), LoginRoute::name);
        // Waiting for the button makes sure the login page is built and visible before the caller
        // types into it.
        QTRY_VERIFY(app().item(QStringLiteral("comeInButton")));
    }
    void openRegistration() {
        openMoreTab();
        openLoginScreen();
        // The registration link lives on the login page, so the form is the third page. The tests
        // count from here: depth 3 for the form and 4 for the code page.
        app().tap(QStringLiteral("registerLabel"));
        QTRY_COMPARE(app().router->depth(), 3);
        QTRY_VERIFY(app().item(QStringLiteral("registerNowButton")));
    }
    void fillForm() {
        // Values are typed as bare digits and the form masks them. The exact registration body
        // shows the result: 15 policy digits become 123456-789-012345, 10 phone digits become +7
        // (900) 123-4567, and 01021990 becomes 01.02.1990. type() returns false if the field is
        // not visible.
        QVERIFY(app().type(QStringLiteral("lastnameField"), QStringLiteral("Петров")));
        QVERIFY(app().type(QStringLiteral("firstnameField"), QStringLiteral("Иван")));
        QVERIFY(app().type(QStringLiteral("patronymicField"), QStringLiteral("Сергеевич")));
        QVERIFY(app().type(QStringLiteral("policyNumberField"), QStringLiteral("123456789012345")));
        QVERIFY(app().type(QStringLiteral("phoneField"), QStringLiteral("9001234567")));
        QVERIFY(app().type(QStringLiteral("birthdateField"), QStringLiteral("01021990")));
        QVERIFY(app().type(QStringLiteral("emailField"), QStringLiteral("ivan@example.ru")));
    }
    // Root page, More tab, profile card with the user's short name.
    void expectLoggedInOnMoreTab() {
        // Depth 1 means every account page pushed from the More tab has been popped back to the
        // root page.
        QTRY_COMPARE(app().router->depth(), 1);
        QCOMPARE(app().router->topPage()->routeName(), RootRoute::name);
        // The index is still 4, so finishing the login did not reset the root page to another tab.
        QCOMPARE(app().tabs()->activeIndex(), 4);
        QVERIFY(app().session->loggedIn());
        QTRY_VERIFY(app().item(QStringLiteral("profileShortName")));
        // Worked example from kProfile: the surname stays whole and the first and middle names
        // become initials with dots. QTRY waits because the name comes from the profile request
        // that follows the login.
        QTRY_COMPARE(app().item(QStringLiteral("profileShortName"))->property("text").toString(), QStringLiteral("Петров И. С."));
        QVERIFY(!app().item(QStringLiteral("loginTile")));
        // One auth interceptor is installed by the login. The registration test sees 0 right after
        // registration, so the registration answer alone adds none.
        QCOMPARE(app().client->authInterceptors(), 1);
        // The profile request that followed the login carried the new token.
        const auto profile = app().backend.requestsTo(QStringLiteral("/api/v1/ais/subjInfo"));
        QVERIFY(!profile.isEmpty());
        // value_or("") turns a missing header into an empty array, which fails just as a wrong
        // token would. "tok" is the token of the login answer set in init.
        QCOMPARE(profile.last().header("Authorization").value_or(""), QByteArray("Bearer tok"));
        // The HTTP log wrote the login's and the profile's answers (what they may show: cleanup).
        QTRY_VERIFY(m_logs->lines().filter(QStringLiteral("[http-response] [POST]")).size() >= 2);
    }

private slots:
    // Runs once for the whole class. The Russian locale makes translate() and the Cyrillic titles
    // compared below agree.
    void initTestCase() {
        screen_test::setUp(QString());
        Localization::instance().init(QLocale(QStringLiteral("ru")));
        Localization::instance().setLocale(QStringLiteral("ru"));
    }
    void init() {
        // Warnings are collected from before the app is built, so problems raised while creating
        // it also fail the test in cleanup.
        screen_test::failOnWarnings();
        m_logs = std::make_unique<LogCapture>();
        m_app = std::make_unique<AccountApp>();
        // The capture watches the talker before the HTTP logger is added, so every line the logger
        // writes through it is seen.
        m_logs->watch(app().client->talker);
        // This logger writes the debug HTTP log that the leak check reads.
        app().client->dio->addInterceptor(std::make_shared<TalkerHttpLogger>(app().client->talker));
        // Default answers for every test. A test replaces a route with a later on() call, for
        // example a 400 for register or a 401 for login.
        auto& b = app().backend;
        b.on("POST", "/api/v1/login", TestBackend::json(userAnswer("tok")));
        b.on("POST", "/api/v1/ais/subjInfo", TestBackend::json(kProfile));
        b.on("POST", "/api/v1/device-id/relation", TestBackend::json(QByteArray("{}")));
        b.on("GET", "/api/v1/logout", TestBackend::json(QByteArray("{}")));
        // Registration answers with a different token than login. The code-login test can then
        // tell which answer opened the session.
        b.on("POST", "/api/v1/register", TestBackend::json(userAnswer("registration-token")));
    }
    void cleanup() {
        // The banner model belongs to the OverlayService singleton. Banners are cleared so that
        // bannerTitled in the next test does not find this test's banner.
        clearOverlays();
        // The app is destroyed before the leak check, so anything logged while it shuts down is
        // checked too.
        m_app.reset();
        // No password or token the accounts used, and nothing the customer typed in or the server
        // answered about them (names, birth date, phone, e-mail), reached any log line.
        const QStringList leaks = m_logs->leaks({QStringLiteral("secret"), QStringLiteral("Mailed-42"), QStringLiteral("tok"),
                                                 QStringLiteral("registration-token"),
                                                 QStringLiteral("Петров"), QStringLiteral("Иван"), QStringLiteral("Сергеевич"),
                                                 QStringLiteral("01.02.1990"), QStringLiteral("ivan@example.ru"),
                                                 QStringLiteral("79001234567"), QStringLiteral("+7 (900) 123-4567"),
                                                 QStringLiteral("+7 (900) 123-45-67")});
        // The capture is freed before the QVERIFY2 checks. A failing check returns from cleanup at
        // once and would otherwise skip this step.
        m_logs.reset();
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join('\n')));
        // Any warning collected since failOnWarnings in init fails the test, with every warning
        // listed in the message.
        QVERIFY2(screen_test::warnings().isEmpty(), qPrintable(screen_test::warnings().join('\n')));
    }

    void guestLogsInFromMoreTab() {
        openMoreTab();
        openLoginScreen();
        QVERIFY(app().type(QStringLiteral("usernameField"), QStringLiteral(" ivan@example.ru ")));
        QVERIFY(app().type(QStringLiteral("passwordField"), QStringLiteral("secret")));
        app().tap(QStringLiteral("comeInButton"));
        expectLoggedInOnMoreTab();
        const auto login = app().backend.requestsTo(QStringLiteral("/api/v1/login"));
        QCOMPARE(login.size(), 1);
        QVERIFY(login.first().json().at("phone_or_email").as_string() == "ivan@example.ru"); // trimmed
        QVERIFY(login.first().json().at("password").as_string() == "secret");
        // There is no Authorization header: before the login answer no token exists to attach.
        QVERIFY(!login.first().hasHeader("Authorization"));
        // A direct login records exactly one analytics event, the login event.
        QCOMPARE(app().analytics->events, QStringList{QStringLiteral("Пользователь вошел в личный кабинет")});
    }

    void guestRegistersAndLogsInWithMailedPassword() {
        openRegistration();
        fillForm();
        app().tap(QStringLiteral("registerNowButton"));
        // The code field appears only once registration succeeded and the code page was pushed as
        // the fourth page.
        QTRY_VERIFY(app().item(QStringLiteral("codePasswordField")));
        QCOMPARE(app().router->depth(), 4);
        QCOMPARE(app().topScreen()->objectName(), QStringLiteral("EnterCodeScreen"));
        // The sent-password notice ends with the e-mail that was typed in the form.
        QVERIFY(app().item(QStringLiteral("passwordSentText"))->property("text").toString().endsWith(QStringLiteral("ivan@example.ru")));
        const auto registration = app().backend.requestsTo(QStringLiteral("/api/v1/register"));
        QCOMPARE(registration.size(), 1);
        // Compared as exact text, so both the key order and the masked formats of phone, policy
        // number and birth date count.
        QCOMPARE(QString::fromUtf8(registration.first().body),
                 QStringLiteral(R"({"firstname":"Иван","lastname":"Петров","patronymic":"Сергеевич","policy_number":"123456-789-012345",)"
                                R"("phone_number":"+7 (900) 123-4567","birthdate":"01.02.1990","email":"ivan@example.ru"})"));
        // The registration answer's token opens no session: only the code login does.
        QVERIFY(!app().session->loggedIn());
        // No interceptor means requests carry no token yet, which matches the session staying
        // closed.
        QCOMPARE(app().client->authInterceptors(), 0);

        QVERIFY(app().type(QStringLiteral("codePasswordField"), QStringLiteral("Mailed-42")));
        app().tap(QStringLiteral("codeComeInButton"));
        expectLoggedInOnMoreTab();
        // The success banner is looked up by its translated title. QTRY waits for it because it
        // appears after the code login completes.
        QTRY_VERIFY(bannerTitled(translate(QStringLiteral("successful_registration"))));
        const auto login = app().backend.requestsTo(QStringLiteral("/api/v1/login"));
        QCOMPARE(login.size(), 1);
        QVERIFY(login.first().json().at("phone_or_email").as_string() == "ivan@example.ru");
        QVERIFY(login.first().json().at("password").as_string() == "Mailed-42");
        // The session token is the login answer's "tok", not the registration answer's token.
        QCOMPARE(app().session->user()->apiToken, QStringLiteral("tok"));
        QCOMPARE(app().analytics->events, QStringList{kRegisteredEvent});
    }

    // Register is replaced with a 400 before the form opens, so the refusal message becomes the
    // banner title.
    void refusedRegistrationKeepsForm() {
        app().backend.on("POST", "/api/v1/register",
                         TestBackend::json(QByteArray(R"({"message":"Пользователь уже существует"})"), 400));
        openRegistration();
        fillForm();
        app().tap(QStringLiteral("registerNowButton"));
        QObject* banner = nullptr;
        // The double parentheses make the assignment a condition that QTRY_VERIFY can re-evaluate,
        // and the banner found is kept for the subtitle check.
        QTRY_VERIFY((banner = bannerTitled(QStringLiteral("Пользователь уже существует"))));
        QVERIFY(!banner->property("subtitle").toString().isEmpty());
        QTRY_VERIFY(app().item(QStringLiteral("registerNowButton")));
        QCOMPARE(app().router->depth(), 3);
        // After the refusal the form still holds the masked phone, so nothing is cleared or
        // reformatted.
        QCOMPARE(textOf(app().quick(), QStringLiteral("phoneField")), QStringLiteral("+7 (900) 123-4567"));
        QCOMPARE(textOf(app().quick(), QStringLiteral("emailField")), QStringLiteral("ivan@example.ru"));
        // The refused registration records no analytics event at all.
        QCOMPARE(app().analytics->events, QStringList());
        QVERIFY(!app().session->loggedIn());
    }

    void wrongMailedPasswordStaysOnCodePage() {
        openRegistration();
        fillForm();
        app().tap(QStringLiteral("registerNowButton"));
        QTRY_VERIFY(app().item(QStringLiteral("codePasswordField")));
        // Login is replaced only once the code page is up, so the 401 hits the code login alone
        // and not the earlier steps.
        app().backend.on("POST", "/api/v1/login", TestBackend::json(QByteArray(R"({"message":"Неверный пароль"})"), 401));
        QVERIFY(app().type(QStringLiteral("codePasswordField"), QStringLiteral("wrong")));
        app().tap(QStringLiteral("codeComeInButton"));
        QTRY_VERIFY(bannerTitled(QStringLiteral("Неверный пароль")));
        QTRY_VERIFY(app().item(QStringLiteral("codePasswordField")));
        QCOMPARE(app().router->depth(), 4);
        // The wrong password is left in the field for the user to correct.
        QCOMPARE(textOf(app().quick(), QStringLiteral("codePasswordField")), QStringLiteral("wrong"));
        QVERIFY(!app().session->loggedIn());
    }
};

// QTEST_MAIN rather than the GUI-less form, because these tests show a real window.
QTEST_MAIN(TestAccountFlow)
#include "tst_account_flow.moc"
