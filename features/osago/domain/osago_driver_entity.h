/*
 * Declares the driver entity and the drivers part of a draft, both described for JSON coding and
 * given named text forms for logs.
 */
#pragma once
// The drivers of an OSAGO draft: the named drivers, or no restriction of drivers.

#include "libs/base/json_codec.h"
#include "features/osago/domain/osago_text_form.h"

#include <QList>

#include <optional>

// Driving licence kinds as the back office names them.
namespace OSAGODriverLicence {
// Back-office code names stored in documentType; they are compared as exact text.
inline const QString russian = QStringLiteral("kdDriveLicen");
inline const QString foreign = QStringLiteral("kdDriveLicenIno");
} // namespace OSAGODriverLicence

struct OSAGODriverEntity {
    // The driver's subject id. updateListItem always keeps the stored value across edits.
    std::optional<qint64> subjectID;
    std::optional<QString> residentCod;
    std::optional<QString> genderCod;
    // Like subjectID, updateListItem keeps this from the stored driver.
    std::optional<QString> countryOfIssueOfVUCod;
    std::optional<QString> documentType; // OSAGODriverLicence
    std::optional<qint64> documentCod;
    // Kept from the stored driver when an edit leaves it absent.
    std::optional<int> activeChipGenderIndex;
    std::optional<QString> driverQuestionnaire;
    std::optional<QString> lastname;
    std::optional<QString> name;
    std::optional<QString> patronymic;
    std::optional<QString> birthdate;
    std::optional<QString> countryOfIssueOfVU;
    std::optional<QString> vuSeries;
    std::optional<QString> vuNumber;
    std::optional<QString> dateOfIssueOfTheFirstRights;
    std::optional<QString> dateOfIssueOfCurrentRights;
    std::optional<QString> gender;

    bool operator==(const OSAGODriverEntity&) const = default;
    QString getFullName() const;
};
BOOST_DESCRIBE_STRUCT(OSAGODriverEntity, (),
                      (subjectID, residentCod, genderCod, countryOfIssueOfVUCod, documentType, documentCod,
                       activeChipGenderIndex, driverQuestionnaire, lastname, name, patronymic, birthdate,
                       countryOfIssueOfVU, vuSeries, vuNumber, dateOfIssueOfTheFirstRights, dateOfIssueOfCurrentRights,
                       gender))
OSAGO_NAMED_TEXT_FORM(OSAGODriverEntity)

struct OSAGODriverState {
    std::optional<bool> loading;
    std::optional<bool> isRestrictionsNumberDriver; // true: no restriction, the list is not used
    std::optional<QString> multidrive;               // "Y" without restriction, else "N"
    // An absent list counts as zero drivers, just as an empty one does.
    std::optional<QList<OSAGODriverEntity>> listOSAGODriver;

    bool operator==(const OSAGODriverState&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGODriverState, (), (loading, isRestrictionsNumberDriver, multidrive, listOSAGODriver))
OSAGO_NAMED_TEXT_FORM(OSAGODriverState)
