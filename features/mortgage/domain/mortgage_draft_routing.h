#pragma once
// What the router needs of the mortgage draft holder (MortgageDraftCubit implements it).

#include <boost/describe/enum.hpp>

#include <optional>

// The pages of the mortgage purchase a draft can be reopened at.
enum class MortgageFormPages {
    calculator,
    calculatorContactInfo,
    application,
    policyholderForm,
    registrationData,
    insuranceObjectData,
    personalInfo,
    contactData,
    checkData,
};
BOOST_DESCRIBE_ENUM(MortgageFormPages, calculator, calculatorContactInfo, application, policyholderForm,
                    registrationData, insuranceObjectData, personalInfo, contactData, checkData)

class IMortgageDraftRouting {
public:
    virtual ~IMortgageDraftRouting() = default;
    // Whether the current draft holds calculation data.
    virtual bool currentDraftHasCalculation() const = 0;
    // The page the customer last reached in the current draft, when set.
    virtual std::optional<MortgageFormPages> currentDraftLastPage() const = 0;
};
