// The registration form and the code page, opened from their routes in the app's table and driven
// with key events and taps, over the canned accounts repository (no server). Any QML warning
// fails the test.
#include "account_app_fixture.h"
#include "mock_auth_repository.h"

#include "foundation/localization/localization.h"
#include "features/auth_scenarios/domain/register_cubit.h"
#include "features/auth_scenarios/presentation/auth_pages.h"
#include "features/more/presentation/more_pages.h"
#include "features/profile/presentation/profile_details_page.h"
#include "features/recovery_password/presentation/recovery_password_page.h"
#include "tests/support/virtual_clock.h"
#include "features/auth_scenarios/auth_scenarios_routes.h"
#include "foundation/routing/root_route.h"

#include <QtTest>

using namespace account_screens;

namespace {
// The analytics event expected once per successful registration. Tests compare the app's recorded
// events list against it.
const QString kRegisteredEvent = QStringLiteral("Пользователь зарегистрировался в личном кабинете");
}

// init builds a fresh virtual clock, a canned repository over it, and an app over the repository
// for each test. cleanup tears them down in reverse, so no state carries from one test to the
// next.
class TestRegisterScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<VirtualClock> m_clock;
    // Records each registration and login it receives. Its answers only arrive once the virtual
    // clock is advanced by MockAuthRepository::kDelay.
    std::shared_ptr<MockAuthRepository> m_repo;
    std::unique_ptr<AccountApp> m_app;

    // Valid only between init and cleanup, while m_app is set.
    AccountApp& app() { return *m_app; }

    // Root page, then the routes given, each shown before the next is pushed.
    void open(const QList<PageRouteInfo>& routes) {
        // The app must be shown and its tabs present before any route is pushed. The depth starts
        // at 1 for the root page.
        QVERIFY(app().show());
        QTRY_VERIFY(app().tabs());
        for (const auto& r : routes) {
            // The depth is read before each push, and the loop waits until it has grown by one.
            // Each route is therefore on screen before the next is pushed; the value push returns
            // is not used.
            const int depth = app().router->depth();
            (void)app().router->push(r);
            QTRY_COMPARE(app().router->depth(), depth + 1);
        }
    }
    // Reads the field wrapper's hasError property. The item is looked up by object name and has to
    // exist.
    bool hasError(const QString& field) { return app().item(field)->property("hasError").toBool(); }
    QString errorText(const QString& field) { return app().item(field)->property("errorText").toString(); }

    // Fills every field with text that passes validation. The phone is typed without its prefix
    // and the birthdate as bare digits; the field masks add the separators, as the registration
    // test checks.
    void fillValidForm() {
        QVERIFY(app().type(QStringLiteral("lastnameField"), QStringLiteral("Петров")));
        QVERIFY(app().type(QStringLiteral("firstnameField"), QStringLiteral("Иван")));
        QVERIFY(app().type(QStringLiteral("patronymicField"), QStringLiteral("Сергеевич")));
        QVERIFY(app().type(QStringLiteral("policyNumberField"), QStringLiteral("123456789012345")));
        QVERIFY(app().type(QStringLiteral("phoneField"), QStringLiteral("9001234567")));
        QVERIFY(app().type(QStringLiteral("birthdateField"), QStringLiteral("01021990")));
        QVERIFY(app().type(QStringLiteral("emailField"), QStringLiteral("ivan@example.ru")));
    }

