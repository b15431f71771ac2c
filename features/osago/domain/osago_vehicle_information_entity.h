#pragma once
// The vehicle document of an OSAGO draft (registration certificate or vehicle passport).

#include "libs/base/json_codec.h"
#include "features/osago/domain/osago_text_form.h"

#include <optional>

// Document kinds as the back office names them.
namespace OSAGODocumentType {
inline const QString sts = QStringLiteral("STS");
inline const QString pts = QStringLiteral("msTDTS_PTS");
inline const QString ePts = QStringLiteral("msTDTS_EPTS");
} // namespace OSAGODocumentType

struct OSAGOVehicleInformationEntity {
    std::optional<int> activeChipIndex;      // 0 registration certificate, 1 passport, 2 e-passport
    std::optional<bool> isRegistered;        // true: the vehicle is NOT registered
    std::optional<QString> registrationSeries;
    std::optional<QString> registrationNumber;
    std::optional<QString> registrationDate; // "dd.MM.yyyy"
    std::optional<QString> idIdentifier;     // kind of identifier as its translated label ("vin")
    std::optional<QString> idNumber;
    std::optional<QString> identifierStateRoom; // the registration plate
    std::optional<QString> identifierCountry;
    std::optional<QString> documentName;
    std::optional<QString> documentType;     // OSAGODocumentType

    bool operator==(const OSAGOVehicleInformationEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOVehicleInformationEntity, (),
                      (activeChipIndex, isRegistered, registrationSeries, registrationNumber, registrationDate,
                       idIdentifier, idNumber, identifierStateRoom, identifierCountry, documentName, documentType))
OSAGO_NAMED_TEXT_FORM(OSAGOVehicleInformationEntity)
