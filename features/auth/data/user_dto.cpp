/*
 * Converts the server's user record between JSON, a debug text and the app's UserEntity. One table
 * of text keys and member pointers drives the encoder, the decoder and the text form, so a field
 * added there is handled in all three. "id" and "api_token" are handled outside the table.
 */
#include "features/auth/data/user_dto.h"

#include <limits>

namespace {
// Pairs a JSON key with the UserDto member it fills, through a pointer to member.
struct TextField {
    const char* key;
    std::optional<QString> UserDto::*member;
};
// Key order as the server lists them; also the order of the text form.
const TextField kTextFields[] = {
    {"firstname", &UserDto::firstname},
    {"lastname", &UserDto::lastname},
    {"patronymic", &UserDto::patronymic},
    {"passport", &UserDto::passport},
    {"policyNumber", &UserDto::policyNumber},
    {"phone", &UserDto::phone},
    {"birthday", &UserDto::birthday},
    {"email", &UserDto::email},
    {"birth_place", &UserDto::birthPlace},
    {"registration_address", &UserDto::registrationAddress},
    {"living_address", &UserDto::livingAddress},
    {"policy", &UserDto::policy},
    {"created_at", &UserDto::createdAt},
    {"updated_at", &UserDto::updatedAt},
};
} // namespace

UserEntity UserDto::toEntity() const {
    UserEntity u;
    // A missing id becomes the text "null", as in the text form; for example, id 42 becomes "42".
    u.id = id ? QString::number(*id) : QStringLiteral("null");
    // Absent text fields become empty strings, so the entity cannot tell an absent key from an
    // empty value.
    u.firstname = firstname.value_or(QString());
    u.lastname = lastname.value_or(QString());
    u.patronymic = patronymic.value_or(QString());
    u.passport = passport.value_or(QString());
    u.policyNumber = policyNumber.value_or(QString());
    u.phoneNumber = phone.value_or(QString());
    u.birthdate = birthday.value_or(QString());
    u.email = email.value_or(QString());
    u.birthPlace = birthPlace.value_or(QString());
    u.registrationAddress = registrationAddress.value_or(QString());
    u.livingAddress = livingAddress.value_or(QString());
    u.policy = policy.value_or(QString());
    u.createdAt = createdAt.value_or(QString());
    u.updatedAt = updatedAt.value_or(QString());
    u.apiToken = apiToken.value_or(QString());
    return u;
}

QString UserDto::text() const {
    QString s = QStringLiteral("UserDto(id: ") + (id ? QString::number(*id) : QStringLiteral("null"));
    for (const auto& f : kTextFields) s += QStringLiteral(", ") + QString::fromLatin1(f.key) + QStringLiteral(": ") + toText(this->*f.member);
    return s + QLatin1Char(')');
}

json::value JsonCodec<UserDto>::encode(const UserDto& v) {
    json::object o;
    // An absent id is written as JSON null, not left out.
    o["id"] = v.id ? json::value(*v.id) : json::value(nullptr);
    for (const auto& f : kTextFields) o[f.key] = toJson(v.*f.member);
    o["api_token"] = toJson(v.apiToken);
    return o;
}

UserDto JsonCodec<UserDto>::decode(const json::value& v) {
    if (!v.is_object()) json_detail::typeError("object", v);
    const auto& o = v.get_object();
    UserDto dto;
    // Signed integers are accepted, and unsigned ones only up to the largest qint64. Anything else
    // throws with the error path prefixed by "id".
    if (auto* p = presentValue(o, "id")) {
        if (p->is_int64()) dto.id = p->get_int64();
        else if (p->is_uint64() && p->get_uint64() <= quint64(std::numeric_limits<qint64>::max())) dto.id = qint64(p->get_uint64());
        else {
            // typeError is called only to produce its error, which is rethrown with "id" prefixed
            // so the message names the field.
            try { json_detail::typeError("integer", *p); } catch (const JsonDecodeError& e) { throw e.prefixed("id"); }
        }
    }
    // A present value that is not text throws with its key as the path prefix.
    auto readText = [&](const char* key, std::optional<QString>& out) {
        if (auto* p = presentValue(o, key)) {
            try { out = fromJson<QString>(*p); } catch (const JsonDecodeError& e) { throw e.prefixed(key); }
        }
    };
    for (const auto& f : kTextFields) readText(f.key, dto.*f.member);
    readText("api_token", dto.apiToken);
    return dto;
}
