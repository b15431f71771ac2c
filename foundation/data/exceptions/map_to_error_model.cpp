/*
 * Each overload ends in one of three builders. fromAppException copies the exception's message,
 * error, code and stack trace. fromHttpError reads the HTTP answer's status and body. generic
 * gives the default or translated fallback message with the unknown-error code. The exception_ptr
 * overload rethrows to find the type, so a thrown ErrorModel comes back unchanged. Unexpected
 * answer shapes throw ShapeMismatch, which is caught inside fromHttpAnswer; that catch is what
 * keeps the HTTP mapping from throwing.
 */
#include "foundation/data/exceptions/map_to_error_model.h"

#include "foundation/localization/localization.h"

#include <string>

namespace {
// A value of the wrong shape inside the answer mapping; ends in the generic model.
struct ShapeMismatch {};

QString tr_(const char* key) { return translate(QString::fromLatin1(key)); }

json::value text(const QString& s) { return JsonCodec<QString>::encode(s); }

// The caller's default message wins over the translated fallback; the code is the bare
// unknown-error text, without the "code: " prefix errorCodeLine adds.
ErrorModel generic(const std::optional<QString>& defaultMessage, json::value error) {
    ErrorModel m;
    m.message = defaultMessage.value_or(tr_("exc_something_went_wrong"));
    m.error = std::move(error);
    m.code = text(tr_("exc_unknown_error"));
    return m;
}

// Writes into out only for a JSON string; any other type throws ShapeMismatch, which
// fromHttpAnswer turns into the generic model.
const QString& requireText(const json::value& v, QString& out) {
    if (!v.is_string()) throw ShapeMismatch{};
    out = fromStd(v.get_string());
    return out;
}

// First text of a map entry's value: the value itself when it is a text, the first text of a list.
QString firstTextOf(const json::value& v) {
    if (v.is_string()) return fromStd(v.get_string());
    if (v.is_array())
        for (const auto& item : v.get_array())
            if (item.is_string()) return fromStd(item.get_string());
    // A number, an object, or a list without any text throws, e.g. {"phone": [1, 2]}.
    throw ShapeMismatch{};
}

ErrorModel fromAppException(const AppException& e) {
    ErrorModel m;
    m.message = e.message().value_or(tr_("exc_something_went_wrong"));
    m.error = e.error();
    // A missing code still goes through errorCodeLine as an empty text, which fails to parse and
    // gives the unknown-error line; code 404 gives "code: 404".
    m.code = text(errorCodeLine(e.code() ? std::optional<QString>(QString::number(*e.code())) : std::optional<QString>(QString())));
    if (e.stackTrace()) m.stacktrace = text(*e.stackTrace());
    return m;
}

// The model of what an HTTP failure says; fromHttpError adds the answer's status.
ErrorModel fromHttpAnswer(const HttpError& e) {
    try {
        const json::value errorValue = text(e.text());
        const auto& response = e.response();
        // No answer at all: a too-large body gets its own text, any other kind reads as a lost
        // connection, and the code line shows unknown.
        if (!response) {
            ErrorModel m;
            m.message = tr_(e.kind() == HttpError::Kind::tooLarge ? "exc_answer_too_large" : "exc_lost_connection_to_server");
            m.error = errorValue;
            m.code = text(errorCodeLine(std::nullopt));
            return m;
        }
        const int status = response->statusCode;
        const json::value& body = response->data;
        ErrorModel m;
        m.error = errorValue;
        // An empty status message leaves details as JSON null.
        if (!response->statusMessage.isEmpty()) m.details = text(response->statusMessage);
        m.code = text(errorCodeLine(QString::number(status)));

        // 422 always gets the invalid-data text, whatever the body says.
        if (status == 422) {
            m.message = tr_("exc_invalid_data_type");
            return m;
        }
        if (status == 500) {
            // A 500 whose message is missing or not a text takes the internal-server-error text,
            // not the generic path.
            const json::value* msg = body.is_object() ? presentValue(body.get_object(), "message") : nullptr;
            m.message = (msg && msg->is_string()) ? fromStd(msg->get_string()) : tr_("exc_internal_server_error");
            return m;
        }
        // A body that is not an object (empty, text, HTML, a list) carries no message: the generic
        // text with the answer's status code.
        if (body.is_object()) {
            const auto& o = body.get_object();
            // Keys are tried in the order message, errors, error, and the first present one
            // decides; a message of the wrong type throws instead of falling through to errors.
            if (const json::value* msg = presentValue(o, "message")) {
                requireText(*msg, m.message);
                return m;
            }
            if (const json::value* errors = presentValue(o, "errors")) {
                if (errors->is_array()) {
                    const auto& list = errors->get_array();
                    // An empty list gives the generic text; otherwise the first item must be a
                    // text, e.g. {"errors": ["Bad phone"]} gives "Bad phone".
                    if (list.empty()) m.message = tr_("exc_something_went_wrong");
                    else requireText(list.front(), m.message);
                    return m;
                }
                if (errors->is_object()) {
                    const auto& map = errors->get_object();
                    // The first entry in the object's order is used, e.g. {"errors": {"email":
                    // ["taken", "short"]}} gives "taken"; an empty map goes to the catch.
                    if (map.empty()) throw ShapeMismatch{};
                    m.message = firstTextOf(map.begin()->value());
                    return m;
                }
            }
            if (const json::value* err = presentValue(o, "error")) {
                requireText(*err, m.message);
                return m;
            }
        }
        // Reached for a non-object body or an object whose keys give no message; details is
        // cleared so the status message is not kept.
        m.message = tr_("exc_something_went_wrong");
        m.details = nullptr;
        return m;
    } catch (...) {
        ErrorModel m;
        m.message = tr_("exc_something_went_wrong");
        m.code = text(tr_("exc_unknown_error"));
        return m;
    }
}

ErrorModel fromHttpError(const HttpError& e) {
    ErrorModel m = fromHttpAnswer(e);
    // The status is added after mapping, so it survives even when fromHttpAnswer fell back to the
    // generic model.
    if (e.response()) m.httpStatus = e.response()->statusCode;
    return m;
}
} // namespace

