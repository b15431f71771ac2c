#pragma once
// Whether a page whose certificate the engine refused may load anyway: only an overridable
// "unknown authority" error, and only when the trust store accepts the server certificate for the
// host it was requested from. Every other certificate error is refused. Each decision uses a new
// trust manager, so nothing is remembered between challenges.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class DerodiviTrustManager;

enum class WebCertificateError { authorityInvalid, commonNameInvalid, dateInvalid, revoked, weakKey, other };

struct WebCertificateChallenge {
    WebCertificateError type = WebCertificateError::other;
    bool overridable = false;
    QByteArray serverDer; // the server certificate, DER
    QString host;
};

using TrustManagerFactory = std::function<std::unique_ptr<DerodiviTrustManager>()>;

// The embedded anchors.
TrustManagerFactory defaultTrustManagerFactory();
bool acceptCertificate(const WebCertificateChallenge& challenge, const TrustManagerFactory& makeManager);
