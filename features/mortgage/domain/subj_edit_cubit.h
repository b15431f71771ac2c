#pragma once
// Registration of the policyholder as a back-office subject. App-wide and never stored.

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "foundation/domain/cubit.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"

#include <QCoroTask>

#include <boost/describe.hpp>

#include <memory>
#include <optional>

struct SubjEditState {
    using Snapshot = AsyncSnapshot<SubjEditEntity, ErrorModel>;
    Snapshot subjEditEntity;
    bool operator==(const SubjEditState&) const = default;
};
BOOST_DESCRIBE_STRUCT(SubjEditState, (), (subjEditEntity))

class SubjEditCubit : public CUBIT_BASE(Cubit<SubjEditState>) {
    Q_OBJECT
public:
    explicit SubjEditCubit(std::shared_ptr<IMortageCalc> calc, QObject* parent = nullptr)
        : Cubit(SubjEditState{}, parent), m_calc(std::move(calc)) {}

    // One registration at a time (null while one runs). True for a clean answer, false for the
    // back office's refusal (its code and message in the state), null for a failure (in the state).
    QCoro::Task<std::optional<bool>> subjEdit(SubjEditDto body);

protected:
    std::shared_ptr<IMortageCalc> m_calc;
};
