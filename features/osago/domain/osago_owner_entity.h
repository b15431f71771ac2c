/*
 * Keeps the owner as a flat set of optional fields, each absent until a step or the back office
 * fills it. Equality compares every field, and the describe list lets osagoApplyPresent and the
 * shared JSON and text helpers walk them.
 */
#pragma once
// The owner of the vehicle in an OSAGO draft (another person than the insured, or the same).

#include "libs/base/json_codec.h"
#include "features/osago/domain/osago_text_form.h"

#include <optional>

struct OSAGOOwnerEntity {
    // OSAGOPersonCubit::setValues never changes this, so only initState can set it.
    std::optional<qint64> subjectID;
    // Together with documentType and documentCod, these match the fields of OSAGOPersonCodes.
    // osagoOwnerCopyOf leaves all three absent.
    std::optional<QString> residentCod;
    std::optional<int> activeGender;
    std::optional<QString> gender;
    std::optional<QString> genderCod;
    // The document kind as the customer saw it; osagoOwnerCopyOf copies it from the insured
    // person.
    std::optional<QString> document;
    std::optional<QString> documentType;
    std::optional<qint64> documentCod;
    std::optional<QString> lastname;
    std::optional<QString> name;
    std::optional<QString> patronymic;
    std::optional<QString> birthdate;
    std::optional<QString> passportNumber;
    std::optional<QString> passportSeries;
    std::optional<QString> issuedBY;
    std::optional<QString> dateIssuedBY;
    std::optional<QString> address;
    std::optional<QString> citizenship;
    std::optional<qint64> countryOKCM;
    std::optional<qint64> kladrId;
    std::optional<qint64> regCountry;
    std::optional<QString> country;
    std::optional<QString> fiasId;

    // osagoOwnerIsCopyOf relies on this, so any field set beyond the copied ones makes the owner
    // no longer a copy.
    bool operator==(const OSAGOOwnerEntity&) const = default;
    QString getFullName() const;
};
// A field left out of this list is skipped by osagoApplyPresent, so a patch could not change it.
BOOST_DESCRIBE_STRUCT(OSAGOOwnerEntity, (),
                      (subjectID, residentCod, activeGender, gender, genderCod, document, documentType, documentCod,
                       lastname, name, patronymic, birthdate, passportNumber, passportSeries, issuedBY, dateIssuedBY,
                       address, citizenship, countryOKCM, kladrId, regCountry, country, fiasId))
OSAGO_NAMED_TEXT_FORM(OSAGOOwnerEntity)
