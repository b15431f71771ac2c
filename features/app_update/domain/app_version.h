#pragma once
// Version numbers of the update check: "major.minor.patch", compared part by part. A pre-release
// or build suffix ("-beta", "+42") is ignored ("1.9.9-beta" is 1.9.9); pieces after the third
// must be numbers and are ignored too. Anything else is malformed.

#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

struct AppVersion {
    qint64 major = 0;
    qint64 minor = 0;
    qint64 patch = 0;
    auto operator<=>(const AppVersion&) const = default;

    static std::optional<AppVersion> parse(const QString& text);
};
