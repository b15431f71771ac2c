/*
 * Builds the fixed inputs of the mortgage tests: server texts for the fake back end to answer
 * with, and filled records of each mortgage type that are put together into a full shared state.
 * Each builder starts from a default-constructed record and sets fields, so any field it leaves
 * alone keeps its default. fullState calls every builder with its default arguments, so a change
 * to one builder changes the full state as well. A second block of the namespace pairs price
 * replies with the flags and sums expected after they are read.
 */
#pragma once
// Records and answers of the mortgage tests.

#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_state.h"

namespace mortgage_samples {

// A bank element as the server sends it, every key in the server's order.
inline const char* const kBankJson =
    R"({"name":"Банк Восток","ais_id":9007199254740993,"show_title":1,"show_percent_block":1,"show_date":0,)"
    R"("show_city_of_the_agreement":1,"show_person_danger_activity":2,"show_insurance_coborrower":1,)"
    R"("show_is_wood_elements":1,"show_ins_finishing":1,"show_build_year":0,"show_townhouse":1,)"
    R"("show_build_year_before_1981":1,"is_active":1})";

// The bank list: active 1, 0 and 2 (only the first is offered), and one element without a flag.
inline const char* const kBanksAnswer =
    R"({"data":[{"name":"Альфа","ais_id":11,"show_title":1,"show_percent_block":1,"show_date":1,)"
    R"("show_city_of_the_agreement":1,"show_person_danger_activity":1,"show_insurance_coborrower":1,)"
    R"("show_is_wood_elements":1,"show_ins_finishing":1,"show_build_year":1,"show_townhouse":1,)"
    R"("show_build_year_before_1981":1,"is_active":1},)"
    R"({"name":"Бета","ais_id":12,"show_title":0,"show_percent_block":0,"show_date":0,)"
    R"("show_city_of_the_agreement":0,"show_person_danger_activity":0,"show_insurance_coborrower":0,)"
    R"("show_is_wood_elements":0,"show_ins_finishing":0,"show_build_year":0,"show_townhouse":0,)"
    R"("show_build_year_before_1981":0,"is_active":0},)"
    R"({"name":"Гамма","ais_id":13,"show_title":0,"show_percent_block":0,"show_date":0,)"
    R"("show_city_of_the_agreement":0,"show_person_danger_activity":0,"show_insurance_coborrower":0,)"
    R"("show_is_wood_elements":0,"show_ins_finishing":0,"show_build_year":0,"show_townhouse":0,)"
    R"("show_build_year_before_1981":0,"is_active":2},)"
    R"({"name":"Дельта","ais_id":14,"show_title":0,"show_percent_block":0,"show_date":0,)"
    R"("show_city_of_the_agreement":0,"show_person_danger_activity":0,"show_insurance_coborrower":0,)"
    R"("show_is_wood_elements":0,"show_ins_finishing":0,"show_townhouse":0,)"
    R"("show_build_year_before_1981":0,"is_active":1}]})";

// The third element has a numeric name and no kladr, which the city rows in mortgage_json_cases
// refuse, so this list mixes readable and unreadable elements.
inline const char* const kCitiesAnswer =
    R"({"data":[{"name":"Тверь","kladr":"6900000100000"},{"name":"Омск","kladr":"5500000100000"},{"name":7}]})";

// question_text is text, null and absent in turn; the screen test expects all three as question
// cards, even though a property record's question without text is refused in mortgage_json_cases.
inline const char* const kQuestionsAnswer =
    R"({"data":[{"id":101,"name":"Болеете?","question_text":"Хронические болезни"},{"id":102,"name":"Курите?","question_text":null},{"id":103,"name":"Спорт?"}]})";

// Every reply field is set: sum and sum_coborrower as text, online_draw_up as the number 1, and
// both checks as booleans.
inline const char* const kPriceAnswer =
    R"({"data":{"sum":"12500.5","online_draw_up":1,"need_medical":true,"property_inspection":false,"sum_coborrower":"3000","kid":"K-1"}})";

// Sets every show flag and is_active to 1 except showBuildYear, which keeps its default; the
// default aisId 42 is the bank id in the price paths that the application tests stub.
inline BankEntity bank(qint64 aisId = 42) {
    BankEntity b;
    b.name = QStringLiteral("Банк Восток");
    b.aisId = aisId;
    b.showTitle = 1;
    b.showPercentBlock = 1;
    b.showDate = 1;
    b.showCityOfTheAgreement = 1;
    b.showPersonDangerActivity = 1;
    b.showInsuranceCoborrower = 1;
    b.showIsWoodElements = 1;
    b.showInsFinishing = 1;
    b.showTownhouse = 1;
    b.showBuildYearBefore1981 = 1;
    b.isActive = 1;
    return b;
}

// Built positionally as name, then kladr.
inline CityEntity city() { return {QStringLiteral("Тверь"), QStringLiteral("6900000100000")}; }

// The amount is formatted text with spaces; the application test expects it sent as insured_sum
// 3500000 with the spaces removed.
inline LoanAgreementEntity loan() {
    LoanAgreementEntity l;
    l.loanAmount = QStringLiteral("3 500 000");
    l.interestRate = QStringLiteral("7.5");
    l.agreementDate = QStringLiteral("01.02.2023");
    // The agreement city holds a 13-digit code like the city kladr, not a city name.
    l.areementCity = QStringLiteral("7700000000000");
    return l;
}

// Built positionally, so the values land in CoborrowerEntity's members in declaration order: birth
// date, percentage, height, weight, danger activity, gender. The co-borrower row in
// mortgage_json_cases lists its keys in the same order.
inline CoborrowerEntity coborrower() {
    return {QStringLiteral("02.03.1990"), QStringLiteral("40"), QStringLiteral("165"), QStringLiteral("60"), true,
            GenderType::female};
}

// With withCoborrower false this is the health record the calculator leaves before the application
// step; the 120/80 pressure is what that step shows when it opens.
inline HealthInsuranceEntity health(bool withCoborrower = true) {
    HealthInsuranceEntity h;
    h.bloodPressure = QStringLiteral("120/80");
    if (withCoborrower) h.coborrower = coborrower();
    h.weight = QStringLiteral("80");
    h.height = QStringLiteral("180");
    h.birthDate = QStringLiteral("15.06.1985");
    h.gender = GenderType::male;
    h.dangerActivity = false;
    return h;
}

// 17-digit KLADR codes do not fit a double: they must come back exact.
inline ProductAddressEntity address(const QString& street) {
    ProductAddressEntity a;
    a.title = QStringLiteral("г Тверь, ул ") + street + QStringLiteral(", д 1");
    a.fias = 8;
    // 69000001000012345 has 17 digits and lies above 2^53 = 9007199254740992, the largest range in
    // which a double holds every integer exactly, so this value shows whether the code is carried
    // through without rounding.
    a.kladr = 69000001000012345LL;
    a.country = QStringLiteral("РОССИЯ");
    a.region = QStringLiteral("Тверская");
    a.city = QStringLiteral("Тверь");
    a.street = street;
    a.house = QStringLiteral("1");
    return a;
}

// With withAddresses false, all five address fields keep their defaults; with true, cladr carries
// the same 17-digit code that address() puts in its kladr.
inline PropertyInsuranceEntity propertyRecord(bool withAddresses = true) {
    PropertyInsuranceEntity p;
    // The area uses a comma as the decimal mark, as the application step stores it: typing 12.5
    // there is expected to store 12,5.
    p.area = QStringLiteral("54,3");
    p.type = PropertyType::house;
    p.tariffType = TariffType::finishing;
    p.hasWoodenElements = true;
    p.needToInsureFinishing = true;
    p.buildYearBefore1981 = false;
    // The build year stays text and is sent as build_year "1999" in the property price body that
    // the application test expects.
    p.yearOfBuilding = QStringLiteral("1999");
    if (withAddresses) {
        p.cladrAddress = QStringLiteral("г Тверь, ул Советская, д 1");
        p.cladr = QStringLiteral("69000001000012345");
        p.egrn = QStringLiteral("г Тверь, ул Советская, д 1");
        p.cladrAddressEntity = address(QStringLiteral("Советская"));
        p.egrnAddressEntity = address(QStringLiteral("Ленина"));
    }
    return p;
}

// Built positionally; the single field is the number of transactions, as text.
inline TitleInsuranceEntity title() { return {QStringLiteral("2")}; }

inline MortgagePersonalInfoEntity personalInfo() {
    MortgagePersonalInfoEntity p;
    p.lastName = QStringLiteral("Иванов");
    p.firstName = QStringLiteral("Иван");
    p.patronymic = QStringLiteral("Иванович");
    p.birthDate = QStringLiteral("15.06.1985");
    p.series = QStringLiteral("4510");
    p.number = QStringLiteral("123456");
    p.registrationAddress = QStringLiteral("г Тверь, ул Советская, д 1");
    // The actual address and its kladr are copied from the registration ones, so both pairs carry
    // the same values.
    p.actualAddress = p.registrationAddress;
    p.registrationAddressKladr = QStringLiteral("69000001000012345");
    p.actualAddressKladr = p.registrationAddressKladr;
    p.registrationAddressEntity = address(QStringLiteral("Советская"));
    p.sex = GenderType::male;
    return p;
}

// Every field of the shared state filled.
inline MortgageCommonDataState fullState() {
    // Every optional part is set here, unlike the application test's calculated state, which
    // leaves contact, registration, personal data and subjId empty.
    MortgageCommonDataState s;
    s.bank = bank();
    s.city = city();
    s.loanAgreement = loan();
    // Built positionally as email, then phone.
    s.contactInfo = ContactDataEntity{QStringLiteral("ivan@example.test"), QStringLiteral("+7 (912) 345-6789")};
    s.healthInsurance = health();
    s.propertyInsurance = propertyRecord();
    s.titleInsurance = title();
    // Built positionally as start of policy, end of policy, loan agreement number and the loan
    // agreement's start date, the same order as the keys in the registration rows; the number is
    // eleven underscores.
    s.registrationData = RegistrationDataEntity{QStringLiteral("01.03.2023"), QStringLiteral("28.02.2024"),
                                                QStringLiteral("___________"), QStringLiteral("01.02.2023")};
    s.personalInfo = personalInfo();
    s.subjId = QStringLiteral("S-77");
    return s;
}

} // namespace mortgage_samples

