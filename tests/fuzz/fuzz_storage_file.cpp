// The encrypted store file reader. First byte even: the rest is a file's content as found on
// disk. Odd: the rest is the plain text, encrypted with the secret first, so the fuzzer reaches
// the JSON and text checks behind the cipher. A file that reads must write and read back with the
// same keys, and every text (all the store ever writes and read() returns) unchanged. A number in a
// foreign file may move by its last digit when the file is written again (Boost.JSON 1.81 does
// not parse every number correctly rounded); read() refuses it as no text either way.

#include "foundation/data/storage/aurora_storage.h"
#include "foundation/data/storage/aurora_storage_cipher.h"
#include "libs/base/json_codec.h"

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
        if (again.size() != pairs.size()) std::abort();
        for (const auto& kv : pairs) {
            const json::value* back = again.if_contains(kv.key());
            if (!back || back->kind() != kv.value().kind()) std::abort();
            if (kv.value().is_string() && *back != kv.value()) std::abort();
        }
    } catch (const std::exception&) {
    }
    return 0;
}
