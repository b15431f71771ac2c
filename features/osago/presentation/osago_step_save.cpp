#include "features/osago/presentation/osago_step_save.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/navigation_error.h"
#include "foundation/routing/page_scope.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/timeline/osago_timeline_view_model.h"

#include <QStringList>

#include <algorithm>

namespace {
constexpr int kSnackLines = 5;

// The pages of the data-entry steps and their pickers: each keeps a working copy of the draft.
bool isStepPage(const RoutePage& page) {
    static const QStringList steps{
        OSAGOVehicleCategoryRoute::name,   OSAGOCarModelRoute::name,         OSAGOAutomobileModelRoute::name,
        OSAGOYearOfIssueRoute::name,       OSAGOVehiclePropertiesRoute::name, OSAGOPurposeUsingVehicleRoute::name,
        OSAGOVehicleInformationRoute::name, OSAGOInsuredRoute::name,         OSAGOOwnerRoute::name,
        OSAGODriversRoute::name,           OSAGODriverDetailRoute::name,     OSAGOPolicyParametersRoute::name,
        OSAGOAddressRoute::name,           OSAGOCitizenshipRoute::name};
    return steps.contains(page.routeName());
}
} // namespace

OSAGOStepSave::OSAGOStepSave(OSAGODraftCubit* drafts, StackRouter* router, bool isDraft)
    : m_drafts(drafts), m_router(router), m_isDraft(isDraft) {}

bool OSAGOStepSave::hasCurrentDraft(const OSAGODraftCubit& drafts) {
    // The draft writes need both: an index that is set and a draft at it.
    return drafts.state().currentOSAGODraftIndex.has_value() && drafts.validCurrentIndex().has_value();
}

void OSAGOStepSave::showNoDraftError() {
    OverlayService::instance().showError(translate(QStringLiteral("error")),
                                         translate(QStringLiteral("exc_something_went_wrong")), kSnackLines);
}

void OSAGOStepSave::showFieldError() {
    OverlayService::instance().showError(translate(QStringLiteral("error_osago_text_fields")), {}, kSnackLines);
}

bool OSAGOStepSave::save(bool formValid, const std::function<OSAGODraftPatch()>& writePart, const PageRouteInfo& next) {
    if (!formValid) {
        showFieldError();
        return false;
    }
    return commit(writePart, next);
}

bool OSAGOStepSave::commit(const std::function<OSAGODraftPatch()>& writePart, const PageRouteInfo& next) {
    if (!m_drafts || !hasCurrentDraft(*m_drafts)) {
        showNoDraftError();
        return false;
    }
    m_drafts->updateDraftListItem(writePart());
    // A changed input is priced again: the old calculation, payment and photos are void.
    m_drafts->clearPartDraftListItem();
    if (!m_router) return true;
    if (m_isDraft) backToTimeline(*m_router, *m_drafts);
    else pushReported(m_router, next);
    return true;
}

void OSAGOStepSave::backToTimeline(StackRouter& router, OSAGODraftCubit& drafts) {
    const int index = drafts.state().currentOSAGODraftIndex.value_or(0);
    const QList<RoutePage*> pages = router.pages();
    RoutePage* timeline = nullptr;
    for (int i = int(pages.size()) - 2; i >= 0 && !timeline; --i) {
        const RoutePage* page = pages.at(i);
        if (page->routeName() != OSAGOTimelineRoute::name) continue;
        const auto* args = page->route().args<OSAGOTimelineRouteArgs>();
        if (args && args->index.get() == index) timeline = pages.at(i);
    }
    if (!timeline) {
        // The chain of steps that led here, from the top down to the first page of another kind.
        QList<QPointer<RoutePage>> chain;
        for (auto it = pages.crbegin(); it != pages.crend() && isStepPage(**it); ++it) chain.append(*it);
        pushReported(&router, OSAGOTimelineRoute({.index = index}));
        // With the timeline on top the chain is done. Its pages would write their old working
        // copies back over what is edited from the timeline later, so they go.
        const auto inChain = [&chain](const RoutePage* page) {
            return std::any_of(chain.cbegin(), chain.cend(), [page](const QPointer<RoutePage>& p) { return p.data() == page; });
        };
        const RoutePage* top = router.topPage();
        if (!top || top->routeName() != OSAGOTimelineRoute::name || inChain(top)) return;
        router.removeWhere([&inChain](const RoutePage& p) { return inChain(&p); });
        return;
    }
    QPointer<RoutePage> target(timeline);
    router.popUntil([target](const RoutePage& p) { return &p == target.data(); });
    if (!target || !target->scope()) return;
    // On top again: the timeline reads the draft afresh, as when it was first opened.
    if (auto* model = target->scope()->findChild<OSAGOTimelineViewModel*>()) model->open();
}

QCoro::Task<> OSAGOStepSave::pushReported(QPointer<StackRouter> router, PageRouteInfo route) {
    if (!router) co_return;
    QString failure;
    try {
        auto push = router->push(std::move(route));
        co_await push;
    } catch (const NavigationError& e) {
        failure = e.userMessage();
    }
    if (!failure.isEmpty()) OverlayService::instance().showError(failure);
}
