#include "features/mortgage/mortgage_calculator/domain/mortgage_list_cubits.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/utils/detach.h"

template <class State, class T, AsyncSnapshot<QList<T>, ErrorModel> State::*Field>
void NamedListCubit<State, T, Field>::logFailed(std::exception_ptr error) const {
    logFailedCall(m_callName, error);
}

template <class State, class T, AsyncSnapshot<QList<T>, ErrorModel> State::*Field>
ErrorModel NamedListCubit<State, T, Field>::mapError(std::exception_ptr error) {
    return mapToErrorModel(error);
}

template class NamedListCubit<BankListState, BankEntity, &BankListState::banks>;
template class NamedListCubit<CityListState, CityEntity, &CityListState::cities>;

BankListCubit::BankListCubit(std::shared_ptr<IMortageCalc> calc, QObject* parent)
    : NamedListCubit(std::move(calc), &IMortageCalc::fetchBanksList, QStringLiteral("IMortageCalc.fetchBanksList"),
                     parent) {}

void BankListCubit::fetchBanks() { detach(load()); }

CityListCubit::CityListCubit(std::shared_ptr<IMortageCalc> calc, QObject* parent)
    : NamedListCubit(std::move(calc), &IMortageCalc::fetchCitiesList, QStringLiteral("IMortageCalc.fetchCitiesList"),
                     parent) {}

void CityListCubit::fetchCities() { detach(load()); }
