/*
 * Shows a payment address in the in-app web page and watches it for the shop's answer. `opens`
 * accepts a link only when it is not empty, parses in strict mode and passes
 * `UrlPolicy::isSecureWeb`. `builder` wraps the plain web-view page builder. It attaches a
 * `PaymentReturnWatcher` to that page's controller and feeds it every `pageStarted`. A failure
 * removes the page from its stack. A success removes it and then calls `onPaid`.
 */
#include "features/mortgage/presentation/check_data/mortgage_payment_page.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "libs/base/url_policy.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/app_web_view/payment_return_watcher.h"

#include <QPointer>

#include <stdexcept>

namespace MortgagePaymentPage {

bool opens(const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    return !link.isEmpty() && UrlPolicy::isSecureWeb(url);
}

PageBuilder builder(QUrl address, std::function<void()> onPaid) {
    const PageBuilder web = AppWebViewPage::builder(address, translate(QStringLiteral("insurance_mortgage_payment")));
    return [=](PageBuildContext& ctx) {
        QVariantMap props = web(ctx);
        auto* controller = props.value(QStringLiteral("controller")).value<AppWebViewController*>();
        // The watcher has nothing to listen to without the web view's controller, so building the
        // page fails outright instead of showing an unwatched payment.
        if (!controller) throw std::runtime_error("payment page without its controller");
        // The path alone: a marker in a query, or a session id, is no answer of the shop.
        PaymentReturnWatcher::Rules rules{{QStringLiteral("unsuccessful-payment")}, {QStringLiteral("successful-payment")}, true};
        // The controller is the watcher's `QObject` parent, so the watcher is deleted together
        // with the web view.
        auto* watcher = new PaymentReturnWatcher(address, std::move(rules), controller);
        QObject::connect(controller, &AppWebViewController::pageStarted, watcher, &PaymentReturnWatcher::pageStarted);

        QPointer<RoutePage> page(&ctx.page);
        // If the router is not a `StackRouter`, `qobject_cast` yields null and `close` does
        // nothing.
        QPointer<StackRouter> router(qobject_cast<StackRouter*>(&ctx.router));
        auto close = [page, router] {
            if (page && router) router->removeWhere([page](const RoutePage& p) { return &p == page.data(); });
        };
        // With the watcher as context, the connection ends when the watcher is destroyed, so a
        // late signal never runs `close`.
        QObject::connect(watcher, &PaymentReturnWatcher::failed, watcher, close);
        QObject::connect(watcher, &PaymentReturnWatcher::succeeded, watcher, [close, onPaid] {
            // Closing removes the page and this watcher: keep what runs after it.
            const auto paid = onPaid;
            close();
            if (paid) paid();
        });
        return props;
    };
}

} // namespace MortgagePaymentPage
