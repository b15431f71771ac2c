/*
 * verify decides on a server certificate for a host. After normalising the host it first looks for
 * a remembered result in the context. Otherwise it needs both a hand-built chain to a context root
 * (retrieveChain) and a full OpenSSL check against the same certificates (verifyChain), and then
 * remembers the result with the chain's validity window. The embedded anchors are used only when
 * their fingerprints match, and all time comes from the injected clock.
 */
#include "libs/derodivi_trust_manager/derodivi_trust_manager.h"

#include <QDebug>
#include <QFile>
#include <QHostAddress>

#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace {
// Chains of the national authority are root, sub CA, server; a little slack for re-issued CAs.
constexpr int kMaxChainLength = 6;

// " Host.Test. " becomes "host.test"; the brackets of "[::1]" are stripped, so the IPv6 literal is
// passed on bare.
QString normalisedHost(const QString& host) {
    QString h = host.trimmed().toLower();
    if (h.endsWith(QLatin1Char('.'))) h.chop(1);
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']'))) h = h.mid(1, h.size() - 2);
    return h;
}
} // namespace

QStringList DerodiviTrustManager::loadAnchors(const QString& resource, const QString& expectedFingerprint) {
    QFile f(resource);
    // An unreadable resource yields no anchors and no warning; certificates whose fingerprint text
    // differs are dropped one by one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    for (const auto& cert : X509Certificate::allFromPem(QString::fromLatin1(f.readAll()))) {
        if (cert.sha256Fingerprint() == expectedFingerprint) out << cert.toPem();
        else qWarning() << "trust anchor in" << resource << "has an unexpected fingerprint; ignored";
    }
    if (out.isEmpty()) qWarning() << "trust anchor" << resource << "is not supplied";
    return out;
}

DerodiviTrustManager::DerodiviTrustManager(const Clock& clock)
    : DerodiviTrustManager(loadAnchors(QString::fromLatin1(rootResource), QString::fromLatin1(rootFingerprint)),
                           loadAnchors(QString::fromLatin1(intermediateResource),
                                       QString::fromLatin1(intermediateFingerprint)),
                           clock) {}

DerodiviTrustManager::DerodiviTrustManager(const QStringList& rootPems, const QStringList& intermediatePems,
                                           const Clock& clock)
    : m_clock(clock) {
    for (const auto& pem : rootPems) m_context.addTrustedRootCertificate(pem);
    for (const auto& pem : intermediatePems) m_context.addTrustedIntermediateCertificate(pem);
}

std::optional<X509Certificate> DerodiviTrustManager::findIssuer(const X509Certificate& cert) const {
    // Roots are tried before intermediates, and the first candidate that issued cert wins.
    for (const auto& candidate : m_context.trustedCertificatesData())
        if (cert.issuedBy(candidate)) return candidate;
    return std::nullopt;
}

bool DerodiviTrustManager::issuerIsRoot(const X509Certificate& cert) const {
    // Only a self-issued certificate whose subject matches a root's counts; the match is by
    // subject, not by identity.
    if (!cert.issuedBy(cert)) return false;
    for (const auto& root : m_context.trustedRootCertificatesData())
        if (cert.subjectMatches(root)) return true;
    return false;
}

QList<X509Certificate> DerodiviTrustManager::retrieveChain(const X509Certificate& server) const {
    QList<X509Certificate> chain{server};
    // The server certificate never ends a chain itself, even with a root's name.
    while (chain.size() < kMaxChainLength) {
        const auto issuer = findIssuer(chain.last());
        if (!issuer) break;
        // This also ends a chain at a self-issued certificate that is not a root, since it finds
        // itself as its own issuer.
        if (chain.contains(*issuer)) return {}; // certificates that name each other as issuer
        chain << *issuer;
        // Server, sub CA, root: the sub CA is added second and is not self-issued, then the root
        // is added third and ends the chain; six certificates without a root give an empty list.
        if (issuerIsRoot(*issuer)) return chain;
    }
    return {};
}

