#include "features/osago/domain/osago_automobile_model_cubit.h"

OSAGOAutomobileModelCubit::OSAGOAutomobileModelCubit(std::shared_ptr<OSAGORepository> repository, QObject* parent)
    : OSAGOSearchListCubit(OSAGOAutomobileModelState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> OSAGOAutomobileModelCubit::fetchAutomobileModel(qint64 markaId, QString languageCode) {
    std::shared_ptr<OSAGORepository> repository = m_repository;
    return load([repository, markaId, languageCode] {
        return osagoLoadItems<OSAGOModelsEntity>([repository, markaId, languageCode] {
            return repository->fetchAutomobileModel(markaId, languageCode);
        }, QStringLiteral("OSAGORepository.fetchAutomobileModel"));
    });
}

#include "moc_osago_automobile_model_cubit.cpp"
