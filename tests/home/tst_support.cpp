// Appeals: the request body (keys in the server's order, no token), the appeal a form makes
// (names, the policy number, the switches), the holder's one send at a time, and the support
// tab and feedback page offscreen (a sent appeal closes the page with the completion snack bar; a
// failed one keeps the page and its text). Fails on any QML warning.

#include "tests/home/home_fixture.h"

#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "foundation/routing/route_page.h"
#include "foundation/di/service_locator.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/support/data/support_network_repository.h"
#include "features/support/domain/write_appeal_cubit.h"
#include "features/support/presentation/feedback_form_model.h"
#include "features/support/presentation/support_pages.h"
#include "libs/talker_service/talker_service.h"
#include "tests/osago_flow/screen_helpers.h"
#include "tests/support/loopback_client.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <boost/json.hpp>

#include <QCoroTimer>

#include <QtTest>

using namespace home_test;

namespace {
// Passes the key through translate, so expected titles and row data match the localized strings
// the pages show instead of fixed texts.
QString t(const char* key) { return translate(QString::fromLatin1(key)); }

// Theme, name, phone, mail and text stay fixed; only the type, the policy switch, the number and
// the client answer vary, which are exactly the parts in which the requestBody rows differ.
AppealEntity appeal(std::optional<QString> type, bool valid, std::optional<QString> policy, std::optional<bool> client) {
    return AppealEntity{QStringLiteral("Тема"), std::move(type), QStringLiteral("Иванов Иван"), QStringLiteral("+7 (900) 123-45-67"),
                        QStringLiteral("ivan@example.ru"), QStringLiteral("Текст"), valid, std::move(policy), client};
}

// boost::json objects keep their keys in insertion order and serialize writes them without
// whitespace, so comparing against literal bytes also checks the key order of the sent body.
QByteArray bodyOf(const TestBackend::Request& r) { return QByteArray::fromStdString(boost::json::serialize(r.json())); }

// A repository that waits for the test before it answers or fails.
class HeldSupportRepository : public SupportRepository {
public:
    // Counted on entry, before the wait, so a send that later fails is still counted.
    int calls = 0;
    // Read once at the start of each call, so switching it while a send waits changes only the
    // next call.
    bool fail = false;
    // A copy of every appeal passed in, in call order; the tests read first() and last().
    QList<AppealEntity> sent;
    QCoro::Task<> sendFeedback(AppealEntity a) override {
        ++calls;
        sent << a;
        const bool failing = fail; // nothing of this object is read after the wait
        // The 50 ms wait keeps a send in flight, so a test can see the cubit sending and start a
        // second send meanwhile.
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        // The exception leaves the coroutine after the wait, so the failure reaches the awaiting
        // caller later, as a network error would.
        if (failing) throw std::runtime_error("offline");
    }
};
} // namespace

// init gives every test a fresh locator with recording analytics, a recording launcher and a held
// repository; the talker lives for the whole case.
class TestSupport : public QObject {
    Q_OBJECT
    TalkerService m_talker;
    // Registered in init as the AnalyticsService singleton; the screen tests read its events.
    std::shared_ptr<RecordingAnalytics> m_analytics;
    std::shared_ptr<RecordingLauncher> m_launcher;
    // The factory registered in init returns this same object on every resolve, so the page's
    // cubit and the test share its counters and its fail flag.
    std::shared_ptr<HeldSupportRepository> m_repository;
    // Closed in cleanup after every test.
    screen_helpers::RouterWindow m_app;

    // `route`: a route's page as a plain page; empty: the feedback page.
    void openPage(const QString& route, const QString& screen) {
        QVERIFY(m_app.open());
        // An empty route takes the feedback binding straight from SupportPages; any other route is
        // looked up in the window's registry.
        const ScreenBinding page = route.isEmpty() ? SupportPages::feedback() : m_app.screens->binding(route);
        (void)m_app.router->pushScreen(page.component, page.build);
        QVERIFY(m_app.onTop(screen));
    }

