#include "libs/base/json_document.h"

#include <algorithm>

JsonDocument::JsonDocument(json::string_view text)
    // The values of a document take about as much memory as its text: one first block of that size.
    : m_arena(std::make_unique<json::monotonic_resource>(std::max<std::size_t>(text.size(), 1024))) {
    boost::system::error_code ec;
    // Moved, never assigned: assigning would copy the values into the member's own storage.
    json::value v = json::parse(text, ec, m_arena.get());
    if (ec) throw JsonDecodeError({}, "malformed JSON: " + ec.message());
    adoptJson(m_value, std::move(v));
}
