// Registration, password recovery and account deletion holders over the loopback back-end.
#include "accounts_fixture.h"

#include "foundation/localization/localization.h"
#include "features/auth/data/network_recovery_password_repository.h"
#include "features/auth_scenarios/domain/delete_personal_account_cubit.h"
#include "features/auth_scenarios/domain/recovery_bloc.h"
#include "features/auth_scenarios/domain/register_cubit.h"
#include "mock_auth_repository.h"
#include "tests/support/virtual_clock.h"

#include <QtTest>


namespace {
// Every value QML can read of a holder: its own properties and, within gadget values, theirs.
QString qmlReadable(const QVariant& v, int depth = 0) {
    // An invalid value, or nesting deeper than four gadget levels, gives an empty string. This
    // bounds the walk through gadgets that contain gadgets.
    if (!v.isValid() || depth > 4) return {};
    const QMetaType type = v.metaType();
    // Only gadget values are walked into. Every other value, QObject pointers included, is reduced
    // by QVariant::toString.
    const QMetaObject* gadget = (type.flags() & QMetaType::IsGadget) ? type.metaObject() : nullptr;
    if (!gadget) return v.toString();
    QString out;
    for (int i = 0; i < gadget->propertyCount(); ++i)
        out += qmlReadable(gadget->property(i).readOnGadget(v.constData()), depth + 1) + QLatin1Char('\n');
    return out;
}
QString qmlReadable(const QObject& holder) {
    QString out;
    const QMetaObject* meta = holder.metaObject();
    // Starting at QObject's property count skips objectName and reads only the properties the
    // holder's own classes add.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        out += qmlReadable(meta->property(i).read(&holder)) + QLatin1Char('\n');
    return out;
}
} // namespace

class TestAccountHolders : public QObject {
    Q_OBJECT

    static UserEntity loggedUser() {
        UserEntity u;
        u.id = QStringLiteral("42");
        u.email = QStringLiteral("i@e.ru");
        u.firstname = QStringLiteral("Иван");
        u.apiToken = QStringLiteral("session");
        return u;
    }

private slots:
    void registerSendsEventOnlyOnSuccess() {
        TestBackend backend;
        // The first register call is refused with 400 and the second succeeds. The test uses this
        // to see that the event comes only after the good answer.
        backend.onSequence("POST", "/api/v1/register",
                           {TestBackend::json(QByteArray(R"({"message":"Занято"})"), 400), TestBackend::json(userAnswer("r"))});
        AccountsClient client(backend);
        RegisterCubit cubit(client.repository());
        QStringList events;
        cubit.setEventSink([&](const QString& e) { events << e; });
        cubit.updateField(QStringLiteral("email"), QStringLiteral("i@e.ru"));
        cubit.updateField(QStringLiteral("lastname"), QStringLiteral("Петров"));
        // waiting() is already true when registerUser returns its task, before the task has been
        // awaited.
        auto failing = cubit.registerUser(cubit.state().registerUserEntity);
        QVERIFY(cubit.waiting());
        waitForTask(std::move(failing));
        QCOMPARE(events.size(), 0);
        // After the refusal, the error carries the body's message and the form entity keeps its
        // last name for a retry.
        QCOMPARE(cubit.state().registerState.error->message, QStringLiteral("Занято"));
        QCOMPARE(cubit.state().registerUserEntity.lastname, QStringLiteral("Петров"));
        // The second call receives the sequence's second, successful answer, and only then is the
        // event sent.
        auto ok = cubit.registerUser(cubit.state().registerUserEntity);
        waitForTask(std::move(ok));
        QCOMPARE(events, QStringList{QStringLiteral("Пользователь зарегистрировался в личном кабинете")});
        QVERIFY(cubit.state().registerState.hasData());
        QVERIFY(backend.last().json().at("email").as_string() == "i@e.ru");
    }

    // What QML reads of the account holders never holds the user's token.
    void stateForQmlCarriesNoToken() {
        TestBackend backend;
        backend.on("POST", "/api/v1/register", TestBackend::json(userAnswer("TOKEN-123")));
        backend.on("POST", "/api/v1/device-id/relation", TestBackend::json(QByteArray("{}")));
        AccountsClient client(backend);
        RegisterCubit cubit(client.repository());
        // Registers an empty form, because only the answer's token matters here.
        waitForTask(cubit.registerUser(cubit.state().registerUserEntity));
        QCOMPARE(cubit.state().registerState.data->apiToken, QStringLiteral("TOKEN-123"));
        // State is not exposed as a property at all. What QML can read is scanned by the walk on
        // the next line.
        QVERIFY(!cubit.property("state").isValid());
        QVERIFY2(!qmlReadable(cubit).contains(QStringLiteral("TOKEN-123")), qPrintable(qmlReadable(cubit)));

        InMemorySecureStorage storage;
        auto session = client.makeSession(storage);
        UserEntity user = loggedUser();
        user.apiToken = QStringLiteral("TOKEN-123");
        // onAuthorized stores a user carrying the token, so the session's QML properties are
        // checked while that user is held.
        session->onAuthorized(user);
        const QString shown = qmlReadable(*session);
        QVERIFY2(!shown.contains(QStringLiteral("TOKEN-123")), qPrintable(shown));
        // Finding the first name proves the walk reached the user's fields, so the missing token
        // means something.
        QVERIFY2(shown.contains(QStringLiteral("Иван")), qPrintable(shown)); // the walk does reach the user
    }

