#pragma once
// Preliminary prices of the three kinds of mortgage insurance. App-wide and never stored; every
// snapshot starts untouched, the requests arrive with the calculator.

#include "app/data/exceptions/error_model.h"
#include "app/domain/async_snapshot.h"
#include "app/domain/cubit.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"

#include <boost/describe.hpp>

#include <memory>

// One price answer: premium and co-borrower part as the server's texts, and what the back office asks for.
struct PrecalculationResultEntity {
    QString sum;
    bool onlineDrawUp = false;
    bool needMedical = false;
    bool propertyInspection = false;
    QString sumCoborrower;
    QString kid;
    bool operator==(const PrecalculationResultEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(PrecalculationResultEntity, (), (sum, onlineDrawUp, needMedical, propertyInspection, sumCoborrower, kid))

struct InsurancePrecalculationState {
    using Snapshot = AsyncSnapshot<PrecalculationResultEntity, ErrorModel>;
    Snapshot healthInsurancePrecalculationResult;
    Snapshot propertyInsurancePrecalculationResult;
    Snapshot titleInsurancePrecalculationResult;
    bool operator==(const InsurancePrecalculationState&) const = default;
};
BOOST_DESCRIBE_STRUCT(InsurancePrecalculationState, (),
                      (healthInsurancePrecalculationResult, propertyInsurancePrecalculationResult,
                       titleInsurancePrecalculationResult))

class InsurancePrecalculationCubit : public CUBIT_BASE(Cubit<InsurancePrecalculationState>) {
    Q_OBJECT
public:
    explicit InsurancePrecalculationCubit(std::shared_ptr<IMortageCalc> calc, QObject* parent = nullptr)
        : Cubit(InsurancePrecalculationState{}, parent), m_calc(std::move(calc)) {}

protected:
    std::shared_ptr<IMortageCalc> m_calc;
};
