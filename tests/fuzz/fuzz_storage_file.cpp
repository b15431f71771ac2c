// The encrypted store file reader. First byte even: the rest is a file's content as found on
// disk. Odd: the rest is the plain text, encrypted with the secret first, so the fuzzer reaches
// the JSON and text checks behind the cipher. A file that reads must write and read back equal.

#include "app/data/storage/aurora_storage.h"
#include "app/data/storage/aurora_storage_cipher.h"
#include "app/utils/json_codec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const QString secret = QStringLiteral("fuzz-secret");
    QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        const QByteArray content = (data[0] & 1) ? AuroraStorageCipher::encrypt(rest, secret) : rest;
        const json::object pairs = AuroraStorageApi::decodeFile(content, secret);
        const json::object again =
            AuroraStorageApi::decodeFile(AuroraStorageCipher::encrypt(serializeJsonBytes(pairs), secret), secret);
        if (again != pairs) std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}
