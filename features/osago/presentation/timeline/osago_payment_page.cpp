/*
 * Builds the OSAGO payment screen on the app's web-view page and ties a PaymentReturnWatcher to
 * it. `open` pushes the page through `builder`. Each build takes the web page's properties, finds
 * its controller, parents a watcher to it and feeds it every `pageStarted`. The watcher's `failed`
 * removes this page from its router. Its `succeeded` removes the draft by id, closes buy sheets,
 * pops to the root and runs `onPaid`, in that order. A static test override can replace the engine
 * view.
 */
#include "features/osago/presentation/timeline/osago_payment_page.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/buy/osago_buy_modal.h"
#include "features/osago/presentation/timeline/osago_timeline_rules.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/app_web_view/payment_return_watcher.h"

#include <QPointer>

namespace {
// A function-local static, so it exists from first use and is shared by every build; an empty
// optional means no override.
std::optional<QUrl>& engineViewOverride() {
    static std::optional<QUrl> view;
    return view;
}
} // namespace

namespace OSAGOPaymentPage {

QUrl address(const QString& link) { return QUrl(OSAGOTimeline::paymentAddress(link)); }

PaymentReturnWatcher* watcher(OSAGODraftCubit& drafts, const QString& draftId, const QUrl& opening, QObject* parent) {
    // The whole address counts, as the shop spells it: the order id comes in the query.
    PaymentReturnWatcher::Rules rules{{QStringLiteral("unsuccessful-payment")}, {QStringLiteral("orderId")}, false,
                                      Qt::CaseSensitive};
    auto* watcher = new PaymentReturnWatcher(opening, std::move(rules), parent);
    // By id: the list may have changed while the page was open.
    QPointer<OSAGODraftCubit> draftsRef(&drafts);
    // The watcher is the context object, so this slot goes away with the watcher. It is connected
    // before any slot `builder` adds, so Qt runs it first and the draft is gone before the router
    // pops. A destroyed cubit or an empty id removes nothing.
    QObject::connect(watcher, &PaymentReturnWatcher::succeeded, watcher, [draftsRef, draftId] {
        if (draftsRef && !draftId.isEmpty()) draftsRef->removeItemListToId(draftId);
    });
    return watcher;
}

void setEngineViewForTests(std::optional<QUrl> view) { engineViewOverride() = std::move(view); }

PageBuilder builder(OSAGODraftCubit& drafts, const QString& link, const QString& draftId, std::function<void()> onPaid) {
    QPointer<OSAGODraftCubit> draftsRef(&drafts);
    // Made once and captured by value, so every build of the page reuses the same web builder.
    const PageBuilder web = AppWebViewPage::builder(address(link), translate(QStringLiteral("payment_policy")));
    return [=](PageBuildContext& ctx) {
        QVariantMap props = web(ctx);
        auto* controller = props.value(QStringLiteral("controller")).value<AppWebViewController*>();
        // Without the controller there is no `pageStarted` to feed the watcher, so the build fails
        // instead of showing an unwatched payment page.
        if (!controller || !draftsRef) throw std::runtime_error("payment page without its controller");
        // Parented to the controller, so the watcher lives exactly as long as the page's web view.
        auto* watcher = OSAGOPaymentPage::watcher(*draftsRef, draftId, address(link), controller);
        QObject::connect(controller, &AppWebViewController::pageStarted, watcher, &PaymentReturnWatcher::pageStarted);

        QPointer<RoutePage> page(&ctx.page);
        QPointer<StackRouter> router(qobject_cast<StackRouter*>(&ctx.router));
        QObject::connect(watcher, &PaymentReturnWatcher::failed, watcher, [page, router] {
            // Only this page is removed, compared by address, not whatever is on top. If the
            // router is not a StackRouter, or either object is gone, a failure leaves the stack as
            // it is.
            if (page && router) router->removeWhere([page](const RoutePage& p) { return &p == page.data(); });
        });
        // The root is found once at build time; a null root skips the pop but `onPaid` still runs.
        QPointer<StackRouter> root(router ? qobject_cast<StackRouter*>(router->rootRouter()) : nullptr);
        QObject::connect(watcher, &PaymentReturnWatcher::succeeded, watcher, [root, onPaid] {
            // The purchase is over: a buy sheet waiting under it must not come back.
            OSAGOBuyModal::instance().closeBuySheets();
            if (root) root->popUntilRoot();
            if (onPaid) onPaid();
        });
        // Inserted after `web(ctx)`, so QVariantMap::insert replaces any `engineView` the web
        // builder set.
        if (engineViewOverride()) props.insert(QStringLiteral("engineView"), *engineViewOverride());
        return props;
    };
}

void open(StackRouter& router, OSAGODraftCubit& drafts, const QString& link, const QString& draftId,
          std::function<void()> onPaid) {
    auto push = router.pushScreen(AppWebViewPage::url(), builder(drafts, link, draftId, std::move(onPaid)));
    Q_UNUSED(push);
}

} // namespace OSAGOPaymentPage

