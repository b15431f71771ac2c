// The onboarding and stories requests on the loopback back-end and the reading of their answers:
// exact path, query and language, no user token, and a table of good and bad payloads.
#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/data/network/auth_interceptor.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/data/network/http_error.h"
#include "foundation/environment/app_config.h"
#include "foundation/environment/debug_tools.h"
#include "foundation/localization/localization.h"
#include "features/onboarding/data/onboarding_api.h"
#include "features/onboarding/data/onboarding_network_repository.h"
#include "features/stories/data/stories_api.h"
#include "features/stories/data/stories_network_repository.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

// These registrations let the page and story lists be table columns and be compared with QCOMPARE.
Q_DECLARE_METATYPE(QList<OnboardingEntity>)
Q_DECLARE_METATYPE(QList<StoriesEntity>)

namespace {
// The shared client of the personal-account server, pointed at the loopback back-end, with a
// logged-in user's token interceptor installed (the content calls must not use it).
struct Client : LoopbackClient {
    // The version string given here is the one the request test expects to find in the appVersion
    // header.
    Client(const TestBackend& backend, TalkerService& talker)
        : LoopbackClient(backend, talker, PackageInfo{"Marlevo", "ru.marlevo.app", "3.1.0", "31"}) {}
};

// The repositories are handed this base. Every expected picture is this base plus /storage/admin/
// plus the name from the answer, so a missing image key still yields file(""), the bare folder
// URL.
const QString kBase = QStringLiteral("https://lk.example");
QString file(const QString& name) { return kBase + QStringLiteral("/storage/admin/") + name; }

// What a call threw, by kind; empty when it succeeded.
template <class T>
QString failureOf(QCoro::Task<T> task, T* out) {
    // On any throw *out is left as the caller initialised it. That is why every failing row
    // expects an empty list.
    try {
        *out = waitForTask(std::move(task));
        return {};
    } catch (const InvalidResponseException&) {
        return QStringLiteral("InvalidResponse");
    } catch (const JsonDecodeError&) {
        return QStringLiteral("JsonDecode");
    } catch (const HttpError&) {
        return QStringLiteral("Http");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// A row with an empty body gets TestBackend::empty() instead of an empty JSON answer. The "no
// body" rows expect InvalidResponse from it, not JsonDecode.
TestBackend::Answer answerFor(const QByteArray& body) {
    return body.isEmpty() ? TestBackend::empty() : TestBackend::json(body);
}
} // namespace

// One TalkerService is shared by all test functions. It is silenced once in initTestCase so
// decoding failures do not flood stderr.
class TestOnboardingData : public QObject {
    Q_OBJECT
    TalkerService m_talker;

private slots:
    // The Russian tables must be loaded before onboardingAnswers_data runs, because that function
    // translates the default button label and checks the result.
    void initTestCase() {
        m_talker.setEchoToStderr(false);
        debug_tools::setEnabled(false);
        Localization::instance().loadTables();
        Localization::instance().setLocale(QStringLiteral("ru"));
    }

    // ---- requests ----
    void requestsAskForTheLanguageWithoutToken_data() {
        QTest::addColumn<QString>("feature");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("onboarding ru") << "onboarding" << "ru" << QByteArray("/api/v1/onboards?lang=ru");
        QTest::newRow("onboarding en") << "onboarding" << "en" << QByteArray("/api/v1/onboards?lang=en");
        QTest::newRow("stories ru") << "stories" << "ru" << QByteArray("/api/v1/stories?lang=ru");
        QTest::newRow("stories en") << "stories" << "en" << QByteArray("/api/v1/stories?lang=en");
    }
    // Each row builds its own back-end and answers both routes, so whichever API the row picks
    // gets a 200. A count of exactly 1 proves the call made one request and no extra one.
    void requestsAskForTheLanguageWithoutToken() {
        QFETCH(QString, feature);
        QFETCH(QString, lang);
        QFETCH(QByteArray, target);
        TestBackend backend;
        backend.on("GET", "/api/v1/onboards", TestBackend::json(QByteArray(R"({"data": []})")));
        backend.on("GET", "/api/v1/stories", TestBackend::json(QByteArray(R"({"data": []})")));
        Client client(backend, m_talker);
        HttpResponse response;
        if (feature == "onboarding") {
            OnboardingApi api(client.dio->client());
            response = waitForTask(api.fetchOnboarding(lang));
        } else {
            StoriesApi api(client.dio->client());
            response = waitForTask(api.getResponseStories(lang));
        }
        QCOMPARE(response.statusCode, 200);
        QCOMPARE(backend.count(), 1);
        const auto& request = backend.last();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target, target);
        QCOMPARE(request.queryValue("lang"), lang);
        // The Client has a token interceptor installed, so this check shows the content calls
        // bypass it and carry no Authorization header.
        QVERIFY(!request.hasHeader("Authorization"));
        QCOMPARE(request.header("appVersion"), std::optional<QByteArray>("3.1.0"));
        QVERIFY(request.body.isEmpty());
    }

    // ---- onboarding answers ----
    void onboardingAnswers_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QList<OnboardingEntity>>("pages");
        // This is the label a page gets when text_button is missing or null. The QVERIFY stops the
        // table early if the ru table did not load; otherwise the default-label rows would compare
        // against the wrong text.
        const QString further = translate(QStringLiteral("onboarding_further_button"));
        QVERIFY(further == QStringLiteral("Далее"));

        // The ids 7 then 3 show the list keeps the server's order rather than sorting. The extra
        // created_at and updated_at keys are ignored, and text_button is used as sent.
        QTest::newRow("two pages in the server's order")
            << QByteArray(R"({"data": [
                 {"id": 7, "is_active": 1, "title": "Полис", "text": "Всегда с собой", "text_button": "Дальше",
                  "image": "p1.svg", "created_at": "2023-01-01", "updated_at": "2023-02-01"},
                 {"id": 3, "is_active": 1, "title": "SOS", "text": "Помощь", "text_button": "Начать", "image": "p2.svg"}]})")
            << QString()
            << QList<OnboardingEntity>{{7, true, "Полис", "Всегда с собой", "Дальше", file("p1.svg")},
                                       {3, true, "SOS", "Помощь", "Начать", file("p2.svg")}};
        QTest::newRow("missing keys take defaults, label translated")
            << QByteArray(R"({"data": [{"image": "a.svg"}]})") << QString()
            << QList<OnboardingEntity>{{0, false, "", "", further, file("a.svg")}};
        QTest::newRow("null keys count as missing")
            << QByteArray(R"({"data": [{"id": null, "title": null, "text_button": null, "image": "a.svg"}]})") << QString()
            << QList<OnboardingEntity>{{0, false, "", "", further, file("a.svg")}};
        // An empty string is not treated like a missing key: the translated default replaces only
        // absent or null labels.
        QTest::newRow("empty label stays empty")
            << QByteArray(R"({"data": [{"id": 1, "text_button": "", "image": "a.svg"}]})") << QString()
            << QList<OnboardingEntity>{{1, false, "", "", "", file("a.svg")}};
        // Only is_active equal to 1 maps to true; 0 and 2 both give false. Inactive pages are
        // still returned, and pages without an image get file("").
        QTest::newRow("inactive pages are kept")
            << QByteArray(R"({"data": [{"id": 1, "is_active": 0}, {"id": 2, "is_active": 2}, {"id": 3, "is_active": 1}]})")
            << QString()
            << QList<OnboardingEntity>{{1, false, "", "", further, file("")},
                                       {2, false, "", "", further, file("")},
                                       {3, true, "", "", further, file("")}};
        QTest::newRow("empty list") << QByteArray(R"({"data": []})") << QString() << QList<OnboardingEntity>{};
        QTest::newRow("no body") << QByteArray() << "InvalidResponse" << QList<OnboardingEntity>{};
        // The decode is strict about types. A number sent as text, a bool where a number is
        // expected, or a number where text is expected each fail the whole load with JsonDecode.
        QTest::newRow("id as text") << QByteArray(R"({"data": [{"id": "7"}]})") << "JsonDecode" << QList<OnboardingEntity>{};
        QTest::newRow("is_active as bool") << QByteArray(R"({"data": [{"is_active": true}]})") << "JsonDecode"
                                           << QList<OnboardingEntity>{};
        QTest::newRow("title as number") << QByteArray(R"({"data": [{"title": 5}]})") << "JsonDecode"
                                         << QList<OnboardingEntity>{};
        // A single malformed page fails the whole list, so no partial list is ever returned.
        QTest::newRow("one bad page fails all")
            << QByteArray(R"({"data": [{"id": 1}, {"image": ["x"]}]})") << "JsonDecode" << QList<OnboardingEntity>{};
        // Only an object holding a list under "data" is accepted. Any other shape fails the
        // decode.
        QTest::newRow("data not a list") << QByteArray(R"({"data": {"id": 1}})") << "JsonDecode" << QList<OnboardingEntity>{};
        QTest::newRow("data missing") << QByteArray(R"({"items": []})") << "JsonDecode" << QList<OnboardingEntity>{};
        QTest::newRow("body a list") << QByteArray(R"([{"id": 1}])") << "JsonDecode" << QList<OnboardingEntity>{};
    }
    // got starts empty and is filled only on success. Failing rows therefore compare it against
    // their empty expected list.
    void onboardingAnswers() {
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        QFETCH(QList<OnboardingEntity>, pages);
        TestBackend backend;
        backend.on("GET", "/api/v1/onboards", answerFor(body));
        Client client(backend, m_talker);
        OnboardingNetworkRepository repository(std::make_shared<OnboardingApi>(client.dio->client()), kBase);
        QList<OnboardingEntity> got;
        QCOMPARE(failureOf(repository.getOnboarding(QStringLiteral("ru")), &got), failure);
        QCOMPARE(got, pages);
    }

    // Both 500 and 503 surface as Http even though the body is valid JSON, so the status is
    // checked before any decoding.
    void serverRefusalFailsTheLoad() {
        TestBackend backend;
        backend.on("GET", "/api/v1/onboards", TestBackend::json(QByteArray(R"({"message": "down"})"), 500));
        backend.on("GET", "/api/v1/stories", TestBackend::json(QByteArray(R"({"message": "down"})"), 503));
        Client client(backend, m_talker);
        OnboardingNetworkRepository onboarding(std::make_shared<OnboardingApi>(client.dio->client()), kBase);
        StoriesNetworkRepository stories(std::make_shared<StoriesApi>(client.dio->client()), kBase);
        QList<OnboardingEntity> pages;
        QCOMPARE(failureOf(onboarding.getOnboarding(QStringLiteral("ru")), &pages), QStringLiteral("Http"));
        QList<StoriesEntity> list;
        QCOMPARE(failureOf(stories.fetchStories(QStringLiteral("ru")), &list), QStringLiteral("Http"));
    }

    // ---- stories answers ----
    void storiesAnswers_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QList<StoriesEntity>>("stories");

        // The button_url in the answer below escapes its slashes JSON-style as \/. That escape
        // decodes to a plain slash, so the result equals this literal.
        const InsideStoriesEntity fullSlide{false, 11, QStringLiteral("Заголовок"), QStringLiteral("Текст"), file("s1.png"),
                                            QStringLiteral("Купить"), QStringLiteral("marlevo://app/store")};
        // The second slide has only an image: every other field comes out empty, and its picture
        // is still prefixed by file().
        QTest::newRow("story with slides")
            << QByteArray("{\"data\": [{\"id\": 5, \"text_preview\": \"ОСАГО\", \"image\": \"c.png\", \"story_slides\": ["
                          "{\"id\": 11, \"card_slide_title\": \"Заголовок\", \"card_slide_text\": \"Текст\", "
                          "\"card_slide_image\": \"s1.png\", \"button_is_active\": 1, \"card_slide_button\": \"Купить\", "
                          "\"button_url\": \"marlevo:\\/\\/app/store\"},"
                          "{\"card_slide_image\": \"s2.png\"}]}]}")
            << QString()
            << QList<StoriesEntity>{{false, 0, 5, QStringLiteral("ОСАГО"), file("c.png"),
                                     {fullSlide, {false, {}, {}, {}, file("s2.png"), {}, {}}}}};
        // A missing slides key and a null one both yield an empty slide list instead of a decode
        // error.
        QTest::newRow("no slides key: empty slides")
            << QByteArray(R"({"data": [{"id": 1, "image": "c.png"}, {"id": 2, "story_slides": null}]})") << QString()
            << QList<StoriesEntity>{{false, 0, 1, {}, file("c.png"), {}}, {false, 0, 2, {}, file(""), {}}};
        QTest::newRow("empty list") << QByteArray(R"({"data": []})") << QString() << QList<StoriesEntity>{};
        QTest::newRow("no body") << QByteArray() << "InvalidResponse" << QList<StoriesEntity>{};
        QTest::newRow("id as text") << QByteArray(R"({"data": [{"id": "5"}]})") << "JsonDecode" << QList<StoriesEntity>{};
        QTest::newRow("button_is_active as text")
            << QByteArray(R"({"data": [{"id": 5, "story_slides": [{"button_is_active": "1"}]}]})") << "JsonDecode"
            << QList<StoriesEntity>{};
        QTest::newRow("slides not a list")
            << QByteArray(R"({"data": [{"story_slides": {"id": 1}}]})") << "JsonDecode" << QList<StoriesEntity>{};
        QTest::newRow("preview as number") << QByteArray(R"({"data": [{"text_preview": 3}]})") << "JsonDecode"
                                           << QList<StoriesEntity>{};
        QTest::newRow("data not a list") << QByteArray(R"({"data": "none"})") << "JsonDecode" << QList<StoriesEntity>{};
    }
    // The stories repository is asked for "en". Every row, failing ones too, sends one request, so
    // backend.last() always exists and shows the language was passed through.
    void storiesAnswers() {
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        QFETCH(QList<StoriesEntity>, stories);
        TestBackend backend;
        backend.on("GET", "/api/v1/stories", answerFor(body));
        Client client(backend, m_talker);
        StoriesNetworkRepository repository(std::make_shared<StoriesApi>(client.dio->client()), kBase);
        QList<StoriesEntity> got;
        QCOMPARE(failureOf(repository.fetchStories(QStringLiteral("en")), &got), failure);
        QCOMPARE(got, stories);
        QCOMPARE(backend.last().queryValue("lang"), QStringLiteral("en"));
    }
};

QTEST_GUILESS_MAIN(TestOnboardingData)
#include "tst_onboarding_data.moc"
