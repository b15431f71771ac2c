/*
 * Implements the buy sheet. Each show wraps the link context, the optional draft holder and a copy
 * of the instance's services in an OSAGOBuySession, hands it to the instance's StepAsideSheets,
 * and completes only when that run completes. When the sheet closes with buyResult, the session
 * steps aside into the router that holds the vehicle category step, appends a new draft and makes
 * it current, then pushes that step. Cancel, or any other close value, ends the session.
 */
#include "features/osago/presentation/buy/osago_buy_modal.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/modals/step_aside_sheet.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "foundation/di/module_instance.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/osago_step_save.h"
#include "features/osago/presentation/widgets/osago_kit.h"

#include <QJSEngine>
#include <QUrl>

namespace {
// Starts from the router the link came from and returns the stack router that holds the vehicle
// category route; null when osagoRouterOf finds none or the cast fails.
StackRouter* stepsRouter(const LinkContext& context, const OSAGOHelperServices& services) {
    RouterBase* router = osagoRouterOf(context.router.data(), services);
    if (!router) return nullptr;
    return qobject_cast<StackRouter*>(router->routerFor(OSAGOVehicleCategoryRoute::name));
}
} // namespace

// One buy sheet from its opening until it is closed for good.
class OSAGOBuySession : public StepAsideSheetSession {
    Q_OBJECT
public:
    OSAGOBuySession(LinkContext context, QPointer<OSAGODraftCubit> drafts, OSAGOHelperServices services)
        : StepAsideSheetSession(QUrl(QString::fromLatin1(OSAGOBuyModal::sheetUrl))), m_context(std::move(context)),
          m_drafts(drafts), m_services(std::move(services)) {}

private:
    void sheetFinished(bool cancelled, const QVariant& value) override {
        // Only a close carrying exactly buyResult goes on; a cancel or any other value ends the
        // session for good.
        if (cancelled || value.toString() != QLatin1String(OSAGOBuyModal::buyResult)) return end();
        // If stepping aside does not succeed, nothing is pushed and the session is left as it is.
        if (!stepAside(stepsRouter(m_context, m_services))) return;
        StackRouter* steps = router();
        // The page under the sheet is recorded before the push, so that afterwards the code can
        // tell whether the stack actually moved.
        RoutePage* opener = steps->topPage();
        // A holder given by the caller is used first; otherwise the services' holder is fetched
        // now, at the press, rather than when the sheet opened.
        if (!m_drafts && m_services.drafts) m_drafts = m_services.drafts();
        // The new empty draft is made current before the first step opens, so the step edits it;
        // without any holder the step still opens.
        if (m_drafts) m_drafts->addNewListItemAndSetCurrentIndex();
        OSAGOVehicleCategoryRoute::Args args;
        args.isDraft = false;
        // The push may destroy the router, so it is guarded and the check after the push is
        // skipped when it is gone.
        QPointer<StackRouter> guard(steps);
        OSAGOStepSave::pushReported(steps, OSAGOVehicleCategoryRoute(std::move(args)));
        if (guard && guard->topPage() == opener) pagesChanged(); // the push failed at once
    }

    LinkContext m_context;
    // Becomes null if the holder is destroyed, in which case the next buy press looks it up again
    // from the services.
    QPointer<OSAGODraftCubit> m_drafts;
    OSAGOHelperServices m_services;
};

OSAGOBuyModal::OSAGOBuyModal(Services services, QObject* parent) : QObject(parent), m_services(std::move(services)) {}

OSAGOBuyModal& OSAGOBuyModal::instance() { return ModuleInstance<OSAGOBuyModal>::get(); }

void OSAGOBuyModal::setInstance(OSAGOBuyModal* modal) { ModuleInstance<OSAGOBuyModal>::set(modal); }

// QML's singleton factory hands out the object kept by ModuleInstance and does not construct a new
// one.
OSAGOBuyModal* OSAGOBuyModal::create(QQmlEngine*, QJSEngine*) { return ModuleInstance<OSAGOBuyModal>::forEngine(); }

void OSAGOBuyModal::install() {
    RoutingUtils::setShowOSAGOBuyModal([](const LinkContext& context) { showOSAGOBuyModal(context); });
}

void OSAGOBuyModal::show(QObject* item, QObject* router) {
    LinkContext context;
    context.item = item;
    // A router object that is not a RouterBase leaves context.router null.
    context.router = qobject_cast<RouterBase*>(router);
    showOSAGOBuyModal(context);
}

ModalHandle* OSAGOBuyModal::openSheet() const { return m_sessions.openSheet(); }

void OSAGOBuyModal::closeBuySheets() { m_sessions.closeAll(); }

QCoro::Task<> OSAGOBuyModal::showOSAGOBuyModal(LinkContext context, QPointer<OSAGODraftCubit> drafts) {
    OSAGOBuyModal& modal = instance();
    auto* session = new OSAGOBuySession(std::move(context), drafts, modal.m_services);
    auto run = modal.m_sessions.run(session);
    co_await run;
}

#include "osago_buy_modal.moc"

#include "moc_osago_buy_modal.cpp"
