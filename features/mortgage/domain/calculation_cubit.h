#pragma once
// Contract prices of the mortgage purchase (life-and-health and property) and the confirmation
// for payment. App-wide and never stored.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "features/mortgage/data/mortgage_repository.h"

#include <boost/describe.hpp>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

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
    using Snapshot = CalculationCubitState::Snapshot;
    explicit CalculationCubit(std::shared_ptr<MortgageRepository> repository, QObject* parent = nullptr)
        : Cubit(CalculationCubitState{}, parent), m_repository(std::move(repository)) {}

    // Life and health first, then property, one after the other; a null request is skipped. False
    // when a calculated contract may not be concluded online; a failure (kept in its snapshot)
    // counts as not false. A clear() during the life-and-health call ends the run there (null).
    QCoro::Task<std::optional<bool>> calculate(std::optional<HealthAgrCalcDto> health,
                                               std::optional<PropertyAgrCalcDto> property);
    // Straight to the back-end; the state stays and a failure reaches the caller.
    QCoro::Task<ConfirmPaymentEntity> confirmPayment(AgrConfirmDto body, std::optional<QString> emailValidationCode);

    static CalculationResultEntity toResult(const ResponseAgrCalcDto& reply);

    // Both prices back to untouched: the shared mortgage data they were worked out from changed.
    Q_INVOKABLE void clear() {
        ++m_generation;
        emitState(CalculationCubitState{});
    }

protected:
    std::shared_ptr<MortgageRepository> m_repository;

private:
    using Field = Snapshot CalculationCubitState::*;
    QCoro::Task<std::optional<bool>> runOne(Field field, const char* call,
                                            std::function<QCoro::Task<ResponseAgrCalcDto>()> request);
    void setSnapshot(Field field, Snapshot value);
    quint64 m_generation = 0;
};
