// The one piece of the web page that needs Qt WebEngine's C++ API: reading a certificate error
// (its fields and the server certificate) and answering it. It lives in a library of its own,
// loaded when the first web page opens (the engine is loaded by then), so the app's start loads
// none of the engine's libraries.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QUrl>
#include <QWebEngineCertificateError>

namespace {
// The backend's decision on one error; `backend` is the object given with it.
using Decide = bool (*)(QObject* backend, int type, bool overridable, const QUrl& url, const QByteArray& serverDer);

// Answers the view's certificate errors while the view lives (its child); refuses them all once
// the backend is gone.
class CertificateErrorRelay : public QObject {
    Q_OBJECT
public:
    CertificateErrorRelay(QObject* view, QObject* backend, Decide decide)
        : QObject(view), m_backend(backend), m_decide(decide) {}

public slots:
    void answer(const QWebEngineCertificateError& error) {
        QWebEngineCertificateError e = error;
        const QList<QSslCertificate> chain = e.certificateChain();
        const QByteArray serverDer = chain.isEmpty() ? QByteArray() : chain.first().toDer();
        if (m_backend && m_decide(m_backend, int(e.type()), e.isOverridable(), e.url(), serverDer))
            e.acceptCertificate();
        else
            e.rejectCertificate();
    }

private:
    QPointer<QObject> m_backend;
    Decide m_decide;
};
} // namespace

// `view` is a WebEngineView; its certificate errors are answered as `decide` says, at once.
extern "C" Q_DECL_EXPORT bool marlevo_watch_certificate_errors(QObject* view, QObject* backend, Decide decide) {
    if (!view || !backend || !decide) return false;
    auto* relay = new CertificateErrorRelay(view, backend, decide);
    const bool connected = QObject::connect(view, SIGNAL(certificateError(QWebEngineCertificateError)), relay,
                                            SLOT(answer(QWebEngineCertificateError)), Qt::DirectConnection);
    if (!connected) delete relay;
    return connected;
}

#include "web_engine_certificates.moc"
