#pragma once
// The app's HTTP client: one QNetworkAccessManager, a base URL, connect and receive time-outs,
// JSON and multipart bodies, redirects handled here (credentials never follow to another origin),
// and an ordered interceptor chain.

#include "foundation/data/network/http_error.h"
#include "foundation/data/network/http_request.h"
#include "foundation/data/network/http_response.h"
#include "foundation/data/network/interceptor.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>
#include <typeinfo>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

struct HttpClientOptions {
    QString baseUrl;
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds receiveTimeout{30000};
    int maxRedirects = 10;
    // Larger answers are refused before they are read (0: no limit). Pictures do not come this
    // way: the image cache has its own limit.
    qint64 maxAnswerBytes = kDefaultMaxAnswerBytes;
    static constexpr qint64 kDefaultMaxAnswerBytes = 16LL * 1024 * 1024;
    // Headers dropped when a redirect leads to another origin (scheme, host or port): the user's
    // token and the medical cabinet's.
    QStringList credentialHeaders{QStringLiteral("Authorization"), QStringLiteral("X-Auth-Token")};
};

class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(HttpClientOptions options, QObject* parent = nullptr);
    ~HttpClient() override;

    const HttpClientOptions& options() const { return m_options; }
    void setOptions(HttpClientOptions options) { m_options = std::move(options); }

    // Runs the request hooks at once (before the first suspension), sends, follows redirects,
    // applies the status rule and the answer/error hooks. Fails with HttpError.
    QCoro::Task<HttpResponse> send(HttpRequest request);
    QCoro::Task<HttpResponse> get(const QString& path, QueryItems query = {}, QVariantMap extra = {});
    QCoro::Task<HttpResponse> post(const QString& path, boost::json::value body, QVariantMap extra = {});
    QCoro::Task<HttpResponse> post(const QString& path, FormData form, QVariantMap extra = {});

    // At most one interceptor per class: the same object and any other of its class are removed,
    // then it is appended at the end.
    void addInterceptor(std::shared_ptr<Interceptor> interceptor);
    void removeInterceptor(const Interceptor* interceptor);
    // Removes every interceptor of exactly that class.
    template <class T>
    void deleteInterceptor() { deleteInterceptorsOf(typeid(T)); }
    void deleteInterceptorsOf(const std::type_info& type);
    template <class T>
    std::shared_ptr<T> findInterceptor() const {
        for (const auto& i : m_interceptors)
            if (typeid(*i) == typeid(T)) return std::static_pointer_cast<T>(i);
        return nullptr;
    }
    const std::vector<std::shared_ptr<Interceptor>>& interceptors() const { return m_interceptors; }

    QNetworkAccessManager& networkAccessManager() { return *m_nam; }

private:
    QCoro::Task<HttpResponse> perform(HttpRequest request);
    QNetworkReply* issue(const HttpRequest& request, const QUrl& url);

    HttpClientOptions m_options;
    QNetworkAccessManager* m_nam;
    std::vector<std::shared_ptr<Interceptor>> m_interceptors;
};
