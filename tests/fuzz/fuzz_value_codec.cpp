// Every reader of outside input the app registers (foundation/utils/decoder_registry.h): the server's
// answers, the stored states, bundled content and what screens hand over. An input is
// "<entry name>\n<JSON text>"; an input naming no entry is skipped. A refused input is the expected
// outcome; a crash, a sanitizer report or a stored state that does not read back as written
// (BrokenInvariant) is a finding.

#include "foundation/utils/decoder_registry.h"
#include "tests/fuzz/seed_entries.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    seed_entries::require(MARLEVO_FUZZ_SEEDS, [](const QString& name) { return decoder_registry::find(name) != nullptr; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    if (newline < 0) return 0;
    const decoder_registry::Entry* entry = decoder_registry::find(QString::fromUtf8(input.left(newline)));
    if (!entry) return 0;
    try {
        entry->read(parseJson(input.mid(newline + 1)));
    } catch (const BrokenInvariant& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(entry->name), e.what());
        std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}
