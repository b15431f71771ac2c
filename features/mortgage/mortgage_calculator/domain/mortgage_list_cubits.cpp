/*
 * Wires the bank and city holders to their fetch calls. Each constructor gives the shared load the
 * fetch to call and the name to pass to runCall, and each Q_INVOKABLE starts that load without
 * waiting for it.
 */
#include "features/mortgage/mortgage_calculator/domain/mortgage_list_cubits.h"

#include "foundation/utils/detach.h"

// Explicit instantiations of the shared load for the two states that the holders use.
template class NamedListCubit<BankListState, BankEntity, &BankListState::banks>;
template class NamedListCubit<CityListState, CityEntity, &CityListState::cities>;

BankListCubit::BankListCubit(std::shared_ptr<IMortageCalc> calc, QObject* parent)
    : NamedListCubit(std::move(calc), &IMortageCalc::fetchBanksList, QStringLiteral("IMortageCalc.fetchBanksList"),
                     parent) {}

// Nothing awaits the load here. A second tap while a load is waiting returns at once inside load.
void BankListCubit::fetchBanks() { detach(load()); }

CityListCubit::CityListCubit(std::shared_ptr<IMortageCalc> calc, QObject* parent)
    : NamedListCubit(std::move(calc), &IMortageCalc::fetchCitiesList, QStringLiteral("IMortageCalc.fetchCitiesList"),
                     parent) {}

void CityListCubit::fetchCities() { detach(load()); }
