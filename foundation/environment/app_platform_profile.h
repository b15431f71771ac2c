#pragma once
// Which platform the app runs as. Android and iOS have their own branches in the platform
// services; everything else (Linux desktop, Aurora OS) is Other. The value comes from the build
// target; tests switch it to cover the Android and iOS branches.

#include <QString>

#include <boost/describe.hpp>

#include <optional>

enum class PlatformKind { android, ios, other };
BOOST_DESCRIBE_ENUM(PlatformKind, android, ios, other)

class AppPlatformProfile {
public:
    static PlatformKind current();
    // The kind the build targets, ignoring any override.
    static PlatformKind buildKind();
    static void setCurrent(PlatformKind kind);
    static void reset();

    static bool isAndroid() { return current() == PlatformKind::android; }
    static bool isIos() { return current() == PlatformKind::ios; }
    static bool isOther() { return current() == PlatformKind::other; }

    // Switches the profile for a scope (tests); the previous value comes back at the end.
    class Override {
    public:
        explicit Override(PlatformKind kind);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;
    private:
        std::optional<PlatformKind> m_previous;
    };

private:
    static std::optional<PlatformKind>& overrideSlot();
};
