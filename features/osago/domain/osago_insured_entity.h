#pragma once
// The insured person (policyholder) of an OSAGO draft. KLADR codes and subject ids are exact
// 64-bit integers (KLADR codes run past 2^53).

#include "libs/base/json_codec.h"
#include "features/osago/domain/osago_text_form.h"

#include <optional>

struct OSAGOInsuredEntity {
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<qint64> subjectID;
    std::optional<QString> residentCod; // "Y" resident, "N" not
    std::optional<bool> isInsured;      // the insured is also the owner
    std::optional<int> activeGender;
    std::optional<QString> gender;
    std::optional<QString> genderCod;   // "М" or "Ж"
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
    std::optional<QString> departmentCod; // "###-###"
    std::optional<QString> placeOfBirth;
    std::optional<QString> addressStreet;

    bool operator==(const OSAGOInsuredEntity&) const = default;
    // Last name, first name and patronymic joined by blanks, absent parts empty, trimmed.
    QString getFullName() const;
};
BOOST_DESCRIBE_STRUCT(OSAGOInsuredEntity, (),
                      (phone, email, subjectID, residentCod, isInsured, activeGender, gender, genderCod, document,
                       documentType, documentCod, lastname, name, patronymic, birthdate, passportNumber,
                       passportSeries, issuedBY, dateIssuedBY, address, citizenship, countryOKCM, kladrId, regCountry,
                       country, fiasId, departmentCod, placeOfBirth, addressStreet))
OSAGO_NAMED_TEXT_FORM(OSAGOInsuredEntity)

// The full name rule shared by the insured, the owner and the drivers.
QString osagoFullName(const std::optional<QString>& lastname, const std::optional<QString>& name,
                      const std::optional<QString>& patronymic);
