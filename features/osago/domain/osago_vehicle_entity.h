#pragma once
// The vehicle part of an OSAGO draft: the picks of the vehicle chain (category, make, model, year,
// properties, purpose), each an OSAGOItemEntity, and the state that carries them.

#include "features/osago/domain/osago_item_entity.h"

#include "features/osago/domain/osago_text_form.h"

#include <optional>

// The back office's vehicle-type codes the steps branch on; any other code is special equipment.
namespace OSAGOVehicleCategory {
inline constexpr qint64 car = 640189240;   // property: engine power
inline constexpr qint64 truck = 640183000; // property: maximum mass
inline constexpr qint64 bus = 640180230;   // property: number of seats
inline constexpr qint64 motorcycle = 640210140; // motorcycle or scooter
inline constexpr qint64 tram = 640243650;
inline constexpr qint64 trolleybus = 640243660;
} // namespace OSAGOVehicleCategory

struct OSAGOVehicleEntity {
    std::optional<OSAGOItemEntity> vehicleCategory;
    std::optional<OSAGOItemEntity> vehicleSpecialEquipmentCategory;
    std::optional<OSAGOItemEntity> carModel;        // the make
    std::optional<OSAGOItemEntity> automobileModel; // the model
    std::optional<OSAGOItemEntity> yearOfIssue;     // identifier = the year
    std::optional<OSAGOItemEntity> vehicleProperties; // identifier = power, mass or seats
    std::optional<OSAGOItemEntity> thePurposeOfUsingTheVehicle;

    bool operator==(const OSAGOVehicleEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOVehicleEntity, (),
                      (vehicleCategory, vehicleSpecialEquipmentCategory, carModel, automobileModel, yearOfIssue,
                       vehicleProperties, thePurposeOfUsingTheVehicle))
OSAGO_NAMED_TEXT_FORM(OSAGOVehicleEntity)

struct OSAGOVehicleState {
    std::optional<bool> isDraft;
    std::optional<OSAGOVehicleEntity> osagoEntity;        // the vehicle as chosen
    std::optional<OSAGOVehicleEntity> osagoHistoryEntity; // picks of earlier passes through the chain

    bool operator==(const OSAGOVehicleState&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOVehicleState, (), (isDraft, osagoEntity, osagoHistoryEntity))
OSAGO_NAMED_TEXT_FORM(OSAGOVehicleState)
