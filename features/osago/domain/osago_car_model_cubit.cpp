#include "features/osago/domain/osago_car_model_cubit.h"

OSAGOCarModelCubit::OSAGOCarModelCubit(std::shared_ptr<OSAGORepository> repository, QObject* parent)
    : OSAGOSearchListCubit(OSAGOCarModelState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> OSAGOCarModelCubit::fetchCarModel(qint64 typeId, QString languageCode) {
    std::shared_ptr<OSAGORepository> repository = m_repository;
    return load([repository, typeId, languageCode] {
        return osagoLoadItems<OSAGOStampsEntity>([repository, typeId, languageCode] {
            return repository->fetchCarModel(typeId, languageCode);
        }, QStringLiteral("OSAGORepository.fetchCarModel"));
    });
}

#include "moc_osago_car_model_cubit.cpp"
