/*
 * Drives one web page: attach wires an engine's signals and certificate question to this
 * controller, then loads the address only if UrlPolicy::isSecureWeb accepts it. stop ends the
 * current engine's loading and makes every later attach stop its engine at once.
 */
#include "libs/app_web_view/app_web_view_controller.h"

#include "libs/base/url_policy.h"

AppWebViewController::AppWebViewController(QUrl url, QString title, TrustManagerFactory trust, QObject* parent)
    : QObject(parent), m_url(std::move(url)), m_title(std::move(title)), m_trust(std::move(trust)) {}

// The error is stored before the signal, so a handler reading error() sees the new text.
void AppWebViewController::fail(const QString& error) {
    m_error = error;
    emit loadFailed(error);
}

bool AppWebViewController::decide(const WebCertificateChallenge& challenge) const {
    return acceptCertificate(challenge, m_trust);
}

// The engine is told to stop on every call; stoppedChanged fires only the first time.
void AppWebViewController::stop() {
    if (m_backend) m_backend->stop();
    if (m_stopped) return;
    m_stopped = true;
    emit stoppedChanged();
}

void AppWebViewController::attach(WebPageBackend* backend) {
    if (m_stopped) {
        if (backend) backend->stop();
        return;
    }
    m_backend = backend;
    if (!backend) return;
    // The engine's view may outlive this page (it is deleted on a later turn): a question that
    // comes after the page has gone is refused.
    backend->certificateDecision = [self = QPointer<AppWebViewController>(this)](const WebCertificateChallenge& c) {
        return self && self->decide(c);
    };
    connect(backend, &WebPageBackend::loadStarted, this, [this](const QUrl& u) { emit pageStarted(u.toString()); });
    connect(backend, &WebPageBackend::loadFailed, this, &AppWebViewController::fail);
    // The signals are connected before the address check, so a refused address still reaches
    // listeners through fail and loadFailed.
    if (!UrlPolicy::isSecureWeb(m_url)) {
        fail(QStringLiteral("Invalid url ") + m_url.toString());
        return;
    }
    backend->load(m_url);
}

#include "moc_app_web_view_controller.cpp"
