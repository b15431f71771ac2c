#pragma once
// The one shared record of a mortgage case, built up over the calculator and the purchase steps.
// Each mortgage draft stores a copy of it; every field starts absent.

#include "features/mortgage/domain/mortgage_purchase_records.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_calculator_entities.h"

#include <optional>

// What a case insures, derived from the chosen insurances (title does not count). Never stored.
enum class MortgageType { health, stuff, stuffAndHealth, unkown };
BOOST_DESCRIBE_ENUM(MortgageType, health, stuff, stuffAndHealth, unkown)

struct MortgageCommonDataState {
    std::optional<BankEntity> bank;
    std::optional<CityEntity> city;
    std::optional<LoanAgreementEntity> loanAgreement;
    std::optional<ContactDataEntity> contactInfo;
    std::optional<HealthInsuranceEntity> healthInsurance;
    std::optional<PropertyInsuranceEntity> propertyInsurance;
    std::optional<TitleInsuranceEntity> titleInsurance;
    std::optional<RegistrationDataEntity> registrationData;
    std::optional<MortgagePersonalInfoEntity> personalInfo;
    std::optional<QString> subjId;
    bool operator==(const MortgageCommonDataState&) const = default;

    MortgageType mortgageType() const;
    QString mortgageTypeCaption() const;
    // "city • bank • loan amount" ("0" without a loan).
    QString bankInfo() const;
    // "birth date • height см • weight кг • sex"; empty without a health record.
    QString healthInfo() const;
    // "last first • birth date • series number"; empty without personal data.
    QString personInfo() const;
    // "с start по end"; empty without registration data.
    QString registrationDate() const;
};
BOOST_DESCRIBE_STRUCT(MortgageCommonDataState, (),
                      (bank, city, loanAgreement, contactInfo, healthInsurance, propertyInsurance, titleInsurance,
                       registrationData, personalInfo, subjId))
