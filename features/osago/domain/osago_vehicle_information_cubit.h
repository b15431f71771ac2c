#pragma once
// The working copy of the vehicle document step, persisted by itself under
// "OSAGOVehicleInformationCubit" (the draft keeps its own copy, which is what the checkout reads).

#include "foundation/domain/persisted_cubit.h"
#include "features/osago/domain/osago_vehicle_information_entity.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class OSAGOVehicleInformationCubit : public CUBIT_BASE(PersistedCubit<OSAGOVehicleInformationEntity>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Comes from the service locator")
public:
    static constexpr const char* storageKeyName = "OSAGOVehicleInformationCubit";

    OSAGOVehicleInformationCubit(IAppSecureStorage& storage, TalkerService& talker, QObject* parent = nullptr);

    // Stores and publishes a value.
    void emitValue(OSAGOVehicleInformationEntity value) { emitState(std::move(value)); }
    // The given value, or an empty one.
    void initState(std::optional<OSAGOVehicleInformationEntity> value = std::nullopt);
    // Every field present in `values` replaces the state's; absent ones keep it.
    void setValues(const OSAGOVehicleInformationEntity& values);
    // QML: the same with the fields as a map of their JSON forms.
    Q_INVOKABLE void setValues(const QVariantMap& values);
    Q_INVOKABLE void initState(const QVariantMap& value);
};
