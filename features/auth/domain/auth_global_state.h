/*
 * Holds the session state, which is either the logged-in user or nobody. It is comparable,
 * described for reflection, and has a debug text form.
 */
#pragma once

#include "foundation/domain/user_entity.h"

#include <optional>

struct AuthGlobalState {
    std::optional<UserEntity> userEntity; // absent: nobody is logged in
    bool operator==(const AuthGlobalState&) const = default;
};
// Exposes the single member to code based on Boost.Describe.
BOOST_DESCRIBE_STRUCT(AuthGlobalState, (), (userEntity))

template <> struct TextForm<AuthGlobalState> {
    static QString text(const AuthGlobalState& s) {
        return QStringLiteral("AuthGlobalState(userEntity: ") + toText(s.userEntity) + QLatin1Char(')');
    }
};
