#pragma once
// Encryption of the storage file: AES-256-CTR over the PKCS7-padded text, Base64 on disk.
// Key and IV are derived from the secret (the lower-hex SHA-256 of it: key = its first 32
// characters, IV = its first 16). Files written by earlier versions depend on exactly this.

#include <QByteArray>
#include <QString>

#include <stdexcept>

// The file's content is not a Base64 text of this cipher (other secret, damaged file).
class SecureStorageDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace AuroraStorageCipher {
struct KeyMaterial {
    QByteArray key; // 32 bytes
    QByteArray iv;  // 16 bytes, the first counter block
};
KeyMaterial derive(const QString& secret);

QByteArray pkcs7Pad(const QByteArray& data);
// Throws SecureStorageDecodeError when the padding is not valid.
QByteArray pkcs7Unpad(const QByteArray& data);

// AES-256-CTR; the same call encrypts and decrypts.
QByteArray aes256Ctr(const QByteArray& data, const KeyMaterial& km);

// Plain bytes -> Base64 text of the cipher output.
QByteArray encrypt(const QByteArray& plain, const QString& secret);
// Base64 text -> plain bytes; throws SecureStorageDecodeError.
QByteArray decrypt(const QByteArray& base64, const QString& secret);
} // namespace AuroraStorageCipher
