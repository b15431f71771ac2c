#include "features/product/presentation/welcome/product_welcome_modal.h"

#include "app/presentation/modals/overlay_service.h"
#include "app/routing/app_auto_router.h"
#include "app/routing/app_routes.h"
#include "app/routing/route_page.h"
#include "app/routing/stack_router.h"
#include "app/utils/detach.h"
#include "app/utils/json_codec.h"
#include "di/service_locator.h"
#include "features/product/domain/product_draft_cubit.h"

#include <QJSEngine>
#include <QTimer>
#include <QUrl>
#include <qcoro/qcorosignal.h>

namespace {
StackRouter* stepsRouter(const LinkContext& context) {
    RouterBase* router = context.router.data();
    if (!router && locator().isRegistered<AppAutoRouter>()) router = locator().get<AppAutoRouter>().get();
    if (!router) return nullptr;
    return qobject_cast<StackRouter*>(router->routerFor(ProductCountrySelectionRoute::name));
}
} // namespace

ProductWelcomeContent productWelcomeContent(ProductType type, PlatformKind platform) {
    const bool travel = type == ProductType::agrTravelb2c;
    const bool phone = platform == PlatformKind::android || platform == PlatformKind::ios;
    return {travel, travel && phone};
}

// One entry sheet from its opening until it is closed for good.
class ProductWelcomeSession : public QObject {
    Q_OBJECT
public:
    ProductWelcomeSession(LinkContext context, bool applicationProcess, ProductType type,
                          QPointer<ProductDraftCubit> drafts)
        : m_context(std::move(context)), m_applicationProcess(applicationProcess), m_type(type), m_drafts(drafts) {}

    ModalHandle* sheet() const { return m_sheet; }
    bool isEnded() const { return m_ended; }

    void showSheet() {
        const ProductWelcomeContent content = productWelcomeContent(m_type, AppPlatformProfile::current());
        m_sheet = OverlayService::instance().showBareSheet(
            QUrl(QString::fromLatin1(ProductWelcomeModal::sheetUrl)),
            {{QStringLiteral("productType"), enumName(m_type)},
             {QStringLiteral("travelTexts"), content.texts},
             {QStringLiteral("showConditions"), content.conditions}});
        connect(m_sheet, &ModalHandle::finished, this, &ProductWelcomeSession::sheetFinished);
    }

    void end() {
        if (m_ended) return;
        m_ended = true;
        disconnect(m_watch);
        disconnect(m_draftWatch);
        if (m_sheet) m_sheet->dismiss();
        emit ended();
        deleteLater();
    }

signals:
    void ended();

private:
    void sheetFinished(bool cancelled, const QVariant& value) {
        if (m_ended) return;
        const QString choice = value.toString();
        const bool abroad = choice == QLatin1String(ProductWelcomeModal::abroadResult);
        if (cancelled || (!abroad && choice != QLatin1String(ProductWelcomeModal::inRussiaResult))) return end();
        m_router = stepsRouter(m_context);
        if (!m_router) return end();
        m_opener = m_router->topPage();
        if (!m_drafts && locator().isRegistered<ProductDraftCubit>()) m_drafts = locator().get<ProductDraftCubit>().get();
        if (!m_drafts) return end();
        m_drafts->initialDraft(m_applicationProcess, m_type, !abroad);
        // The sheet belongs to this purchase: once its draft is gone (paid, applied for, deleted)
        // it does not come back.
        m_draftId = m_drafts->currentDraft().id;
        disconnect(m_draftWatch);
        m_draftWatch = connect(m_drafts, &CubitBase::stateChanged, this, [this] {
            if (m_drafts && !m_drafts->draft(m_draftId)) end();
        });
        m_watch = connect(m_router, &StackRouter::pagesChanged, this, &ProductWelcomeSession::pagesChanged);
        // The guard sends a trip within Russia on to the dates.
        // A push that fails leaves the opening page on top: the sheet comes back.
        QPointer<ProductWelcomeSession> self(this);
        detach(m_router->push(ProductCountrySelectionRoute({.isDraft = false})), [self](std::exception_ptr) {
            if (self) self->pagesChanged();
        });
    }

    // Back under the sheet once the pages above the opening page are gone.
    void pagesChanged() {
        if (!m_router || !m_opener || !m_router->pages().contains(m_opener.data())) return end();
        if (m_router->topPage() != m_opener) return;
        disconnect(m_watch);
        // Not at once: a purchase paid returns to the root page first and removes its draft next.
        QTimer::singleShot(0, this, &ProductWelcomeSession::comeBack);
    }

    void comeBack() {
        if (m_ended) return;
        if (!m_router || !m_opener || !m_drafts || !m_drafts->draft(m_draftId)) return end();
        if (m_router->topPage() != m_opener) {
            m_watch = connect(m_router, &StackRouter::pagesChanged, this, &ProductWelcomeSession::pagesChanged);
            return;
        }
        disconnect(m_draftWatch);
        showSheet();
    }

    LinkContext m_context;
    bool m_applicationProcess = false;
    ProductType m_type = ProductType::none;
    QPointer<ProductDraftCubit> m_drafts;
    QPointer<ModalHandle> m_sheet;
    QPointer<StackRouter> m_router;
    QPointer<RoutePage> m_opener;
    QMetaObject::Connection m_watch;
    QString m_draftId;
    QMetaObject::Connection m_draftWatch;
    bool m_ended = false;
};

ProductWelcomeModal& ProductWelcomeModal::instance() {
    static auto* modal = new ProductWelcomeModal();
    return *modal;
}

ProductWelcomeModal* ProductWelcomeModal::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void ProductWelcomeModal::install() {
    RoutingUtils::setShowProductWelcomeModal([](const LinkContext& context, bool applicationProcess, ProductType type) {
        detach(showProductWelcomeModal(context, applicationProcess, type));
    });
}

ModalHandle* ProductWelcomeModal::openSheet() const {
    for (const auto& session : m_sessions)
        if (session && session->sheet() && !session->sheet()->closing()) return session->sheet();
    return nullptr;
}

void ProductWelcomeModal::closeSheets() {
    const auto sessions = std::exchange(m_sessions, {});
    for (const auto& session : sessions)
        if (session) session->end();
}

void ProductWelcomeModal::openConditions(const QString& productType) {
    const auto type = enumFromName<ProductType>(productType);
    const QString url = type ? conditionsUrl(*type) : QString();
    detach(RoutingUtils::openDocument(url), &RoutingUtils::reportFailure);
}

QCoro::Task<> ProductWelcomeModal::showProductWelcomeModal(LinkContext context, bool applicationProcess,
                                                           ProductType type, QPointer<ProductDraftCubit> drafts) {
    auto* session = new ProductWelcomeSession(std::move(context), applicationProcess, type, drafts);
    instance().m_sessions.removeAll(nullptr);
    instance().m_sessions.append(session);
    QPointer<ProductWelcomeSession> guard(session);
    session->showSheet();
    if (guard && !guard->isEnded()) co_await qCoro(guard.data(), &ProductWelcomeSession::ended);
}

#include "product_welcome_modal.moc"

#include "moc_product_welcome_modal.cpp"