// Signatures, validity at the clock's time, CA flags, key usage, path length and the host, by
// OpenSSL against the context's roots (trusted) and intermediates.
bool DerodiviTrustManager::verifyChain(const X509Certificate& server, const QString& host,
                                       TrustedDomainCertificate& entry) const {
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)>
        untrusted(sk_X509_new_null(), [](STACK_OF(X509)* s) { sk_X509_free(s); });
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    if (!store || !untrusted || !ctx) return false;
    // Roots go into the store as trust anchors; everything else from the context is offered only
    // as untrusted intermediates.
    for (const auto& root : m_context.trustedRootCertificatesData()) X509_STORE_add_cert(store.get(), root.handle());
    for (const auto& c : m_context.trustedCertificatesData())
        if (!m_context.trustedRootCertificatesData().contains(c)) sk_X509_push(untrusted.get(), c.handle());

    if (X509_STORE_CTX_init(ctx.get(), store.get(), server.handle(), untrusted.get()) != 1) return false;
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx.get());
    X509_VERIFY_PARAM_set_time(param, time_t(m_clock.now().toSecsSinceEpoch()));
    X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
    X509_VERIFY_PARAM_set_depth(param, kMaxChainLength);
    const QByteArray hostBytes = host.toUtf8();
    // A text that does not parse as an IP address is checked as a host name, with partial
    // wildcards such as "a*.host" not accepted; an address is checked against the certificate's IP
    // entries.
    if (QHostAddress(host).isNull()) {
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        if (X509_VERIFY_PARAM_set1_host(param, hostBytes.constData(), size_t(hostBytes.size())) != 1) return false;
    } else if (X509_VERIFY_PARAM_set1_ip_asc(param, hostBytes.constData()) != 1) {
        return false;
    }

    const bool ok = X509_verify_cert(ctx.get()) == 1;
    // Clears OpenSSL's error queue for this thread, so a failed check leaves nothing behind for
    // later calls.
    ERR_clear_error();
    if (!ok) return false;
    STACK_OF(X509)* chain = X509_STORE_CTX_get0_chain(ctx.get());
    const int n = chain ? sk_X509_num(chain) : 0;
    if (n < 2) return false; // a server certificate that is itself an anchor proves nothing

    for (int i = 0; i < n; ++i) {
        const X509Certificate cert = X509Certificate::fromHandle(sk_X509_value(chain, i));
        // The window is the overlap of all chain members: if the server starts last and the sub CA
        // ends first, it runs from the server's start to the sub CA's end.
        if (!entry.validFrom.isValid() || cert.notBefore() > entry.validFrom) entry.validFrom = cert.notBefore();
        if (!entry.validTo.isValid() || cert.notAfter() < entry.validTo) entry.validTo = cert.notAfter();
    }
    return true;
}

bool DerodiviTrustManager::verify(const QByteArray& der, const QString& pem, const QString& host) {
    if (der.isEmpty() && pem.isEmpty()) throw std::invalid_argument("der or pem must be not null");
    // DER wins when both are given; parsing happens before the host check, so a bad certificate
    // throws even for an empty host.
    const X509Certificate server = !der.isEmpty() ? X509Certificate::fromDer(der) : X509Certificate::fromPem(pem);
    const QString h = normalisedHost(host);
    if (h.isEmpty()) return false;
    const QString fingerprint = server.sha256Fingerprint();
    const QDateTime now = m_clock.now();

    // A remembered answer counts only for the same certificate on the same host, while the
    // whole chain is still within its validity.
    if (const auto* known = m_context.trustedDomainCertificate(h, fingerprint)) {
        if (known->validFrom <= now && now <= known->validTo) return true;
        // An entry outside its window is dropped and refused at once; the next call for it runs
        // the full check again.
        m_context.removeTrustedDomainCertificate(h, fingerprint);
        return false;
    }

    if (retrieveChain(server).isEmpty()) return false;
    TrustedDomainCertificate entry{h, fingerprint, server.toPem(), {}, {}};
    if (!verifyChain(server, h, entry)) return false;
    m_context.addTrustedDomainCertificate(entry);
    return true;
}
