/*
 * Builds complete travel-insurance drafts for tests, one helper per checkout step, each returning
 * a filled state that callers can adjust through default arguments. tripDraft combines the trip
 * steps; fullDraft adds the policyholder and travellers on top. stepsOf turns a sample draft into
 * the update the cubit applies. seed then creates a fresh current draft in a ProductDraftCubit and
 * writes those steps into it. Seeding goes in that order: initialDraft first, then
 * updateCurrentDraft.
 */
#pragma once
// Filled travel drafts for the tests: every trip step, the policyholder and the travellers, with
// Cyrillic texts and a 17-digit KLADR code (past the exact range of a double).

#include "features/product/domain/product_draft_cubit.h"
#include "features/product/domain/product_draft_entity.h"

#include <QStringList>

namespace travel_samples {

// 77000000000017234 is above 2^53 (9007199254740992), so a double cannot hold it exactly. A round
// trip through a double would alter its last digits.
inline constexpr qint64 kKladr = 77000000000017234LL;

inline ProductCountryEntity country(qint64 id, const QString& name, qint64 codeOkcm, bool selected = true) {
    return ProductCountryEntity{id, name, codeOkcm, selected};
}
inline ProductCountryEntity schengen() { return country(650855857, QStringLiteral("Шенген"), 0); }
inline ProductCountryEntity turkey() { return country(7, QStringLiteral("Турция"), 792); }

// The full list and the search list always hold both countries; only the selection follows the
// argument, and an empty list selects none.
inline ProductCountrySelectionState countries(QList<ProductCountryEntity> selected = {schengen(), turkey()}) {
    ProductCountrySelectionState s;
    s.countries = {schengen(), turkey()};
    s.searchCountries = s.countries;
    s.selectedCountries = std::move(selected);
    s.inYouAlreadyAbroad = false;
    return s;
}

// Single gives clsTravelOne, index 0 and "365" days; any other kind gives clsTravelMulti, index 1
// and "90". The dates stay the same for both.
inline ProductTravelDatesState dates(PolicyParametersType kind = PolicyParametersType::single) {
    ProductTravelDatesState s;
    s.policyParametersType = kind;
    s.productAgrType = kind == PolicyParametersType::single ? ProductAgrType::clsTravelOne : ProductAgrType::clsTravelMulti;
    s.selectedIndex = kind == PolicyParametersType::single ? 0 : 1;
    s.startDate = QStringLiteral("01.06.2026");
    s.endDate = QStringLiteral("15.06.2026");
    s.countDay = kind == PolicyParametersType::single ? QStringLiteral("365") : QStringLiteral("90");
    return s;
}

inline ProductPurposeOfTheTripState purpose(ProductPurposeOfTheTripType type = ProductPurposeOfTheTripType::clsTourism) {
    ProductPurposeOfTheTripState s;
    s.selectedIndex = 0;
    s.selectedValue = QStringLiteral("Туризм");
    s.productPurposeOfTheTripType = type;
    return s;
}

inline ProductSumInsuredState sumInsured(const QString& sum = QStringLiteral("50 000"),
                                         ProductCurrencyType currency = ProductCurrencyType::eur) {
    ProductSumInsuredData d;
    d.selectedRadioIndex = 1;
    d.currencySum = sum;
    d.currencyType = currency;
    d.currencyUnicode = unicode(currency);
    d.currencies = {ProductSumEntity{QStringLiteral("30 000"), 30000}, ProductSumEntity{QStringLiteral("50 000"), 50000}};
    return ProductSumInsuredState{d};
}

// The name and index come from the type: clsProgramB gives "Программа В" at index 0. Every other
// type gives "Программа В+" at index 1.
inline ProductInsuranceProgramState program(ProductProgramType type = ProductProgramType::clsProgramBPlus) {
    ProductInsuranceProgramData d;
    d.programs = {ProductProgramEntity{QStringLiteral("Программа В"), QStringLiteral("Мед.услуги + Репатриация"),
                                       {QStringLiteral("Мед.услуги + Репатриация")}, ProductProgramType::clsProgramB},
                  ProductProgramEntity{QStringLiteral("Программа В+"), QStringLiteral("Мед.услуги + Стоматология"),
                                       {QStringLiteral("Расходы на амбулаторное лечение")},
                                       ProductProgramType::clsProgramBPlus}};
    d.program = type == ProductProgramType::clsProgramB ? QStringLiteral("Программа В") : QStringLiteral("Программа В+");
    d.programType = type;
    d.selectedIndex = type == ProductProgramType::clsProgramB ? 0 : 1;
    return ProductInsuranceProgramState{d};
}

inline ProductNumberAndAgeOfLampoonState birthDates(QStringList dates = {QStringLiteral("01.02.1980"),
                                                                        QStringLiteral("03.04.2012")}) {
    ProductNumberAndAgeOfLampoonState s;
    s.insureds = std::move(dates);
    return s;
}

inline ProductProgramInsuredValueEntity sport(const QString& ru, const QString& value, const QString& group) {
    return ProductProgramInsuredValueEntity{ru, value, value, group};
}

// Only risksSport is multi-select. The switch is on once a value is chosen or sports are given, so
// risk(risksNs) comes out switched off with nothing chosen.
inline ProductProgramInsuredEntity risk(ProductProgramInsuredType type, const QString& chosen = {},
                                        QList<ProductProgramInsuredValueEntity> sports = {}) {
    ProductProgramInsuredEntity r;
    r.programType = type;
    r.multiSelect = type == ProductProgramInsuredType::risksSport;
    r.isSwitch = !chosen.isEmpty() || !sports.isEmpty();
    r.selectedValue = chosen;
    r.selectedInsuredValues = std::move(sports);
    switch (type) {
    // Only baggage gets a list of values; accident and sport risks keep theirs empty, and `none`
    // gets only the tagline and image path below.
    case ProductProgramInsuredType::risksBaggage:
        r.title = QStringLiteral("Страхование багажа");
        r.aisParam = QStringLiteral("risks_baggage");
        r.aisParamValue = QStringLiteral("risks_baggage_value");
        r.values = {ProductProgramInsuredValueEntity{QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("500"), {}},
                    ProductProgramInsuredValueEntity{QStringLiteral("1 000"), QStringLiteral("1 000"), QStringLiteral("1000"), {}}};
        break;
    case ProductProgramInsuredType::risksNs:
        r.title = QStringLiteral("Страхование от несчастного случая");
        r.aisParam = QStringLiteral("risks_ns");
        r.aisParamValue = QStringLiteral("risks_ns_value");
        break;
    case ProductProgramInsuredType::risksSport:
        r.title = QStringLiteral("Планируется спорт и/или активные виды отдыха");
        r.aisParam = QStringLiteral("risks_sport");
        // For sport, both parameter names are the same string.
        r.aisParamValue = QStringLiteral("risks_sport");
        break;
    case ProductProgramInsuredType::none: break;
    }
    r.tagline = QStringLiteral("Сумма покрытия");
    r.mockAssetPath = QStringLiteral("res/assets/images/product_program_insured_1.jpg");
    return r;
}

// Baggage chosen at 1 000, no accident cover, no sport.
inline ProductProgramInsuredState risks(QList<ProductProgramInsuredEntity> programs = {
                                            risk(ProductProgramInsuredType::risksBaggage, QStringLiteral("1 000")),
                                            risk(ProductProgramInsuredType::risksNs),
                                            risk(ProductProgramInsuredType::risksSport)}) {
    return ProductProgramInsuredState{ProductProgramInsuredData{std::move(programs)}};
}

// The same address serves as the list entry and the selection in policyholder(), and its title
// becomes the registration address. A change here moves all three.
inline ProductAddressEntity address() {
    return ProductAddressEntity{QStringLiteral("г Москва, ул Тверская, д 1"), 8, kKladr, QStringLiteral("РОССИЯ"),
                                QStringLiteral("г Москва"), QStringLiteral("Москва"), QStringLiteral("ул Тверская"),
                                QStringLiteral("1")};
}

inline ProductInsuredState policyholder() {
    ProductInsuredState p;
    p.docType = ProductPassport::kdPassportRF;
    p.identityDocument = QStringLiteral("Паспорт гражданина РФ");
    p.lastName = QStringLiteral("Иванов");
    p.firstName = QStringLiteral("Иван");
    p.patronymic = QStringLiteral("Иванович");
    p.birthDate = QStringLiteral("01.02.1980");
    p.series = QStringLiteral("4510");
    p.number = QStringLiteral("123456");
    p.issuedBy = QStringLiteral("ОВД Тверского района");
    p.departmentCod = QStringLiteral("770-001");
    p.dateOfIssue = QStringLiteral("03.04.2005");
    p.registrationAddress = address().title;
    p.surnameAndNameAsInThePassport = QStringLiteral("IVANOV IVAN");
    p.email = QStringLiteral("ivanov@example.ru");
    p.phone = QStringLiteral("+7 (900) 123-4567");
    p.gender = ProductGenderType::male;
    p.genderIndex = 0;
    ProductEnteringAnAddressData picked;
    picked.addresses = {address()};
    picked.searchText = QStringLiteral("Тверская 1");
    picked.selectedAddress = address();
    p.productEnteringAnAddressState = ProductEnteringAnAddressState{picked};
    return p;
}

inline ProductTravelerEntity traveler(const QString& name, const QString& birth, ProductGenderType gender) {
    ProductTravelerEntity t;
    t.fullName = name;
    t.birthDate = birth;
    t.gender = gender;
    // Male maps to index 0, female to 1, any other gender to -1.
    t.genderIndex = gender == ProductGenderType::male ? 0 : (gender == ProductGenderType::female ? 1 : -1);
    return t;
}

inline ProductTravelersState travelers() {
    ProductTravelersState s;
    s.travelers = {traveler(QStringLiteral("IVANOV IVAN "), QStringLiteral("01.02.1980"), ProductGenderType::male),
                   traveler(QStringLiteral("IVANOVA MARIA"), QStringLiteral("03.04.2012"), ProductGenderType::female)};
    s.isTravelersValid = true;
    s.insuredIndex = 0;
    return s;
}

// Every trip step filled (abroad), no policyholder or travellers yet.
inline ProductDraftEntity tripDraft(const QString& id = QStringLiteral("7a1c2e00-0000-1000-8000-000000000001")) {
    ProductDraftEntity d;
    d.id = id;
    d.productType = ProductType::agrTravelb2c;
    d.dateTimeCreate = QStringLiteral("2026-01-15 12:00:00.000");
    d.remoteApplicationProcess = false;
    d.productCountrySelectionState = countries();
    d.productTravelDatesState = dates();
    d.productPurposeOfTheTripState = purpose();
    d.productSumInsuredState = sumInsured();
    d.productInsuranceProgramState = program();
    d.productNumberAndAgeOfLampoonState = birthDates();
    d.productProgramInsuredState = risks();
    return d;
}

// The trip with its policyholder and travellers.
inline ProductDraftEntity fullDraft(const QString& id = QStringLiteral("7a1c2e00-0000-1000-8000-000000000002")) {
    // tripDraft runs first with the given id, so the two drafts differ only in id and in the
    // policyholder and traveller states.
    ProductDraftEntity d = tripDraft(id);
    d.productInsuredState = policyholder();
    d.productTravelersState = travelers();
    return d;
}

// A contract id exists only with a final price: price("100") leaves it empty, while price("100",
// "120") gives "C-1001". The payment type defaults to the SBP one.
inline ProductPreliminaryPriceState price(const QString& preliminary, const QString& final = {},
                                          ProductPaymentType payment = ProductPaymentType::cTypePaySBPElplat) {
    ProductPreliminaryPriceState p;
    p.calc.preliminaryPrice = preliminary;
    p.calc.finalPrice = final;
    p.calc.contractId = final.isEmpty() ? QString() : QStringLiteral("C-1001");
    p.paymentType = payment;
    return p;
}

// The update that writes every step `sample` holds (trip, price, policyholder, travellers) into the
// current draft, as the checkout's own saves do: no new price run.
inline ProductDraftUpdate stepsOf(const ProductDraftEntity& sample) {
    ProductDraftUpdate u;
    u.productCountrySelectionState = sample.productCountrySelectionState;
    u.productTravelDatesState = sample.productTravelDatesState;
    u.productPurposeOfTheTripState = sample.productPurposeOfTheTripState;
    u.productSumInsuredState = sample.productSumInsuredState;
    u.productInsuranceProgramState = sample.productInsuranceProgramState;
    u.productNumberAndAgeOfLampoonState = sample.productNumberAndAgeOfLampoonState;
    u.productProgramInsuredState = sample.productProgramInsuredState;
    u.productPreliminaryPriceState = sample.productPreliminaryPriceState;
    u.productInsuredState = sample.productInsuredState;
    u.productTravelersState = sample.productTravelersState;
    u.isPassListener = false;
    return u;
}

// A new current draft of the sample's product, trip place and application demand, holding its
// steps and `price` (when given); its id.
inline QString seed(ProductDraftCubit& drafts, ProductDraftEntity sample,
                    std::optional<ProductPreliminaryPriceState> price = std::nullopt) {
    // initialDraft must come first so the update lands in the new draft rather than in a draft
    // already current.
    drafts.initialDraft(sample.remoteApplicationProcess, sample.productType, sample.inRussia);
    if (price) sample.productPreliminaryPriceState = std::move(price);
    drafts.updateCurrentDraft(stepsOf(sample));
    // stepsOf carries no id, so sample.id does not reach the draft through the update.
    return drafts.currentDraft().id;
}
} // namespace travel_samples
