#pragma once
// The one shared record of a mortgage case, read and changed by every mortgage screen. It starts
// empty; its fields and operations arrive with the calculator.

#include "app/domain/cubit.h"

#include <boost/describe.hpp>

struct MortgageCommonDataState {
    bool operator==(const MortgageCommonDataState&) const = default;
};
BOOST_DESCRIBE_STRUCT(MortgageCommonDataState, (), ())

class MortgageCommonDataCubit : public CUBIT_BASE(Cubit<MortgageCommonDataState>) {
    Q_OBJECT
public:
    explicit MortgageCommonDataCubit(QObject* parent = nullptr) : Cubit(MortgageCommonDataState{}, parent) {}
};
