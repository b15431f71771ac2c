// The login holder and the profile details, end to end over the loopback back-end.
#include "accounts_fixture.h"

#include "features/auth_scenarios/domain/login_cubit.h"
#include "features/profile/data/profile_details_network_repository.h"
#include "features/profile/domain/profile_details_cubit.h"

#include <QSignalSpy>
#include <QtTest>

class TestLoginProfile : public QObject {
    Q_OBJECT
private slots:
    // Covers one successful login. The padded username is sent trimmed, a second press while the
    // first is pending sends no request, the token from the answer lands in the session, and the
    // state's text never contains the password.
    void loginSucceedsAndStartsSession() {
        TestBackend backend;
        backend.on("POST", "/api/v1/login", TestBackend::json(userAnswer("tok")));
        AccountsClient client(backend);
        InMemorySecureStorage storage;
        auto session = client.makeSession(storage);
        LoginCubit cubit(client.repository(), session.get());
        QSignalSpy ok(&cubit, &LoginCubit::loginSucceeded);
        cubit.setUsername(QStringLiteral("  ivan@example.ru "));
        cubit.setPassword(QStringLiteral("pw"));
        // login takes the password first and the username second. The other login calls below pass
        // them in the same order.
        auto first = cubit.login(cubit.password(), cubit.username());
        // A second press while the first runs sends nothing.
        QVERIFY(cubit.waiting());
        auto second = cubit.login(cubit.password(), cubit.username());
        // Both tasks are awaited, the duplicate one first. Whatever order they finish in, only one
        // POST may reach the backend.
        waitForTask(std::move(second));
        waitForTask(std::move(first));
        QCOMPARE(backend.requestsTo(QStringLiteral("/api/v1/login")).size(), 1);
        // The body's phone_or_email field holds the username with its leading and trailing blanks
        // removed.
        QVERIFY(backend.requestsTo(QStringLiteral("/api/v1/login")).first().json().at("phone_or_email").as_string()
                == "ivan@example.ru");
        QCOMPARE(ok.count(), 1);
        QVERIFY(cubit.succeeded());
        QVERIFY(session->loggedIn());
        QCOMPARE(session->state().userEntity->apiToken, QStringLiteral("tok"));
        // toText renders the whole state. The typed password "pw" must not appear anywhere in it.
        QVERIFY(!toText(cubit.state()).contains(QStringLiteral("pw")));
    }

