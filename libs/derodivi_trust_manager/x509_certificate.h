#pragma once
// A parsed X.509 certificate (OpenSSL), shared and immutable.

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <memory>
#include <stdexcept>

typedef struct x509_st X509;

class CertificateParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class X509Certificate {
public:
    // Throw CertificateParseError for input that holds no certificate.
    static X509Certificate fromDer(const QByteArray& der);
    // The first certificate of a PEM text.
    static X509Certificate fromPem(const QString& pem);
    // Every certificate of a PEM text, in order; texts between them are ignored.
    static QList<X509Certificate> allFromPem(const QString& pem);
    // Shares a certificate that OpenSSL hands out (takes a reference of its own).
    static X509Certificate fromHandle(X509* cert);

    QByteArray toDer() const;
    // Begin and end markers around the base64 of the DER form in lines of 64 characters.
    QString toPem() const;
    // SHA-256 of the DER form, upper-case hex without separators.
    QString sha256Fingerprint() const;

    // Attribute short name ("C", "O", "CN") -> value; repeated attributes are joined with "\n".
    QMap<QString, QString> subjectName() const;
    QMap<QString, QString> issuerName() const;
    bool subjectMatches(const X509Certificate& other) const; // this subject == other's subject
    bool issuedBy(const X509Certificate& issuer) const;      // this issuer name == issuer's subject

    QDateTime notBefore() const;
    QDateTime notAfter() const;
    bool isValidAt(const QDateTime& time) const;

    X509* handle() const { return m_cert.get(); }
    bool operator==(const X509Certificate& other) const; // same DER form

private:
    explicit X509Certificate(std::shared_ptr<X509> cert) : m_cert(std::move(cert)) {}
    std::shared_ptr<X509> m_cert;
};
