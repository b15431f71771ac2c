// The document-recognition answer: the task start and the result, each decoded and turned into
// the entity the scanner shows.

#include "libs/base/json_codec.h"
#include "features/scan_document/data/scan_document_dto.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const json::value v = parseJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        (void)ScanDocumentDTO::fromJson(v).toEntity();
    } catch (const std::exception&) {
    }
    return 0;
}
