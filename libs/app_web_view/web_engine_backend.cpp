/*
 * Connects the QML WebEngineView to the page logic. load stores the requested address and notifies
 * QML, which loads it. started filters repeated reports before emitting loadStarted, and stop
 * silences all later reports. Certificate errors reach acceptsCertificateError either from QML
 * directly or through the certificate library that watchCertificateErrors hands the view to, with
 * decide as its callback. The error is translated into a WebCertificateChallenge and answered by
 * certificateDecision.
 */
#include "libs/app_web_view/web_engine_backend.h"

#include "libs/base/library_beside_core.h"

namespace {
using Decide = bool (*)(QObject* backend, int type, bool overridable, const QUrl& url, const QByteArray& serverDer);
// Answers the view's certificate errors with `decide` (libs/web_engine_certificates).
using Watch = bool (*)(QObject* view, QObject* backend, Decide decide);

// The certificate library beside this one; nothing when it cannot be loaded.
Watch certificateWatch() {
    // The lambda runs once per process: a failed load is kept as null and warned about once, and
    // it is never retried.
    static const Watch watch = []() -> Watch {
        QString error;
        auto* found = reinterpret_cast<Watch>(resolveBesideCore(
            QStringLiteral("libmarlevo_web_engine_certificates.so"), "marlevo_watch_certificate_errors", &error));
        if (!found) qWarning("WebEngineBackend: certificate library not loaded: %s", qPrintable(error));
        return found;
    }();
    return watch;
}

// The library sees the backend only as a QObject; anything that is not a WebEngineBackend,
// including null, answers false.
bool decide(QObject* backend, int type, bool overridable, const QUrl& url, const QByteArray& serverDer) {
    auto* self = qobject_cast<WebEngineBackend*>(backend);
    return self && self->acceptsCertificateError(type, overridable, url, serverDer);
}

} // namespace

void WebEngineBackend::load(const QUrl& url) {
    m_requested = url;
    emit requestedUrlChanged();
}

void WebEngineBackend::stop() {
    // m_stopped is never cleared, so started reports nothing for the rest of this backend's life.
    m_stopped = true;
    emit stopRequested();
}

void WebEngineBackend::started(const QUrl& url) {
    // A load start and the address change it brings report one address once.
    if (m_stopped || url.isEmpty() || url == m_current) return;
    m_current = url;
    emit loadStarted(url);
}

void WebEngineBackend::failed(const QString& error) { emit loadFailed(error); }

bool WebEngineBackend::acceptsCertificateError(int type, bool overridable, const QUrl& url,
                                               const QByteArray& serverDer) const {
    // With no decision function installed, every certificate error is refused.
    if (!certificateDecision) return false;
    WebCertificateChallenge c;
    switch (type) {
    case authorityInvalidCode: c.type = WebCertificateError::authorityInvalid; break;
    case -200: c.type = WebCertificateError::commonNameInvalid; break;
    case -201: c.type = WebCertificateError::dateInvalid; break;
    case -206: c.type = WebCertificateError::revoked; break;
    case -208: c.type = WebCertificateError::weakKey; break;
    // Any code not listed above becomes other.
    default: c.type = WebCertificateError::other; break;
    }
    c.overridable = overridable;
    c.serverDer = serverDer;
    // The host is taken from the address the engine was loading, so the decision is about that
    // host.
    c.host = url.host();
    return certificateDecision(c);
}

bool WebEngineBackend::watchCertificateErrors(QObject* view) {
    const Watch watch = certificateWatch();
    // False both when the library is missing and when its watch function itself declines.
    return watch && watch(view, this, &decide);
}

#include "moc_web_engine_backend.cpp"
