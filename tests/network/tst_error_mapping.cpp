// ErrorModel, AppException and mapToErrorModel. HTTP failures are real ones, produced by the
// client against the loopback server.

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/error_model.h"
#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/data/network/http_client.h"
#include "foundation/localization/localization.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
namespace json = boost::json;

namespace {
// Checks how mapToErrorModel turns failures into an ErrorModel, and how ErrorModel and
// AppException serialise and print. HTTP failures come from failureFor, which sends a real
// HttpClient request to a fresh loopback server scripted per row, to a route that never answers,
// or to an address with nothing listening. Localization is pointed at a temporary settings file
// and set to English first, and tr_ and codeLine build expected texts through the same
// translation, so rows follow the tables rather than fixed wording. Slots that switch locale set
// it back to English, which every later expectation assumes.
QString tr_(const char* key) { return translate(QString::fromLatin1(key)); }
// Expected code field, e.g. "Code: 422" in English; for transport failures and an AppException
// without a code, the number is replaced by the translated unknown-error text.
QString codeLine(const QString& n) { return tr_("code") + QStringLiteral(": ") + n; }

// The client's failure for one scripted answer ("timeout" / "refused" make transport failures).
HttpError failureFor(const QString& scenario, int status, const QByteArray& body, const QByteArray& contentType) {
    // One server per call; it lives only inside this function, so the HttpError is returned by
    // value after the server is gone.
    TestBackend server;
    HttpClientOptions o;
    o.baseUrl = server.url().toString();
    // A short receive time-out lets the "timeout" row, whose route never answers, fail quickly.
    o.receiveTimeout = 200ms;
    // "timeout" registers a silent route; "refused" points the client at port 1 on loopback, where
    // no listener is expected; any other scenario answers GET /call with the row's status, body
    // and content type.
    if (scenario == QStringLiteral("timeout")) server.on("GET", "/call", TestBackend::never());
    else if (scenario == QStringLiteral("refused")) o.baseUrl = QStringLiteral("http://127.0.0.1:1");
    else server.on("GET", "/call", TestBackend::raw(body, contentType, status));
    HttpClient client(o);
    try {
        test_support::waitForTask(client.get(QStringLiteral("/call")));
    } catch (const HttpError& e) {
        return e;
    }
    // Reached only if the request succeeded; qFatal ends the whole run since every row expects a
    // failure.
    qFatal("the call did not fail");
}
} // namespace

