#include "foundation/data/network/http_client.h"

#include "foundation/data/network/reply_watch.h"
#include "foundation/data/network/send_once_body.h"
#include "libs/base/json_codec.h"
#include "foundation/utils/json_decimal.h"
#include "libs/base/url_policy.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <algorithm>

namespace {
namespace json = boost::json;

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A header line must stay one line whatever a value holds.
QByteArray headerBytes(const QString& s) {
    QByteArray b = s.toUtf8();
    b.replace('\r', "").replace('\n', "");
    // A null value would make QNetworkRequest drop the header; an empty text is still sent.
    if (b.isNull()) b = QByteArray("");
    return b;
}

// Quoted parameter of a Content-Disposition line: quotes and line breaks are percent-encoded.
QByteArray dispositionParam(const QString& s) {
    QByteArray b = s.toUtf8();
    b.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return b;
}

// A form's parts each read once: the form cannot be rewound, so Qt cannot send it twice.
QHttpMultiPart* buildMultiPart(const FormData& form, const HttpRequest& request) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& part : form.parts()) {
        QHttpPart p;
        if (auto* field = std::get_if<FormField>(&part)) {
            p.setRawHeader("Content-Disposition", "form-data; name=\"" + dispositionParam(field->name) + '"');
            p.setBodyDevice(new SendOnceBody(field->value.toUtf8(), multi));
        } else {
            const auto& file = std::get<FormFile>(part);
            p.setRawHeader("Content-Disposition", "form-data; name=\"" + dispositionParam(file.name)
                                                      + "\"; filename=\"" + dispositionParam(file.fileName) + '"');
            p.setRawHeader("Content-Type", headerBytes(file.contentType));
            if (!file.filePath.isEmpty()) {
                auto* device = new QFile(file.filePath, multi);
                if (!device->open(QIODevice::ReadOnly)) {
                    delete multi;
                    throw HttpError(HttpError::Kind::unknown,
                                    QStringLiteral("Cannot read the file of part \"%1\"").arg(file.name), request);
                }
                p.setBodyDevice(new SendOnceBody(device, multi));
            } else {
                p.setBodyDevice(new SendOnceBody(file.bytes, multi));
            }
        }
        multi->append(p);
    }
    return multi;
}

HttpHeaders responseHeaders(QNetworkReply* reply) {
    HttpHeaders h;
    for (const auto& [name, value] : reply->rawHeaderPairs())
        h.add(QString::fromLatin1(name), QString::fromUtf8(value));
    return h;
}

struct LaterDeleter {
    void operator()(QObject* o) const { o->deleteLater(); }
};

HttpError wrapForeign(const std::exception& e, const HttpRequest& request) {
    return HttpError(HttpError::Kind::unknown, QString::fromUtf8(e.what()), request);
}
} // namespace

