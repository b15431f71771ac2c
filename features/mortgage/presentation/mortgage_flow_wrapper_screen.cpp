// The mortgage flow's wrapper and its page builder (screenBinding).
#include "features/mortgage/presentation/mortgage_flow_wrapper_screen.h"

#include "features/mortgage/mortgage_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/di/service_locator.h"
#include "features/mortgage/domain/calculation_cubit.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/feedback_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"

MortgageFlowVisit::MortgageFlowVisit(std::shared_ptr<MortgageCommonDataCubit> data,
                                     std::shared_ptr<CalculationCubit> calculation,
                                     std::shared_ptr<InsurancePrecalculationCubit> precalculation, QObject* parent)
    : CubitBase(parent), m_data(std::move(data)), m_calculation(std::move(calculation)),
      m_precalculation(std::move(precalculation)) {
    // The holder publishes only real changes, so each signal is a different value.
    connect(m_data.get(), &CubitBase::stateChanged, this, [this] {
        if (!isClosed() && m_calculation) m_calculation->clear();
    });
    // The KID belongs to the case: a draft resumed later shows its own, not the last one priced.
    if (m_precalculation) {
        connect(m_precalculation.get(), &CubitBase::stateChanged, this, [this] {
            const auto& health = m_precalculation->state().healthInsurancePrecalculationResult;
            if (!isClosed() && health.hasData()) m_data->setHealthKid(health.data->kid);
        });
    }
}

void MortgageFlowVisit::onClose() {
    disconnect(m_data.get(), nullptr, this, nullptr);
    if (m_precalculation) disconnect(m_precalculation.get(), nullptr, this, nullptr);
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
        ctx.scope.create<MortgageFlowVisit>(data, calculation, precalculation);
        auto calc = locator().get<IMortageCalc>();
        ctx.scope.create<QuestionsListCubit>(calc);
        ctx.scope.create<FeedbackCubit>(calc);

        // Once per visit, before the first page's guard reads the current draft. An unknown id
        // (a card of a draft gone meanwhile) is logged by the holder and starts a new draft.
        const std::optional<QString> id = ctx.args<MortgageFlowWrapperRouteArgs>().draftId;
        const bool resumed = id && drafts->setCurrentDraft(*id);
        if (!resumed) drafts->initialDraft();
        if (resumed && drafts->getCurrentDraft().draft) {
            const MortgageCommonDataState& snapshot = *drafts->getCurrentDraft().draft;
            // Prices worked out for another case earlier in the run are not this draft's.
            if (data->state() != snapshot) precalculation->clear();
            data->replaceState(snapshot);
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
