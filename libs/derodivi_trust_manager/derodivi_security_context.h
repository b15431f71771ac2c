#pragma once
// The certificates a trust manager relies on: trust anchors (roots), intermediates that may stand
// between a server certificate and a root, and the server certificates that already passed a
// check, each remembered with the host it was checked for and the validity window of its chain.

#include "libs/derodivi_trust_manager/x509_certificate.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct TrustedDomainCertificate {
    QString host;
    QString fingerprint; // SHA-256 of the DER form
    QString pem;
    QDateTime validFrom; // the latest start of the chain's certificates
    QDateTime validTo;   // the earliest end
};

class DerodiviSecurityContext {
public:
    // Each adds the first certificate of the PEM text (once); a text without one throws CertificateParseError.
    void addTrustedRootCertificate(const QString& pem);
    void addTrustedIntermediateCertificate(const QString& pem);
    void addTrustedDomainCertificate(const TrustedDomainCertificate& entry);
    void removeTrustedDomainCertificate(const QString& host, const QString& fingerprint);

    QStringList trustedRootCertificates() const;
    const QList<X509Certificate>& trustedRootCertificatesData() const { return m_roots; }
    // Roots, then intermediates, without repeats.
    QList<X509Certificate> trustedCertificatesData() const;
    QStringList trustedDomainCertificates() const;
    // Is this exact PEM text among the checked server certificates (for any host)?
    bool certificateIsTrusted(const QString& pem) const;
    // The remembered check of this certificate for this host, if any.
    const TrustedDomainCertificate* trustedDomainCertificate(const QString& host, const QString& fingerprint) const;

private:
    QList<X509Certificate> m_roots;
    QList<X509Certificate> m_intermediates;
    QList<TrustedDomainCertificate> m_domain;
};