HttpClient::HttpClient(HttpClientOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_nam(new QNetworkAccessManager(this)) {
    // Redirects are followed by send() itself so that credentials can be dropped across origins.
    m_nam->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpClient::~HttpClient() = default;

void HttpClient::addInterceptor(std::shared_ptr<Interceptor> interceptor) {
    if (!interceptor) return;
    const Interceptor* raw = interceptor.get();
    std::erase_if(m_interceptors, [&](const auto& i) { return i.get() == raw; });
    deleteInterceptorsOf(typeid(*raw));
    m_interceptors.push_back(std::move(interceptor));
}

void HttpClient::removeInterceptor(const Interceptor* interceptor) {
    std::erase_if(m_interceptors, [&](const auto& i) { return i.get() == interceptor; });
}

void HttpClient::deleteInterceptorsOf(const std::type_info& type) {
    std::erase_if(m_interceptors, [&](const auto& i) { return typeid(*i) == type; });
}

QCoro::Task<HttpResponse> HttpClient::get(const QString& path, QueryItems query, QVariantMap extra) {
    HttpRequest r = HttpRequest::get(path, std::move(query));
    r.extra = std::move(extra);
    return send(std::move(r));
}

QCoro::Task<HttpResponse> HttpClient::post(const QString& path, boost::json::value body, QVariantMap extra) {
    HttpRequest r = HttpRequest::post(path, std::move(body));
    r.extra = std::move(extra);
    return send(std::move(r));
}

QCoro::Task<HttpResponse> HttpClient::post(const QString& path, FormData form, QVariantMap extra) {
    HttpRequest r = HttpRequest::post(path, std::move(form));
    r.extra = std::move(extra);
    return send(std::move(r));
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) {
    if (request.baseUrl.isEmpty()) request.baseUrl = m_options.baseUrl;
    // The chain as it is now: interceptors added or removed later do not affect this request.
    const auto chain = m_interceptors;
    std::optional<HttpError> failure;
    std::optional<HttpResponse> response;

    try {
        for (const auto& i : chain) i->onRequest(request);
    } catch (const HttpError& e) {
        failure = e;
    } catch (const std::exception& e) {
        failure = wrapForeign(e, request);
    }

    if (!failure) {
        try {
            response = co_await perform(request);
        } catch (const HttpError& e) {
            failure = e;
        } catch (const std::exception& e) {
            failure = wrapForeign(e, request);
        }
    }

    if (response) {
        try {
            for (const auto& i : chain) i->onResponse(*response);
        } catch (const HttpError& e) {
            failure = e;
            response.reset();
        } catch (const std::exception& e) {
            failure = wrapForeign(e, request);
            response.reset();
        }
    }

    if (failure) {
        for (const auto& i : chain) {
            if (auto resolved = i->onError(*failure)) {
                response = std::move(resolved);
                failure.reset();
                break;
            }
        }
    }
    if (failure) throw *failure;
    co_return std::move(*response);
}

QNetworkReply* HttpClient::issue(const HttpRequest& request, const QUrl& url) {
    QNetworkRequest nr(url);
    nr.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Like the server expects from a mobile client: no cookie jar, sessions ride on tokens.
    nr.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    nr.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // HTTP/1.1 keeps header names as written ("appVersion"); HTTP/2 would lower-case them.
    nr.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    const bool isForm = std::holds_alternative<FormData>(request.body);
    for (const auto& [name, value] : request.headers.entries()) {
        // The multipart object supplies its own content type with the boundary.
        if (isForm && name.compare(QStringLiteral("Content-Type"), Qt::CaseInsensitive) == 0) continue;
        nr.setRawHeader(headerBytes(name), headerBytes(value));
    }

    const bool hasContentType = request.headers.contains(QStringLiteral("Content-Type"));
    const QByteArray& method = request.method;
    // The body as it goes: bytes Qt may send again for a request that only reads, one read once
    // for a request that changes state. Qt sends a read again on a fresh connection when the line
    // drops before the answer; a body it cannot rewind makes it fail instead.
    const bool once = request.changingState();
    const auto sendBytes = [&](const QByteArray& bytes) {
        if (!once) return m_nam->sendCustomRequest(nr, method, bytes);
        nr.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
        nr.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto* body = new SendOnceBody(bytes);
        QNetworkReply* reply = m_nam->sendCustomRequest(nr, method, body);
        body->setParent(reply);
        body->answeredBy(reply);
        return reply;
    };

    if (!request.hasBody()) {
        // A GET that changes state (a logout) goes with an empty body that is read once:
        // Content-Length: 0 on the wire, and no second copy after a dropped line.
        if (!once && method == "GET") return m_nam->get(nr);
        if (!once && method == "HEAD") return m_nam->head(nr);
        return sendBytes(QByteArray());
    }
    if (auto* j = std::get_if<json::value>(&request.body)) {
        if (!hasContentType) nr.setRawHeader("Content-Type", "application/json");
        return sendBytes(serializeJsonDecimal(*j));
    }
    if (auto* raw = std::get_if<RawBody>(&request.body)) {
        if (!hasContentType) nr.setRawHeader("Content-Type", headerBytes(raw->contentType));
        return sendBytes(raw->bytes);
    }
    auto* multi = buildMultiPart(std::get<FormData>(request.body), request);
    QNetworkReply* reply = m_nam->sendCustomRequest(nr, method, multi);
    multi->setParent(reply);
    for (SendOnceBody* part : multi->findChildren<SendOnceBody*>(Qt::FindDirectChildrenOnly)) part->answeredBy(reply);
    return reply;
}

QCoro::Task<HttpResponse> HttpClient::perform(HttpRequest request) {
    QPointer<HttpClient> self(this);
    const QUrl origin = request.uri();
    QUrl url = origin;
    if (!UrlPolicy::isWeb(url))
        throw HttpError(HttpError::Kind::unknown, QStringLiteral("Invalid request address"), request);

    const auto connectTimeout = request.connectTimeout.value_or(m_options.connectTimeout);
    const auto receiveTimeout = request.receiveTimeout.value_or(m_options.receiveTimeout);
    const int maxRedirects = m_options.maxRedirects;
    const QStringList credentialHeaders = m_options.credentialHeaders;
    QElapsedTimer started;
    started.start();
    // A HEAD answer has no body: the length it announces is the resource's, not the answer's.
    const qint64 maxAnswerBytes = request.method == "HEAD" ? 0 : m_options.maxAnswerBytes;

    for (int redirects = 0;; ++redirects) {
        if (request.cancelToken && request.cancelToken->isCancelled())
            throw HttpError(HttpError::Kind::cancelled, QStringLiteral("The request was cancelled"), request);

        std::chrono::milliseconds left(0);
        if (request.deadline) {
            left = *request.deadline - std::chrono::milliseconds(started.elapsed());
            if (left.count() <= 0)
                throw HttpError(HttpError::Kind::timeout, QStringLiteral("The answer did not arrive before the deadline"), request);
        }
        QNetworkReply* reply = issue(request, url);
        // Both are deleted later: this coroutine resumes from inside the watch's own signal delivery.
        std::unique_ptr<ReplyWatch, LaterDeleter> watch(
            new ReplyWatch(reply, connectTimeout, receiveTimeout, request.cancelToken.get(), maxAnswerBytes, left));
        co_await qCoro(watch.get(), &ReplyWatch::settled);

        const auto end = watch->end();
        if (!self || end == ReplyWatch::End::lost)
            throw HttpError(HttpError::Kind::cancelled, QStringLiteral("The client was closed"), request);
        std::unique_ptr<QNetworkReply, LaterDeleter> replyGuard(reply);

        if (end == ReplyWatch::End::timedOut) {
            throw HttpError(HttpError::Kind::timeout,
                            watch->deadlinePassed() ? QStringLiteral("The answer did not arrive before the deadline")
                            : watch->connected()    ? QStringLiteral("The answer did not arrive in time (receive time-out)")
                                               : QStringLiteral("The connection was not made in time (connect time-out)"),
                            request);
        }
        if (end == ReplyWatch::End::cancelled)
            throw HttpError(HttpError::Kind::cancelled, QStringLiteral("The request was cancelled"), request);
        if (end == ReplyWatch::End::tooLarge)
            throw HttpError(HttpError::Kind::tooLarge,
                            QStringLiteral("The answer is larger than %1 bytes").arg(maxAnswerBytes), request);

        const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A status line followed by a broken transfer (the connection closed mid-body, a failed
        // TLS read) is no answer: its body is cut short. Nor is a request that changes state
        // whose connection closed before its answer: Qt could not send it again (ContentReSendError).
        const bool transportFailed = (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied)
            || reply->error() == QNetworkReply::ContentReSendError;
        if (!statusAttr.isValid() || transportFailed) {
            const auto kind = reply->error() == QNetworkReply::OperationCanceledError ? HttpError::Kind::cancelled
                                                                                       : HttpError::Kind::connection;
            throw HttpError(kind, reply->errorString(), request);
        }

        HttpResponse response;
        response.statusCode = statusAttr.toInt();
        response.statusMessage = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        response.rawBody = reply->readAll();
        response.headers = responseHeaders(reply);
        adoptJson(response.data, HttpResponse::decodeBody(response.rawBody, response.headers.valueOr(QStringLiteral("Content-Type"))));
        response.request = request;
        response.url = url;
        response.redirectCount = redirects;

        const auto location = response.headers.value(QStringLiteral("Location"));
        if (request.followRedirects && isRedirect(response.statusCode) && location && !location->isEmpty()) {
            const QUrl next = url.resolved(QUrl(*location, QUrl::TolerantMode));
            if (UrlPolicy::isWeb(next)) {
                if (redirects >= maxRedirects)
                    throw HttpError(HttpError::Kind::unknown, QStringLiteral("Redirect limit exceeded"), request, response);
                if (!UrlPolicy::sameOrigin(origin, next))
                    for (const auto& h : credentialHeaders) request.headers.remove(h);
                const int s = response.statusCode;
                const bool toGet = (s == 303 && request.method != "HEAD")
                    || ((s == 301 || s == 302) && request.method != "GET" && request.method != "HEAD");
                if (toGet) {
                    // The answer of the change is fetched: a read, whatever the change was.
                    request.method = "GET";
                    request.changesState.reset();
                    request.body = std::monostate{};
                    request.headers.remove(QStringLiteral("Content-Type"));
                }
                url = next;
                continue;
            }
        }

        if (!request.statusIsValid(response.statusCode)) {
            const QString message = QStringLiteral("The request returned an invalid status code of %1").arg(response.statusCode);
            throw HttpError(HttpError::Kind::badResponse, message, request, std::move(response));
        }
        co_return response;
    }
}

#include "moc_http_client.cpp"
