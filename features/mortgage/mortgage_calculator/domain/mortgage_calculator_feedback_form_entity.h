/*
 * One flat record of optional texts for the managers' calculation request, filled by
 * MortgageCommonDataCubit::getFeedbackEntity from the shared mortgage record and the results
 * page's form. Booleans and genders reach it already turned into words, so the request holds texts
 * only.
 */
#pragma once
// The calculation request sent to the insurer's managers: 37 texts, each key always sent (an
// absent value as null), in this order. The misspelt keys are the server's.

#include "libs/base/json_codec.h"

#include <optional>

struct MortgageCalculatorFeedbackFormEntity {
    std::optional<QString> addressRegisration;
    // getFeedbackEntity sets theme, type and valid to fixed texts for every request.
    std::optional<QString> theme;
    std::optional<QString> type;
    std::optional<QString> valid;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> mail;
    std::optional<QString> text;
    std::optional<QString> city;
    std::optional<QString> cityOfTheAgreement;
    std::optional<QString> ipotekPercent;
    // The three insurance flags are the words true or false, telling only whether the matching
    // record exists in the case.
    std::optional<QString> insuranceNs;
    std::optional<QString> insuranceIpotek;
    std::optional<QString> insuranceTitle;
    // Filled only when a title record exists; otherwise it is sent as null.
    std::optional<QString> countDeals;
    std::optional<QString> arterialPressure;
    std::optional<QString> personDangerActivity;
    std::optional<QString> coborrowSex;
    std::optional<QString> coborrowBirthday;
    std::optional<QString> coborrowHeight;
    std::optional<QString> coborrowWeight;
    std::optional<QString> coborrowDangerActivity;
    std::optional<QString> percentageOfParticipation;
    std::optional<QString> bankCreditor;
    // Receives the loan amount exactly as typed, with its blank-grouped digits.
    std::optional<QString> loanBalance;
    std::optional<QString> insurancePremium;
    std::optional<QString> insuranceObject;
    std::optional<QString> sex;
    std::optional<QString> birthdate;
    std::optional<QString> heigth;
    std::optional<QString> weight;
    std::optional<QString> itemText;
    // The enum name with a "TariffType." prefix, e.g. "TariffType.finishing".
    std::optional<QString> tariffType;
    // The translated property type, lower case except the first letter.
    std::optional<QString> propertyType;
    std::optional<QString> propertyAddress;
    std::optional<QString> buildYear;
    std::optional<QString> formCode;
    bool operator==(const MortgageCalculatorFeedbackFormEntity&) const = default;
};
// Key order in the request follows this list, so a new member belongs here in the same place as in
// the struct.
BOOST_DESCRIBE_STRUCT(MortgageCalculatorFeedbackFormEntity, (),
                      (addressRegisration, theme, type, valid, name, phone, mail, text, city, cityOfTheAgreement,
                       ipotekPercent, insuranceNs, insuranceIpotek, insuranceTitle, countDeals, arterialPressure,
                       personDangerActivity, coborrowSex, coborrowBirthday, coborrowHeight, coborrowWeight,
                       coborrowDangerActivity, percentageOfParticipation, bankCreditor, loanBalance, insurancePremium,
                       insuranceObject, sex, birthdate, heigth, weight, itemText, tariffType, propertyType,
                       propertyAddress, buildYear, formCode))
