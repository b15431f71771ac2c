#pragma once
// App-wide record of the mortgage purchase; nothing reads or changes it yet beyond its one flag.

#include "foundation/domain/cubit.h"

#include <boost/describe.hpp>

struct MortgageState {
    bool noHaveHealthProblem = false;
    bool operator==(const MortgageState&) const = default;
};
BOOST_DESCRIBE_STRUCT(MortgageState, (), (noHaveHealthProblem))

class MortgageCubit : public CUBIT_BASE(Cubit<MortgageState>) {
    Q_OBJECT
public:
    explicit MortgageCubit(QObject* parent = nullptr) : Cubit(MortgageState{}, parent) {}
};
