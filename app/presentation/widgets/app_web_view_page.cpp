/*
 * Builds the page builder for the in-app web view. Each build creates an AppWebViewController for
 * the given address and title in the page's scope, connects the caller's callbacks to its signals,
 * and passes it to the QML page under "controller".
 */
#include "app/presentation/widgets/app_web_view_page.h"

#include "app/presentation/modals/overlay_service.h"
#include "app/routing/page_scope.h"
#include "libs/app_web_view/app_web_view_controller.h"

namespace AppWebViewPage {
QUrl url() { return QUrl(QStringLiteral("qrc:/Marlevo/app/presentation/widgets/AppWebView.qml")); }

PageBuilder builder(QUrl address, QString title, std::function<void(const QString&)> onPageStarted,
                    std::function<void(const QString&)> onLoadFailed) {
    // The lambda captures by value, so the builder stays usable after the caller returns, and each
    // page build gets its own controller.
    return [=](PageBuildContext& ctx) {
        // The controller is parented to the page scope, and it is also the connections' context,
        // so its callbacks are dropped when the page goes away.
        auto* controller = new AppWebViewController(address, title, defaultTrustManagerFactory(), &ctx.scope);
        if (onPageStarted) QObject::connect(controller, &AppWebViewController::pageStarted, controller, onPageStarted);
        // A caller's onLoadFailed replaces the error snack bar rather than adding to it.
        if (onLoadFailed)
            QObject::connect(controller, &AppWebViewController::loadFailed, controller, onLoadFailed);
        else
            QObject::connect(controller, &AppWebViewController::loadFailed, controller,
                             [](const QString& error) { OverlayService::instance().showError(error); });
        return QVariantMap{{QStringLiteral("controller"), QVariant::fromValue(controller)}};
    };
}
} // namespace AppWebViewPage
