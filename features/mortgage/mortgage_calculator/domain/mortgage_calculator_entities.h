#pragma once
// The records of one mortgage case: lending bank and city (from the server lists), the loan, the
// life-and-health data with an optional co-borrower, the property and the title. They travel inside
// every stored mortgage draft, so their JSON is a file format: keys in declaration order, absent
// values written as null, required keys refused when missing, null or of another type.

#include "foundation/domain/gender_type.h"
#include "foundation/utils/json_required.h"
#include "features/product/domain/product_address_entity.h"

#include <QList>
#include <QMetaType>

#include <concepts>
#include <optional>
#include <string_view>

// Integer flags from the server are on only at 1 (0, 2 and anything else are off).
constexpr bool flagOn(qint64 flag) { return flag == 1; }

// A record shown by name in the alphabetical pickers.
template <class T>
concept NamedEntity = requires(const T& t) {
    { t.name } -> std::convertible_to<QString>;
};

// The flags are kept as the integers the server sent, so they are written back unchanged.
struct BankEntity {
    QString name;
    qint64 aisId = 0;
    qint64 showTitle = 0;
    qint64 showPercentBlock = 0;
    qint64 showDate = 0;
    qint64 showCityOfTheAgreement = 0;
    qint64 showPersonDangerActivity = 0;
    qint64 showInsuranceCoborrower = 0;
    qint64 showIsWoodElements = 0;
    qint64 showInsFinishing = 0;
    qint64 showBuildYear = 0;
    qint64 showTownhouse = 0;
    qint64 showBuildYearBefore1981 = 0;
    qint64 isActive = 0;
    bool operator==(const BankEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(BankEntity, (),
                      (name, aisId, showTitle, showPercentBlock, showDate, showCityOfTheAgreement,
                       showPersonDangerActivity, showInsuranceCoborrower, showIsWoodElements, showInsFinishing,
                       showBuildYear, showTownhouse, showBuildYearBefore1981, isActive))
struct BankEntityJsonFields;
template <>
struct JsonKeyOf<BankEntityJsonFields> {
    static constexpr const char* name(const char* member) {
        const std::string_view m(member);
        if (m == "aisId") return "ais_id";
        if (m == "showTitle") return "show_title";
        if (m == "showPercentBlock") return "show_percent_block";
        if (m == "showDate") return "show_date";
        if (m == "showCityOfTheAgreement") return "show_city_of_the_agreement";
        if (m == "showPersonDangerActivity") return "show_person_danger_activity";
        if (m == "showInsuranceCoborrower") return "show_insurance_coborrower";
        if (m == "showIsWoodElements") return "show_is_wood_elements";
        if (m == "showInsFinishing") return "show_ins_finishing";
        if (m == "showBuildYear") return "show_build_year";
        if (m == "showTownhouse") return "show_townhouse";
        if (m == "showBuildYearBefore1981") return "show_build_year_before_1981";
        if (m == "isActive") return "is_active";
        return member;
    }
};
MARLEVO_JSON_REQUIRED(BankEntity, "name", "ais_id", "show_title", "show_percent_block", "show_date",
                      "show_city_of_the_agreement", "show_person_danger_activity", "show_insurance_coborrower",
                      "show_is_wood_elements", "show_ins_finishing", "show_build_year", "show_townhouse",
                      "show_build_year_before_1981", "is_active")

struct CityEntity {
    QString name;
    QString kladr;
    bool operator==(const CityEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(CityEntity, (), (name, kladr))
MARLEVO_JSON_REQUIRED(CityEntity, "name", "kladr")
Q_DECLARE_METATYPE(BankEntity)
Q_DECLARE_METATYPE(CityEntity)

struct LoanAgreementEntity {
    QString loanAmount; // as typed, digits grouped by blanks
    std::optional<QString> interestRate;
    std::optional<QString> agreementDate; // dd.MM.yyyy
    std::optional<QString> areementCity;  // KLADR code of the agreement's city
    bool unknownInterestRate = false;
    bool agreementNotConcluded = false;
    bool operator==(const LoanAgreementEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(LoanAgreementEntity, (),
                      (loanAmount, interestRate, agreementDate, areementCity, unknownInterestRate, agreementNotConcluded))
MARLEVO_JSON_REQUIRED(LoanAgreementEntity, "loanAmount")

// Its date key is "birthdate", unlike the borrower's "birthDate".
struct CoborrowerEntity {
    QString birthdate;
    QString percentage;
    QString height;
    QString weight;
    bool dangerActivity = false;
    GenderType gender = GenderType::none;
    bool operator==(const CoborrowerEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(CoborrowerEntity, (), (birthdate, percentage, height, weight, dangerActivity, gender))
MARLEVO_JSON_REQUIRED(CoborrowerEntity, "birthdate", "percentage", "height", "weight", "dangerActivity", "gender")

struct HealthInsuranceEntity {
    std::optional<QString> bloodPressure; // "upper/lower"
    std::optional<CoborrowerEntity> coborrower;
    QString weight;
    QString height;
    QString birthDate;
    GenderType gender = GenderType::none;
    bool dangerActivity = false;
    QString kid; // carried in the stored form only
    bool operator==(const HealthInsuranceEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(HealthInsuranceEntity, (),
                      (bloodPressure, coborrower, weight, height, birthDate, gender, dangerActivity, kid))
MARLEVO_JSON_REQUIRED(HealthInsuranceEntity, "weight", "height", "birthDate", "gender", "dangerActivity")

// A question of the property questionnaire as a property record stores it (all keys required).
struct QuestionEntity {
    qint64 id = 0;
    QString name;
    QString questionText;
    bool operator==(const QuestionEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(QuestionEntity, (), (id, name, questionText))
struct QuestionEntityJsonFields;
template <>
struct JsonKeyOf<QuestionEntityJsonFields> {
    static constexpr const char* name(const char* member) {
        return std::string_view(member) == "questionText" ? "question_text" : member;
    }
};
MARLEVO_JSON_REQUIRED(QuestionEntity, "id", "name", "question_text")

// The names are the stored texts and the server codes alike.
enum class PropertyType { flat, house, townhouse };
BOOST_DESCRIBE_ENUM(PropertyType, flat, house, townhouse)
enum class TariffType { constructive, finishing };
BOOST_DESCRIBE_ENUM(TariffType, constructive, finishing)

QString serverCode(PropertyType type);
QString serverCode(TariffType type);
// The translated name with its first letter in upper case.
QString displayText(PropertyType type);

struct PropertyInsuranceEntity {
    std::optional<QList<QuestionEntity>> questions;
    std::optional<QString> area; // square metres, decimal comma
    PropertyType type = PropertyType::flat;
    TariffType tariffType = TariffType::constructive;
    bool hasWoodenElements = false;
    bool needToInsureFinishing = false;
    std::optional<bool> buildYearBefore1981;
    std::optional<QString> cladrAddress;
    std::optional<QString> yearOfBuilding;
    std::optional<QString> cladr;
    std::optional<QString> egrn;
    std::optional<ProductAddressEntity> cladrAddressEntity;
    std::optional<ProductAddressEntity> egrnAddressEntity;
    bool operator==(const PropertyInsuranceEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(PropertyInsuranceEntity, (),
                      (questions, area, type, tariffType, hasWoodenElements, needToInsureFinishing, buildYearBefore1981,
                       cladrAddress, yearOfBuilding, cladr, egrn, cladrAddressEntity, egrnAddressEntity))
MARLEVO_JSON_REQUIRED(PropertyInsuranceEntity, "type", "hasWoodenElements", "needToInsureFinishing")

struct TitleInsuranceEntity {
    QString numberOfTransactions;
    bool operator==(const TitleInsuranceEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(TitleInsuranceEntity, (), (numberOfTransactions))
MARLEVO_JSON_REQUIRED(TitleInsuranceEntity, "numberOfTransactions")
