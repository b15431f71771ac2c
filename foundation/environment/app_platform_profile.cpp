/*
 * A process-wide override, when set, wins over the compile-time platform kind.
 */
#include "foundation/environment/app_platform_profile.h"

#include <QtGlobal>

std::optional<PlatformKind>& AppPlatformProfile::overrideSlot() {
    // Created on first use and shared by every caller; it is empty until setCurrent.
    static std::optional<PlatformKind> slot;
    return slot;
}

PlatformKind AppPlatformProfile::buildKind() {
#if defined(Q_OS_ANDROID)
    return PlatformKind::android;
#elif defined(Q_OS_IOS)
    return PlatformKind::ios;
#else
    return PlatformKind::other;
#endif
}

PlatformKind AppPlatformProfile::current() {
    const auto& slot = overrideSlot();
    return slot ? *slot : buildKind();
}

void AppPlatformProfile::setCurrent(PlatformKind kind) { overrideSlot() = kind; }

void AppPlatformProfile::reset() { overrideSlot().reset(); }

// The previous slot is saved even when empty, so nested overrides restore in reverse order and the
// last one returns to the build kind.
AppPlatformProfile::Override::Override(PlatformKind kind) : m_previous(overrideSlot()) { setCurrent(kind); }

// Restores the saved value.
AppPlatformProfile::Override::~Override() { overrideSlot() = m_previous; }
