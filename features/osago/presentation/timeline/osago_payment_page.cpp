#include "features/osago/presentation/timeline/osago_payment_page.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "libs/base/url_policy.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/buy/osago_buy_modal.h"
#include "features/osago/presentation/timeline/osago_timeline_rules.h"
#include "libs/app_web_view/app_web_view_controller.h"

namespace {
std::optional<QUrl>& engineViewOverride() {
    static std::optional<QUrl> view;
    return view;
}
} // namespace

OSAGOPaymentWatcher::OSAGOPaymentWatcher(OSAGODraftCubit& drafts, QString draftId, QUrl opening, QObject* parent)
    : QObject(parent), m_drafts(&drafts), m_draftId(std::move(draftId)), m_opening(std::move(opening)) {}

void OSAGOPaymentWatcher::pageStarted(const QString& address) {
    // One answer per page: a redirect chain may pass the success address more than once.
    if (m_outcome != Outcome::pending) return;
    if (QUrl(address).matches(m_opening, QUrl::NormalizePathSegments | QUrl::StripTrailingSlash)) return;
    // Only the page's own host or the insurer's can answer for the shop.
    if (!UrlPolicy::isPaymentReturnFrom(QUrl(address), m_opening)) return;
    if (address.contains(QLatin1String("unsuccessful-payment"))) {
        m_outcome = Outcome::failed;
        emit paymentFailed();
        return;
    }
    if (address.contains(QLatin1String("orderId"))) {
        m_outcome = Outcome::paid;
        if (m_drafts && !m_draftId.isEmpty()) m_drafts->removeItemListToId(m_draftId);
        emit paymentSucceeded();
    }
}

namespace OSAGOPaymentPage {

QUrl address(const QString& link) { return QUrl(OSAGOTimeline::paymentAddress(link)); }

void setEngineViewForTests(std::optional<QUrl> view) { engineViewOverride() = std::move(view); }

PageBuilder builder(OSAGODraftCubit& drafts, const QString& link, const QString& draftId, std::function<void()> onPaid) {
    QPointer<OSAGODraftCubit> draftsRef(&drafts);
    const PageBuilder web = AppWebViewPage::builder(address(link), translate(QStringLiteral("payment_policy")));
    return [=](PageBuildContext& ctx) {
        QVariantMap props = web(ctx);
        auto* controller = props.value(QStringLiteral("controller")).value<AppWebViewController*>();
        if (!controller || !draftsRef) throw std::runtime_error("payment page without its controller");
        auto* watcher = new OSAGOPaymentWatcher(*draftsRef, draftId, address(link), controller);
        QObject::connect(controller, &AppWebViewController::pageStarted, watcher, &OSAGOPaymentWatcher::pageStarted);

        QPointer<RoutePage> page(&ctx.page);
        QPointer<StackRouter> router(qobject_cast<StackRouter*>(&ctx.router));
        QObject::connect(watcher, &OSAGOPaymentWatcher::paymentFailed, watcher, [page, router] {
            if (page && router) router->removeWhere([page](const RoutePage& p) { return &p == page.data(); });
        });
        QPointer<StackRouter> root(router ? qobject_cast<StackRouter*>(router->rootRouter()) : nullptr);
        QObject::connect(watcher, &OSAGOPaymentWatcher::paymentSucceeded, watcher, [root, onPaid] {
            // The purchase is over: a buy sheet waiting under it must not come back.
            OSAGOBuyModal::instance().closeBuySheets();
            if (root) root->popUntilRoot();
            if (onPaid) onPaid();
        });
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

#include "moc_osago_payment_page.cpp"
