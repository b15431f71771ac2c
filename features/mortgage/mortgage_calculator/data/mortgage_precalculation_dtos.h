#pragma once
// The bodies of the three preliminary price requests and the reply they share. Body keys are the
// server's, written in this order; an absent value goes as null.

#include "features/mortgage/mortgage_calculator/domain/mortgage_calculator_entities.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_question_entity.h"

#include <QList>

#include <optional>

// What a price request carries besides the insurance record (chosen by the caller).
struct PrecalculationArgs {
    QString insuredSum; // as typed: blanks are removed when sent
    QString cityKladr;
    QList<MortgageQuestionEntity> questions;
    std::optional<QString> loanAgreementCityKladr;
    std::optional<QString> loanAgreementDate;
    std::optional<QString> loanAgreementPercent;
    bool loanAgreementNotConcluded = false;
};

struct PropertyInsurancePrecalculationDto {
    QString realty_type;
    QString insured_sum;
    bool is_wood_elements = false;
    QString city_id;
    QString tariff_type;
    std::optional<QString> ipotek_date;
    std::optional<QString> ipotek_percent;
    bool build_year_before_1981 = false;
    std::optional<QString> city_of_the_agreement; // never sent with a value
    bool no_loan_agreement = false;
    QList<QString> quest_id;
    QList<QString> quest_val;
    std::optional<QString> build_year;
    bool operator==(const PropertyInsurancePrecalculationDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(PropertyInsurancePrecalculationDto, (),
                      (realty_type, insured_sum, is_wood_elements, city_id, tariff_type, ipotek_date, ipotek_percent,
                       build_year_before_1981, city_of_the_agreement, no_loan_agreement, quest_id, quest_val, build_year))

// "city_id" is added last by the client.
struct HealthInsurancePrecalculationDto {
    QString person_birthday;
    QString person_weight;
    QString person_height;
    QString person_gender;
    QString insured_sum;
    bool insurance_coborrower = false;
    std::optional<QString> coborrower_height;
    std::optional<QString> coborrower_weight;
    QString coborrower_gender;
    std::optional<QString> coborrower_birthday;
    bool coborrower_danger_activity = false;
    std::optional<QString> percentage_of_participation;
    bool person_danger_activity = false;
    std::optional<QString> ipotek_percent;
    std::optional<QString> ipotek_date;
    std::optional<QString> city_of_the_agreement;
    std::optional<QString> arterial_pressure;
    bool no_loan_agreement = false;
    QList<QString> quest_id;
    QList<QString> quest_val;
    bool operator==(const HealthInsurancePrecalculationDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(HealthInsurancePrecalculationDto, (),
                      (person_birthday, person_weight, person_height, person_gender, insured_sum, insurance_coborrower,
                       coborrower_height, coborrower_weight, coborrower_gender, coborrower_birthday,
                       coborrower_danger_activity, percentage_of_participation, person_danger_activity, ipotek_percent,
                       ipotek_date, city_of_the_agreement, arterial_pressure, no_loan_agreement, quest_id, quest_val))

struct TitleInsurancePrecalculationDto {
    QString count_deals;
    QString insured_sum;
    QString city_id;
    std::optional<QString> ipotek_percent;
    std::optional<QString> ipotek_date;
    std::optional<QString> city_of_the_agreement;
    bool no_loan_agreement = false;
    bool operator==(const TitleInsurancePrecalculationDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(TitleInsurancePrecalculationDto, (),
                      (count_deals, insured_sum, city_id, ipotek_percent, ipotek_date, city_of_the_agreement,
                       no_loan_agreement))

PropertyInsurancePrecalculationDto toPrecalculationDto(const PropertyInsuranceEntity& record, const PrecalculationArgs& args);
HealthInsurancePrecalculationDto toPrecalculationDto(const HealthInsuranceEntity& record, const PrecalculationArgs& args);
TitleInsurancePrecalculationDto toPrecalculationDto(const TitleInsuranceEntity& record, const PrecalculationArgs& args);

// One price reply: premium and co-borrower part as the server's texts, whether the policy can be
// issued online, and what the back office asks for.
struct PrecalculationResultEntity {
    QString sum;
    bool onlineDrawUp = false;
    bool needMedical = false;
    bool propertyInspection = false;
    QString sumCoborrower;
    QString kid;
    bool operator==(const PrecalculationResultEntity&) const = default;

    // Reads the reply's "data" object; a wrong type of a flag or of "kid" throws JsonDecodeError.
    static PrecalculationResultEntity fromReply(const json::value& data);
};
BOOST_DESCRIBE_STRUCT(PrecalculationResultEntity, (), (sum, onlineDrawUp, needMedical, propertyInspection, sumCoborrower, kid))
