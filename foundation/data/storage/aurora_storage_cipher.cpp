/*
 * Turns the store's JSON bytes into the on-disk text and back: encrypt pads to whole blocks, runs
 * AES-256-CTR through OpenSSL with a key and IV derived from the secret, then Base64-encodes.
 * decrypt undoes these steps in reverse order. SecureStorageDecodeError marks text that is not
 * Base64 or whose padding does not check out.
 */
#include "foundation/data/storage/aurora_storage_cipher.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <memory>

namespace AuroraStorageCipher {
namespace {
constexpr int kBlock = 16;
}

KeyMaterial derive(const QString& secret) {
    const QByteArray hex = QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256).toHex();
    return {hex.left(32), hex.left(16)};
}

QByteArray pkcs7Pad(const QByteArray& data) {
    // Always adds 1 to 16 bytes: a 20-byte text gets 12 bytes of value 12, a 32-byte text a whole
    // block of sixteen 16s, so unpad can read the count from the last byte.
    const int pad = kBlock - int(data.size() % kBlock);
    return data + QByteArray(pad, char(pad));
}

QByteArray pkcs7Unpad(const QByteArray& data) {
    if (data.isEmpty() || data.size() % kBlock != 0) throw SecureStorageDecodeError("storage file: bad block length");
    const int pad = static_cast<unsigned char>(data.back());
    if (pad < 1 || pad > kBlock) throw SecureStorageDecodeError("storage file: bad padding");
    for (qsizetype i = data.size() - pad; i < data.size(); ++i) {
        if (static_cast<unsigned char>(data[i]) != pad) throw SecureStorageDecodeError("storage file: bad padding");
    }
    return data.left(data.size() - pad);
}

QByteArray aes256Ctr(const QByteArray& data, const KeyMaterial& km) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("storage file: cipher unavailable");
    const auto* key = reinterpret_cast<const unsigned char*>(km.key.constData());
    const auto* iv = reinterpret_cast<const unsigned char*>(km.iv.constData());
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr, key, iv) != 1)
        throw std::runtime_error("storage file: cipher init failed");
    // CTR output is as long as its input; the extra block only leaves room for what the final call
    // may write, and truncate keeps the bytes produced.
    QByteArray out(data.size() + kBlock, Qt::Uninitialized);
    int len = 0;
    int total = 0;
    if (EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                          reinterpret_cast<const unsigned char*>(data.constData()), int(data.size())) != 1)
        throw std::runtime_error("storage file: cipher failed");
    total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &len) != 1)
        throw std::runtime_error("storage file: cipher failed");
    total += len;
    out.truncate(total);
    return out;
}

QByteArray encrypt(const QByteArray& plain, const QString& secret) {
    return aes256Ctr(pkcs7Pad(plain), derive(secret)).toBase64();
}

QByteArray decrypt(const QByteArray& base64, const QString& secret) {
    // Surrounding whitespace such as a trailing newline is dropped; any other non-Base64 byte
    // aborts decoding instead of being skipped.
    auto decoded = QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw SecureStorageDecodeError("storage file: not a Base64 text");
    return pkcs7Unpad(aes256Ctr(*decoded, derive(secret)));
}
} // namespace AuroraStorageCipher
