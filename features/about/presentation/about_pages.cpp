#include "features/about/presentation/about_pages.h"

#include "foundation/routing/page_scope.h"
#include "features/about/presentation/content_page_tools.h"
#include "features/auth_scenarios/presentation/account_page_tools.h"

namespace {
ScreenBinding page(const char* file) {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/about/presentation/") + QString::fromLatin1(file)),
            [](PageBuildContext& ctx) {
                auto* tools = new ContentPageTools(&ctx.scope);
                return QVariantMap{{QStringLiteral("tools"), keepInCpp(tools)}};
            }};
}
} // namespace

namespace AboutPages {
ScreenBinding about() { return page("AboutScreen.qml"); }
ScreenBinding sos() { return page("SosScreen.qml"); }
} // namespace AboutPages
