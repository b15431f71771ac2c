#pragma once
// What the purchase steps add to a mortgage case: the loan and policy dates, the policyholder's
// personal data and the contacts. Stored inside every mortgage draft (a file format).

#include "foundation/domain/gender_type.h"
#include "foundation/utils/json_required.h"
#include "features/product/domain/product_address_entity.h"

#include <optional>

struct RegistrationDataEntity {
    // The one placeholder of a loan without a number: the step writes it, a stored record without a
    // number reads as it, and the contract requests send it.
    static constexpr const char* kNoLoanAgreementNumber = "___________";

    QString startOfPolicy; // dd.MM.yyyy
    QString endOfPolicy;
    QString loanAgreementNumber = QString::fromLatin1(kNoLoanAgreementNumber);
    QString startingDateOfLoanAgreement;
    bool operator==(const RegistrationDataEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(RegistrationDataEntity, (),
                      (startOfPolicy, endOfPolicy, loanAgreementNumber, startingDateOfLoanAgreement))
MARLEVO_JSON_REQUIRED(RegistrationDataEntity, "startOfPolicy", "endOfPolicy", "startingDateOfLoanAgreement")

// Every text reads as empty when missing or null; the address records stay absent.
struct MortgagePersonalInfoEntity {
    QString identityDocument;
    QString lastName;
    QString firstName;
    QString patronymic;
    QString birthDate;
    QString series;
    QString number;
    QString issuedBy;
    QString departmentCod;
    QString dateOfIssue;
    QString registrationAddress;
    QString actualAddress;
    QString inn;
    QString snils;
    QString placeOfBirth;
    QString actualAddressKladr;
    QString registrationAddressKladr;
    std::optional<ProductAddressEntity> registrationAddressEntity;
    std::optional<ProductAddressEntity> actualAddressEntity;
    GenderType sex = GenderType::none;
    bool operator==(const MortgagePersonalInfoEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(MortgagePersonalInfoEntity, (),
                      (identityDocument, lastName, firstName, patronymic, birthDate, series, number, issuedBy,
                       departmentCod, dateOfIssue, registrationAddress, actualAddress, inn, snils, placeOfBirth,
                       actualAddressKladr, registrationAddressKladr, registrationAddressEntity, actualAddressEntity, sex))

struct ContactDataEntity {
    QString email;
    QString phone; // as shown, with the phone mask
    bool operator==(const ContactDataEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(ContactDataEntity, (), (email, phone))
MARLEVO_JSON_REQUIRED(ContactDataEntity, "email", "phone")
