/*
 * Fills the model step's list. fetchAutomobileModel asks the repository for the models of one
 * make, wraps the call with osagoFetchItems under its log name, and passes it to the inherited
 * load.
 */
#include "features/osago/domain/osago_automobile_model_cubit.h"

OSAGOAutomobileModelCubit::OSAGOAutomobileModelCubit(std::shared_ptr<OSAGORepository> repository, QObject* parent)
    : OSAGOSearchListCubit(OSAGOAutomobileModelState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> OSAGOAutomobileModelCubit::fetchAutomobileModel(qint64 markaId, QString languageCode) {
    auto call = m_repository->fetchAutomobileModel(markaId, languageCode);
    return load(osagoFetchItems<OSAGOModelsEntity>(this, QStringLiteral("OSAGORepository.fetchAutomobileModel"), std::move(call)));
}

#include "moc_osago_automobile_model_cubit.cpp"
