/*
 * Ordered header list with case-insensitive names: set keeps one entry per name, add allows
 * repeats as responses need, and lookups return the first match.
 */
#include "foundation/data/network/http_headers.h"

HttpHeaders::HttpHeaders(std::initializer_list<Entry> entries) {
    // Going through set, a repeated name keeps only its last value, in the position where it first
    // appeared.
    for (const auto& [name, value] : entries) set(name, value);
}

void HttpHeaders::set(const QString& name, const QString& value) {
    bool replaced = false;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // The first match is overwritten in place and takes the new spelling of the name. Later
        // matches are erased: for [accept: a, X: b, Accept: c], set("ACCEPT", "d") gives [ACCEPT:
        // d, X: b].
        if (it->first.compare(name, Qt::CaseInsensitive) == 0) {
            if (replaced) {
                it = m_entries.erase(it);
                continue;
            }
            *it = {name, value};
            replaced = true;
        }
        ++it;
    }
    if (!replaced) m_entries.append({name, value});
}

// No duplicate check; value() still returns only the first entry with that name.
void HttpHeaders::add(const QString& name, const QString& value) { m_entries.append({name, value}); }

void HttpHeaders::remove(const QString& name) {
    // Drops every entry whose name matches in any letter case.
    m_entries.removeIf([&](const Entry& e) { return e.first.compare(name, Qt::CaseInsensitive) == 0; });
}

bool HttpHeaders::contains(const QString& name) const { return value(name).has_value(); }

std::optional<QString> HttpHeaders::value(const QString& name) const {
    for (const auto& e : m_entries)
        if (e.first.compare(name, Qt::CaseInsensitive) == 0) return e.second;
    return std::nullopt;
}

QString HttpHeaders::valueOr(const QString& name, const QString& fallback) const {
    return value(name).value_or(fallback);
}
