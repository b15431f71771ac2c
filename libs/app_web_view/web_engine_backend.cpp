#include "libs/app_web_view/web_engine_backend.h"

void WebEngineBackend::load(const QUrl& url) {
    m_requested = url;
    emit requestedUrlChanged();
}

void WebEngineBackend::started(const QUrl& url) {
    // A load start and the address change it brings report one address once.
    if (url.isEmpty() || url == m_current) return;
    m_current = url;
    emit loadStarted(url);
}

void WebEngineBackend::failed(const QString& error) { emit loadFailed(error); }

bool WebEngineBackend::acceptsCertificateError(int type, bool overridable, const QUrl& url,
                                               const QByteArray& serverDer) const {
    if (!certificateDecision) return false;
    WebCertificateChallenge c;
    switch (type) {
    case authorityInvalidCode: c.type = WebCertificateError::authorityInvalid; break;
    case -200: c.type = WebCertificateError::commonNameInvalid; break;
    case -201: c.type = WebCertificateError::dateInvalid; break;
    case -206: c.type = WebCertificateError::revoked; break;
    case -208: c.type = WebCertificateError::weakKey; break;
    default: c.type = WebCertificateError::other; break;
    }
    c.overridable = overridable;
    c.serverDer = serverDer;
    c.host = url.host();
    return certificateDecision(c);
}

bool WebEngineBackend::acceptsEngineCertificateError(const QWebEngineCertificateError& error) const {
    const QList<QSslCertificate> chain = error.certificateChain();
    const QByteArray serverDer = chain.isEmpty() ? QByteArray() : chain.first().toDer();
    return acceptsCertificateError(int(error.type()), error.isOverridable(), error.url(), serverDer);
}

#include "moc_web_engine_backend.cpp"
