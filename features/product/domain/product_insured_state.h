#pragma once
// The travel policyholder as the policyholder form collected it. Stored inside the travel draft;
// the form's holder has no storage of its own.

#include "features/product/domain/product_enums.h"
#include "features/product/domain/product_entering_an_address_state.h"

struct ProductInsuredState {
    ProductPassport docType = ProductPassport::none;
    QString identityDocument; // the document's name as shown when saved
    QString lastName;
    QString firstName;
    QString patronymic;
    QString birthDate; // "dd.MM.yyyy"
    QString series;
    QString number;
    QString issuedBy;      // Russian passport only
    QString departmentCod; // "###-###", Russian passport only
    QString dateOfIssue;
    QString registrationAddress;
    QString surnameAndNameAsInThePassport; // Latin letters, trips abroad
    QString email;
    QString phone; // "+7 (###) ###-####"
    ProductGenderType gender = ProductGenderType::none;
    int genderIndex = 0; // 0 male, 1 female
    ProductEnteringAnAddressState productEnteringAnAddressState;
    bool operator==(const ProductInsuredState&) const = default;

    // "Иванов И. И.": surname, then the initials that exist, trimmed (inner double blanks stay).
    QString getFio() const;
    // Surname, first name, patronymic, trimmed (inner double blanks stay).
    QString getFullName() const;
};
BOOST_DESCRIBE_STRUCT(ProductInsuredState, (),
                      (docType, identityDocument, lastName, firstName, patronymic, birthDate, series, number,
                       issuedBy, departmentCod, dateOfIssue, registrationAddress, surnameAndNameAsInThePassport,
                       email, phone, gender, genderIndex, productEnteringAnAddressState))
