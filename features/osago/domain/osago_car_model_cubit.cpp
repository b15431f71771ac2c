/*
 * Fills the make step's list. fetchCarModel asks the repository for the makes of one category
 * (typeId) and hands the wrapped call to the inherited load.
 */
#include "features/osago/domain/osago_car_model_cubit.h"

OSAGOCarModelCubit::OSAGOCarModelCubit(std::shared_ptr<OSAGORepository> repository, QObject* parent)
    : OSAGOSearchListCubit(OSAGOCarModelState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> OSAGOCarModelCubit::fetchCarModel(qint64 typeId, QString languageCode) {
    auto call = m_repository->fetchCarModel(typeId, languageCode);
    return load(osagoFetchItems<OSAGOStampsEntity>(this, QStringLiteral("OSAGORepository.fetchCarModel"), std::move(call)));
}

#include "moc_osago_car_model_cubit.cpp"