    // Form fields are wrappers whose "field" property holds the editable item; a missing wrapper
    // gives null, which typeInto reports by field name.
    QQuickItem* input(const char* field) {
        QQuickItem* f = m_app.item(QString::fromLatin1(field));
        return f ? f->property("field").value<QQuickItem*>() : nullptr;
    }
    void typeInto(const char* field, const QString& text) {
        QQuickItem* i = input(field);
        QVERIFY2(i, field);
        m_app.press(i);
        // Typed keys go to the focused item, so typing waits until the press has given the input
        // active focus.
        QTRY_VERIFY(i->hasActiveFocus());
        screen_helpers::typeText(m_app.window(), text);
    }

private slots:
    void initTestCase() {
        // Set once for the case; the talker is handed to every LoopbackClient made in requestBody.
        m_talker.setEchoToStderr(false);
        screen_test::setUp();
    }
    void init() {
        // Armed again before every test, so any QML warning fails that test.
        screen_test::failOnWarnings();
        // Cleared before registering, so no service from an earlier test is resolved here.
        locator().reset();
        m_analytics = std::make_shared<RecordingAnalytics>();
        m_launcher = std::make_shared<RecordingLauncher>();
        m_repository = std::make_shared<HeldSupportRepository>();
        RoutingUtils::setLauncher(m_launcher);
        locator().registerSingleton<AnalyticsService>(m_analytics);
        locator().registerFactory<SupportRepository>([repo = m_repository]() -> std::shared_ptr<SupportRepository> { return repo; });
    }
    void cleanup() {
        m_app.close();
        // The window is closed before the locator is reset, so the pages go before the services
        // they resolved.
        locator().reset();
    }

