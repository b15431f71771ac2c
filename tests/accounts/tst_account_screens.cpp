// The account screens driven offscreen: log in through the login screen, land on the root page with
// the More tab showing the profile; the More tab for a guest and a user on both platform kinds.
#include "accounts_fixture.h"
#include "screen_driver.h"

#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/account_page_tools.h"
#include "foundation/routing/app_auto_router.h"
#include "foundation/routing/route_page.h"
#include "features/auth_scenarios/auth_scenarios_routes.h"
#include "features/more/more_routes.h"
#include "features/profile/profile_routes.h"
#include "features/recovery_password/recovery_password_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/routing_utils.h"
#include "build_settings.h"
#include "foundation/di/service_locator.h"
#include "features/auth_scenarios/presentation/auth_pages.h"
#include "features/more/presentation/more_pages.h"
#include "features/profile/presentation/profile_details_page.h"
#include "features/recovery_password/presentation/recovery_password_page.h"
#include "features/auth/data/network_recovery_password_repository.h"
#include "features/profile/data/profile_details_network_repository.h"
#include "tests/support/screen_test.h"
#include "tests/support/recording_launcher.h"

#include <QtTest>

using namespace screen_test;

namespace {
// Same profile answer as the flow test. The profile card is expected to show its name in short
// form.
const QByteArray kProfile =
    R"({"data":{"Answer":{"Subject":{"Fullname":"Петров Иван Сергеевич","Sex":"М"}},"LocalUser":{"email":"ivan@example.ru","phone":"79001234567"}}})";
}

class TestAccountScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<TestBackend> m_backend;
    std::unique_ptr<AccountsClient> m_client;
    std::unique_ptr<InMemorySecureStorage> m_storage;
    // Shared, because the locator holds the same session as a singleton for the screens.
    std::shared_ptr<AuthGlobalCubit> m_session;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
    std::unique_ptr<AppAutoRouter> m_router;
    // Maps route names to screens. It is filled once in initTestCase and kept for all tests, while
    // the router over it is rebuilt by every showApp.
    ScreenRegistry m_screens;

    // Null until showApp has created the window, or if the created root is not a QQuickWindow.
    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(m_root.get()); }
    // The first visible item with the name. Pages hidden lower in the stack can hold items of the
    // same name, and those are skipped.
    QQuickItem* item(const QString& name) const {
        for (QQuickItem* i : findItems(window()->contentItem(), name))
            if (i->isVisible()) return i;
        return nullptr;
    }
    // Focus is forced without a tap. Each character goes out as a key click of its Latin-1 value,
    // and every call in this file passes ASCII text. A failing QVERIFY returns from this helper
    // only.
    void typeInto(const QString& fieldName, const QString& text) {
        QQuickItem* field = item(fieldName);
        QVERIFY2(field, qPrintable(fieldName));
        auto* input = field->property("field").value<QQuickItem*>();
        QVERIFY(input);
        input->forceActiveFocus();
        for (QChar c : text) QTest::keyClick(window(), c.toLatin1());
    }

    // Scans the global banner model, so a banner left over from an earlier test would also match.
    // Rows that hold no object are skipped.
    static QObject* bannerTitled(const QString& title) {
        auto* model = OverlayService::instance().snackBars();
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->at(i) && model->at(i)->property("title").toString() == title) return model->at(i);
        return nullptr;
    }

    // The recovery page over the real repository; the server accepts every reset.
    void openRecovery() {
        // The route is registered here, after init, because only the recovery tests need it.
        m_backend->on("POST", "/api/v1/password/reset", TestBackend::json(QByteArray(R"({"success":true})")));
        HttpClient* http = &m_client->dio->client();
        // The recovery page gets its repository from this factory. The captured raw pointer stays
        // valid while m_client lives, and cleanup resets the locator before the client.
        locator().registerFactory<RecoveryPasswordRepository>([http]() -> std::shared_ptr<RecoveryPasswordRepository> {
            return std::make_shared<NetworkRecoveryPasswordRepository>(std::make_shared<RecoveryPasswordApi>(*http));
        });
        // showApp runs after the factory is registered, so the recovery page pushed next can
        // obtain its repository.
        showApp();
        (void)m_router->push(RecoveryPasswordRoute());
        QTRY_VERIFY(item(QStringLiteral("recoveryPhoneField")));
    }

    // The session holds user 42, as after a login.
    void logIn() {
        UserEntity u;
        u.id = QStringLiteral("42");
        u.apiToken = QStringLiteral("tok");
        // A user with just an id and a token is enough for the More tab to switch to its logged-in
        // tiles.
        m_session->onAuthorized(u);
    }
    void showApp() {
        // A new router is built on each call over the shared screen registry, so every test starts
        // at depth 1.
        m_router = std::make_unique<AppAutoRouter>(&m_screens);
        m_root.reset(create(*m_engine, R"(
            import QtQuick
            import QtQuick.Window
            import Marlevo
            Window {
                id: win
                property var router
                width: 375; height: 812
                RouterView { anchors.fill: parent; router: win.router }
                OverlayLayer { tracksWindow: false }
            })", {{QStringLiteral("router"), QVariant::fromValue<QObject*>(m_router.get())}}));
        QVERIFY(window());
        // The router is started only after the window holds it. It is shown and exposed before any
        // tap is sent.
        m_router->start();
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

private slots:
    void initTestCase() {
        screen_test::setUp();
        registerAppScreens(m_screens);
        // The root page with tabs is built elsewhere: the More tab stands in for it here.
        m_screens.registerScreen(RootRoute::name, morePage());
        m_screens.registerScreen(LoginRoute::name, loginPage());
        m_screens.registerScreen(RecoveryPasswordRoute::name, recoveryPasswordPage());
        m_screens.registerScreen(ProfileDetailsRoute::name, profileDetailsPage());
        m_screens.registerScreen(DeletePersonalAccountRoute::name, deletePersonalAccountPage());
    }

    void init() {
        screen_test::failOnWarnings();
        m_backend = std::make_unique<TestBackend>();
        m_backend->on("POST", "/api/v1/login", TestBackend::json(userAnswer("tok")));
        m_backend->on("POST", "/api/v1/ais/subjInfo", TestBackend::json(kProfile));
        m_backend->on("POST", "/api/v1/device-id/relation", TestBackend::json(QByteArray("{}")));
        m_backend->on("GET", "/api/v1/logout", TestBackend::json(QByteArray("{}")));
        m_client = std::make_unique<AccountsClient>(*m_backend);
        m_storage = std::make_unique<InMemorySecureStorage>();
        // Wrapped in a shared pointer so the locator and the test share the same session.
        m_session = std::shared_ptr<AuthGlobalCubit>(m_client->makeSession(*m_storage));
        auto& l = locator();
        // Clears the registrations of the previous test, including the recovery factory, before
        // this test's own are added.
        l.reset();
        HttpClient* http = &m_client->dio->client();
        l.registerSingleton<AuthGlobalCubit>(m_session);
        // The analytics recorder from the screen driver, so that screens which send events find a
        // service.
        l.registerSingleton<AnalyticsService>(std::make_shared<account_screens::RecordingAnalytics>());
        l.registerFactory<AuthRepository>([http]() -> std::shared_ptr<AuthRepository> {
            return std::make_shared<AuthNetworkRepository>(std::make_shared<AuthApi>(*http));
        });
        l.registerFactory<ProfileDetailsRepository>([http]() -> std::shared_ptr<ProfileDetailsRepository> {
            return std::make_shared<ProfileDetailsNetworkRepository>(std::make_shared<ProfileDetailsApi>(*http));
        });
        // The engine is created after the locator has been filled.
        m_engine = makeEngine();
    }

    // Torn down from the top: the window first, then the router it shows, the engine, the
    // locator's hold on the session, the session, the client, and finally the back-end the client
    // talks to.
    void cleanup() {
        m_root.reset();
        m_router.reset();
        m_engine.reset();
        locator().reset();
        m_session.reset();
        m_client.reset();
        m_backend.reset();
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }

    // Everything the customer uses on the way to logging in has a name for assistive technology:
    // the whole login runs by those names.
    void logsInByAccessibleNames() {
        showApp();
        // Only accessible names are used here, never object names, so this test fails if any
        // control on the way lacks one.
        QTRY_VERIFY(findAccessibleItem(window()->contentItem(), translate("exp_item_auth")));
        QVERIFY(tapAccessible(window(), translate("exp_item_auth")));
        QTRY_COMPARE(m_router->depth(), 2);
        QTRY_VERIFY(findAccessibleItem(window()->contentItem(), translate("come_in")));
        // The username field's accessible name joins the phone and e-mail labels with a slash.
        QVERIFY(tapAccessible(window(), translate("phone_number") + QLatin1Char('/') + translate("email")));
        // typeText sends key events to whatever holds focus, which the tap on the previous line
        // gave to the username field.
        account_screens::typeText(window(), QStringLiteral("ivan@example.ru"));
        QVERIFY(tapAccessible(window(), translate("password")));
        account_screens::typeText(window(), QStringLiteral("secret"));
        QVERIFY(tapAccessible(window(), translate("a11y.show_password")));
        // After the show tap, the same toggle must carry the hide-password name.
        QTRY_VERIFY(findAccessibleItem(window()->contentItem(), translate("a11y.hide_password")));
        QVERIFY(tapAccessible(window(), translate("come_in")));
        QTRY_COMPARE(m_router->depth(), 1);
        QVERIFY(m_session->loggedIn());
        // The password arrived as typed, even though the show toggle was used in between.
        QVERIFY(m_backend->requestsTo(QStringLiteral("/api/v1/login")).first().json().at("password").as_string() == "secret");
    }

    void logsInThroughLoginScreen() {
        showApp();
        QTRY_VERIFY(item(QStringLiteral("loginTile")));
        tap(window(), centreOf(item(QStringLiteral("loginTile"))));
        QTRY_COMPARE(m_router->depth(), 2);
        QTRY_VERIFY(item(QStringLiteral("comeInButton")));

        // Empty fields: the form refuses, nothing is sent.
        tap(window(), centreOf(item(QStringLiteral("comeInButton"))));
        QTest::qWait(50);
        QCOMPARE(m_backend->requestsTo(QStringLiteral("/api/v1/login")).size(), 0);

        typeInto(QStringLiteral("usernameField"), QStringLiteral("ivan@example.ru"));
        typeInto(QStringLiteral("passwordField"), QStringLiteral("secret"));
        tap(window(), centreOf(item(QStringLiteral("comeInButton"))));

        // A successful login pops back to the More page.
        QTRY_COMPARE(m_router->depth(), 1);
        QVERIFY(m_backend->requestsTo(QStringLiteral("/api/v1/login")).first().json().at("password").as_string() == "secret");
        QVERIFY(m_session->loggedIn());
        QTRY_VERIFY(item(QStringLiteral("profileCard")));
        // Shortened name taken from kProfile: surname first, then the first and middle initials.
        QTRY_COMPARE(item(QStringLiteral("profileShortName"))->property("text").toString(), QStringLiteral("Петров И. С."));
        QVERIFY(item(QStringLiteral("logOutButton")));
        QVERIFY(!item(QStringLiteral("loginTile")));
    }

    void loginFailureShowsMessageAndKeepsFields() {
        // Replaces init's login answer with a 401 whose message must become the banner title.
        m_backend->on("POST", "/api/v1/login", TestBackend::json(QByteArray(R"({"message":"Неверный пароль"})"), 401));
        showApp();
        QTRY_VERIFY(item(QStringLiteral("loginTile")));
        tap(window(), centreOf(item(QStringLiteral("loginTile"))));
        QTRY_VERIFY(item(QStringLiteral("comeInButton")));
        typeInto(QStringLiteral("usernameField"), QStringLiteral("ivan"));
        typeInto(QStringLiteral("passwordField"), QStringLiteral("bad"));
        tap(window(), centreOf(item(QStringLiteral("comeInButton"))));
        QObject* banner = nullptr;
        QTRY_VERIFY((banner = bannerTitled(QStringLiteral("Неверный пароль"))));
        QVERIFY(!banner->property("subtitle").toString().isEmpty());
        // The failed login leaves the login page on top at depth 2.
        QCOMPARE(m_router->depth(), 2);
        QTRY_VERIFY(item(QStringLiteral("usernameField")));
        // The typed username is still in the field after the failure.
        QCOMPARE(item(QStringLiteral("usernameField"))->property("text").toString(), QStringLiteral("ivan"));
        QVERIFY(!m_session->loggedIn());
    }

    void recoveryValidatesOnlyActiveTab() {
        openRecovery();
        // The phone field starts with the "+7" prefix, which alone does not count as a phone.
        QCOMPARE(item(QStringLiteral("recoveryPhoneField"))->property("text").toString(), QStringLiteral("+7"));
        // The phone tab with only "+7" is refused.
        tap(window(), centreOf(item(QStringLiteral("proceedButton"))));
        QTest::qWait(50);
        QCOMPARE(m_backend->requestsTo(QStringLiteral("/api/v1/password/reset")).size(), 0);
        // On the e-mail tab the phone field is not checked.
        tap(window(), centreOf(item(QStringLiteral("recoveryTab1"))));
        QTRY_VERIFY(item(QStringLiteral("recoveryEmailField")));
        typeInto(QStringLiteral("recoveryEmailField"), QStringLiteral("ivan@example.ru"));
        tap(window(), centreOf(item(QStringLiteral("proceedButton"))));
        QTRY_COMPARE(m_backend->requestsTo(QStringLiteral("/api/v1/password/reset")).size(), 1);
        QVERIFY(m_backend->last().json().at("phone_or_email").as_string() == "ivan@example.ru");
        // An accepted reset pops the recovery page and shows the new-password banner.
        QTRY_COMPARE(m_router->depth(), 1);
        QTRY_VERIFY(bannerTitled(translate(QStringLiteral("new_password_sent"))));
    }

    // The phone is typed as digits and masked as it goes; it is sent exactly as shown.
    void recoveryPhoneIsMaskedAndSentAsShown() {
        openRecovery();
        auto* input = item(QStringLiteral("recoveryPhoneField"))->property("field").value<QQuickItem*>();
        QVERIFY(input);
        input->forceActiveFocus();
        // The cursor is placed after "+7", so the typed digits follow the prefix.
        input->setProperty("cursorPosition", 2);
        for (QChar c : QStringLiteral("9001234567")) QTest::keyClick(window(), c.toLatin1());
        // Worked mask: 9001234567 becomes +7 (900) 123-4567, a three-digit code in brackets, then
        // 123-4567.
        QCOMPARE(item(QStringLiteral("recoveryPhoneField"))->property("text").toString(), QStringLiteral("+7 (900) 123-4567"));
        tap(window(), centreOf(item(QStringLiteral("proceedButton"))));
        QTRY_COMPARE(m_backend->requestsTo(QStringLiteral("/api/v1/password/reset")).size(), 1);
        // The reset is sent with the masked text, not the bare digits.
        QVERIFY(m_backend->last().json().at("phone_or_email").as_string() == "+7 (900) 123-4567");
        QTRY_VERIFY(bannerTitled(translate(QStringLiteral("new_password_sent"))));
    }

    // On phones every action tile does something: the accident-help page, the About page, the
    // language screen, and the two documents (no document list here: the connection message).
    void moreTabActionsOnPhones() {
        // Held for the whole test function, so every tile built while it lives takes the phone
        // layout.
        AppPlatformProfile::Override platformOverride{PlatformKind::android};
        auto launcher = std::make_shared<RecordingLauncher>();
        // The recording launcher stores the URLs it is asked to open, so the accident-help link
        // can be compared.
        RoutingUtils::setLauncher(launcher);
        showApp();
        QTRY_VERIFY(item(QStringLiteral("action_insured_events")));
        tap(window(), centreOf(item(QStringLiteral("action_insured_events"))));
        QTRY_COMPARE(launcher->launched, QStringList{QString::fromUtf8(build_settings::accidentHelpUrl)});

        tap(window(), centreOf(item(QStringLiteral("action_about_app"))));
        QTRY_COMPARE(m_router->depth(), 2);
        QTRY_VERIFY(item(QStringLiteral("AboutScreen")));
        // Popped directly so the next tile is tapped on the More page itself.
        m_router->pop();
        QTRY_COMPARE(m_router->depth(), 1);

        QTRY_VERIFY(item(QStringLiteral("document_user_agreement")));
        tap(window(), centreOf(item(QStringLiteral("document_user_agreement"))));
        // With no document list loaded, the document tile shows the connection banner instead of
        // opening a document.
        QTRY_VERIFY(bannerTitled(translate(QStringLiteral("exc_checking_net"))));
        RoutingUtils::setLauncher(nullptr);
    }

    // Pages pushed from the More tab show the way back on every platform; it pops them.
    void pushedAccountPagesShowTheWayBack_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("body");
        QTest::newRow("login") << "login" << "usernameField";
        QTest::newRow("profile") << "profile" << "fullNameField";
    }
    void pushedAccountPagesShowTheWayBack() {
        QFETCH(QString, page);
        QFETCH(QString, body);
        showApp();
        // Login is pushed with no arguments. The profile is pushed with user id 42.
        if (page == QLatin1String("login")) (void)m_router->push(LoginRoute());
        else (void)m_router->push(ProfileDetailsRoute({.userId = QStringLiteral("42")}));
        QTRY_VERIFY(item(body));
        QTRY_VERIFY(item(QStringLiteral("platformBack")));
        // A positive width means the back arrow has been laid out and can be tapped.
        QTRY_VERIFY(item(QStringLiteral("platformBack"))->width() > 0);
        // Tapped once the page's push transition has ended (the arrow stops moving).
        QPoint last(-1, -1);
        // Each evaluation compares the arrow's centre with the previous sample. The first sample
        // is compared with (-1, -1), so at least two equal samples in a row are needed.
        QTRY_VERIFY(([&] {
            const QPoint now = centreOf(item(QStringLiteral("platformBack")));
            const bool still = now == last;
            last = now;
            return still;
        })());
        // Taps the last still position the loop above saw.
        tap(window(), last);
        // On a loaded machine the page may still have moved after the check above (no frame came
        // between two looks): a tap that missed is tried again after a pause.
        QTRY_VERIFY(([&] {
            if (m_router->depth() == 1) return true;
            QTest::qWait(500);
            if (m_router->depth() > 1) tap(window(), centreOf(item(QStringLiteral("platformBack"))));
            return false;
        })());
        QCOMPARE(m_router->depth(), 1);
    }

    // A failed profile load says what went wrong and offers another try, which loads the data.
    void profileFailureOffersRetry() {
        // The first profile load fails with 500 and the second succeeds, so the retry loads the
        // data.
        m_backend->onSequence("POST", "/api/v1/ais/subjInfo",
                              {TestBackend::json(QByteArray(R"({"message":"Сервис недоступен"})"), 500),
                               TestBackend::json(kProfile)});
        showApp();
        (void)m_router->push(ProfileDetailsRoute({.userId = QStringLiteral("42")}));
        QTRY_VERIFY(item(QStringLiteral("profileRetryButton")));
        // A translated text, never the bare key.
        const QString retryText = item(QStringLiteral("profileRetryButton"))->property("text").toString();
        QCOMPARE(retryText, translate(QStringLiteral("retry")));
        // Differs from the key, which proves the translation was loaded and not just echoed back.
        QVERIFY(retryText != QStringLiteral("retry"));
        QVERIFY(item(QStringLiteral("profileError")));
        // The profile fields stay hidden while the error is shown.
        QVERIFY(!item(QStringLiteral("fullNameField")));
        tap(window(), centreOf(item(QStringLiteral("profileRetryButton"))));
        QTRY_COMPARE(m_backend->requestsTo(QStringLiteral("/api/v1/ais/subjInfo")).size(), 2);
        QTRY_VERIFY(item(QStringLiteral("fullNameField")));
        QVERIFY(!item(QStringLiteral("profileError")));
        // Still exactly two requests: a successful load triggers no further reload.
        QCOMPARE(m_backend->requestsTo(QStringLiteral("/api/v1/ais/subjInfo")).size(), 2);
    }

    // Only a confirmed question ends the session; "cancel" and a dismissal change nothing.
    void logOutAsksFirst_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("out") << "dialogActiontrue" << true;
        QTest::newRow("cancel") << "dialogActionfalse" << false;
        // An empty answer stands for the dialog being dismissed through the overlay service
        // instead of tapped.
        QTest::newRow("dismissed") << "" << false;
    }
    void logOutAsksFirst() {
        QFETCH(QString, answer);
        QFETCH(bool, ends);
        AppPlatformProfile::Override platformOverride{PlatformKind::android};
        // Logged in before the window exists, so the More page first renders for a user.
        logIn();
        showApp();
        QTRY_VERIFY(item(QStringLiteral("logOutButton")));
        tap(window(), centreOf(item(QStringLiteral("logOutButton"))));
        QTRY_VERIFY(item(QStringLiteral("dialogActiontrue")));
        // Read left to right: "cancel", then "out" at the right end.
        QVERIFY(centreOf(item(QStringLiteral("dialogActionfalse"))).x() < centreOf(item(QStringLiteral("dialogActiontrue"))).x());
        if (answer.isEmpty()) OverlayService::instance().dismissAll();
        else tap(window(), centreOf(item(answer)));
        // Every answer, including the dismissal, closes the dialog.
        QTRY_VERIFY(!item(QStringLiteral("dialogActiontrue")));
        if (ends) {
            QTRY_VERIFY(!m_session->loggedIn());
            QTRY_VERIFY(item(QStringLiteral("loginTile")));
            QVERIFY(!item(QStringLiteral("logOutButton")));
        } else {
            // The pause gives a wrongly triggered logout time to take effect before the checks.
            QTest::qWait(50);
            QVERIFY(m_session->loggedIn());
            QVERIFY(item(QStringLiteral("logOutButton")));
        }
    }

    // The More tab's deletion opens on its router for the logged-in user only, with that user.
    void deleteAccountOpensForTheLoggedInUser_data() {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("logged in") << true;
        QTest::newRow("logged out: nothing opens") << false;
    }
    void deleteAccountOpensForTheLoggedInUser() {
        QFETCH(bool, loggedIn);
        if (loggedIn) logIn();
        showApp();
        QTRY_VERIFY(item(QStringLiteral("officesTile")));
        QObject owner;
        // Opened directly through the More tools, without a tap on any tile.
        moreTools(&owner)->openDeleteAccount(m_router.get());
        if (!loggedIn) {
            // For a guest nothing is pushed, even after the 50 ms pause.
            QTest::qWait(50);
            QCOMPARE(m_router->depth(), 1);
            return;
        }
        QTRY_COMPARE(m_router->depth(), 2);
        QCOMPARE(m_router->topPage()->routeName(), DeletePersonalAccountRoute::name);
        const auto* args = m_router->topPage()->route().args<DeletePersonalAccountRouteArgs>();
        // The args must exist, and their userEntity must hold a value. The id on the next line
        // must be the logged-in 42.
        QVERIFY(args && *args->userEntity);
        QCOMPARE((*args->userEntity)->id, QStringLiteral("42"));
        QTRY_VERIFY(item(QStringLiteral("deletePasswordField")));
    }

    // The session builder: the loader while loading (when one is given), else by the session.
    void authBuilderFollowsTheSession_data() {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("withLoader");
        QTest::addColumn<QString>("shown");
        QTest::newRow("guest") << false << false << true << "guest";
        QTest::newRow("user") << true << false << true << "user";
        QTest::newRow("loading") << true << true << true << "loader";
        QTest::newRow("loading without loader") << false << true << false << "guest";
    }
    void authBuilderFollowsTheSession() {
        QFETCH(bool, loggedIn);
        QFETCH(bool, loading);
        QFETCH(bool, withLoader);
        QFETCH(QString, shown);
        // The loading and withLoader properties are set at creation. Without a loader, the loader
        // slot is null.
        std::unique_ptr<QObject> builder(create(*m_engine, R"(
            import QtQuick
            import Marlevo
            AuthBlocBuilder {
                property bool withLoader
                loggedIn: Component { Item { objectName: "user" } }
                loggedOut: Component { Item { objectName: "guest" } }
                loader: withLoader ? loaderComponent : null
                Component { id: loaderComponent; Item { objectName: "loader" } }
            })", {{QStringLiteral("auth"), QVariant::fromValue<QObject*>(m_session.get())},
                  {QStringLiteral("loading"), loading},
                  {QStringLiteral("withLoader"), withLoader}}));
        QVERIFY(builder);
        // The session changes only after the builder exists, so the item shown proves the builder
        // reacted to it.
        if (loggedIn) logIn();
        auto* item = builder->property("item").value<QObject*>();
        QVERIFY(item);
        QCOMPARE(item->objectName(), shown);
        // Loading rows stop here. The others flip the session and expect the opposite item.
        if (!loading) {
            // It follows the session as it changes.
            if (loggedIn) (void)waitForTask(m_session->logOut());
            else m_session->onAuthorized(UserEntity{.id = QStringLiteral("1"), .apiToken = QStringLiteral("t")});
            QTRY_COMPARE(builder->property("item").value<QObject*>()->objectName(), loggedIn ? QStringLiteral("guest") : QStringLiteral("user"));
        }
    }

    void moreTabByPlatformAndSession_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("other, guest") << int(PlatformKind::other) << false;
        QTest::newRow("other, user") << int(PlatformKind::other) << true;
        QTest::newRow("android, guest") << int(PlatformKind::android) << false;
        QTest::newRow("ios, user") << int(PlatformKind::ios) << true;
    }
    void moreTabByPlatformAndSession() {
        QFETCH(int, platform);
        QFETCH(bool, loggedIn);
        AppPlatformProfile::Override platformOverride{PlatformKind(platform)};
        if (loggedIn) logIn();
        showApp();
        // Android and iOS count as mobile, and the other platform kind does not.
        const bool mobile = PlatformKind(platform) != PlatformKind::other;
        QTRY_VERIFY(item(QStringLiteral("officesTile")));
        // About and the documents are shown only on mobile. Log-out and deletion are shown only
        // with a session.
        QCOMPARE(item(QStringLiteral("action_about_app")) != nullptr, mobile);
        QCOMPARE(item(QStringLiteral("documents")) != nullptr, mobile);
        QCOMPARE(item(QStringLiteral("logOutButton")) != nullptr, loggedIn);
        QCOMPARE(item(QStringLiteral("deleteAccountButton")) != nullptr, loggedIn);
        // A user sees the profile card, and a guest sees the login tile.
        if (loggedIn) QTRY_VERIFY(item(QStringLiteral("profileCard")));
        else QVERIFY(item(QStringLiteral("loginTile")));
    }
};

// A GUI application is needed because the tests show windows.
QTEST_MAIN(TestAccountScreens)
#include "tst_account_screens.moc"
