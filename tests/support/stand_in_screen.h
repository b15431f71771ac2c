#pragma once
// The tests' own page for routes whose real screens a test leaves out (the app has no placeholder
// page): it carries the route's name and shows a back button. Its object name is "StandInScreen".

#include "foundation/routing/screen_registry.h"

#include <QUrl>
#include <QVariantMap>

namespace test_support {

inline QUrl standInScreenUrl() { return QUrl(QStringLiteral("qrc:/tests/support/qml/StandInScreen.qml")); }

// A binding for any route: the stand-in page with the route's name.
inline ScreenBinding standInScreen() {
    return {standInScreenUrl(), [](PageBuildContext& ctx) {
                return QVariantMap{{QStringLiteral("routeName"), ctx.route.routeName()}};
            }};
}

} // namespace test_support
