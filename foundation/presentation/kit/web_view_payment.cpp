#include "foundation/presentation/kit/web_view_payment.h"

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "libs/base/url_policy.h"
#include "libs/app_web_view/payment_return_watcher.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "libs/app_web_view/app_web_view_controller.h"

#include <QPointer>
#include <QUrlQuery>

#include <memory>

namespace {
struct Hooks {
    WebViewPayment::Hook reloadPolicies;
    WebViewPayment::Hook reviewAction;
};
Hooks& hooks() {
    static Hooks h;
    return h;
}

void runHook(const WebViewPayment::Hook& hook) {
    if (hook) hook();
}

// The platform refuses by answering false: nothing was paid, so no rating prompt follows. The
// launcher is held to the end, as one replaced while it answers still opens the page.
QCoro::Task<> launchOutside(QUrl url) {
    const std::shared_ptr<UrlLauncher> launcher = RoutingUtils::launcher();
    auto launch = launcher->launch(std::move(url));
    const bool launched = co_await launch;
    // The address stays out of the text: it carries the bank's payment session.
    if (!launched) throw AppException::withMessage(QStringLiteral("Could not launch the bank's page"));
    runHook(hooks().reviewAction);
}

// A failed hand-off leaves the customer where the payment started: they are told, the log says why.
void handOff(const QUrl& url) {
    detach(launchOutside(url), [](std::exception_ptr error) {
        logFailedCall(QStringLiteral("UrlLauncher.launch"), error);
        OverlayService::instance().showError(translate(QStringLiteral("link_not_opened")));
    });
}

bool namesABank(const QUrl& url) { return QUrlQuery(url).hasQueryItem(QStringLiteral("bank")); }
} // namespace

namespace WebViewPayment {

QUrl address(const QString& link) {
    QString secure = link;
    secure.replace(QStringLiteral("http://"), QStringLiteral("https://"));
    return QUrl(secure);
}

bool opens(const QString& link) {
    const QUrl url = address(link);
    return UrlPolicy::isSecureWeb(url);
}

PageBuilder builder(QString link, std::function<void()> successCallback) {
    const QUrl opened = address(link);
    const PageBuilder web = AppWebViewPage::builder(opened, translate(QStringLiteral("buy_policy")));
    return [=](PageBuildContext& ctx) {
        QVariantMap props = web(ctx);
        auto* controller = props.value(QStringLiteral("controller")).value<AppWebViewController*>();
        if (!controller) throw std::runtime_error("payment page without its controller");
        // The path alone: a marker in a query, or a session id, is no answer of the shop.
        PaymentReturnWatcher::Rules rules{{QStringLiteral("unsuccessful-payment")}, {QStringLiteral("successful-payment")}, true};
        auto* watcher = new PaymentReturnWatcher(opened, std::move(rules), controller);

        QPointer<RoutePage> page(&ctx.page);
        QPointer<StackRouter> router(qobject_cast<StackRouter*>(&ctx.router));
        auto close = [page, router] {
            if (page && router) router->removeWhere([page](const RoutePage& p) { return &p == page.data(); });
        };
        // A bank's page, opened first or reached later, is paid in the bank's own app: once.
        auto handedOff = std::make_shared<bool>(false);
        QObject::connect(controller, &AppWebViewController::pageStarted, watcher, [=](const QString& started) {
            if (*handedOff) return;
            const QUrl url(started);
            if (namesABank(url) && UrlPolicy::isSecureWeb(url)) {
                *handedOff = true;
                // The bank's page is the bank app's: nothing under this page loads it any more.
                controller->stop();
                close();
                handOff(url);
                return;
            }
            watcher->pageStarted(started);
        });
        QObject::connect(watcher, &PaymentReturnWatcher::failed, watcher, close);
        QPointer<StackRouter> root(router ? qobject_cast<StackRouter*>(router->rootRouter()) : nullptr);
        QObject::connect(watcher, &PaymentReturnWatcher::succeeded, watcher, [root, successCallback] {
            // Leaving removes this page (and its watcher); keep what runs after it.
            const auto callback = successCallback;
            if (root) root->popUntilRoot();
            OverlayService::instance().showComplete(translate(QStringLiteral("payment_was_successful")));
            if (callback) callback();
            runHook(hooks().reloadPolicies);
            runHook(hooks().reviewAction);
        });
        return props;
    };
}

void setReloadPolicies(Hook hook) { hooks().reloadPolicies = std::move(hook); }
void setReviewAction(Hook hook) { hooks().reviewAction = std::move(hook); }
void reloadPolicies() { runHook(hooks().reloadPolicies); }
} // namespace WebViewPayment

QCoro::Task<> showWebViewPayment(StackRouter& router, QString link, std::function<void()> successCallback) {
    // A fast-payment text that is no https address (a decoded QR payload) is not a page to open.
    if (!WebViewPayment::opens(link)) {
        OverlayService::instance().showError(translate(QStringLiteral("exc_get_link_payment")));
        co_return;
    }
    auto push = router.pushScreen(AppWebViewPage::url(), WebViewPayment::builder(std::move(link), std::move(successCallback)));
    co_await push;
}
