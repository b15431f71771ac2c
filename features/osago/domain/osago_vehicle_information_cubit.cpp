/*
 * Keeps the vehicle document step's entity in a persisted cubit stored under storageKeyName. QML
 * can replace or merge it through variant maps, which are converted to JSON and decoded.
 */
#include "features/osago/domain/osago_vehicle_information_cubit.h"

#include "foundation/utils/decoder_registry.h"
#include "features/osago/domain/osago_patch.h"
#include "libs/talker_service/talker_service.h"

OSAGOVehicleInformationCubit::OSAGOVehicleInformationCubit(IAppSecureStorage& storage, TalkerService& talker,
                                                           QObject* parent)
    : PersistedCubit(OSAGOVehicleInformationEntity{}, storage, talker, QString::fromLatin1(storageKeyName), parent) {}

void OSAGOVehicleInformationCubit::initState(std::optional<OSAGOVehicleInformationEntity> value) {
    emitState(value.value_or(OSAGOVehicleInformationEntity{}));
}

void OSAGOVehicleInformationCubit::setValues(const OSAGOVehicleInformationEntity& values) {
    emitState(osagoApplyPresent(state(), values));
}

void OSAGOVehicleInformationCubit::setValues(const QVariantMap& values) {
    try {
        // A map that fails to decode throws JsonDecodeError, which is caught below, so the state
        // stays and nothing is emitted.
        setValues(fromJson<OSAGOVehicleInformationEntity>(variantToJson(values)));
    } catch (const JsonDecodeError&) {
        // a map of the wrong shape changes nothing
    }
}

void OSAGOVehicleInformationCubit::initState(const QVariantMap& value) {
    // An empty map is not decoded and gives the empty entity.
    if (value.isEmpty()) {
        initState(std::nullopt);
        return;
    }
    try {
        initState(std::optional(fromJson<OSAGOVehicleInformationEntity>(variantToJson(value))));
    } catch (const JsonDecodeError&) {
        // Unlike setValues, an undecodable map here resets the state to the empty entity.
        initState(std::nullopt);
    }
}

// The registered name is the same text as storageKeyName.
MARLEVO_DECODER(decoder_registry::storedValue<OSAGOVehicleInformationEntity>("OSAGOVehicleInformationCubit"))

#include "moc_osago_vehicle_information_cubit.cpp"
