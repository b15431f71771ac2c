#pragma once
// The server's user record. Keys mix styles as the server sends them ("policyNumber" among
// snake-case keys). Reading is strict: "id" must be an integer, every other value a text.

#include "foundation/domain/user_entity.h"
#include "libs/base/json_codec.h"

#include <optional>

struct UserDto {
    std::optional<qint64> id;
    std::optional<QString> firstname;
    std::optional<QString> lastname;
    std::optional<QString> patronymic;
    std::optional<QString> passport;
    std::optional<QString> policyNumber;
    std::optional<QString> phone;
    std::optional<QString> birthday;
    std::optional<QString> email;
    std::optional<QString> birthPlace;
    std::optional<QString> registrationAddress;
    std::optional<QString> livingAddress;
    std::optional<QString> policy;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> apiToken; // never part of the text form

    UserEntity toEntity() const;
    // "UserDto(id: ..., firstname: ..., ...)" without the token.
    QString text() const;

    bool operator==(const UserDto&) const = default;
};

template <> struct JsonCodec<UserDto> {
    static json::value encode(const UserDto& v);
    static UserDto decode(const json::value& v);
};
template <> struct TextForm<UserDto> {
    static QString text(const UserDto& v) { return v.text(); }
};