private slots:
    void initTestCase() {
        // The Russian locale is set so the expected error texts and translate() results match what
        // the screens show.
        screen_test::setUp(QString());
        Localization::instance().init(QLocale(QStringLiteral("ru")));
        Localization::instance().setLocale(QStringLiteral("ru"));
    }
    void init() {
        // Warnings are turned into failures at the start of each test, because cleanup checks the
        // collected list.
        screen_test::failOnWarnings();
        m_clock = std::make_unique<VirtualClock>();
        m_repo = std::make_shared<MockAuthRepository>(*m_clock);
        m_app = std::make_unique<AccountApp>(m_repo);
    }
    void cleanup() {
        // Overlays are cleared first so a modal or banner left by one test cannot show up in the
        // next. The app holds the repository, which was built over the clock, so they are released
        // in reverse order of creation.
        clearOverlays();
        m_app.reset();
        m_repo.reset();
        m_clock.reset();
        // Any QML warning collected during the test fails it, and its text is joined into the
        // failure message.
        QVERIFY2(screen_test::warnings().isEmpty(), qPrintable(screen_test::warnings().join('\n')));
    }

    // The login screen from its route is clean and its bottom label opens the registration.
    void loginScreenOpensRegistration() {
        open({LoginRoute()});
        // The label appears asynchronously, so the test waits for it before tapping.
        QTRY_VERIFY(app().item(QStringLiteral("registerLabel")));
        app().tap(QStringLiteral("registerLabel"));
        QTRY_COMPARE(app().router->topPage()->routeName(), RegisterUserRoute::name);
        QTRY_VERIFY(app().item(QStringLiteral("lastnameField")));
        // The screen's object name identifies which QML screen is on top.
        QCOMPARE(app().topScreen()->objectName(), QStringLiteral("RegisterUserScreen"));
    }

    // Pressing the button on an empty form marks all seven fields in error before anything is
    // sent. Even after the repository's delay, there is no registration, no event and no
    // navigation.
    void invalidFormSendsNothing() {
        open({RegisterUserRoute()});
        QTRY_VERIFY(app().item(QStringLiteral("registerNowButton")));
        QVERIFY(!hasError(QStringLiteral("emailField"))); // nothing is checked before the press
        app().tap(QStringLiteral("registerNowButton"));
        for (const char* f : {"lastnameField", "firstnameField", "patronymicField", "policyNumberField", "phoneField",
                              "birthdateField", "emailField"})
            QVERIFY2(hasError(QString::fromLatin1(f)), f);
        // Advancing past the delay shows that nothing was queued; the count is not merely still
        // pending.
        m_clock->advance(MockAuthRepository::kDelay);
        QCOMPARE(m_repo->registrations.size(), 0);
        QCOMPARE(app().analytics->events, QStringList());
        QCOMPARE(app().router->topPage()->routeName(), RegisterUserRoute::name);
    }

    // Each row gives the field, the typed text, the text shown and the expected error. Digits and
    // punctuation are dropped as they are typed ("Ivan-1 Пётр!" shows "Ivan- Пётр"). A hyphen at
    // the very end gives that field's error, but an inner hyphen does not.
    void nameFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("error");
        QTest::newRow("last name, only letters, blanks and hyphens") << "lastnameField" << "Ivan-1 Пётр!" << "Ivan- Пётр" << "";
        QTest::newRow("last name ending in a hyphen") << "lastnameField" << "Петров-" << "Петров-" << "Неверная фамилия";
        QTest::newRow("first name ending in a hyphen") << "firstnameField" << "Анна-" << "Анна-" << "Неверное имя";
        QTest::newRow("patronymic ending in a hyphen") << "patronymicField" << "Ивановна-" << "Ивановна-" << "Неверное отчество";
        QTest::newRow("double name") << "firstnameField" << "Анна-Мария" << "Анна-Мария" << "";
    }
    void nameFields() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, error);
        open({RegisterUserRoute()});
        QTRY_VERIFY(app().item(field));
        QVERIFY(app().type(field, typed));
        QCOMPARE(textOf(app().quick(), field), shown);
        QCOMPARE(errorText(field), error); // checked while typing
        // The cubit is taken from the top page's properties. The name stored in its entity must
        // match the text shown.
        auto* cubit = app().router->topPage()->properties().value(QStringLiteral("cubit")).value<RegisterCubit*>();
        const RegisterUserEntity e = cubit->state().registerUserEntity;
        // Picks the entity member for the field: last name, first name, or otherwise the
        // patronymic.
        const QString stored = field == "lastnameField" ? e.lastname : field == "firstnameField" ? e.firstname : e.patronymic;
        QCOMPARE(stored, shown);
    }

    // The first tap on the empty phone input fills in "+7 ", and ten typed digits complete the
    // mask. A second tap on the filled field leaves the text alone and raises no error.
    void phoneFieldGetsPrefixOnTap() {
        open({RegisterUserRoute()});
        QTRY_VERIFY(app().item(QStringLiteral("phoneField")));
        // Taps go to the inner input, which the wrapper exposes as its "field" property.
        QQuickItem* input = app().item(QStringLiteral("phoneField"))->property("field").value<QQuickItem*>();
        screen_test::tap(app().quick(), input);
        QCOMPARE(textOf(app().quick(), QStringLiteral("phoneField")), QStringLiteral("+7 "));
        typeText(app().quick(), QStringLiteral("9001234567"));
        QCOMPARE(textOf(app().quick(), QStringLiteral("phoneField")), QStringLiteral("+7 (900) 123-4567"));
        screen_test::tap(app().quick(), input);
        QCOMPARE(textOf(app().quick(), QStringLiteral("phoneField")), QStringLiteral("+7 (900) 123-4567"));
        QVERIFY(!hasError(QStringLiteral("phoneField")));
    }

    // The entity carries the texts as shown, mask separators included; the event follows success.
    void registrationSendsShownTextsAndOpensCodePage() {
        // After the login and registration routes are pushed, the stack holds three pages: root,
        // login and registration.
        open({LoginRoute(), RegisterUserRoute()});
        QTRY_VERIFY(app().item(QStringLiteral("lastnameField")));
        fillValidForm();
        QCOMPARE(textOf(app().quick(), QStringLiteral("policyNumberField")), QStringLiteral("123456-789-012345"));
        QCOMPARE(textOf(app().quick(), QStringLiteral("birthdateField")), QStringLiteral("01.02.1990"));
        app().tap(QStringLiteral("registerNowButton"));
        // The registration is sent at the tap itself, before the clock moves, so the count is
        // already 1.
        QCOMPARE(m_repo->registrations.size(), 1);
        const RegisterUserEntity sent = m_repo->registrations.first();
        // The entity takes the first name before the last name, then the patronymic, policy,
        // phone, birthdate and email, all as shown with mask separators.
        QCOMPARE(sent, (RegisterUserEntity{QStringLiteral("Иван"), QStringLiteral("Петров"), QStringLiteral("Сергеевич"),
                                          QStringLiteral("123456-789-012345"), QStringLiteral("+7 (900) 123-4567"),
                                          QStringLiteral("01.02.1990"), QStringLiteral("ivan@example.ru")}));
        // Waiting: the progress indicator instead of the form; a second press sends nothing.
        QTRY_VERIFY(!app().item(QStringLiteral("registerBody")));
        // The event is only recorded once the answer arrives, so the list is still empty while
        // waiting.
        QCOMPARE(app().analytics->events, QStringList());

        m_clock->advance(MockAuthRepository::kDelay);
        // After the delay, the code page is pushed as a fourth page. It is an unnamed screen
        // rather than a route.
        QTRY_COMPARE(app().router->depth(), 4);
        RoutePage* top = app().router->topPage();
        QVERIFY(!top->isNamed());
        QTRY_COMPARE(app().topScreen()->objectName(), QStringLiteral("EnterCodeScreen"));
        QCOMPARE(app().analytics->events, QStringList{kRegisteredEvent});

        // Back on the form, the code page is not pushed again; a new attempt pushes it anew.
        app().router->pop();
        QTRY_COMPARE(app().router->depth(), 3);
        QTRY_VERIFY(app().item(QStringLiteral("registerNowButton")));
        // After the pop, the wait gives a stray second push time to happen; the depth must stay at
        // 3 and the form keeps its texts.
        QTest::qWait(50);
        QCOMPARE(app().router->depth(), 3);
        QCOMPARE(textOf(app().quick(), QStringLiteral("emailField")), QStringLiteral("ivan@example.ru"));
        app().tap(QStringLiteral("registerNowButton"));
        m_clock->advance(MockAuthRepository::kDelay);
        QTRY_COMPARE(app().router->depth(), 4);
        QCOMPARE(m_repo->registrations.size(), 2);
        // A new press sends a second registration, pushes the code page again and records the
        // event a second time.
        QCOMPARE(app().analytics->events.size(), 2);
    }

    // A code login ends on the root page even with the login form below, logged in, with the banner.
    void codeLoginEndsOnRootLoggedIn() {
        // Pushes the code page directly over login and registration for a user whose email has
        // surrounding blanks. A successful code login then returns all the way to the root page at
        // depth 1, starts the session and shows the success banner.
        open({LoginRoute(), RegisterUserRoute()});
        UserEntity user = MockAuthRepository::registeredUser();
        user.email = QStringLiteral(" ivan@example.ru ");
        // enterCodePage gives the screen's component and its build step. The value pushScreen
        // returns is not used.
        const ScreenBinding page = enterCodePage(user);
        (void)app().router->pushScreen(page.component, page.build);
        QTRY_VERIFY(app().item(QStringLiteral("codePasswordField")));
        QVERIFY(app().item(QStringLiteral("passwordSentText"))->property("text").toString().contains(QStringLiteral("ivan@example.ru")));
        // The token never reaches the page.
        QVERIFY(app().router->topPage()->properties().value(QStringLiteral("user")).value<UserEntity>().apiToken.isEmpty());
        QVERIFY(app().type(QStringLiteral("codePasswordField"), QStringLiteral("Secret1")));
        app().tap(QStringLiteral("codeComeInButton"));
        QCOMPARE(m_repo->logins.size(), 1);
        // The login is sent with the trimmed email as the username and the typed code as the
        // password.
        QCOMPARE(m_repo->logins.first(), std::make_pair(QStringLiteral("ivan@example.ru"), QStringLiteral("Secret1")));
        // While the login is pending the form body is replaced by the progress indicator, so its
        // item disappears.
        QTRY_VERIFY(!app().item(QStringLiteral("enterCodeBody"))); // waiting
        m_clock->advance(MockAuthRepository::kDelay);
        QTRY_COMPARE(app().router->depth(), 1);
        QCOMPARE(app().router->topPage()->routeName(), RootRoute::name);
        QVERIFY(app().session->loggedIn());
        QVERIFY(bannerTitled(translate(QStringLiteral("successful_registration"))));
        QCOMPARE(app().analytics->events, QStringList()); // the code page sends no event
    }

    // Rows name the item tapped inside the help dialog and whether it should open the support
    // screen. Tapping the support text opens it, while the accept button only closes the dialog.
    void policyHelp_data() {
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<bool>("opensSupport");
        QTest::newRow("support text") << "policyHelpBody" << true;
        QTest::newRow("accept button") << "dialogActiontrue" << false;
    }
    void policyHelp() {
        QFETCH(QString, tapped);
        QFETCH(bool, opensSupport);
        open({RegisterUserRoute()});
        QTRY_VERIFY(app().item(QStringLiteral("policyHelpButton")));
        app().tap(QStringLiteral("policyHelpButton"));
        // Exactly one modal is open, and its handle carries the title shown in the dialog.
        QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 1);
        auto* handle = qobject_cast<ModalHandle*>(OverlayService::instance().modals()->at(0));
        QCOMPARE(handle->properties().value(QStringLiteral("title")).toString(), translate(QStringLiteral("help_register_info_title")));
        // The test waits until the tapped item is laid out with a width, so the tap lands on it.
        QTRY_VERIFY(app().item(tapped) && app().item(tapped)->width() > 0);
        QVERIFY(app().item(QStringLiteral("policyHelpBody"))->property("text").toString().contains(translate(QStringLiteral("support"))));
        app().tap(tapped);
        QTRY_COMPARE(OverlayService::instance().modals()->rowCount(), 0);
        // On the accept path the extra wait lets a stray push show up. The stack must stay at root
        // plus registration.
        if (!opensSupport) {
            QTest::qWait(50);
            QCOMPARE(app().router->depth(), 2);
            return;
        }
        // The support screen is pushed as an unnamed page on top of the registration form.
        QTRY_COMPARE(app().router->depth(), 3);
        QVERIFY(!app().router->topPage()->isNamed());
        QTRY_COMPARE(app().topScreen()->objectName(), QStringLiteral("SupportScreen"));
    }

    void bottomLabelReturnsToLogin() {
        open({LoginRoute(), RegisterUserRoute()});
        QTRY_VERIFY(app().item(QStringLiteral("bottomLabel")));
        // The label sits below the visible part of the form, so registerBody is scrolled to it
        // before the tap.
        app().scrollToAndTap(QStringLiteral("registerBody"), QStringLiteral("bottomLabel"));
        // The stack drops from 3 to 2, with the login page below back on top.
        QTRY_COMPARE(app().router->depth(), 2);
        QCOMPARE(app().router->topPage()->routeName(), LoginRoute::name);
    }

    // The insurer's documents are not part of this app: the consent link reports it.
    void personalDataLabelReportsMissingDocument() {
        open({RegisterUserRoute()});
        QTRY_VERIFY(app().item(QStringLiteral("personalDataLabel")));
        app().scrollToAndTap(QStringLiteral("registerBody"), QStringLiteral("personalDataLabel"));
        // Tapping the consent link shows the error banner and pushes nothing, so the depth stays
        // at 2.
        QTRY_VERIFY(bannerTitled(translate(QStringLiteral("exc_something_went_wrong"))));
        QCOMPARE(app().router->depth(), 2);
    }
};

// The QML screens need a full application object, not the GUI-less one.
QTEST_MAIN(TestRegisterScreens)
#include "tst_register_screens.moc"
