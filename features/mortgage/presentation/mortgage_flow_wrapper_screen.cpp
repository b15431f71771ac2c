#include "features/mortgage/presentation/mortgage_flow_wrapper_screen.h"

#include "app/routing/app_routes.h"
#include "app/routing/route_page.h"
#include "app/routing/stack_router.h"
#include "di/service_locator.h"
#include "features/mortgage/domain/calculation_cubit.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/feedback_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"

MortgageFlowVisit::MortgageFlowVisit(std::shared_ptr<MortgageCommonDataCubit> data,
                                     std::shared_ptr<CalculationCubit> calculation, QObject* parent)
    : CubitBase(parent), m_data(std::move(data)), m_calculation(std::move(calculation)) {
    // The holder publishes only real changes, so each signal is a different value.
    connect(m_data.get(), &CubitBase::stateChanged, this, [this] {
        if (!isClosed() && m_calculation) m_calculation->clear();
    });
}

void MortgageFlowVisit::onClose() {
    disconnect(m_data.get(), nullptr, this, nullptr);
    if (!m_keep && m_data) m_data->clear();
}

MortgageFlowVisit* MortgageFlowVisit::of(RouterBase* router) {
    for (RouterBase* r = router; r; r = r->parentRouter()) {
        if (RoutePage* host = r->hostPage(); host && host->scope())
            if (auto* visit = host->scope()->find<MortgageFlowVisit>()) return visit;
    }
    return nullptr;
}

void leaveMortgageFlow(RouterBase* router) {
    if (!router) return;
    if (MortgageFlowVisit* visit = MortgageFlowVisit::of(router)) visit->keepSharedData();
    if (auto* root = qobject_cast<StackRouter*>(router->rootRouter())) root->popUntilRoot();
}

namespace MortgageFlowWrapperScreen {
ScreenBinding screenBinding() {
    ScreenBinding binding = ScreenRegistry::nestedRouterPage();
    binding.build = [](PageBuildContext& ctx) {
        auto drafts = locator().get<MortgageDraftCubit>();
        auto data = locator().get<MortgageCommonDataCubit>();
        auto precalculation = locator().get<InsurancePrecalculationCubit>();
        auto calculation = locator().get<CalculationCubit>();
        ctx.scope.create<MortgageFlowVisit>(data, calculation);
        auto calc = locator().get<IMortageCalc>();
        ctx.scope.create<QuestionsListCubit>(calc);
        ctx.scope.create<FeedbackCubit>(calc);

        // Once per visit, before the first page's guard reads the current draft. An unknown id
        // (a card of a draft gone meanwhile) is logged by the holder and starts a new draft.
        const std::optional<QString> id = ctx.args<MortgageFlowWrapperRouteArgs>().draftId;
        const bool resumed = id && drafts->setCurrentDraft(*id);
        if (!resumed) drafts->initialDraft();
        if (resumed && drafts->getCurrentDraft().draft) {
            data->replaceState(*drafts->getCurrentDraft().draft);
        } else {
            // Nothing to resume from: no figures of an earlier case may show.
            data->clear();
            precalculation->clear();
            calculation->clear();
        }
        return QVariantMap{};
    };
    return binding;
}
} // namespace MortgageFlowWrapperScreen

#include "moc_mortgage_flow_wrapper_screen.cpp"
