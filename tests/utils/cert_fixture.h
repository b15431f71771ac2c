/*
 * Builds X.509 certificates and chains for tests by running the openssl tool in a private
 * temporary folder that also serves as a minimal CA. The constructor lays down the CA's empty
 * database, serial file and config. selfSigned and issued each make a key and request through
 * request(), then sign it with openssl ca using one of the config's extension sections and
 * explicit start and end dates. Files are named after the name argument, so issued needs its
 * issuer created earlier in the same fixture. Every tool call goes through run(), which throws on
 * failure.
 */
#pragma once
// Certificates made with the openssl command-line tool in a temporary folder: keys, requests and
// certificates with explicit validity dates (openssl ca), so tests can fix "now".

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <stdexcept>

class CertFixture {
public:
    CertFixture() {
        // Construction throws when the temporary folder could not be created.
        if (!m_dir.isValid()) throw std::runtime_error("no temporary folder");
        QDir(m_dir.path()).mkpath("issued");
        write("index.txt", "");
        // openssl ca reads the next serial from this file and records issued certificates in
        // index.txt and the issued folder, all relative to the working directory that run() sets.
        write("serial", "1000\n");
        // unique_subject = no lets one subject be issued more than once. copy_extensions = none
        // leaves the chosen -extensions section as the only source of extensions. The
        // subjectAltName lines read the SAN environment variable that run() sets for each call.
        write("ca.cnf", R"([ ca ]
default_ca = fixture_ca
[ fixture_ca ]
database = index.txt
new_certs_dir = issued
serial = serial
default_md = sha256
policy = policy_any
unique_subject = no
copy_extensions = none
email_in_dn = no
[ policy_any ]
countryName = optional
organizationName = optional
commonName = supplied
[ root_ext ]
basicConstraints = critical, CA:TRUE, pathlen:4
keyUsage = critical, digitalSignature, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[ sub_ext ]
basicConstraints = critical, CA:TRUE, pathlen:0
keyUsage = critical, digitalSignature, keyCertSign, cRLSign
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[ lookalike_ext ]
basicConstraints = critical, CA:TRUE, pathlen:4
keyUsage = critical, digitalSignature, keyCertSign, cRLSign
subjectAltName = $ENV::SAN
[ leaf_ext ]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
subjectAltName = $ENV::SAN
[ leaf_nosan_ext ]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
)");
    }

    // Tests can check this first and skip when no openssl executable is found on the path.
    static bool available() { return !QStandardPaths::findExecutable("openssl").isEmpty(); }

    // A self-signed certificate; returns its PEM text. Dates are "YYYYMMDDHHMMSSZ".
    QString selfSigned(const QString& name, const QString& subject, const QString& extensions, const QString& from,
                       const QString& to, const QString& san = "DNS:unused.invalid") {
        request(name, subject);
        // -selfsign signs the request with the key given by -keyfile, here its own key, and
        // -notext writes the PEM block alone, so pem() returns just the certificate.
        run({"ca", "-batch", "-config", "ca.cnf", "-selfsign", "-keyfile", name + ".key", "-in", name + ".csr", "-out",
             name + ".pem", "-startdate", from, "-enddate", to, "-extensions", extensions, "-notext"},
            san);
        return pem(name);
    }

    // A certificate signed by an earlier one of this fixture.
    QString issued(const QString& name, const QString& subject, const QString& issuer, const QString& extensions,
                   const QString& from, const QString& to, const QString& san = "DNS:unused.invalid") {
        request(name, subject);
        // Signs with the issuer's certificate and key, found as issuer.pem and issuer.key from an
        // earlier call.
        run({"ca", "-batch", "-config", "ca.cnf", "-cert", issuer + ".pem", "-keyfile", issuer + ".key", "-in",
             name + ".csr", "-out", name + ".pem", "-startdate", from, "-enddate", to, "-extensions", extensions,
             "-notext"},
            san);
        return pem(name);
    }

    QString pem(const QString& name) const { return QString::fromLatin1(read(name + ".pem")); }
    QByteArray der(const QString& name) {
        // Converts the stored PEM to DER on every call, overwriting name.der.
        run({"x509", "-in", name + ".pem", "-outform", "DER", "-out", name + ".der"});
        return read(name + ".der");
    }
    QString path(const QString& file) const { return m_dir.filePath(file); }

private:
    void request(const QString& name, const QString& subject) {
        // Each call makes a fresh 2048-bit RSA key, replacing the key and request files of an
        // earlier call with the same name.
        run({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", name + ".key"});
        run({"req", "-new", "-key", name + ".key", "-subj", subject, "-out", name + ".csr"});
    }

    void run(const QStringList& args, const QString& san = "DNS:unused.invalid") {
        QProcess p;
        p.setWorkingDirectory(m_dir.path());
        auto env = QProcessEnvironment::systemEnvironment();
        // SAN is set on every call, with a default, so the config's $ENV::SAN references always
        // have a value; only lookalike_ext and leaf_ext put it into a certificate.
        env.insert("SAN", san);
        p.setProcessEnvironment(env);
        p.start("openssl", args);
        // Waits up to 60 s; a timeout, a crash or a non-zero exit throws with the command line and
        // openssl's error output.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            throw std::runtime_error(("openssl " + args.join(' ') + ": " + QString::fromLocal8Bit(p.readAllStandardError()))
                                         .toStdString());
    }

    void write(const QString& file, const QByteArray& data) {
        QFile f(m_dir.filePath(file));
        if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write fixture file");
        f.write(data);
    }
    QByteArray read(const QString& file) const {
        QFile f(m_dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read fixture file");
        return f.readAll();
    }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed; every
    // relative path above resolves against it.
    QTemporaryDir m_dir;
};
