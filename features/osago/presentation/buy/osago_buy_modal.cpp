#include "features/osago/presentation/buy/osago_buy_modal.h"

#include "app/presentation/modals/overlay_service.h"
#include "app/routing/app_routes.h"
#include "app/routing/route_page.h"
#include "app/routing/routing_utils.h"
#include "app/routing/stack_router.h"
#include "app/utils/detach.h"
#include "di/service_locator.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/osago_step_save.h"
#include "features/osago/presentation/widgets/osago_kit.h"

#include <QJSEngine>
#include <QUrl>
#include <qcoro/qcorosignal.h>

namespace {
StackRouter* stepsRouter(const LinkContext& context) {
    RouterBase* router = osagoRouterOf(context.router.data());
    if (!router) return nullptr;
    return qobject_cast<StackRouter*>(router->routerFor(OSAGOVehicleCategoryRoute::name));
}
} // namespace

// One buy sheet from its opening until it is closed for good. Router pages change several times
// in one operation, so the sheet's return is driven by plain signal connections.
class OSAGOBuySession : public QObject {
    Q_OBJECT
public:
    OSAGOBuySession(LinkContext context, QPointer<OSAGODraftCubit> drafts)
        : m_context(std::move(context)), m_drafts(drafts) {}

    ModalHandle* sheet() const { return m_sheet; }
    bool isEnded() const { return m_ended; }

    void showSheet() {
        m_sheet = OverlayService::instance().showBareSheet(QUrl(QString::fromLatin1(OSAGOBuyModal::sheetUrl)));
        connect(m_sheet, &ModalHandle::finished, this, &OSAGOBuySession::sheetFinished);
    }

    void end() {
        if (m_ended) return;
        m_ended = true;
        disconnect(m_watch);
        if (m_sheet) m_sheet->dismiss();
        emit ended();
        deleteLater();
    }

signals:
    void ended();

private:
    void sheetFinished(bool cancelled, const QVariant& value) {
        if (m_ended) return;
        if (cancelled || value.toString() != QLatin1String(OSAGOBuyModal::buyResult)) return end();
        m_router = stepsRouter(m_context);
        if (!m_router) return end();
        m_opener = m_router->topPage();
        if (!m_drafts && locator().isRegistered<OSAGODraftCubit>()) m_drafts = locator().get<OSAGODraftCubit>().get();
        if (m_drafts) m_drafts->addNewListItemAndSetCurrentIndex();
        m_watch = connect(m_router, &StackRouter::pagesChanged, this, &OSAGOBuySession::pagesChanged);
        OSAGOVehicleCategoryRoute::Args args;
        args.isDraft = false;
        OSAGOStepSave::pushReported(m_router, OSAGOVehicleCategoryRoute(std::move(args)));
        if (m_router && m_router->topPage() == m_opener) pagesChanged(); // the push failed at once
    }

    // Back under the sheet once the pages above the opening page are gone.
    void pagesChanged() {
        if (!m_router || !m_opener || !m_router->pages().contains(m_opener.data())) return end();
        if (m_router->topPage() != m_opener) return;
        disconnect(m_watch);
        showSheet();
    }

    LinkContext m_context;
    QPointer<OSAGODraftCubit> m_drafts;
    QPointer<ModalHandle> m_sheet;
    QPointer<StackRouter> m_router;
    QPointer<RoutePage> m_opener;
    QMetaObject::Connection m_watch;
    bool m_ended = false;
};

OSAGOBuyModal& OSAGOBuyModal::instance() {
    static auto* modal = new OSAGOBuyModal();
    return *modal;
}

OSAGOBuyModal* OSAGOBuyModal::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void OSAGOBuyModal::install() {
    RoutingUtils::setShowOSAGOBuyModal([](const LinkContext& context) { showOSAGOBuyModal(context); });
}

void OSAGOBuyModal::show(QObject* item, QObject* router) {
    LinkContext context;
    context.item = item;
    context.router = qobject_cast<RouterBase*>(router);
    showOSAGOBuyModal(context);
}

ModalHandle* OSAGOBuyModal::openSheet() const {
    for (const auto& session : m_sessions)
        if (session && session->sheet() && !session->sheet()->closing()) return session->sheet();
    return nullptr;
}

void OSAGOBuyModal::closeBuySheets() {
    const auto sessions = std::exchange(m_sessions, {});
    for (const auto& session : sessions)
        if (session) session->end();
}

QCoro::Task<> OSAGOBuyModal::showOSAGOBuyModal(LinkContext context, QPointer<OSAGODraftCubit> drafts) {
    auto* session = new OSAGOBuySession(std::move(context), drafts);
    instance().m_sessions.removeAll(nullptr);
    instance().m_sessions.append(session);
    QPointer<OSAGOBuySession> guard(session);
    session->showSheet();
    if (guard && !guard->isEnded()) co_await qCoro(guard.data(), &OSAGOBuySession::ended);
}

#include "osago_buy_modal.moc"

#include "moc_osago_buy_modal.cpp"
