/*
 * Wraps an OpenSSL X509 in a shared_ptr whose deleter is X509_free, so copies of X509Certificate
 * share one certificate and the last copy frees it. Certificates enter through fromDer, allFromPem
 * (fromPem takes its first result) or fromHandle, which takes a reference of its own, and every
 * other method reads through m_cert. The helpers in the anonymous namespace turn OpenSSL names and
 * times into Qt types. Only the parse entry points throw CertificateParseError; the conversions
 * return empty values when OpenSSL fails.
 */
#include "libs/derodivi_trust_manager/x509_certificate.h"

#include <QCryptographicHash>
#include <QList>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {
// Appends the earliest queued OpenSSL error, if there is one, to the caller's text, then empties
// the queue so a later call does not report the same error again.
std::string openSslError(const char* what) {
    std::string out = what;
    if (unsigned long e = ERR_get_error()) {
        char buf[256];
        ERR_error_string_n(e, buf, sizeof buf);
        out += ": ";
        out += buf;
    }
    ERR_clear_error();
    return out;
}

// Adopts one existing reference without adding another, so callers must pass a reference they own;
// X509_free runs when the last copy goes.
std::shared_ptr<X509> own(X509* x) { return std::shared_ptr<X509>(x, X509_free); }

// Keys are the attribute's short name or, when OpenSSL has none, its dotted numeric OID
// (OBJ_obj2txt with no_name set to 1). A value that fails UTF-8 conversion becomes an empty
// string. Repeated keys join in entry order, so OU=a followed by OU=b gives "a\nb".
QMap<QString, QString> nameMap(const X509_NAME* name) {
    QMap<QString, QString> out;
    const int n = X509_NAME_entry_count(name);
    for (int i = 0; i < n; ++i) {
        const X509_NAME_ENTRY* e = X509_NAME_get_entry(name, i);
        const int nid = OBJ_obj2nid(X509_NAME_ENTRY_get_object(e));
        const char* sn = nid != NID_undef ? OBJ_nid2sn(nid) : nullptr;
        QString key;
        if (sn) {
            key = QString::fromLatin1(sn);
        } else {
            char buf[128];
            OBJ_obj2txt(buf, sizeof buf, X509_NAME_ENTRY_get_object(e), 1);
            key = QString::fromLatin1(buf);
        }
        // ASN1_STRING_to_UTF8 allocates the buffer, which is freed as soon as it has been copied
        // into the QString.
        unsigned char* utf8 = nullptr;
        const int len = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(e));
        const QString value = len >= 0 ? QString::fromUtf8(reinterpret_cast<const char*>(utf8), len) : QString();
        OPENSSL_free(utf8);
        out[key] = out.contains(key) ? out[key] + QLatin1Char('\n') + value : value;
    }
    return out;
}

// A null or unreadable time gives an invalid QDateTime. tm_year counts from 1900 and tm_mon from
// 0, which is why 1900 and 1 are added.
QDateTime fromAsn1(const ASN1_TIME* t) {
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return {};
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}
} // namespace

X509Certificate X509Certificate::fromDer(const QByteArray& der) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* x = d2i_X509(nullptr, &p, long(der.size()));
    if (!x) throw CertificateParseError(openSslError("not a DER certificate"));
    return X509Certificate(own(x));
}

// X509_up_ref gives this object its own reference, so the caller keeps the one it passed and must
// still free it.
X509Certificate X509Certificate::fromHandle(X509* cert) {
    if (!cert) throw CertificateParseError("no certificate");
    X509_up_ref(cert);
    return X509Certificate(own(cert));
}

X509Certificate X509Certificate::fromPem(const QString& pem) {
    const auto all = allFromPem(pem);
    if (all.isEmpty()) throw CertificateParseError("not a PEM certificate");
    return all.first();
}

// The memory BIO reads straight from bytes, which is declared first so it outlives the BIO. Each
// PEM_read_bio_X509 call consumes one certificate block and skips any text before it, and the loop
// stops at the first null. Text that holds no certificate gives an empty list rather than an
// exception.
QList<X509Certificate> X509Certificate::allFromPem(const QString& pem) {
    const QByteArray bytes = pem.toUtf8();
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(bytes.constData(), int(bytes.size())), BIO_free);
    QList<X509Certificate> out;
    while (X509* x = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) out << X509Certificate(own(x));
    ERR_clear_error(); // the end of the text reads as "no start line"
    return out;
}

// Passing a null buf makes i2d_X509 allocate one. A length of zero or less gives an empty array.
QByteArray X509Certificate::toDer() const {
    unsigned char* buf = nullptr;
    const int len = i2d_X509(m_cert.get(), &buf);
    if (len <= 0) return {};
    QByteArray out(reinterpret_cast<const char*>(buf), len);
    OPENSSL_free(buf);
    return out;
}

// BIO_get_mem_data points into the BIO's own buffer, so the QString copy is made before the BIO is
// freed at scope exit.
QString X509Certificate::toPem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!PEM_write_bio_X509(bio.get(), m_cert.get())) return {};
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio.get(), &data);
    return QString::fromLatin1(data, len);
}

// If DER encoding fails, this hashes an empty array.
QString X509Certificate::sha256Fingerprint() const {
    return QString::fromLatin1(QCryptographicHash::hash(toDer(), QCryptographicHash::Sha256).toHex().toUpper());
}

QMap<QString, QString> X509Certificate::subjectName() const { return nameMap(X509_get_subject_name(m_cert.get())); }
QMap<QString, QString> X509Certificate::issuerName() const { return nameMap(X509_get_issuer_name(m_cert.get())); }

bool X509Certificate::subjectMatches(const X509Certificate& other) const {
    return X509_NAME_cmp(X509_get_subject_name(m_cert.get()), X509_get_subject_name(other.m_cert.get())) == 0;
}

// Compares names only: this issuer name against the candidate's subject name. No signature is
// checked here.
bool X509Certificate::issuedBy(const X509Certificate& issuer) const {
    return X509_NAME_cmp(X509_get_issuer_name(m_cert.get()), X509_get_subject_name(issuer.m_cert.get())) == 0;
}

QDateTime X509Certificate::notBefore() const { return fromAsn1(X509_get0_notBefore(m_cert.get())); }
QDateTime X509Certificate::notAfter() const { return fromAsn1(X509_get0_notAfter(m_cert.get())); }

// Both ends are inclusive, and a certificate whose times cannot be read is never valid.
bool X509Certificate::isValidAt(const QDateTime& time) const {
    const QDateTime from = notBefore(), to = notAfter();
    return from.isValid() && to.isValid() && from <= time && time <= to;
}

// Pointer equality catches copies that share one X509; otherwise X509_cmp compares the two
// certificates' contents.
bool X509Certificate::operator==(const X509Certificate& other) const {
    return m_cert == other.m_cert || X509_cmp(m_cert.get(), other.m_cert.get()) == 0;
}
