/*
 * Reads the user's record from the value under "data": Answer.Subject gives the name, birthday and
 * sex, and LocalUser gives the email and phone. A missing key at any level leaves its fields empty
 * instead of failing. A key that is present with the wrong type throws a decode error naming that
 * key.
 */
#include "features/profile/data/profile_details_dto.h"

#include "foundation/utils/utils.h"

namespace {
const json::object* objectAt(const json::object& o, const char* key) {
    auto* p = presentValue(o, key);
    if (!p) return nullptr;
    if (!p->is_object()) throw JsonDecodeError(key, "expected object");
    return &p->get_object();
}
std::optional<QString> textAt(const json::object* o, const char* key) {
    if (!o) return std::nullopt;
    auto* p = presentValue(*o, key);
    if (!p) return std::nullopt;
    // Adds the key to the error's description, so a failure names the field it came from.
    try { return fromJson<QString>(*p); } catch (const JsonDecodeError& e) { throw e.prefixed(key); }
}
} // namespace

ProfileDetailsDTO ProfileDetailsDTO::fromData(const json::value& data) {
    ProfileDetailsDTO dto;
    if (data.is_null()) return dto;
    if (!data.is_object()) json_detail::typeError("object", data);
    const auto& root = data.get_object();
    const json::object* subject = nullptr;
    // Without Answer, subject stays null and the three subject fields come out empty.
    if (const auto* answer = objectAt(root, "Answer")) subject = objectAt(*answer, "Subject");
    dto.fullname = textAt(subject, "Fullname");
    dto.birthday = textAt(subject, "Birthday");
    dto.sex = textAt(subject, "Sex");
    const json::object* local = objectAt(root, "LocalUser");
    dto.email = textAt(local, "email");
    dto.phone = textAt(local, "phone");
    return dto;
}

ProfileDetailsEntity ProfileDetailsDTO::toEntity() const {
    ProfileDetailsEntity e;
    e.fullName = fullname.value_or(QString());
    e.birthday = birthday.value_or(QString());
    // Lower-casing lets both "М" and "м" give male. Any other text, including an empty one, gives
    // none.
    const QString s = sex.value_or(QString()).toLower();
    e.gender = s == QStringLiteral("м") ? profile::GenderType::male
             : s == QStringLiteral("ж") ? profile::GenderType::female
                                        : profile::GenderType::none;
    e.phone = formatNumberPhone(phone.value_or(QString()));
    e.email = email.value_or(QString());
    return e;
}