    // ---- the request -----------------------------------------------------------------------
    void requestBody_data() {
        QTest::addColumn<AppealEntity>("appeal");
        QTest::addColumn<QByteArray>("body");
        // Cyrillic literals pass through fromUtf8 and back, so the expected bytes are UTF-8 like
        // the serialized body.
        const QByteArray head = QString::fromUtf8("{\"theme\":\"Тема\",").toUtf8();
        const QByteArray contacts = QString::fromUtf8("\"phone\":\"+7 (900) 123-45-67\",\"mail\":\"ivan@example.ru\",\"text\":\"Текст\",").toUtf8();
        const QByteArray name = QString::fromUtf8("\"name\":\"Иванов Иван\",").toUtf8();
        // A guest row: the type and the client answer go as null, and the policy switch goes as a
        // string, not as a boolean.
        QTest::newRow("guest, no type, no client answer")
            << appeal(std::nullopt, false, std::nullopt, std::nullopt)
            << head + QString::fromUtf8("\"type\":null,\"valid\":\"Нет\",").toUtf8() + name + contacts + "\"client\":null}";
        // The policy number sits between the name and the contacts.
        QTest::newRow("with a policy number")
            << appeal(QStringLiteral("Ипотека"), true, QStringLiteral("123456-789-012345"), true)
            << head + QString::fromUtf8("\"type\":\"Ипотека\",\"valid\":\"Да\",").toUtf8() + name
                   + "\"policy_number\":\"123456-789-012345\"," + contacts + "\"client\":true}";
        // With the switch on but no number the policy_number key is absent, not null.
        QTest::newRow("switch on, no number: the key is left out")
            << appeal(std::nullopt, true, std::nullopt, false)
            << head + QString::fromUtf8("\"type\":null,\"valid\":\"Да\",").toUtf8() + name + contacts + "\"client\":false}";
    }
    void requestBody() {
        QFETCH(AppealEntity, appeal);
        QFETCH(QByteArray, body);
        TestBackend backend;
        backend.on("POST", QStringLiteral("/api/v1/feedback/send"), TestBackend::json(QByteArray("{\"message\":\"ok\"}")));
        LoopbackClient link(backend, m_talker); // a user's token is installed
        SupportNetworkRepository repository(link.client());
        waitForTask(repository.sendFeedback(appeal));
        QCOMPARE(backend.count(), 1);
        const auto& r = backend.last();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QStringLiteral("/api/v1/feedback/send"));
        // Although the client holds a token, the feedback request carries no Authorization header.
        QVERIFY(!r.hasHeader("Authorization"));
        QCOMPARE(bodyOf(r), body);
    }

    // ---- the appeal of the form ------------------------------------------------------------
    void appealOfTheForm_data() {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("patronymic");
        QTest::addColumn<QString>("policyText");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("name");
        // The number column uses the same "-" that value_or substitutes below, so a missing number
        // compares equal.
        QTest::addColumn<QString>("number"); // "-": none
        QTest::newRow("guest without patronymic") << "Иванов" << "" << "" << false << "Иванов Иван" << "-";
        QTest::newRow("full name") << "Иванов" << "Петрович" << "" << false << "Иванов Иван Петрович" << "-";
        // With no surname the name alone is used, with no blank before it.
        QTest::newRow("no surname: no leading blank") << "" << "" << "" << false << "Иван" << "-";
        // A chosen list entry gives only its number part, without the kind in front of it.
        QTest::newRow("chosen policy gives its number") << "Иванов" << "" << "Осаго 123456-789-012345" << true << "Иванов Иван"
                                                        << "123456-789-012345";
        QTest::newRow("typed number") << "Иванов" << "" << "123456-789-012345" << true << "Иванов Иван" << "123456-789-012345";
        // Choosing the translated "not selected" entry gives no number even with the switch on.
        QTest::newRow("not selected") << "Иванов" << "" << t("not_selected") << true << "Иванов Иван" << "-";
        // With the switch off any text in the policy field is ignored.
        QTest::newRow("switch off drops an earlier choice") << "Иванов" << "" << "Осаго 123456-789-012345" << false
                                                            << "Иванов Иван" << "-";
    }
    void appealOfTheForm() {
        QFETCH(QString, surname);
        QFETCH(QString, patronymic);
        QFETCH(QString, policyText);
        QFETCH(bool, valid);
        QFETCH(QString, name);
        QFETCH(QString, number);
        FeedbackFormModel::Values v;
        v.theme = QStringLiteral("Тема");
        v.surname = surname;
        v.name = QStringLiteral("Иван");
        v.patronymic = patronymic;
        v.policyText = policyText;
        v.isValidPolicy = valid;
        const AppealEntity a = FeedbackFormModel::appealOf(v);
        QCOMPARE(a.userName, name);
        QCOMPARE(a.policyNumber.value_or(QStringLiteral("-")), number);
        QCOMPARE(a.isValidPolicy, valid);
        // For every row the form's client answer is false and no type is set.
        QCOMPARE(a.isClientCompany, std::optional<bool>(false));
        QCOMPARE(a.type, std::nullopt);
    }

    void policyChoices() {
        // No policies give no choices at all; with one policy the "not selected" entry is appended
        // after it.
        QCOMPARE(FeedbackFormModel::policyChoicesOf({}), QStringList{});
        QCOMPARE(FeedbackFormModel::policyChoicesOf({QStringLiteral("Осаго 1")}), (QStringList{QStringLiteral("Осаго 1"), t("not_selected")}));
    }

    void userFillsTheFormAndContractThemeTurnsTheSwitchOn() {
        UserEntity user;
        user.firstname = QStringLiteral("Иван");
        user.lastname = QStringLiteral("Иванов");
        user.patronymic = QStringLiteral("Петрович");
        user.email = QStringLiteral("ivan@example.ru");
        user.phoneNumber = QStringLiteral("79001234567");
        WriteAppealCubit cubit(m_repository);
        // An authorized user with empty policy lists and no parent object.
        FeedbackFormModel form(cubit, user, {}, {}, nullptr);
        QVERIFY(form.authorized());
        QCOMPARE(form.surname(), QStringLiteral("Иванов"));
        QCOMPARE(form.name(), QStringLiteral("Иван"));
        // The stored digits "79001234567" are shown in the mask as "+7 (900) 123-4567".
        QCOMPARE(form.phone(), QStringLiteral("+7 (900) 123-4567"));
        QVERIFY(form.isClientCompany());
        // The contract theme switches the policy flag on; a later theme does not switch it off.
        form.chooseTheme(t("theme_contract_support"));
        QVERIFY(form.isValidPolicy());
        form.chooseTheme(t("theme_other"));
        QVERIFY(form.isValidPolicy()); // stays on until switched off
        // Without policies the policy field asks for nothing; the appeal carries no number.
        form.setField(FeedbackFormModel::Text, QStringLiteral("Вопрос"));
        // send returns true here because it starts a send; the repository call comes after it, so
        // the checks below wait.
        QVERIFY(form.send());
        QTRY_COMPARE(m_repository->calls, 1);
        QTRY_VERIFY(!cubit.sending());
        QCOMPARE(m_repository->sent.first().policyNumber, std::nullopt);
        // For a user the client answer follows the switch, which was on from the start.
        QCOMPARE(m_repository->sent.first().isClientCompany, std::optional<bool>(true));
    }

    // ---- the holder ------------------------------------------------------------------------
    void oneSendAtATime() {
        WriteAppealCubit cubit(m_repository);
        // The first task is kept alive and stays in its 50 ms wait while the second send is made.
        auto first = cubit.sendFeedback(appeal(std::nullopt, false, std::nullopt, std::nullopt));
        QVERIFY(cubit.sending());
        // A send made while one is in flight does not reach the repository, so calls stays at 1.
        waitForTask(cubit.sendFeedback(appeal(std::nullopt, false, std::nullopt, std::nullopt)));
        QTRY_VERIFY(!cubit.sending());
        QCOMPARE(m_repository->calls, 1);
        // A successful send stores the appeal's mail as the state's data.
        QCOMPARE(cubit.state().sendAppealState.data, std::optional<QString>(QStringLiteral("ivan@example.ru")));

        m_repository->fail = true;
        // A failing send sets the error and leaves no data from the earlier success.
        waitForTask(cubit.sendFeedback(appeal(std::nullopt, false, std::nullopt, std::nullopt)));
        QVERIFY(cubit.state().sendAppealState.error.has_value());
        QVERIFY(!cubit.state().sendAppealState.data.has_value());
    }

    // ---- screens ---------------------------------------------------------------------------
    void supportTab_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("call");
        QTest::newRow("android") << int(PlatformKind::android) << true;
        QTest::newRow("other: feedback only") << int(PlatformKind::other) << false;
    }
    void supportTab() {
        QFETCH(int, platform);
        QFETCH(bool, call);
        // The override holds the platform kind until the end of the test function.
        AppPlatformProfile::Override kind(static_cast<PlatformKind>(platform));
        openPage(QStringLiteral("SupportRoute"), QStringLiteral("SupportScreen"));
        QCOMPARE(m_app.item(QStringLiteral("callCenterTile"))->isVisible(), call);
        // The screenshot name takes the data tag up to its first colon, so the rows give
        // "support_android" and "support_other".
        m_app.screenshot(QStringLiteral("support_") + QString::fromLatin1(QTest::currentDataTag()).split(':').first());
        if (call) {
            m_app.press(QStringLiteral("callCenterTile"));
            QTRY_COMPARE(m_launcher->launched.size(), 1);
            QVERIFY(m_launcher->launched.first().startsWith(QStringLiteral("tel:")));
            // The dial link starts with "tel:" and carries no spaces.
            QVERIFY(!m_launcher->launched.first().contains(QLatin1Char(' ')));
        }
        m_app.press(QStringLiteral("feedbackTile"));
        QVERIFY(m_app.onTop(QStringLiteral("FeedbackScreen")));
        // Opening feedback from the tab logs this analytics event.
        QCOMPARE(m_analytics->events.last(), QString::fromUtf8("Пользователь перешел в Поддержка - Обратная связь"));
    }

    void guestSendsFeedback() {
        openPage(QString(), QStringLiteral("FeedbackScreen"));
        // Kept so the last check can see that a successful send popped exactly this page.
        const int depth = m_app.router->depth();
        // Nothing is sent while a field fails.
        m_app.press(QStringLiteral("sendButton"));
        // A fixed wait, because QTRY cannot prove that something never happens; 100 ms is longer
        // than the repository's wait.
        QTest::qWait(100);
        QCOMPARE(m_repository->calls, 0);
        QVERIFY(m_analytics->events.isEmpty());
        // A guest also gets the client switch.
        QVERIFY(m_app.item(QStringLiteral("clientSwitch"))->isVisible());
        m_app.screenshot(QStringLiteral("feedback_errors"));

        // The page exposes its model as "form"; the theme is picked through the model rather than
        // through the list.
        auto* form = m_app.current()->property("form").value<FeedbackFormModel*>();
        QVERIFY(form);
        form->chooseTheme(t("theme_other"));
        typeInto("surnameField", QStringLiteral("Ivanov"));
        typeInto("nameField", QStringLiteral("Ivan"));
        typeInto("phoneField", QStringLiteral("9001234567"));
        typeInto("emailField", QStringLiteral("ivan@example.ru"));
        typeInto("textField", QStringLiteral("Hello"));
        // Ten typed digits come out in the same mask as the user's stored phone.
        QCOMPARE(form->phone(), QStringLiteral("+7 (900) 123-4567"));
        m_app.screenshot(QStringLiteral("feedback"));

        // A failed send keeps the page and the text.
        m_repository->fail = true;
        // Snack bars that are already up are counted, so the titles checked below are only the new
        // ones.
        const int bars = snackBarCount();
        m_app.press(QStringLiteral("sendButton"));
        QTRY_COMPARE(m_repository->calls, 1);
        QTRY_COMPARE(snackBarTitles(bars), QStringList{t("appeal_error_snackbar_title")});
        QVERIFY(m_app.onTop(QStringLiteral("FeedbackScreen")));
        // After the failure the typed text is still in the field, so the next press sends the same
        // appeal again.
        QCOMPARE(input("textField")->property("text").toString(), QStringLiteral("Hello"));

        m_repository->fail = false;
        m_app.press(QStringLiteral("sendButton"));
        QTRY_COMPARE(m_repository->calls, 2);
        // A successful send pops the feedback page off the router.
        QTRY_COMPARE(m_app.router->depth(), depth - 1);
        QCOMPARE(snackBarTitles(bars).last(), t("appeal_snackbar_title"));
        const AppealEntity sent = m_repository->sent.last();
        // Surname and name are joined with one blank; no patronymic was typed.
        QCOMPARE(sent.userName, QStringLiteral("Ivanov Ivan"));
        QCOMPARE(sent.isClientCompany, std::optional<bool>(false));
        QCOMPARE(sent.type, std::nullopt);
        QCOMPARE(m_analytics->events.last(), QString::fromUtf8("Пользователь отправил сообщение в Обратная связь"));
    }
};

// QTEST_MAIN creates the application and runs each private slot in order, with every _data slot
// feeding rows to the test of the same name.
QTEST_MAIN(TestSupport)
#include "tst_support.moc"
