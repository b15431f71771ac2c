#pragma once
// One input of the text-field fuzz target, run by the target and, on its seeds, by the regular suite
// (tests/utils/tst_text_field_registry.cpp). An input is "<entry name>\n", a byte for the cursor
// (its value minus one: -1 .. 254, also past the end), then "old text \0 new text" in UTF-8; the old
// text is also the compared field's text. An input naming no entry is skipped. The entry is picked
// by its name, so a seed keeps reaching its entry however many others join.

#include "foundation/utils/text_field_registry.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <exception>
#include <optional>

namespace text_field_input {

struct Input {
    QString name;
    int cursor = -1;
    QString oldText;
    QString newText;
};

// Null without the line that names an entry.
inline std::optional<Input> parse(const QByteArray& bytes) {
    const qsizetype newline = bytes.indexOf('\n');
    if (newline < 0) return std::nullopt;
    Input in;
    in.name = QString::fromUtf8(bytes.left(newline));
    const QByteArray rest = bytes.mid(newline + 1);
    if (rest.isEmpty()) return in;
    in.cursor = int(quint8(rest[0])) - 1;
    const QByteArray texts = rest.mid(1);
    const qsizetype split = texts.indexOf('\0');
    in.oldText = QString::fromUtf8(split < 0 ? QByteArray() : texts.left(split));
    in.newText = QString::fromUtf8(split < 0 ? texts : texts.mid(split + 1));
    return in;
}

inline bool names(const QString& name) {
    return text_field_registry::findFormatter(name) || text_field_registry::findCheck(name);
}

// What broke a promise of the entry on this input; nothing when it held or named no entry.
inline std::optional<QString> run(const QByteArray& bytes) {
    const std::optional<Input> in = parse(bytes);
    if (!in) return std::nullopt;
    if (const text_field_registry::Formatter* f = text_field_registry::findFormatter(in->name)) {
        // Made once per entry: formatters keep no state.
        static QHash<QString, QList<TextInputFormatterPtr>> made;
        auto it = made.find(f->name);
        if (it == made.end()) it = made.insert(f->name, f->make());
        const TextEditValue out = applyFormatters(*it, {in->oldText, -1}, {in->newText, in->cursor});
        if (out.cursor < -1 || out.cursor > out.text.size()) return QStringLiteral("the cursor is outside the text");
        for (const TextInputFormatterPtr& member : *it) {
            if (auto mask = std::dynamic_pointer_cast<const MaskTextInputFormatter>(member)) {
                // A formatted value pasted again keeps its shape.
                const QString once = mask->maskText(in->newText);
                if (once.size() > mask->mask().size()) return QStringLiteral("a masked text is longer than its mask");
                if (mask->maskText(once) != once) return QStringLiteral("a masked text changes when masked again");
                (void)mask->unmaskedText(once);
            }
        }
    }
    if (const text_field_registry::Check* c = text_field_registry::findCheck(in->name)) {
        try {
            c->run(in->newText, in->oldText);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }
    return std::nullopt;
}

} // namespace text_field_input
