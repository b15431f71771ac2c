/*
 * Holds the decoder entries in one name-keyed map that registrars fill and lookups read.
 */
#include "foundation/utils/decoder_registry.h"

#include <QtGlobal>

namespace decoder_registry {
namespace {
// Built on first use, so registrars in other files' static initialisers never meet an unbuilt map.
std::map<QString, Entry>& table() {
    static std::map<QString, Entry> all;
    return all;
}
} // namespace

const std::map<QString, Entry>& entries() { return table(); }

QString sampleBaseUrl() { return QStringLiteral("https://lk.example.test"); }

const Entry* find(const QString& name) {
    const auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second;
}

Registrar::Registrar(Entry entry) {
    // Copied before the entry is moved into the map, for the fatal message.
    const QString name = entry.name;
    if (!table().emplace(name, std::move(entry)).second)
        qFatal("Two decoders are registered as %s", qPrintable(name));
}

} // namespace decoder_registry