namespace mortgage_samples {
// Price replies read for their flags and texts.
struct ReplyCase {
    // Labels the data row.
    const char* name;
    const char* data; // the reply's "data" object
    // Whether the data object must be accepted at all; the rows with reads false carry false and
    // empty texts in the other columns.
    bool reads;
    // Expected flag: true only for 1 given as a number or as the text "1"; 0, 2, 1.5, 1.0, "yes"
    // and an absent key all give false.
    bool onlineDrawUp;
    // The expected sum as text: a number keeps its written form, so 2500.0 stays "2500.0" and 100
    // stays "100", while null, the text "null" and an absent key give an empty text.
    const char* sum;
    // The same rendering as sum: the text "0.0" stays "0.0" and the number 700 becomes "700".
    const char* sumCoborrower;
};
// sum and online_draw_up take odd types and fall back to empty or false, while need_medical,
// property_inspection and kid refuse the whole reply when their type is wrong, yet accept null.
inline const ReplyCase kReplies[] = {
    {"online 1", R"({"sum":"100.5","online_draw_up":1})", true, true, "100.5", ""},
    {"online text 1", R"({"sum":100,"online_draw_up":"1"})", true, true, "100", ""},
    {"online 0", R"({"sum":100.5,"online_draw_up":0})", true, false, "100.5", ""},
    {"online 2", R"({"online_draw_up":2})", true, false, "", ""},
    {"online 1.5", R"({"online_draw_up":1.5})", true, false, "", ""},
    {"online 1.0", R"({"online_draw_up":1.0})", true, false, "", ""},
    {"online absent, sum null", R"({"sum":null,"sum_coborrower":"0.0"})", true, false, "", "0.0"},
    {"sum text null", R"({"sum":"null","online_draw_up":"yes"})", true, false, "", ""},
    {"whole double sum", R"({"sum":2500.0,"sum_coborrower":700})", true, false, "2500.0", "700"},
    {"need_medical as text", R"({"need_medical":"true"})", false, false, "", ""},
    {"property_inspection as number", R"({"property_inspection":1})", false, false, "", ""},
    {"kid as number", R"({"kid":5})", false, false, "", ""},
    {"flags null", R"({"need_medical":null,"property_inspection":null,"kid":null})", true, false, "", ""},
};
} // namespace mortgage_samples
