/*
 * Pairs JSON texts with the record type they should be read as and with whether reading must
 * succeed, so a table-driven test can hand each text to the reader named by its kind and compare
 * the outcome with reads. The refused rows cover a missing required key, a value of the wrong JSON
 * type, a null where no null is allowed, and an enum text the reader does not know. In the nested
 * rows the table expects one unreadable inner record to refuse the whole outer record. The
 * separate texts at the end are read for the defaults that their absent or null fields take.
 */
#pragma once
// Stored and server texts of the mortgage records: each read, or refused as a whole.

#include <QByteArray>
#include <QString>

namespace mortgage_json_cases {

// One table row: name labels the test row, kind selects the reader that gets json, and reads is
// the expected outcome, true when the whole text must be accepted and false when it must be
// refused rather than partly read.
struct Case {
    const char* name;
    const char* kind; // the record's type
    const char* json;
    bool reads;
};

// Every bank key is present, with all flags at 0 and is_active at 1; the row reads, so a 0 flag
// counts as a given value and not as an absent one.
inline const char* const kAllFlagsOff =
    R"({"name":"Б","ais_id":1,"show_title":0,"show_percent_block":0,"show_date":0,"show_city_of_the_agreement":0,)"
    R"("show_person_danger_activity":0,"show_insurance_coborrower":0,"show_is_wood_elements":0,"show_ins_finishing":0,)"
    R"("show_build_year":0,"show_townhouse":0,"show_build_year_before_1981":0,"is_active":1})";
// The same bank without show_build_year; the table expects a refusal, so that key is required even
// though its value may be 0.
inline const char* const kNoBuildYear =
    R"({"name":"Б","ais_id":1,"show_title":0,"show_percent_block":0,"show_date":0,"show_city_of_the_agreement":0,)"
    R"("show_person_danger_activity":0,"show_insurance_coborrower":0,"show_is_wood_elements":0,"show_ins_finishing":0,)"
    R"("show_townhouse":0,"show_build_year_before_1981":0,"is_active":1})";
// show_title is given as the text "1" instead of the number 1; the table expects a refusal, so
// flags are not converted from strings.
inline const char* const kFlagAsText =
    R"({"name":"Б","ais_id":1,"show_title":"1","show_percent_block":0,"show_date":0,"show_city_of_the_agreement":0,)"
    R"("show_person_danger_activity":0,"show_insurance_coborrower":0,"show_is_wood_elements":0,"show_ins_finishing":0,)"
    R"("show_build_year":0,"show_townhouse":0,"show_build_year_before_1981":0,"is_active":1})";

// The bank rows reuse the three texts above. Other rows pin details: a city kladr sent as a number
// is refused while the same 13 digits as text read; a property with tariffType absent or null
// reads alike; a co-borrower keyed birthDate instead of birthdate is refused, so key case matters,
// even though the health record itself uses birthDate.
inline const Case kCases[] = {
    {"bank, every flag 0", "BankEntity", kAllFlagsOff, true},
    {"bank without show_build_year", "BankEntity", kNoBuildYear, false},
    {"bank flag as text", "BankEntity", kFlagAsText, false},
    {"city", "CityEntity", R"({"name":"Омск","kladr":"5500000100000"})", true},
    {"city without kladr", "CityEntity", R"({"name":"Омск"})", false},
    {"city kladr as number", "CityEntity", R"({"name":"Омск","kladr":5500000100000})", false},
    {"loan without flags", "LoanAgreementEntity", R"({"loanAmount":"1 000"})", true},
    {"loan amount null", "LoanAgreementEntity", R"({"loanAmount":null})", false},
    {"co-borrower", "CoborrowerEntity",
     R"({"birthdate":"01.01.1990","percentage":"50","height":"170","weight":"70","dangerActivity":false,"gender":"male"})", true},
    {"co-borrower with birthDate", "CoborrowerEntity",
     R"({"birthDate":"01.01.1990","percentage":"50","height":"170","weight":"70","dangerActivity":false,"gender":"male"})", false},
    {"health, no kid, pressure or co-borrower", "HealthInsuranceEntity",
     R"({"weight":"80","height":"180","birthDate":"01.01.1980","gender":"female","dangerActivity":true})", true},
    {"health, unknown gender", "HealthInsuranceEntity",
     R"({"weight":"80","height":"180","birthDate":"01.01.1980","gender":"other","dangerActivity":true})", false},
    {"health, bad co-borrower", "HealthInsuranceEntity",
     R"({"coborrower":{"birthdate":"x"},"weight":"80","height":"180","birthDate":"01.01.1980","gender":"none","dangerActivity":true})", false},
    {"property without tariff", "PropertyInsuranceEntity",
     R"({"type":"flat","hasWoodenElements":false,"needToInsureFinishing":false})", true},
    {"property with tariff null", "PropertyInsuranceEntity",
     R"({"type":"flat","tariffType":null,"hasWoodenElements":false,"needToInsureFinishing":false})", true},
    {"property, unknown tariff", "PropertyInsuranceEntity",
     R"({"type":"flat","tariffType":"full","hasWoodenElements":false,"needToInsureFinishing":false})", false},
    {"property, unknown type", "PropertyInsuranceEntity",
     R"({"type":"castle","hasWoodenElements":false,"needToInsureFinishing":false})", false},
    {"property, question without text", "PropertyInsuranceEntity",
     R"({"questions":[{"id":1,"name":"Q"}],"type":"flat","hasWoodenElements":false,"needToInsureFinishing":false})", false},
    {"title", "TitleInsuranceEntity", R"({"numberOfTransactions":"3"})", true},
    {"title empty", "TitleInsuranceEntity", R"({})", false},
    {"registration without number", "RegistrationDataEntity",
     R"({"startOfPolicy":"01.01.2024","endOfPolicy":"31.12.2024","startingDateOfLoanAgreement":"01.12.2023"})", true},
    {"registration without end", "RegistrationDataEntity",
     R"({"startOfPolicy":"01.01.2024","loanAgreementNumber":"1","startingDateOfLoanAgreement":"01.12.2023"})", false},
    {"personal data, sex and address null", "MortgagePersonalInfoEntity",
     R"({"lastName":"Иванов","sex":null,"registrationAddressEntity":null})", true},
    {"personal data, bad sex", "MortgagePersonalInfoEntity", R"({"sex":"m"})", false},
    {"contact", "ContactDataEntity", R"({"email":"a@b.c","phone":"+7"})", true},
    {"contact without phone", "ContactDataEntity", R"({"email":"a@b.c"})", false},
    {"state with bank and subject only", "MortgageCommonDataState",
     R"({"bank":{"name":"Б","ais_id":1,"show_title":0,"show_percent_block":0,"show_date":0,"show_city_of_the_agreement":0,"show_person_danger_activity":0,"show_insurance_coborrower":0,"show_is_wood_elements":0,"show_ins_finishing":0,"show_build_year":0,"show_townhouse":0,"show_build_year_before_1981":0,"is_active":1},"subjId":"S-1"})", true},
    {"state, subject as number", "MortgageCommonDataState", R"({"subjId":5})", false},
    {"state, unreadable contact", "MortgageCommonDataState", R"({"contactInfo":{"email":"a"}})", false},
};

// Texts read for their defaults.
inline const char* const kLoanWithoutFlags = R"({"loanAmount":"1 000"})";
// The same text as the accepted health row without kid, pressure or co-borrower, read here to
// check what those absent fields default to.
inline const char* const kHealthMinimal = R"({"weight":"80","height":"180","birthDate":"01.01.1980","gender":"female","dangerActivity":true})";
// tariffType is left out here and set to null in the next text, so a test can compare the defaults
// that the two forms produce.
inline const char* const kPropertyWithoutTariff = R"({"type":"flat","hasWoodenElements":false,"needToInsureFinishing":false})";
inline const char* const kPropertyTariffNull = R"({"type":"flat","tariffType":null,"hasWoodenElements":false,"needToInsureFinishing":false})";
// loanAgreementNumber is an explicit null, unlike the registration row in the table, which leaves
// the key out.
inline const char* const kRegistrationNumberNull = R"({"startOfPolicy":"01.01.2024","endOfPolicy":"31.12.2024","loanAgreementNumber":null,"startingDateOfLoanAgreement":"01.12.2023"})";
// sex and registrationAddressEntity are explicit nulls, read to check that they come out as empty
// values.
inline const char* const kPersonalNulls = R"({"lastName":"Иванов","sex":null,"registrationAddressEntity":null})";
// Only subjId is given, so every other field of the shared state is read at its default.
inline const char* const kStateSubjectOnly = R"({"subjId":"S-1"})";

} // namespace mortgage_json_cases