QString errorCodeLine(const std::optional<QString>& code) {
    bool ok = false;
    qlonglong n = 0;
    // Worked: " 404 " trims and parses to 404, giving "code: 404" with the key translated; "abc",
    // an empty text or nullopt fail to parse and give the unknown-error text.
    if (code) n = code->trimmed().toLongLong(&ok, 10);
    return tr_("code") + QStringLiteral(": ") + (ok ? QString::number(n) : tr_("exc_unknown_error"));
}

// An ErrorModel is returned unchanged; the default message is used only on the generic paths.
ErrorModel mapToErrorModel(const ErrorModel& error, const std::optional<QString>&) { return error; }

ErrorModel mapToErrorModel(const AppException& error, const std::optional<QString>&) { return fromAppException(error); }

ErrorModel mapToErrorModel(const HttpError& error, const std::optional<QString>&) { return fromHttpError(error); }

ErrorModel mapToErrorModel(const std::exception& error, const std::optional<QString>& defaultMessage) {
    // The casts route a std::exception reference that is really an AppException or HttpError to
    // its own mapping; anything else keeps its what() text as the error.
    if (auto* app = dynamic_cast<const AppException*>(&error)) return fromAppException(*app);
    if (auto* http = dynamic_cast<const HttpError*>(&error)) return fromHttpError(*http);
    return generic(defaultMessage, text(QString::fromUtf8(error.what())));
}

ErrorModel mapToErrorModel(std::nullptr_t, const std::optional<QString>& defaultMessage) {
    return generic(defaultMessage, nullptr);
}

ErrorModel mapToErrorModel(std::exception_ptr error, const std::optional<QString>& defaultMessage) {
    if (!error) return generic(defaultMessage, nullptr);
    try {
        std::rethrow_exception(error);
    } catch (const ErrorModel& m) {
        return m;
    } catch (const std::exception& e) {
        return mapToErrorModel(e, defaultMessage);
    } catch (const QString& s) {
        return generic(defaultMessage, text(s));
    } catch (const std::string& s) {
        return generic(defaultMessage, text(QString::fromStdString(s)));
    } catch (const char* s) {
        return generic(defaultMessage, text(QString::fromUtf8(s)));
    } catch (...) {
        return generic(defaultMessage, text(QStringLiteral("unknown error")));
    }
}