    // A second registration while one runs is ignored; the form's entity stays through the request.
    void registerIgnoredWhileWaiting() {
        // Mock delays advance only when clock.advance is called. The first registration therefore
        // stays pending while the second call is made.
        VirtualClock clock;
        auto repo = std::make_shared<MockAuthRepository>(clock);
        RegisterCubit cubit(repo);
        RegisterUserEntity form;
        form.email = QStringLiteral("i@e.ru");
        cubit.updateRegisterState(form);
        auto first = cubit.registerUser(form);
        QVERIFY(cubit.waiting());
        QCOMPARE(cubit.state().registerUserEntity, form);
        RegisterUserEntity other = form;
        other.email = QStringLiteral("other@e.ru");
        auto second = cubit.registerUser(other);
        // One advance by the mock's delay releases the single pending registration.
        clock.advance(MockAuthRepository::kDelay);
        waitForTask(std::move(second));
        waitForTask(std::move(first));
        // The repository saw only the first form, which shows the second call never reached it.
        QCOMPARE(repo->registrations, QList<RegisterUserEntity>{form});
        QCOMPARE(*cubit.state().registerState.data, MockAuthRepository::registeredUser());
        QCOMPARE(cubit.state().registerUserEntity, form);
    }

    void registerTextForm() {
        RegisterState s;
        s.registerUserEntity.lastname = QStringLiteral("Петров");
        const QString text = toText(s);
        // The text format is "Name(field: value, ...)", with empty fields written as nothing after
        // ": ".
        QVERIFY2(text.startsWith(QStringLiteral("RegisterState(registerState: ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(", registerUserEntity: RegisterUserEntity(firstname: , lastname: Петров, ")), qPrintable(text));
        // The closing "))" shows email is the entity's last field and the entity is the state's
        // last field.
        QVERIFY(text.endsWith(QStringLiteral("email: ))")));
    }

    void mockRepositoryAnswersCannedUsers() {
        VirtualClock clock;
        MockAuthRepository repo(clock);
        auto login = repo.login(QStringLiteral("a"), QStringLiteral("b"));
        // The login is parked on the virtual clock and cannot finish before the advance on the
        // next line.
        QCOMPARE(clock.sleepers(), 1);
        clock.advance(MockAuthRepository::kDelay);
        const UserEntity user = waitForTask(std::move(login));
        QVERIFY(!user.apiToken.isEmpty());
        QVERIFY(!user.firstname.isEmpty() && !user.lastname.isEmpty() && !user.patronymic.isEmpty());
        auto reg = repo.registerUser(RegisterUserEntity{});
        clock.advance(MockAuthRepository::kDelay);
        const UserEntity registered = waitForTask(std::move(reg));
        QCOMPARE(registered.id, QStringLiteral("1"));
        QVERIFY(!registered.policyNumber.isEmpty());
        auto removal = repo.deletePersonalAccount(QStringLiteral("pw"), user);
        // The mock's account deletion fails by throwing std::logic_error when its task is awaited.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, waitForTask(std::move(removal)));
    }

    void recoveryOutcomes_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("message");
        // Rows: a body with success true, an empty 200, success false with a message, and an error
        // status. The last two must report the body's message.
        QTest::newRow("sent") << QByteArray(R"({"success":true})") << 200 << true << "";
        QTest::newRow("empty success") << QByteArray() << 200 << true << "";
        QTest::newRow("refused in body") << QByteArray(R"({"success":false,"message":"Пользователь не найден"})") << 200 << false << "Пользователь не найден";
        QTest::newRow("refused by status") << QByteArray(R"({"message":"Нет такого"})") << 404 << false << "Нет такого";
    }
    void recoveryOutcomes() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(bool, done);
        QFETCH(QString, message);
        TestBackend backend;
        // An empty answer is served as an empty reply instead of JSON with an empty body.
        backend.on("POST", "/api/v1/password/reset", answer.isEmpty() ? TestBackend::empty(status) : TestBackend::json(answer, status));
        AccountsClient client(backend);
        RecoveryBloc bloc(std::make_shared<NetworkRecoveryPasswordRepository>(std::make_shared<RecoveryPasswordApi>(client.dio->client())));
        auto task = bloc.fetchedAccessRecovery(QStringLiteral("+7 (900) 123-45-67"));
        QVERIFY(bloc.waiting());
        waitForTask(std::move(task));
        QCOMPARE(bloc.state().kind, done ? RecoveryState::Kind::onDone : RecoveryState::Kind::onError);
        if (!done) QCOMPARE(bloc.state().error->message, message);
        // A default-constructed state prints as its initial form.
        QCOMPARE(toText(RecoveryState{}), QStringLiteral("RecoveryState.initial()"));
    }

    void deletionWithoutUserDoesNothing() {
        TestBackend backend;
        AccountsClient client(backend);
        // No session and no user are given, so deletion has nothing to act on.
        DeletePersonalAccountCubit cubit(client.repository(), nullptr, std::nullopt);
        auto task = cubit.deletePersonalAccount(QStringLiteral("pw"));
        waitForTask(std::move(task));
        // The short wait lets any queued work run before requests are counted. None may reach the
        // back-end, and the state must stay at its default.
        QTest::qWait(30);
        QCOMPARE(backend.count(), 0);
        QCOMPARE(cubit.state(), DeletePersonalAccountState{});
    }

    void deletionEndsSessionEvenAfterScreenLeft() {
        TestBackend backend;
        backend.on("POST", "/api/v1/login", TestBackend::json(userAnswer("confirmed")));
        // The removal answer is delayed by 100 ms, so the cubit can be closed and deleted while
        // that request is still pending.
        backend.on("GET", "/api/v1/remove", TestBackend::json(QByteArray("{}")).after(std::chrono::milliseconds(100)));
        backend.on("GET", "/api/v1/logout", TestBackend::json(QByteArray("{}")));
        backend.on("POST", "/api/v1/device-id/relation", TestBackend::json(QByteArray("{}")));
        AccountsClient client(backend);
        InMemorySecureStorage storage;
        auto session = client.makeSession(storage);
        session->onAuthorized(loggedUser());
        auto* cubit = new DeletePersonalAccountCubit(client.repository(), session.get(), loggedUser());
        auto task = cubit->deletePersonalAccount(QStringLiteral("pw"));
        // Three requests: the device-id link started by onAuthorized, the login that confirms the
        // password, and the removal.
        QVERIFY(backend.waitForRequests(3)); // link, login, remove
        cubit->close();
        // Deleting the cubit stands for the screen being left. The running task must still finish
        // and end the session.
        delete cubit;
        waitForTask(std::move(task));
        QVERIFY(!session->loggedIn());
        QCOMPARE(client.authInterceptors(), 0);
        // Removal is sent with the confirming login's token "confirmed", not with the session's
        // stored token.
        QCOMPARE(backend.requestsTo(QStringLiteral("/api/v1/remove")).first().header("Authorization").value_or(""),
                 QByteArray("Bearer confirmed"));
    }

    void deletionFailureKeepsSession_data() {
        QTest::addColumn<bool>("loginRefused");
        QTest::addColumn<QByteArray>("removal");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << true << QByteArray() << "Неверный пароль";
        QTest::newRow("removal refused in the body")
            << false << QByteArray(R"({"success":false,"message":"Есть действующий полис"})") << "Есть действующий полис";
        QTest::newRow("refused without a message")
            << false << QByteArray(R"({"success":false})") << translate(QStringLiteral("exc_something_went_wrong"));
    }
    void deletionFailureKeepsSession() {
        QFETCH(bool, loginRefused);
        QFETCH(QByteArray, removal);
        QFETCH(QString, message);
        TestBackend backend;
        if (loginRefused)
            backend.on("POST", "/api/v1/login", TestBackend::json(QByteArray(R"({"message":"Неверный пароль"})"), 401));
        else
            backend.on("POST", "/api/v1/login", TestBackend::json(userAnswer("confirmed")));
        backend.on("GET", "/api/v1/remove", TestBackend::json(removal));
        AccountsClient client(backend);
        InMemorySecureStorage storage;
        auto session = client.makeSession(storage);
        session->onAuthorized(loggedUser());
        DeletePersonalAccountCubit cubit(client.repository(), session.get(), loggedUser());
        // A rejected password, or a refusal in the body, must leave the session in place.
        auto task = cubit.deletePersonalAccount(QStringLiteral("bad"));
        waitForTask(std::move(task));
        // After a failure the connection state returns to none, and the error message matches the
        // row.
        QCOMPARE(cubit.state().connectionState, ConnectionState::none);
        QCOMPARE(cubit.state().error->message, message);
        QVERIFY(session->loggedIn());
        // Removal is requested only when the login was accepted, and no row sends a logout.
        QCOMPARE(backend.requestsTo(QStringLiteral("/api/v1/remove")).size(), loginRefused ? 0 : 1);
        QCOMPARE(backend.requestsTo(QStringLiteral("/api/v1/logout")).size(), 0);
    }
};

// The GUI-less main is enough here, because these holders are tested without any window.
QTEST_GUILESS_MAIN(TestAccountHolders)
#include "tst_account_holders.moc"
