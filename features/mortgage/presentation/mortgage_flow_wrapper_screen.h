#pragma once
// The page that hosts the mortgage flow. Entering it starts a new draft, or resumes the draft of
// a home card with its copy of the shared data; the flow's nested router then opens the first
// page (the redirection guard may turn it into the draft's stored page). The visit's own holders
// (questionnaires, calculation request) live in this page's scope and go with it.

#include "foundation/domain/cubit.h"
#include "foundation/routing/screen_registry.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class CalculationCubit;
class InsurancePrecalculationCubit;
class MortgageCommonDataCubit;
class RouterBase;

// One visit of the flow. Any change of the shared data voids a contract price worked out from it;
// a life-and-health price gives the case its KID, which its draft then stores. Leaving by a back
// action clears the shared data, leaving through "out", the delete dialog or the success page
// keeps it (they mark the visit first).
class MortgageFlowVisit : public CubitBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the mortgage flow page")
public:
    MortgageFlowVisit(std::shared_ptr<MortgageCommonDataCubit> data, std::shared_ptr<CalculationCubit> calculation,
                      std::shared_ptr<InsurancePrecalculationCubit> precalculation, QObject* parent = nullptr);
    void keepSharedData() { m_keep = true; }
    bool keepsSharedData() const { return m_keep; }

    // The visit around the page of that router (nullptr outside the flow).
    static MortgageFlowVisit* of(RouterBase* router);

protected:
    void onClose() override;

private:
    std::shared_ptr<MortgageCommonDataCubit> m_data;
    std::shared_ptr<CalculationCubit> m_calculation;
    std::shared_ptr<InsurancePrecalculationCubit> m_precalculation;
    bool m_keep = false;
};

// Leaves the flow for the root screen keeping the draft and the shared data as they are.
void leaveMortgageFlow(RouterBase* router);

namespace MortgageFlowWrapperScreen {
ScreenBinding screenBinding();
} // namespace MortgageFlowWrapperScreen
