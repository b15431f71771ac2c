#pragma once
// Registration of the policyholder as a back-office subject. App-wide and never stored; the
// snapshot starts untouched, the request arrives with the purchase steps.

#include "app/data/exceptions/error_model.h"
#include "app/domain/async_snapshot.h"
#include "app/domain/cubit.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"

#include <boost/describe.hpp>

#include <memory>
#include <optional>

// A success fills only the subject id; a refusal only code and message.
struct SubjEditEntity {
    std::optional<QString> subjectId;
    std::optional<qint64> code;
    std::optional<QString> message;
    bool operator==(const SubjEditEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(SubjEditEntity, (), (subjectId, code, message))

struct SubjEditState {
    AsyncSnapshot<SubjEditEntity, ErrorModel> subjEditEntity;
    bool operator==(const SubjEditState&) const = default;
};
BOOST_DESCRIBE_STRUCT(SubjEditState, (), (subjEditEntity))

class SubjEditCubit : public CUBIT_BASE(Cubit<SubjEditState>) {
    Q_OBJECT
public:
    explicit SubjEditCubit(std::shared_ptr<IMortageCalc> calc, QObject* parent = nullptr)
        : Cubit(SubjEditState{}, parent), m_calc(std::move(calc)) {}

protected:
    std::shared_ptr<IMortageCalc> m_calc;
};
