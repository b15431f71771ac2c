// Input formatters (masks, filters) and field validators. Byte 0 picks a formatter, byte 1 a
// validator, byte 2 the cursor; the rest is "old text \0 new text" in UTF-8.

#include "app/utils/app_formatters.h"
#include "app/utils/app_validators.h"
#include "app/utils/text_input_formatters.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    static const QStringList formatters = AppFormatters::names();
    static const QStringList validators = AppValidators::names();
    const QString formatterName = formatters.at(data[0] % formatters.size());
    const QString validatorName = validators.at(data[1] % validators.size());
    const QByteArray rest(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    const qsizetype split = rest.indexOf('\0');
    const QString oldText = QString::fromUtf8(split < 0 ? QByteArray() : rest.left(split));
    const QString newText = QString::fromUtf8(split < 0 ? rest : rest.mid(split + 1));
    const int cursor = int(data[2]) - 1; // -1 .. 254, also past the end

    const TextInputFormatterPtr formatter = AppFormatters::byName(formatterName);
    if (formatter) {
        const TextEditValue out = formatter->formatEditUpdate({oldText, -1}, {newText, cursor});
        check(out.cursor >= -1 && out.cursor <= out.text.size());
        if (auto mask = std::dynamic_pointer_cast<const MaskTextInputFormatter>(formatter)) {
            // A formatted value pasted again keeps its shape.
            const QString once = mask->maskText(newText);
            check(once.size() <= mask->mask().size());
            check(mask->maskText(once) == once);
            (void)mask->unmaskedText(once);
        }
    }
    const AppValidators& all = appValidators();
    if (auto v = all.byName(validatorName, QStringLiteral("message"))) (void)v->validate(newText);
    return 0;
}
