/*
 * Decodes the version list from JSON and registers that decoder by name.
 */
#include "features/app_update/data/app_update_dto.h"

#include "foundation/utils/decoder_registry.h"

namespace {
// A missing key or JSON null gives no value; any other non-string, such as {"storeUrl": 5}, throws
// with the key's name.
std::optional<QString> optionalText(const json::object& o, std::string_view key) {
    const json::value* v = o.if_contains(key);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) throw JsonDecodeError(std::string(key), "expected a string");
    return fromStd(v->as_string());
}
} // namespace

AppUpdateDto AppUpdateDto::fromJson(const json::value& v) {
    // The key path is empty because the root value itself has the wrong type.
    if (!v.is_object()) throw JsonDecodeError("", "expected an object");
    const json::object& o = v.as_object();
    AppUpdateDto dto;
    dto.softUpdate = optionalText(o, "softUpdate");
    dto.hardUpdate = optionalText(o, "hardUpdate");
    dto.storeUrl = optionalText(o, "storeUrl");
    dto.appVersion = optionalText(o, "appVersion");
    (void)optionalText(o, "buildNumber"); // read for its type only
    return dto;
}
// Registers the decoder under its name when the file is loaded.
MARLEVO_DECODER(decoder_registry::answer("AppUpdateDto::fromJson", [](const json::value& v) { return AppUpdateDto::fromJson(v); }))
