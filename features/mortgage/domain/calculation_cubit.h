#pragma once
// Contract prices of the mortgage purchase (life-and-health and property). App-wide and never
// stored; both snapshots start untouched, the requests arrive with the purchase steps.

#include "app/data/exceptions/error_model.h"
#include "app/domain/async_snapshot.h"
#include "app/domain/cubit.h"
#include "features/mortgage/data/mortgage_repository.h"

#include <boost/describe.hpp>

#include <memory>

struct CalculationResultEntity {
    QString sum; // decimal point "."
    QString contractId;
    bool onlineDrawUp = false;
    bool operator==(const CalculationResultEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(CalculationResultEntity, (), (sum, contractId, onlineDrawUp))

struct CalculationCubitState {
    using Snapshot = AsyncSnapshot<CalculationResultEntity, ErrorModel>;
    Snapshot healthMortgagePrice;
    Snapshot propertyMortgagePrice;
    bool operator==(const CalculationCubitState&) const = default;
};
BOOST_DESCRIBE_STRUCT(CalculationCubitState, (), (healthMortgagePrice, propertyMortgagePrice))

class CalculationCubit : public CUBIT_BASE(Cubit<CalculationCubitState>) {
    Q_OBJECT
public:
    explicit CalculationCubit(std::shared_ptr<MortgageRepository> repository, QObject* parent = nullptr)
        : Cubit(CalculationCubitState{}, parent), m_repository(std::move(repository)) {}

    // Both prices back to untouched: the shared mortgage data they were worked out from changed.
    Q_INVOKABLE void clear() { emitState(CalculationCubitState{}); }

protected:
    std::shared_ptr<MortgageRepository> m_repository;
};
