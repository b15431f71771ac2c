// Accounts requests and the session holder against the loopback back-end.
#include "accounts_fixture.h"

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/network/http_error.h"
#include "features/auth/data/network_recovery_password_repository.h"
#include "features/auth/data/user_dto.h"

#include <QtTest>

namespace {
// Decodes the captured body as UTF-8 so it can be compared with an exact JSON literal, where key
// order, spacing and non-Latin text all matter.
QString bodyText(const TestBackend::Request& r) { return QString::fromUtf8(r.body); }
QString authHeader(const TestBackend::Request& r) { return QString::fromUtf8(r.header("Authorization").value_or("<none>")); }
} // namespace

// Each slot builds its own TestBackend and AccountsClient, so routes, captured requests and
// installed interceptors never carry over from one test to the next.
class TestAuth : public QObject {
    Q_OBJECT
private slots:
    // Login is an unauthenticated call: the test expects exactly one request, a body with the
    // login under phone_or_email, no Authorization header, and the answer's fields (token
    // included) copied into the returned UserEntity.
    void loginSendsCredentialsWithoutToken() {
        TestBackend backend;
        backend.on("POST", "/api/v1/login", TestBackend::json(userAnswer("tok-1")));
        AccountsClient client(backend);
        auto repo = client.repository();
        auto task = repo->login(QStringLiteral("ivan@example.ru"), QStringLiteral("secret"));
        UserEntity user = waitForTask(std::move(task));
        QCOMPARE(backend.count(), 1);
        QCOMPARE(backend.last().path, QStringLiteral("/api/v1/login"));
        QCOMPARE(bodyText(backend.last()), QStringLiteral(R"({"phone_or_email":"ivan@example.ru","password":"secret"})"));
        QVERIFY(!backend.last().hasHeader("Authorization"));
        QCOMPARE(user.id, QStringLiteral("42"));
        QCOMPARE(user.firstname, QStringLiteral("Иван"));
        QCOMPARE(user.phoneNumber, QStringLiteral("+7 (900) 123-45-67"));
        QCOMPARE(user.apiToken, QStringLiteral("tok-1"));
    }

