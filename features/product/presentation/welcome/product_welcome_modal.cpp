/*
 * Runs the travel purchase's entry sheet as one StepAsideSheetSession per call. The session
 * supplies the sheet's properties. When a button is chosen, it creates a draft, steps aside and
 * pushes the countries step on the steps router. When its opener page is back on top, it decides
 * whether to show the sheet again. It remembers the draft id and ends once that draft is no longer
 * found in the drafts cubit. ProductWelcomeModal is the module-wide instance whose StepAsideSheets
 * runs the sessions, and install points RoutingUtils' product links at it.
 */
#include "features/product/presentation/welcome/product_welcome_modal.h"

#include "foundation/presentation/modals/step_aside_sheet.h"
#include "features/product/product_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "libs/base/json_codec.h"
#include "foundation/di/module_instance.h"
#include "features/product/domain/product_draft_cubit.h"

#include <QTimer>
#include <QUrl>

namespace {
// The link's router is used first, then the services' root router. The result is whatever handles
// the countries route, or null when that is not a StackRouter.
StackRouter* stepsRouter(const LinkContext& context, const ProductHelperServices& services) {
    RouterBase* router = context.router.data();
    if (!router && services.rootRouter) router = services.rootRouter();
    if (!router) return nullptr;
    return qobject_cast<StackRouter*>(router->routerFor(ProductCountrySelectionRoute::name));
}
} // namespace

// Texts are shown only for the travel product; the conditions card also needs Android or iOS. For
// example, travel on any other platform gives {true, false}.
ProductWelcomeContent productWelcomeContent(ProductType type, PlatformKind platform) {
    const bool travel = type == ProductType::agrTravelb2c;
    const bool phone = platform == PlatformKind::android || platform == PlatformKind::ios;
    return {travel, travel && phone};
}

// One entry sheet from its opening until it is closed for good.
class ProductWelcomeSession : public StepAsideSheetSession {
    Q_OBJECT
public:
    ProductWelcomeSession(LinkContext context, bool applicationProcess, ProductType type,
                          QPointer<ProductDraftCubit> drafts, ProductHelperServices services)
        : StepAsideSheetSession(QUrl(QString::fromLatin1(ProductWelcomeModal::sheetUrl))), m_context(std::move(context)),
          m_applicationProcess(applicationProcess), m_type(type), m_drafts(drafts), m_services(std::move(services)) {}

private:
    QVariantMap sheetProperties() const override {
        const ProductWelcomeContent content = productWelcomeContent(m_type, AppPlatformProfile::current());
        return {{QStringLiteral("productType"), enumName(m_type)},
                {QStringLiteral("travelTexts"), content.texts},
                {QStringLiteral("showConditions"), content.conditions}};
    }

    // A cancel, or any value other than the two button results, ends the session.
    void sheetFinished(bool cancelled, const QVariant& value) override {
        const QString choice = value.toString();
        const bool abroad = choice == QLatin1String(ProductWelcomeModal::abroadResult);
        if (cancelled || (!abroad && choice != QLatin1String(ProductWelcomeModal::inRussiaResult))) return end();
        StackRouter* steps = stepsRouter(m_context, m_services);
        // Drafts passed to the call win; otherwise the services are asked for them here.
        if (!m_drafts && m_services.drafts) m_drafts = m_services.drafts();
        if (!steps || !m_drafts) return end();
        stepAside(steps);
        // The last argument is true for the in-Russia button.
        m_drafts->initialDraft(m_applicationProcess, m_type, !abroad);
        // The sheet belongs to this purchase: once its draft is gone (paid, applied for, deleted)
        // it does not come back.
        m_draftId = m_drafts->currentDraft().id;
        // Dropping any earlier watch keeps a second choice from leaving two connections.
        disconnect(m_draftWatch);
        m_draftWatch = connect(m_drafts, &CubitBase::stateChanged, this, [this] {
            if (m_drafts && !m_drafts->draft(m_draftId)) end();
        });
        // The guard sends a trip within Russia on to the dates.
        // A push that fails leaves the opening page on top: the sheet comes back.
        QPointer<ProductWelcomeSession> self(this);
        // The session may be gone by the time the push fails, hence the QPointer. If it is still
        // alive, pagesChanged lets it re-examine the stack.
        detach(steps->push(ProductCountrySelectionRoute({.isDraft = false})), [self](std::exception_ptr) {
            if (self) self->pagesChanged();
        });
    }

    // Not at once: a purchase paid returns to the root page first and removes its draft next.
    void openerOnTop() override { QTimer::singleShot(0, this, &ProductWelcomeSession::comeBack); }

    // The session ends when the opener page has left the stack or the draft is gone, and waits on
    // page changes while the opener is not shown. Otherwise it stops watching the draft (a later
    // choice connects a new watch) and shows the sheet again.
    void comeBack() {
        if (isEnded()) return;
        if (openerLeft() || !m_drafts || !m_drafts->draft(m_draftId)) return end();
        if (!openerShown()) return watchPages();
        disconnect(m_draftWatch);
        showSheet();
    }

    LinkContext m_context;
    bool m_applicationProcess = false;
    ProductType m_type = ProductType::none;
    QPointer<ProductDraftCubit> m_drafts;
    ProductHelperServices m_services;
    // Empty until a button is chosen.
    QString m_draftId;
    QMetaObject::Connection m_draftWatch;
};

ProductWelcomeModal::ProductWelcomeModal(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {}

ProductWelcomeModal& ProductWelcomeModal::instance() { return ModuleInstance<ProductWelcomeModal>::get(); }

void ProductWelcomeModal::setInstance(ProductWelcomeModal* modal) { ModuleInstance<ProductWelcomeModal>::set(modal); }

ProductWelcomeModal* ProductWelcomeModal::create(QQmlEngine*, QJSEngine*) {
    return ModuleInstance<ProductWelcomeModal>::forEngine();
}

void ProductWelcomeModal::install() {
    RoutingUtils::setShowProductWelcomeModal([](const LinkContext& context, bool applicationProcess, ProductType type) {
        detach(showProductWelcomeModal(context, applicationProcess, type));
    });
}

ModalHandle* ProductWelcomeModal::openSheet() const { return m_sessions.openSheet(); }

void ProductWelcomeModal::closeSheets() { m_sessions.closeAll(); }

// An unknown product name gives an empty URL to openDocument; failures go to reportFailure.
void ProductWelcomeModal::openConditions(const QString& productType) {
    const auto type = enumFromName<ProductType>(productType);
    const QString url = type ? conditionsUrl(*type) : QString();
    detach(RoutingUtils::openDocument(url), &RoutingUtils::reportFailure);
}

// The session gets the module instance's services; the task finishes when the run of
// StepAsideSheets does.
QCoro::Task<> ProductWelcomeModal::showProductWelcomeModal(LinkContext context, bool applicationProcess,
                                                           ProductType type, QPointer<ProductDraftCubit> drafts) {
    ProductWelcomeModal& modal = instance();
    auto* session = new ProductWelcomeSession(std::move(context), applicationProcess, type, drafts, modal.m_services);
    auto run = modal.m_sessions.run(session);
    co_await run;
}

#include "product_welcome_modal.moc"

#include "moc_product_welcome_modal.cpp"
