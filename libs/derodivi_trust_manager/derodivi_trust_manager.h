#pragma once
// Decides whether a server certificate that the platform does not trust chains to the national
// certification authority: the web-view page asks verify() from its certificate-error hook and
// loads the page only on true. Nothing is shared between managers.
//
// The anchors are the PEM files under res/trust/, accepted only when their SHA-256 fingerprints
// are the documented ones; until the real files are supplied there is no anchor and every
// certificate is refused.

#include "libs/base/clock.h"
#include "libs/derodivi_trust_manager/derodivi_security_context.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DerodiviTrustManager {
public:
    static constexpr const char* rootResource = ":/res/trust/russian_trusted_root_ca.pem";
    static constexpr const char* intermediateResource = ":/res/trust/russian_trusted_sub_ca.pem";
    static constexpr const char* rootFingerprint = "D26D2D0231B7C39F92CC738512BA54103519E4405D68B5BD703E9788CA8ECF31";
    static constexpr const char* intermediateFingerprint =
        "BBBDE2103E790B999EC62BD03CF625A5A2E7C316E10AFE6A490EEDEAD8B3FD9B";

    // The embedded root, then the embedded intermediate.
    explicit DerodiviTrustManager(const Clock& clock = Clock::system());
    // Other anchors (tests, other deployments), in the order given.
    DerodiviTrustManager(const QStringList& rootPems, const QStringList& intermediatePems,
                         const Clock& clock = Clock::system());

    // The certificate as DER bytes or, when they are empty, as PEM text; the host the page was
    // requested from. Throws std::invalid_argument("der or pem must be not null") without either,
    // CertificateParseError for something that is no certificate.
    bool verify(const QByteArray& der, const QString& pem, const QString& host);
    bool verifyDer(const QByteArray& der, const QString& host) { return verify(der, {}, host); }
    bool verifyPem(const QString& pem, const QString& host) { return verify({}, pem, host); }

    // Server certificate, then issuers taken from the context up to a trusted root; empty when the
    // chain does not end with one.
    QList<X509Certificate> retrieveChain(const X509Certificate& server) const;
    std::optional<X509Certificate> findIssuer(const X509Certificate& cert) const;
    bool issuerIsRoot(const X509Certificate& cert) const;

    const DerodiviSecurityContext& context() const { return m_context; }

    // The PEM texts of a resource whose certificates carry the expected fingerprint.
    static QStringList loadAnchors(const QString& resource, const QString& expectedFingerprint);

private:
    bool verifyChain(const X509Certificate& server, const QString& host, TrustedDomainCertificate& entry) const;

    DerodiviSecurityContext m_context;
    const Clock& m_clock;
};