    // Each row is a server answer and its status; ok says whether login must yield a user, id is
    // the expected id text, and a non-empty message is the server text the error must carry.
    void loginAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message"); // empty: the generic error
        QTest::newRow("only id and token") << QByteArray(R"({"data":{"id":7,"api_token":"t"}})") << 200 << true << "7" << "";
        // A missing id is still accepted and comes out as the text "null", while a textual id in a
        // later row is rejected.
        QTest::newRow("no id") << QByteArray(R"({"data":{"api_token":"t"}})") << 200 << true << "null" << "";
        // This row and the next three fail decoding (no usable data object or a wrongly typed
        // field), so the generic error is expected.
        QTest::newRow("data null") << QByteArray(R"({"data":null})") << 200 << false << "" << "";
        QTest::newRow("no data") << QByteArray(R"({"ok":true})") << 200 << false << "" << "";
        QTest::newRow("firstname number") << QByteArray(R"({"data":{"id":1,"firstname":5}})") << 200 << false << "" << "";
        QTest::newRow("id text") << QByteArray(R"({"data":{"id":"1"}})") << 200 << false << "" << "";
        QTest::newRow("empty body") << QByteArray() << 200 << false << "" << "";
        // A refused login with status 401 must pass the server's message through unchanged.
        QTest::newRow("refused") << QByteArray(R"({"message":"Неверный пароль"})") << 401 << false << "" << "Неверный пароль";
    }
    void loginAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(bool, ok);
        QFETCH(QString, id);
        QFETCH(QString, message);
        TestBackend backend;
        backend.on("POST", "/api/v1/login",
                   answer.isEmpty() ? TestBackend::empty(status) : TestBackend::json(answer, status));
        AccountsClient client(backend);
        auto repo = client.repository();
        auto task = repo->login(QStringLiteral("a"), QStringLiteral("b"));
        // Success and failure share one try block: a row that decodes must be marked ok, and since
        // these answers carry only id and token, the other fields must stay empty.
        try {
            UserEntity user = waitForTask(std::move(task));
            QVERIFY(ok);
            QCOMPARE(user.id, id);
            QCOMPARE(user.apiToken, QStringLiteral("t"));
            QCOMPARE(user.firstname, QString());
            QCOMPARE(user.email, QString());
        } catch (const ErrorModel& e) {
            // Failing rows must throw ErrorModel; if an ok row throws, its text is printed with
            // the failure.
            QVERIFY2(!ok, qPrintable(e.text()));
            // The generic error is whatever mapToErrorModel gives for a null input, so the test
            // follows that mapping instead of fixing its text and code here.
            if (message.isEmpty()) { QCOMPARE(e.message, mapToErrorModel(nullptr).message); QCOMPARE(e.code, mapToErrorModel(nullptr).code); }
            else QCOMPARE(e.message, message);
        }
    }

    // Registration must send every key in a fixed order, including patronymic as an empty string
    // although it is never set, with the fields renamed to the server's keys.
    void registerSendsAllKeysInOrder() {
        TestBackend backend;
        backend.on("POST", "/api/v1/register", TestBackend::json(userAnswer("reg")));
        AccountsClient client(backend);
        auto repo = client.repository();
        RegisterUserEntity e;
        e.firstname = QStringLiteral("Иван");
        e.lastname = QStringLiteral("Петров");
        e.phoneNumber = QStringLiteral("+7 (900) 123-45-67");
        e.policyNumber = QStringLiteral("001-123");
        e.birthdate = QStringLiteral("01.02.1990");
        e.email = QStringLiteral("i@e.ru");
        auto task = repo->registerUser(e);
        UserEntity user = waitForTask(std::move(task));
        QCOMPARE(user.lastname, QStringLiteral("Петров"));
        // An exact text comparison, so both key order and the camelCase to snake_case renaming are
        // checked.
        QCOMPARE(bodyText(backend.last()),
                 QStringLiteral(R"({"firstname":"Иван","lastname":"Петров","patronymic":"","policy_number":"001-123",)"
                                R"("phone_number":"+7 (900) 123-45-67","birthdate":"01.02.1990","email":"i@e.ru"})"));
        QVERIFY(!backend.last().hasHeader("Authorization"));
    }

    // The first reset answers a plain non-JSON body and the second a 422 with a message, so the
    // same route serves both cases in turn.
    void recoverySendsLoginAndReportsFailures() {
        TestBackend backend;
        backend.onSequence("POST", "/api/v1/password/reset",
                           {TestBackend::raw("ok"), TestBackend::json(QByteArray(R"({"message":"Нет такого"})"), 422)});
        AccountsClient client(backend);
        // Recovery is built directly on the client's HTTP client rather than through
        // client.repository().
        NetworkRecoveryPasswordRepository repo(std::make_shared<RecoveryPasswordApi>(client.dio->client()));
        auto first = repo.recoveryPassword(QStringLiteral("+7 (900) 123-45-67"));
        // A non-JSON success body must still let the task complete.
        waitForTask(std::move(first));
        QCOMPARE(bodyText(backend.last()), QStringLiteral(R"({"phone_or_email":"+7 (900) 123-45-67"})"));
        auto second = repo.recoveryPassword(QStringLiteral("x@y.z"));
        // A 422 surfaces as HttpError here, not as the ErrorModel that login failures produce.
        QVERIFY_THROWS_EXCEPTION(HttpError, waitForTask(std::move(second)));
    }

    // Each authorization links the device with action "create" under the current token, and a
    // second login replaces the auth interceptor instead of stacking another one.
    void twoLoginsLeaveOneInterceptorWithSecondToken() {
        TestBackend backend;
        backend.on("POST", "/api/v1/device-id/relation", TestBackend::json(QByteArray("{}")));
        AccountsClient client(backend);
        InMemorySecureStorage storage;
        auto session = client.makeSession(storage);
        UserEntity a;
        a.id = QStringLiteral("1");
        a.apiToken = QStringLiteral("first");
        UserEntity b = a;
        b.apiToken = QStringLiteral("second");
        QVERIFY(session->onAuthorized(a));
        // The device link is not awaited by onAuthorized, so the test waits for it to reach the
        // backend before reading it.
        QVERIFY(backend.waitForRequests(1));
        QCOMPARE(authHeader(backend.last()), QStringLiteral("Bearer first"));
        QVERIFY(backend.last().json().at("action").as_string() == "create");
        QVERIFY(session->onAuthorized(b));
        QVERIFY(backend.waitForRequests(2));
        QCOMPARE(authHeader(backend.last()), QStringLiteral("Bearer second"));
        // Exactly one interceptor remains after two logins, and the state holds the second user.
        QCOMPARE(client.authInterceptors(), 1);
        QCOMPARE(session->state().userEntity->apiToken, QStringLiteral("second"));
    }

    // Screens start protected requests as soon as the login is published: the token is on already.
    void loginIsPublishedWithTokenInstalled() {
        TestBackend backend;
        AccountsClient client(backend);
        InMemorySecureStorage storage;
        auto session = client.makeSession(storage);
        // Stays -1 if stateChanged never fires, which makes the final comparison fail.
        int interceptorsSeen = -1;
        // Records the interceptor count at the moment the state is published; 1 means the token
        // was installed before listeners were told.
        QObject::connect(session.get(), &CubitBase::stateChanged, session.get(),
                         [&] { interceptorsSeen = client.authInterceptors(); });
        UserEntity u;
        u.apiToken = QStringLiteral("tok");
        QVERIFY(session->onAuthorized(u));
        QCOMPARE(interceptorsSeen, 1);
    }

    // A user without apiToken is refused: onAuthorized returns false, nothing is installed and no
    // device link is sent.
    void userWithoutTokenIsNoSession() {
        TestBackend backend;
        AccountsClient client(backend);
        InMemorySecureStorage storage;
        auto session = client.makeSession(storage);
        UserEntity u;
        u.id = QStringLiteral("1");
        QVERIFY(!session->onAuthorized(u));
        QVERIFY(!session->loggedIn());
        QCOMPARE(client.authInterceptors(), 0);
        // Gives any stray asynchronous request time to arrive before asserting that none was made.
        QTest::qWait(50);
        QCOMPARE(backend.count(), 0);
    }

    void logOutSendsWithTokenThenEndsSession() {
        TestBackend backend;
        // The logout answer is held back 100 ms so the checks below can see the session end
        // locally before the server replies.
        backend.on("GET", "/api/v1/logout", TestBackend::json(QByteArray("{}")).after(std::chrono::milliseconds(100)));
        backend.on("POST", "/api/v1/device-id/relation", TestBackend::json(QByteArray("{}")));
        backend.on("GET", "/api/v1/protected", TestBackend::json(QByteArray("{}")));
        AccountsClient client(backend);
        InMemorySecureStorage storage;
        auto session = client.makeSession(storage);
        UserEntity u;
        u.id = QStringLiteral("5");
        u.apiToken = QStringLiteral("tok");
        session->onAuthorized(u);
        QVERIFY(backend.waitForRequests(1));
        // Drops the "create" device-link request so the counts below cover only logout traffic.
        backend.clearRequests();

        auto logout = session->logOut();
        waitForTask(std::move(logout));
        // Ended locally at once, before any answer.
        QVERIFY(!session->loggedIn());
        QCOMPARE(client.authInterceptors(), 0);
        // Two requests must follow: the logout GET and the device-link "remove", both carrying the
        // old token although the interceptor is already gone.
        QVERIFY(backend.waitForRequests(2));
        QCOMPARE(backend.requestsTo(QStringLiteral("/api/v1/logout")).size(), 1);
        QCOMPARE(authHeader(backend.requestsTo(QStringLiteral("/api/v1/logout")).first()), QStringLiteral("Bearer tok"));
        const auto rel = backend.requestsTo(QStringLiteral("/api/v1/device-id/relation"));
        QCOMPARE(rel.size(), 1);
        QVERIFY(rel.first().json().at("action").as_string() == "remove");
        QCOMPARE(authHeader(rel.first()), QStringLiteral("Bearer tok"));
        // Persistence may lag, so flushSaves is awaited before reading storage, where the entry
        // must then hold a null user.
        auto flush = session->flushSaves();
        waitForTask(std::move(flush));
        QCOMPARE(storage.value(QStringLiteral("AuthGlobalCubit")).value_or(QString()), QStringLiteral(R"({"userEntity":null})"));

        // A request asking for the access token after logout must go out without Authorization,
        // showing no interceptor is left to add it.
        HttpRequest r = HttpRequest::get(QStringLiteral("/api/v1/protected"));
        r.withAccessToken();
        auto later = client.dio->client().send(r);
        waitForTask(std::move(later));
        QVERIFY(!backend.last().hasHeader("Authorization"));
    }

    void logOutWhileServerUnreachableStillEndsSession() {
        AccountsClient client(*std::make_unique<TestBackend>());
        InMemorySecureStorage storage;
        auto session = client.makeSession(storage);
        UserEntity u;
        u.apiToken = QStringLiteral("tok");
        session->onAuthorized(u);
        // With no logout route registered, the task must still complete and the session must end
        // with its interceptor removed.
        auto logout = session->logOut();
        waitForTask(std::move(logout));
        QVERIFY(!session->loggedIn());
        QCOMPARE(client.authInterceptors(), 0);
    }

    // stored is the text under AuthGlobalCubit; an empty apiToken counts as no session, just like
    // a null user.
    void storedSessionSurvivesRestart_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("user with token") << QStringLiteral(R"({"userEntity":{"id":"9","firstname":"Анна","apiToken":"restored"}})") << true;
        QTest::newRow("user without token") << QStringLiteral(R"({"userEntity":{"id":"9","apiToken":""}})") << false;
        QTest::newRow("logged out") << QStringLiteral(R"({"userEntity":null})") << false;
        QTest::newRow("nothing stored") << QString() << false;
    }
    void storedSessionSurvivesRestart() {
        QFETCH(QString, stored);
        QFETCH(bool, loggedIn);
        TestBackend backend;
        backend.on("GET", "/api/v1/protected", TestBackend::json(QByteArray("{}")));
        AccountsClient client(backend);
        InMemorySecureStorage storage;
        if (!stored.isNull()) storage.set(QStringLiteral("AuthGlobalCubit"), stored);
        auto session = client.makeSession(storage);
        // Recovery reads storage; the protected request afterwards shows whether the restored
        // token was installed.
        auto recover = session->recoverState();
        waitForTask(std::move(recover));
        QCOMPARE(session->loggedIn(), loggedIn);
        HttpRequest r = HttpRequest::get(QStringLiteral("/api/v1/protected"));
        r.withAccessToken();
        auto request = client.dio->client().send(r);
        waitForTask(std::move(request));
        QCOMPARE(authHeader(backend.last()), loggedIn ? QStringLiteral("Bearer restored") : QStringLiteral("<none>"));
        // Restoring does not link the device again.
        QCOMPARE(backend.requestsTo(QStringLiteral("/api/v1/device-id/relation")).size(), 0);
        // The restored first name shows that the whole user was read back, not only the token.
        if (loggedIn) QCOMPARE(session->state().userEntity->firstname, QStringLiteral("Анна"));
    }

    // Malformed stored text makes the recovery task throw some std::exception and leaves the
    // session logged out.
    void unreadableStoredSessionFailsRecovery() {
        TestBackend backend;
        AccountsClient client(backend);
        InMemorySecureStorage storage;
        storage.set(QStringLiteral("AuthGlobalCubit"), QStringLiteral("{not json"));
        auto session = client.makeSession(storage);
        auto recover = session->recoverState();
        QVERIFY_THROWS_EXCEPTION(std::exception, waitForTask(std::move(recover)));
        QVERIFY(!session->loggedIn());
    }

    // The login sent to confirm is the phone when present, else the email, else an empty string.
    void deleteAccountConfirmsThenRemoves_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("login");
        QTest::newRow("phone first") << "+7 (900) 123-45-67" << "i@e.ru" << "+7 (900) 123-45-67";
        QTest::newRow("email when no phone") << "" << "i@e.ru" << "i@e.ru";
        QTest::newRow("neither") << "" << "" << "";
    }
    // Deletion first confirms the password with a login, then calls remove with the token that
    // login returned.
    void deleteAccountConfirmsThenRemoves() {
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(QString, login);
        TestBackend backend;
        backend.on("POST", "/api/v1/login", TestBackend::json(userAnswer("confirmed")));
        backend.on("GET", "/api/v1/remove", TestBackend::json(QByteArray("{}")));
        AccountsClient client(backend);
        // An interceptor with another token is already installed, yet the removal must carry the
        // confirming login's token rather than this one.
        client.dio->addInterceptor(std::make_shared<AuthInterceptor>(QStringLiteral("session")));
        auto repo = client.repository();
        UserEntity u;
        u.phoneNumber = phone;
        u.email = email;
        auto task = repo->deletePersonalAccount(QStringLiteral("pw"), u);
        waitForTask(std::move(task));
        // Exactly two requests, in order: the confirming login and then the removal.
        QCOMPARE(backend.count(), 2);
        QVERIFY(backend.requests()[0].json().at("phone_or_email").as_string() == toStd(login));
        QCOMPARE(backend.requests()[1].path, QStringLiteral("/api/v1/remove"));
        QCOMPARE(authHeader(backend.requests()[1]), QStringLiteral("Bearer confirmed"));
    }

    // Three failure cases share one backend; each later on() for the login route is expected to
    // take over from the earlier answer.
    void deleteAccountFailures() {
        TestBackend backend;
        AccountsClient client(backend);
        auto repo = client.repository();
        UserEntity u;
        u.email = QStringLiteral("i@e.ru");
        // Wrong password: the login's ErrorModel, no removal.
        backend.on("POST", "/api/v1/login", TestBackend::json(QByteArray(R"({"message":"Неверный пароль"})"), 401));
        auto wrong = repo->deletePersonalAccount(QStringLiteral("pw"), u);
        QVERIFY_THROWS_EXCEPTION(ErrorModel, waitForTask(std::move(wrong)));
        // No token from the confirming login.
        backend.on("POST", "/api/v1/login", TestBackend::json(QByteArray(R"({"data":{"id":1}})")));
        // The confirming login answers without api_token, so deletion must stop before removal
        // with a runtime_error.
        auto noToken = repo->deletePersonalAccount(QStringLiteral("pw"), u);
        try {
            waitForTask(std::move(noToken));
            QFAIL("no failure");
        } catch (const std::runtime_error& e) {
            // The exact error text is part of what is checked.
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Token is empty!"));
        }
        // The removal refused by the server is a failure, not a success.
        backend.on("POST", "/api/v1/login", TestBackend::json(userAnswer("t")));
        // Login now succeeds, and the removal is answered with status 500.
        backend.on("GET", "/api/v1/remove", TestBackend::json(QByteArray(R"({"message":"Нельзя"})"), 500));
        auto refused = repo->deletePersonalAccount(QStringLiteral("pw"), u);
        QVERIFY_THROWS_EXCEPTION(HttpError, waitForTask(std::move(refused)));
        // Only this last case reaches the removal: the earlier two stopped at the login.
        QCOMPARE(backend.requestsTo(QStringLiteral("/api/v1/remove")).size(), 1);
    }

    // A success status whose body refuses the removal is a failure with the server's message.
    void deleteAccountRefusedInTheBody_data() {
        // refused marks answers whose body declines the removal despite status 200; message is the
        // text the exception must carry.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");
        QTest::newRow("success false") << QByteArray(R"({"success":false,"message":"Есть действующий полис"})") << true
                                       << "Есть действующий полис";
        QTest::newRow("status error") << QByteArray(R"({"status":"error","message":"Нельзя"})") << true << "Нельзя";
        // A refusal without a message must give an empty message, not a missing one treated
        // differently.
        QTest::newRow("status false, no message") << QByteArray(R"({"status":false})") << true << "";
        QTest::newRow("success true") << QByteArray(R"({"success":true,"message":"Удалено"})") << false << "";
        // An empty object counts as success, so only an explicit refusal in the body fails.
        QTest::newRow("empty object") << QByteArray("{}") << false << "";
    }
    void deleteAccountRefusedInTheBody() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, refused);
        QFETCH(QString, message);
        TestBackend backend;
        backend.on("POST", "/api/v1/login", TestBackend::json(userAnswer("t")));
        backend.on("GET", "/api/v1/remove", TestBackend::json(answer));
        AccountsClient client(backend);
        UserEntity u;
        u.email = QStringLiteral("i@e.ru");
        auto repo = client.repository();
        auto task = repo->deletePersonalAccount(QStringLiteral("pw"), u);
        // Accepted rows only need to complete without throwing.
        if (!refused) {
            waitForTask(std::move(task));
            return;
        }
        try {
            waitForTask(std::move(task));
            QFAIL("a refused removal succeeded");
        } catch (const AppException& e) {
            QCOMPARE(e.message().value_or(QString()), message);
            // The exception carries the transport status 200 as its code, since the HTTP exchange
            // itself succeeded.
            QCOMPARE(e.code(), std::optional<int>(200));
        }
    }

    // The readable text forms of the dto and the state must hide the token, while the JSON form
    // keeps it under the server's key.
    void textFormsHideToken() {
        UserDto dto = fromJsonText<UserDto>(QStringLiteral(R"({"id":3,"firstname":"Ира","api_token":"SECRET"})"));
        QVERIFY(dto.text().startsWith(QStringLiteral("UserDto(id: 3, firstname: Ира")));
        QVERIFY(!dto.text().contains(QStringLiteral("SECRET")));
        // The state is built from the entity the dto converts to, so the token travels into it.
        AuthGlobalState s{dto.toEntity()};
        QVERIFY(toText(s).startsWith(QStringLiteral("AuthGlobalState(userEntity: ")));
        QVERIFY(!toText(s).contains(QStringLiteral("SECRET")));
        // The writer uses the server's keys.
        QCOMPARE(fromJson<UserDto>(toJson(dto)), dto);
        QVERIFY(toJsonText(dto).contains(QStringLiteral(R"("api_token":"SECRET")")));
    }
};

// Builds a main that runs every slot under a QCoreApplication without a GUI, which supplies the
// event loop the asynchronous requests need.
QTEST_GUILESS_MAIN(TestAuth)
#include "tst_auth.moc"