// m_dir holds the localization settings file for the test's lifetime, away from the real settings.
class TestErrorMapping : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        auto& loc = Localization::instance();
        // Settings go to loc.ini in the temporary directory; the tables are then loaded and
        // English chosen so tr_ yields the English texts the rows expect.
        loc.setSettings(std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("loc.ini")), QSettings::IniFormat));
        loc.loadTables();
        loc.setLocale(QStringLiteral("en"));
    }

    void keysExistInBothLanguages_data() {
        QTest::addColumn<QString>("key");
        for (const char* key : {"exc_something_went_wrong", "exc_unknown_error", "exc_invalid_data_type",
                                "exc_internal_server_error", "exc_lost_connection_to_server", "code"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    // A key counts as translated when both texts differ from the key itself and from each other;
    // the locale is left on English for later slots.
    void keysExistInBothLanguages() {
        QFETCH(QString, key);
        auto& loc = Localization::instance();
        loc.setLocale(QStringLiteral("ru"));
        const QString ru = loc.text(key);
        loc.setLocale(QStringLiteral("en"));
        const QString en = loc.text(key);
        QVERIFY(loc.contains(key));
        QVERIFY(ru != key && en != key && ru != en);
    }

    // The same HttpError gives a Russian and an English code line, so the prefix is translated
    // inside mapToErrorModel, not when the error is raised.
    void codeLineIsTranslatedAtMappingTime() {
        auto& loc = Localization::instance();
        const HttpError e = failureFor(QStringLiteral("answer"), 422, "{}", "application/json");
        loc.setLocale(QStringLiteral("ru"));
        const ErrorModel ru = mapToErrorModel(e);
        loc.setLocale(QStringLiteral("en"));
        const ErrorModel en = mapToErrorModel(e);
        QCOMPARE(ru.codeText(), QStringLiteral("Код: 422"));
        QCOMPARE(en.codeText(), QStringLiteral("Code: 422"));
    }

    // As the rows encode it: 422 always maps to the invalid-data-type text whatever the body; 500
    // uses a text "message" or else the internal-server-error text; 400 and 401 take a text
    // "message", then a text "error", then the first text of an "errors" list, or the first text
    // of the first "errors" map entry, taking its first item when that entry is a list.
    void httpFailures_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("details"); // empty: absent
        QTest::addColumn<bool>("hasError");

        const QByteArray js = "application/json";
        QTest::newRow("422 with any body") << "answer" << 422 << QByteArray(R"({"message":"ignored"})") << js
                                           << tr_("exc_invalid_data_type") << codeLine("422") << "Unprocessable Entity" << true;
        QTest::newRow("500 with a text message") << "answer" << 500 << QByteArray(R"({"message":"Server down"})") << js
                                                 << "Server down" << codeLine("500") << "Internal Server Error" << true;
        QTest::newRow("500 with a number message") << "answer" << 500 << QByteArray(R"({"message":42})") << js
                                                   << tr_("exc_internal_server_error") << codeLine("500") << "Internal Server Error" << true;
        QTest::newRow("500 without body") << "answer" << 500 << QByteArray() << js
                                          << tr_("exc_internal_server_error") << codeLine("500") << "Internal Server Error" << true;
        QTest::newRow("500 with html") << "answer" << 500 << QByteArray("<html></html>") << QByteArray("text/html")
                                       << tr_("exc_internal_server_error") << codeLine("500") << "Internal Server Error" << true;
        QTest::newRow("400 with a message") << "answer" << 400 << QByteArray(R"({"message":"Bad phone","errors":["x"]})") << js
                                            << "Bad phone" << codeLine("400") << "Bad Request" << true;
        QTest::newRow("400 with a null message and an error") << "answer" << 400 << QByteArray(R"({"message":null,"error":"E"})") << js
                                                              << "E" << codeLine("400") << "Bad Request" << true;
        // A field of the wrong type, such as an object message, a list of numbers, an empty errors
        // map or a boolean error, sends the whole mapping to the generic model:
        // something-went-wrong, a code without the status, no details and no error.
        QTest::newRow("400 with a message that is not a text") << "answer" << 400 << QByteArray(R"({"message":{"a":1}})") << js
                                                               << tr_("exc_something_went_wrong") << tr_("exc_unknown_error") << "" << false;
        QTest::newRow("400 with an errors list") << "answer" << 400 << QByteArray(R"({"errors":["First","Second"]})") << js
                                                 << "First" << codeLine("400") << "Bad Request" << true;
        // An empty errors list does not count as a wrong type: status and reason phrase are kept
        // and only the message falls back.
        QTest::newRow("400 with an empty errors list") << "answer" << 400 << QByteArray(R"({"errors":[]})") << js
                                                       << tr_("exc_something_went_wrong") << codeLine("400") << "Bad Request" << true;
        QTest::newRow("400 with an errors list of numbers") << "answer" << 400 << QByteArray(R"({"errors":[1]})") << js
                                                            << tr_("exc_something_went_wrong") << tr_("exc_unknown_error") << "" << false;
        QTest::newRow("400 with an errors map of lists") << "answer" << 400
                                                         << QByteArray(R"({"errors":{"phone":["Phone is invalid","Too short"],"name":["Empty"]}})") << js
                                                         << "Phone is invalid" << codeLine("400") << "Bad Request" << true;
        QTest::newRow("400 with an errors map of texts") << "answer" << 400 << QByteArray(R"({"errors":{"phone":"Phone is invalid"}})") << js
                                                         << "Phone is invalid" << codeLine("400") << "Bad Request" << true;
        QTest::newRow("400 with an empty errors map") << "answer" << 400 << QByteArray(R"({"errors":{}})") << js
                                                      << tr_("exc_something_went_wrong") << tr_("exc_unknown_error") << "" << false;
        QTest::newRow("401 with an error") << "answer" << 401 << QByteArray(R"({"error":"Unauthorized user"})") << js
                                           << "Unauthorized user" << codeLine("401") << "Unauthorized" << true;
        QTest::newRow("401 with an error that is not a text") << "answer" << 401 << QByteArray(R"({"error":true})") << js
                                                              << tr_("exc_something_went_wrong") << tr_("exc_unknown_error") << "" << false;
        // Bodies that are not objects keep the status code.
        QTest::newRow("404 html") << "answer" << 404 << QByteArray("<html><body>Not Found</body></html>") << QByteArray("text/html")
                                  << tr_("exc_something_went_wrong") << codeLine("404") << "" << true;
        // Non-object bodies, and objects without known keys as in the 409 row, keep the status
        // code but carry no details.
        QTest::newRow("403 list body") << "answer" << 403 << QByteArray("[1,2]") << js
                                       << tr_("exc_something_went_wrong") << codeLine("403") << "" << true;
        QTest::newRow("502 empty body") << "answer" << 502 << QByteArray() << QByteArray()
                                        << tr_("exc_something_went_wrong") << codeLine("502") << "" << true;
        QTest::newRow("409 object without known keys") << "answer" << 409 << QByteArray(R"({"foo":1})") << js
                                                       << tr_("exc_something_went_wrong") << codeLine("409") << "" << true;
        // Transport failures have no status: the message is lost-connection and the code line
        // carries the unknown-error text instead of a number, while the error still holds the
        // client's text.
        QTest::newRow("time-out") << "timeout" << 0 << QByteArray() << QByteArray()
                                  << tr_("exc_lost_connection_to_server") << codeLine(tr_("exc_unknown_error")) << "" << true;
        QTest::newRow("connection refused") << "refused" << 0 << QByteArray() << QByteArray()
                                            << tr_("exc_lost_connection_to_server") << codeLine(tr_("exc_unknown_error")) << "" << true;
    }
    void httpFailures() {
        QFETCH(QString, scenario);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, message);
        QFETCH(QString, code);
        QFETCH(QString, details);
        QFETCH(bool, hasError);
        const HttpError e = failureFor(scenario, status, body, contentType);
        // Both entry points give the same model.
        const ErrorModel direct = mapToErrorModel(e);
        // The exception_ptr path with a default message must give the same model, so the default
        // is not used for HTTP failures.
        const ErrorModel caught = mapToErrorModel(std::make_exception_ptr(e), QStringLiteral("ignored default"));
        QCOMPARE(caught, direct);
        QCOMPARE(direct.message, message);
        // code and details are JSON strings; absent details are JSON null, matched by an empty
        // column.
        QCOMPARE(direct.code, JsonCodec<QString>::encode(code));
        QCOMPARE(direct.details.is_null(), details.isEmpty());
        if (!details.isEmpty()) QCOMPARE(direct.details, JsonCodec<QString>::encode(details));
        QCOMPARE(!direct.error.is_null(), hasError);
        // error holds HttpError::text() as a JSON string, and stacktrace stays null for every HTTP
        // failure.
        if (hasError) QCOMPARE(direct.error, JsonCodec<QString>::encode(e.text()));
        QVERIFY(direct.stacktrace.is_null());
    }

    // An AppException keeps its code line, error and stack trace; without a code the number
    // becomes the unknown-error text; without a message it gets the something-went-wrong text even
    // when a default is passed. A null exception and an InvalidResponseException use the default
    // message if given, and their code, like that of other exceptions, is the bare unknown-error
    // text without the prefix.
    void otherErrors_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("defaultMessage"); // empty: none
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");      // JSON text
        QTest::addColumn<QString>("stacktrace"); // JSON text

        const QString none = QStringLiteral("null");
        QTest::newRow("AppException with code") << "app-code" << "" << "Denied" << codeLine("403") << R"({"inner":1})" << R"("trace: main")";
        QTest::newRow("AppException without code") << "app-no-code" << "" << "Denied" << codeLine(tr_("exc_unknown_error")) << none << none;
        QTest::newRow("AppException without message") << "app-no-message" << "Default" << tr_("exc_something_went_wrong")
                                                      << codeLine("500") << none << none;
        QTest::newRow("nothing with a default message") << "nothing" << "Custom" << "Custom" << tr_("exc_unknown_error") << none << none;
        QTest::newRow("nothing") << "nothing" << "" << tr_("exc_something_went_wrong") << tr_("exc_unknown_error") << none << none;
        QTest::newRow("InvalidResponseException with a default") << "invalid" << "Custom" << "Custom" << tr_("exc_unknown_error")
                                                                 << R"("InvalidResponseException")" << none;
        QTest::newRow("InvalidResponseException") << "invalid" << "" << tr_("exc_something_went_wrong") << tr_("exc_unknown_error")
                                                  << R"("InvalidResponseException")" << none;
        QTest::newRow("other exception") << "runtime" << "" << tr_("exc_something_went_wrong") << tr_("exc_unknown_error")
                                         << R"("boom")" << none;
        QTest::newRow("thrown text") << "text" << "" << tr_("exc_something_went_wrong") << tr_("exc_unknown_error")
                                     << R"("Token is empty!")" << none;
    }
    void otherErrors() {
        QFETCH(QString, kind);
        QFETCH(QString, defaultMessage);
        QFETCH(QString, message);
        QFETCH(QString, code);
        QFETCH(QString, error);
        QFETCH(QString, stacktrace);
        // An empty column means no default, passed as nullopt.
        const std::optional<QString> def = defaultMessage.isEmpty() ? std::nullopt : std::optional<QString>(defaultMessage);

        ErrorModel m;
        try {
            if (kind == "app-code") {
                AppException::Fields f;
                f.code = 403;
                f.message = QStringLiteral("Denied");
                f.error = json::object{{"inner", 1}};
                f.stackTrace = QStringLiteral("trace: main");
                throw AppException(f);
            }
            if (kind == "app-no-code") throw AppException::withMessage(QStringLiteral("Denied"));
            // Code 500 with no message; the "Default" given for this row must not appear.
            if (kind == "app-no-message") throw AppException(AppException::Fields{500, nullptr, std::nullopt, std::nullopt});
            if (kind == "invalid") throw InvalidResponseException();
            if (kind == "runtime") throw std::runtime_error("boom");
            if (kind == "text") throw QStringLiteral("Token is empty!");
            // Reached only for "nothing": no exception is thrown, so the null-pointer form is
            // mapped.
            m = mapToErrorModel(nullptr, def);
        } catch (...) {
            m = mapToErrorModel(std::current_exception(), def);
        }
        QCOMPARE(m.message, message);
        QCOMPARE(m.code, JsonCodec<QString>::encode(code));
        // Both compared as serialised JSON: "null" when absent, the what() text of a runtime_error
        // as in "boom", or the thrown QString's text.
        QCOMPARE(serializeJson(m.error), error);
        QCOMPARE(serializeJson(m.stacktrace), stacktrace);
        QVERIFY(m.details.is_null());
    }

    void errorModelPassesThroughUnchanged() {
        // Fields in order are message, error, details, code and stacktrace, as the JSON test below
        // shows; code may be any JSON value, here the number 7.
        ErrorModel original{QStringLiteral("Already mapped"), json::string("e"), json::string("d"), json::value(7), nullptr};
        // An ErrorModel, passed directly or thrown, comes back equal and the default message
        // "other" is ignored.
        QCOMPARE(mapToErrorModel(original, QStringLiteral("other")), original);
        ErrorModel viaThrow;
        try {
            throw original;
        } catch (...) {
            viaThrow = mapToErrorModel(std::current_exception(), QStringLiteral("other"));
        }
        QCOMPARE(viaThrow, original);
        // The null pointer is "nothing", not a crash.
        QCOMPARE(mapToErrorModel(std::exception_ptr()).message, tr_("exc_something_went_wrong"));
    }

    // toJsonText writes the five fields in declaration order and keeps nested key order, "b"
    // before "a"; decoding fills missing fields with null and accepts a code of any JSON type,
    // e.g. 12.
    void errorModelJsonKeepsKeyOrderAndValues() {
        ErrorModel m{QStringLiteral("Msg"), json::object{{"b", 1}, {"a", json::array{1, 2}}}, json::string("Bad Request"),
                     json::string("Code: 400"), nullptr};
        QCOMPARE(toJsonText(m),
                 QStringLiteral(R"({"message":"Msg","error":{"b":1,"a":[1,2]},"details":"Bad Request","code":"Code: 400","stacktrace":null})"));
        QCOMPARE(fromJsonText<ErrorModel>(toJsonText(m)), m);
        const auto partial = fromJsonText<ErrorModel>(QStringLiteral(R"({"message":"Only","code":12})"));
        QCOMPARE(partial.message, QStringLiteral("Only"));
        QCOMPARE(partial.code, json::value(12));
        QVERIFY(partial.error.is_null());
    }

    void errorModelJsonNeedsATextMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << R"({"code":"x"})";
        QTest::newRow("number") << R"({"message":5})";
        QTest::newRow("null") << R"({"message":null})";
        QTest::newRow("not an object") << R"(["message"])";
    }
    // Only message is required and it must be a JSON text inside an object; missing, a number,
    // null or a non-object all throw JsonDecodeError.
    void errorModelJsonNeedsATextMessage() {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, fromJsonText<ErrorModel>(text));
    }

    // Pushing 3 onto b's nested array leaves a unchanged and makes them unequal, so the copy owns
    // its JSON and equality compares nested contents.
    void errorModelEqualityIsDeep() {
        const ErrorModel a{QStringLiteral("m"), json::object{{"k", json::array{1, 2}}}, nullptr, nullptr, nullptr};
        ErrorModel b = a;
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        b.error.as_object()["k"].as_array().push_back(3);
        QVERIFY(!(a == b));
    }

    // text() prints every field, with null for absent ones; AppException prints the code first,
    // then the message, then "null" for each absent field, and a default-constructed one prints
    // four nulls.
    void textForms() {
        const ErrorModel m{QStringLiteral("Msg"), json::string("HttpError [timeout]: x"), nullptr, json::string("Code: 500"), nullptr};
        QCOMPARE(m.text(), QStringLiteral("ErrorModel(message: Msg, error: HttpError [timeout]: x, details: null, code: Code: 500, stacktrace: null)"));
        QCOMPARE(toText(m), m.text());
        QCOMPARE(AppException::withMessage(QStringLiteral("No policy"), 404).text(), QStringLiteral("AppException(404, No policy, null, null)"));
        QCOMPARE(QString::fromUtf8(AppException().what()), QStringLiteral("AppException(null, null, null, null)"));
    }
};

QTEST_GUILESS_MAIN(TestErrorMapping)
#include "tst_error_mapping.moc"
