// The input formatters (masks, filters) and field checks every form registers
// (foundation/utils/text_field_registry.h), each picked by its name: see text_field_input.h for the
// input and what must hold.

#include "tests/fuzz/seed_entries.h"
#include "tests/fuzz/text_field_input.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    seed_entries::require(MARLEVO_FUZZ_SEEDS, text_field_input::names);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<QString> finding = text_field_input::run(input)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(text_field_input::parse(input)->name), qPrintable(*finding));
        std::abort();
    }
    return 0;
}
