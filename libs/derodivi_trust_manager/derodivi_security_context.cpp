/*
 * Keeps three lists: roots and intermediates, each holding a certificate at most once, and checked
 * server certificates keyed by host and fingerprint, where adding an existing key replaces its
 * entry.
 */
#include "libs/derodivi_trust_manager/derodivi_security_context.h"

namespace {
void addOnce(QList<X509Certificate>& list, const X509Certificate& cert) {
    if (!list.contains(cert)) list << cert;
}
} // namespace

void DerodiviSecurityContext::addTrustedRootCertificate(const QString& pem) {
    addOnce(m_roots, X509Certificate::fromPem(pem));
}

void DerodiviSecurityContext::addTrustedIntermediateCertificate(const QString& pem) {
    addOnce(m_intermediates, X509Certificate::fromPem(pem));
}

void DerodiviSecurityContext::addTrustedDomainCertificate(const TrustedDomainCertificate& entry) {
    // Removing first keeps one entry per host and fingerprint, so re-adding refreshes the validity
    // window and moves the entry to the end.
    removeTrustedDomainCertificate(entry.host, entry.fingerprint);
    m_domain << entry;
}

void DerodiviSecurityContext::removeTrustedDomainCertificate(const QString& host, const QString& fingerprint) {
    m_domain.removeIf([&](const TrustedDomainCertificate& e) { return e.host == host && e.fingerprint == fingerprint; });
}

QStringList DerodiviSecurityContext::trustedRootCertificates() const {
    QStringList out;
    for (const auto& c : m_roots) out << c.toPem();
    return out;
}

QList<X509Certificate> DerodiviSecurityContext::trustedCertificatesData() const {
    QList<X509Certificate> out = m_roots;
    for (const auto& c : m_intermediates) addOnce(out, c);
    return out;
}

QStringList DerodiviSecurityContext::trustedDomainCertificates() const {
    QStringList out;
    for (const auto& e : m_domain)
        if (!out.contains(e.pem)) out << e.pem;
    return out;
}

bool DerodiviSecurityContext::certificateIsTrusted(const QString& pem) const {
    for (const auto& e : m_domain)
        if (e.pem == pem) return true;
    return false;
}

const TrustedDomainCertificate* DerodiviSecurityContext::trustedDomainCertificate(const QString& host,
                                                                                  const QString& fingerprint) const {
    // The pointer refers into m_domain and stays valid only until that list next changes.
    for (const auto& e : m_domain)
        if (e.host == host && e.fingerprint == fingerprint) return &e;
    return nullptr;
}
