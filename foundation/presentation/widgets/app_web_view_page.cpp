/*
 * Makes the page builder for a web-view route. Each time the router builds the page, a new
 * AppWebViewController owned by the page scope is created. It is wired to the page's disposal and
 * to the caller's callbacks, then passed to the QML view as its controller property. When the test
 * override is set, an engineView property is added as well.
 */
#include "foundation/presentation/widgets/app_web_view_page.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/page_scope.h"
#include "foundation/routing/route_page.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/talker_service/talker_service.h"

namespace AppWebViewPage {
namespace {
// A function-local static, so the override exists on first use and stays set until
// setEngineViewForTests stores nullopt.
std::optional<QUrl>& engineViewOverride() {
    static std::optional<QUrl> view;
    return view;
}
} // namespace

void setEngineViewForTests(std::optional<QUrl> view) { engineViewOverride() = std::move(view); }

QUrl url() { return QUrl(QStringLiteral("qrc:/Marlevo/foundation/presentation/widgets/AppWebView.qml")); }

PageBuilder builder(QUrl address, QString title, std::function<void(const QString&)> onPageStarted,
                    std::function<void(const QString&)> onLoadFailed) {
    // The lambda captures by value, so address, title and both callbacks are copied into the
    // builder, which can then run for every page built.
    return [=](PageBuildContext& ctx) {
        // The page scope is the parent, so the controller is deleted together with the scope.
        auto* controller = new AppWebViewController(address, title, defaultTrustManagerFactory(), &ctx.scope);
        // Whoever opened the page, its engine stops for good when the page leaves its router, even
        // while the page's screen is still being built.
        QObject::connect(&ctx.page, &RoutePage::disposedChanged, controller, [controller, page = &ctx.page] {
            // Only the change into the disposed state stops the engine.
            if (page->isDisposed()) controller->stop();
        });
        // The controller is the connection context, so these callbacks are disconnected when it is
        // destroyed.
        if (onPageStarted) QObject::connect(controller, &AppWebViewController::pageStarted, controller, onPageStarted);
        if (onLoadFailed)
            QObject::connect(controller, &AppWebViewController::loadFailed, controller, onLoadFailed);
        else
            QObject::connect(controller, &AppWebViewController::loadFailed, controller, [](const QString& error) {
                // The engine's text is for the log; the customer reads a translated one.
                if (TalkerService* log = TalkerService::appLog())
                    log->addErrorlog(error, QString(), QStringLiteral("Страница не загружена"));
                // Without a caller's handler, the error goes to the log and a translated message
                // is shown; the page stays open.
                OverlayService::instance().showError(translate(QStringLiteral("page_not_loaded")));
            });
        QVariantMap props{{QStringLiteral("controller"), QVariant::fromValue(controller)}};
        // An override holding an empty URL still inserts engineView.
        if (engineViewOverride()) props.insert(QStringLiteral("engineView"), *engineViewOverride());
        return props;
    };
}
} // namespace AppWebViewPage
