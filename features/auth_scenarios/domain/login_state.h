/*
 * Holds one login screen's state: the progress of the current attempt and the typed username and
 * password. Each field is optional, so unset differs from empty. Defaulted equality allows change
 * checks field by field, and the text form prints the password only as a mask.
 */
#pragma once

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"

#include <optional>

struct LoginState {
    std::optional<AsyncSnapshot<bool, ErrorModel>> loginStateSnapshot;
    std::optional<QString> username;
    std::optional<QString> password; // never in the text form
    bool operator==(const LoginState&) const = default;
};
BOOST_DESCRIBE_STRUCT(LoginState, (), (loginStateSnapshot, username, password))

template <> struct TextForm<LoginState> {
    static QString text(const LoginState& s) {
        return QStringLiteral("LoginState(loginStateSnapshot: ") + toText(s.loginStateSnapshot)
            + QStringLiteral(", username: ") + toText(s.username) + QStringLiteral(", password: ")
            + (s.password ? QStringLiteral("***") : QStringLiteral("null")) + QLatin1Char(')');
    }
};
