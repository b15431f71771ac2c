// The input formatters (masks, filters) and field checks every form registers
// (foundation/utils/text_field_registry.h). Byte 0 picks a formatter, byte 1 a check, byte 2 the cursor;
// the rest is "old text \0 new text" in UTF-8 (the old text is also the compared field's text).

#include "foundation/utils/text_field_registry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void check(bool ok, const QString& where, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s: %s\n", qPrintable(where), what);
    std::abort();
}

// The formatters of each entry, made once (they keep no state).
const QList<QList<TextInputFormatterPtr>>& madeFormatters() {
    static const QList<QList<TextInputFormatterPtr>> made = [] {
        QList<QList<TextInputFormatterPtr>> out;
        for (const auto& f : text_field_registry::formatters()) out << f.make();
        return out;
    }();
    return made;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const auto& formatters = text_field_registry::formatters();
    const auto& checks = text_field_registry::checks();
    const qsizetype f = data[0] % formatters.size();
    const auto& c = checks.at(data[1] % checks.size());
    const QByteArray rest(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    const qsizetype split = rest.indexOf('\0');
    const QString oldText = QString::fromUtf8(split < 0 ? QByteArray() : rest.left(split));
    const QString newText = QString::fromUtf8(split < 0 ? rest : rest.mid(split + 1));
    const int cursor = int(data[2]) - 1; // -1 .. 254, also past the end

    const QString& name = formatters.at(f).name;
    const TextEditValue out = applyFormatters(madeFormatters().at(f), {oldText, -1}, {newText, cursor});
    check(out.cursor >= -1 && out.cursor <= out.text.size(), name, "the cursor is outside the text");
    for (const TextInputFormatterPtr& member : madeFormatters().at(f)) {
        if (auto mask = std::dynamic_pointer_cast<const MaskTextInputFormatter>(member)) {
            // A formatted value pasted again keeps its shape.
            const QString once = mask->maskText(newText);
            check(once.size() <= mask->mask().size(), name, "a masked text is longer than its mask");
            check(mask->maskText(once) == once, name, "a masked text changes when masked again");
            (void)mask->unmaskedText(once);
        }
    }
    try {
        c.run(newText, oldText);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(c.name), e.what());
        std::abort();
    }
    return 0;
}