    // A 401 answer with a message fails the login. loginFailed carries the server's message as its
    // first argument and some non-empty text as its second; the typed fields keep their values and
    // the session stays logged out.
    void loginFailureKeepsFields() {
        TestBackend backend;
        backend.on("POST", "/api/v1/login", TestBackend::json(QByteArray(R"({"message":"Неверный пароль"})"), 401));
        AccountsClient client(backend);
        InMemorySecureStorage storage;
        auto session = client.makeSession(storage);
        LoginCubit cubit(client.repository(), session.get());
        QSignalSpy failed(&cubit, &LoginCubit::loginFailed);
        cubit.setUsername(QStringLiteral("user"));
        cubit.setPassword(QStringLiteral("bad"));
        auto task = cubit.login(QStringLiteral("bad"), QStringLiteral("user"));
        waitForTask(std::move(task));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toString(), QStringLiteral("Неверный пароль"));
        // Only the presence of the second argument is checked, not its wording.
        QVERIFY(!failed.first().at(1).toString().isEmpty());
        QCOMPARE(cubit.username(), QStringLiteral("user"));
        QCOMPARE(cubit.password(), QStringLiteral("bad"));
        QVERIFY(cubit.state().loginStateSnapshot->hasError());
        QVERIFY(!session->loggedIn());
    }

    // A success status whose data has no token still counts as a failed login, so the session is
    // not started.
    void loginWithoutTokenIsAFailure() {
        TestBackend backend;
        backend.on("POST", "/api/v1/login", TestBackend::json(QByteArray(R"({"data":{"id":1}})")));
        AccountsClient client(backend);
        InMemorySecureStorage storage;
        auto session = client.makeSession(storage);
        LoginCubit cubit(client.repository(), session.get());
        auto task = cubit.login(QStringLiteral("p"), QStringLiteral("u"));
        waitForTask(std::move(task));
        QVERIFY(!cubit.succeeded());
        QVERIFY(!session->loggedIn());
    }

    // One profile load, end to end. It checks the request shape (path, lang query, JSON body,
    // bearer header) and how the answer is mapped into the entity.
    void profileRequest() {
        TestBackend backend;
        backend.on("POST", "/api/v1/ais/subjInfo", TestBackend::json(QByteArray(
            R"({"data":{"Info":{"UserId":1},"Answer":{"Subject":{"Fullname":"Петров Иван Сергеевич","Birthday":"01.02.1990","Sex":"М","Age":34}},"LocalUser":{"email":"i@e.ru","phone":"79001234567"}}})")));
        AccountsClient client(backend);
        // The interceptor is added to the client before the API is built over dio->client(), so
        // the request carries "Bearer tok".
        client.dio->addInterceptor(std::make_shared<AuthInterceptor>(QStringLiteral("tok")));
        ProfileDetailsCubit cubit(std::make_shared<ProfileDetailsNetworkRepository>(std::make_shared<ProfileDetailsApi>(client.dio->client())));
        auto task = cubit.load(QStringLiteral("42"), QStringLiteral("en"));
        waitForTask(std::move(task));
        const auto& r = backend.last();
        QCOMPARE(r.path, QStringLiteral("/api/v1/ais/subjInfo"));
        QCOMPARE(r.queryValue(QStringLiteral("lang")), QStringLiteral("en"));
        // The user id is sent as a JSON string, and the body holds nothing else.
        QCOMPARE(QString::fromUtf8(r.body), QStringLiteral(R"({"mv_user_id":"42"})"));
        QCOMPARE(r.header("Authorization").value_or(""), QByteArray("Bearer tok"));
        QVERIFY(cubit.state().hasData());
        const auto& e = *cubit.state().data;
        QCOMPARE(e.fullName, QStringLiteral("Петров Иван Сергеевич"));
        QCOMPARE(e.gender, profile::GenderType::male);
        // The eleven-digit phone "79001234567" splits as 7 | 900 | 123 | 4567 and is shown as "+7
        // (900) 123-4567".
        QCOMPARE(e.phone, QStringLiteral("+7 (900) 123-4567"));
        QCOMPARE(e.email, QStringLiteral("i@e.ru"));
    }

    // Each row gives the answer body, whether data is expected, the gender's enum name and the
    // formatted phone. Missing parts fall back to gender none and an empty phone, and "data": null
    // still yields data. Only the lowercase Cyrillic letter maps to female, while Latin "F" stays
    // none. A six-digit phone is dropped, and a leading 8 becomes +7. A wrong type for a field, or
    // a list in place of the object, gives no data.
    void profileAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("phone");
        QTest::newRow("data null") << QByteArray(R"({"data":null})") << true << "none" << "";
        QTest::newRow("female lower") << QByteArray(R"({"data":{"Answer":{"Subject":{"Sex":"ж"}}}})") << true << "female" << "";
        QTest::newRow("latin F") << QByteArray(R"({"data":{"Answer":{"Subject":{"Sex":"F"}}}})") << true << "none" << "";
        QTest::newRow("short phone") << QByteArray(R"({"data":{"LocalUser":{"phone":"900123"}}})") << true << "none" << "";
        QTest::newRow("phone with 8") << QByteArray(R"({"data":{"LocalUser":{"phone":"89001234567"}}})") << true << "none" << "+7 (900) 123-4567";
        QTest::newRow("name number") << QByteArray(R"({"data":{"Answer":{"Subject":{"Fullname":5}}}})") << false << "" << "";
        QTest::newRow("data list") << QByteArray(R"({"data":[]})") << false << "" << "";
    }
    // Runs once per row of profileAnswers_data.
    void profileAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, ok);
        QFETCH(QString, gender);
        QFETCH(QString, phone);
        TestBackend backend;
        backend.on("POST", "/api/v1/ais/subjInfo", TestBackend::json(answer));
        AccountsClient client(backend);
        ProfileDetailsCubit cubit(std::make_shared<ProfileDetailsNetworkRepository>(std::make_shared<ProfileDetailsApi>(client.dio->client())));
        auto task = cubit.load(QStringLiteral("1"), QStringLiteral("ru"));
        waitForTask(std::move(task));
        QCOMPARE(cubit.state().hasData(), ok);
        // A failed parse leaves connectionState at none. The error message equals the one
        // mapToErrorModel gives for a null cause.
        if (!ok) {
            QCOMPARE(cubit.state().connectionState, ConnectionState::none);
            QCOMPARE(cubit.state().error->message, mapToErrorModel(nullptr).message);
            return;
        }
        // enumName turns the enum into text so it can be compared with the row's gender column.
        QCOMPARE(enumName(cubit.state().data->gender), gender);
        QCOMPARE(cubit.state().data->phone, phone);
    }

    // Both an empty QString and the literal text "null" count as no user id.
    void profileWithoutUserIdSendsNothing_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << QString();
        QTest::newRow("null") << QStringLiteral("null");
    }
    void profileWithoutUserIdSendsNothing() {
        QFETCH(QString, id);
        TestBackend backend;
        AccountsClient client(backend);
        ProfileDetailsCubit cubit(std::make_shared<ProfileDetailsNetworkRepository>(std::make_shared<ProfileDetailsApi>(client.dio->client())));
        auto task = cubit.load(id, QStringLiteral("ru"));
        waitForTask(std::move(task));
        // The extra wait leaves time for any late request to arrive before the count of zero is
        // taken.
        QTest::qWait(30);
        QCOMPARE(backend.count(), 0);
        QVERIFY(cubit.state().hasError());
    }

    // shortName keeps the first word and adds initials: three words give two initials ("Петров И.
    // С."). Two or four words give only the second word's initial, and one word stays as it is. A
    // double blank between words adds no empty word.
    void shortName_data() {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three words") << "Петров Иван Сергеевич" << "Петров И. С.";
        QTest::newRow("four words") << "Петров Иван Сергеевич Оглы" << "Петров И.";
        QTest::newRow("two words") << "Петров Иван" << "Петров И.";
        QTest::newRow("one word") << "Петров" << "Петров";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("double blank") << "Петров  Иван" << "Петров И.";
    }
    void shortName() {
        QFETCH(QString, full);
        QFETCH(QString, expected);
        // shortName is static, so no cubit or backend is needed.
        QCOMPARE(ProfileDetailsCubit::shortName(full), expected);
    }
};

// No screens are created here, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TestLoginProfile)
#include "tst_login_profile.moc"
