/*
 * Applies the header's rule in cheap checks first: a wrong error type, a non-overridable error, an
 * empty certificate or host, or an empty factory all refuse before any trust manager is built.
 * Only then does a fresh manager verify the DER for the host. A null manager or a thrown
 * std::exception also refuses.
 */
#include "libs/app_web_view/web_trust_decision.h"

#include "libs/derodivi_trust_manager/derodivi_trust_manager.h"

#include <QDebug>

TrustManagerFactory defaultTrustManagerFactory() {
    return [] { return std::make_unique<DerodiviTrustManager>(); };
}

bool acceptCertificate(const WebCertificateChallenge& challenge, const TrustManagerFactory& makeManager) {
    if (challenge.type != WebCertificateError::authorityInvalid || !challenge.overridable) return false;
    if (challenge.serverDer.isEmpty() || challenge.host.isEmpty() || !makeManager) return false;
    try {
        const std::unique_ptr<DerodiviTrustManager> manager = makeManager();
        return manager && manager->verifyDer(challenge.serverDer, challenge.host);
    } catch (const std::exception& e) {
        qWarning() << "certificate check failed:" << e.what();
        return false;
    }
}
