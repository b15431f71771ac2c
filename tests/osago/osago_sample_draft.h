/*
 * Builds fixed, filled OSAGO draft parts as inline value functions: an insured person, a separate
 * owner, drivers, a car, its registration document and a policy period. fullDraft assembles them
 * into one draft with two unrestricted drivers and no photos, calculation or payment. allParts
 * copies a draft's parts into a patch, so a test can write them over the current draft of a holder
 * while that draft keeps its own id. Each function returns a new value, so callers can edit their
 * copy freely.
 */
#pragma once
// Filled OSAGO draft parts (Cyrillic texts, two drivers, a car and its registration), used by the
// tests and the benchmarks alike. Values only: nothing here needs the test back end.

#include "features/osago/domain/osago_draft_entity.h"

namespace osago_samples {

// 17 digits: past the exact range of a double.
inline constexpr qint64 kKladr = 77000000000017234LL;

// The id is a double. The ids used below, such as 640189240, are far below 2^53, so they convert
// exactly.
inline OSAGOItemEntity item(const QString& name, double id) { return OSAGOItemEntity{name, id}; }

// residentCod defaults to "Y". With isInsured true the insured is also the owner. The checkout
// tests set it false to bring in owner(), and reset kladrId to force an address lookup.
inline OSAGOInsuredEntity insured(const QString& resident = QStringLiteral("Y")) {
    OSAGOInsuredEntity p;
    p.phone = QStringLiteral("79001234567");
    p.email = QStringLiteral("ivanov@example.ru");
    p.residentCod = resident;
    p.isInsured = true;
    p.activeGender = 0;
    p.gender = QStringLiteral("Мужской");
    p.genderCod = QStringLiteral("М");
    p.document = QStringLiteral("Паспорт гражданина РФ");
    p.documentType = QStringLiteral("kdPassportRF");
    p.documentCod = 1186;
    p.lastname = QStringLiteral("Иванов");
    p.name = QStringLiteral("Иван");
    p.patronymic = QStringLiteral("Иванович");
    p.birthdate = QStringLiteral("01.02.1980");
    p.passportNumber = QStringLiteral("123456");
    p.passportSeries = QStringLiteral("4510");
    p.issuedBY = QStringLiteral("ОВД Тверского района");
    p.dateIssuedBY = QStringLiteral("03.04.2005");
    p.address = QStringLiteral("г Москва, ул Тверская, д 1");
    p.countryOKCM = 643;
    // With this code present, the checkout run sends no address lookup for the insured and keeps
    // the value as it is.
    p.kladrId = kKladr;
    p.regCountry = 1;
    p.country = QStringLiteral("Россия");
    p.fiasId = QStringLiteral("fias-1");
    p.departmentCod = QStringLiteral("770-001");
    p.placeOfBirth = QStringLiteral("г Москва");
    p.addressStreet = QStringLiteral("ул Тверская");
    return p;
}

// The owner has its own address and kladrId. The checkout tests reset the kladrId so the run has
// to look up this address, which then appears in the hints request log.
inline OSAGOOwnerEntity owner(const QString& resident = QStringLiteral("Y")) {
    OSAGOOwnerEntity p;
    p.residentCod = resident;
    p.genderCod = QStringLiteral("Ж");
    p.documentType = QStringLiteral("kdPassportRF");
    p.lastname = QStringLiteral("Петрова");
    p.name = QStringLiteral("Анна");
    p.patronymic = QStringLiteral("Сергеевна");
    p.birthdate = QStringLiteral("05.06.1985");
    p.passportNumber = QStringLiteral("654321");
    p.passportSeries = QStringLiteral("4511");
    p.issuedBY = QStringLiteral("ОВД Арбат");
    p.dateIssuedBY = QStringLiteral("07.08.2006");
    p.address = QStringLiteral("г Москва, ул Арбат, д 2");
    p.countryOKCM = 112;
    // Thirteen digits: the owner's code, which tests reset or set back to this value.
    p.kladrId = 7700000000000LL;
    return p;
}

// The licence argument becomes documentType. No patronymic is set, so the checkout back office
// keys drivers by last name and first name alone, e.g. "Сидоров Пётр".
inline OSAGODriverEntity driver(const QString& licence, const QString& resident, const QString& last) {
    OSAGODriverEntity d;
    d.residentCod = resident;
    d.genderCod = QStringLiteral("М");
    d.documentType = licence;
    d.lastname = last;
    d.name = QStringLiteral("Пётр");
    d.birthdate = QStringLiteral("09.10.1990");
    d.vuSeries = QStringLiteral("7701");
    d.vuNumber = QStringLiteral("112233");
    d.dateOfIssueOfTheFirstRights = QStringLiteral("01.01.2010");
    d.dateOfIssueOfCurrentRights = QStringLiteral("02.02.2020");
    return d;
}

// Each choice is a name paired with an id, built through item().
inline OSAGOVehicleEntity car() {
    OSAGOVehicleEntity v;
    v.vehicleCategory = item(QStringLiteral("Легковой"), 640189240);
    v.carModel = item(QStringLiteral("Лада"), 101);
    v.automobileModel = item(QStringLiteral("Веста"), 202);
    v.yearOfIssue = item(QStringLiteral("2020"), 2020);
    v.vehicleProperties = item(QStringLiteral("106"), 106);
    v.thePurposeOfUsingTheVehicle = item(QStringLiteral("Личная"), 640254020);
    return v;
}

inline OSAGOVehicleInformationEntity sts() {
    OSAGOVehicleInformationEntity d;
    d.activeChipIndex = 0;
    // The vehicle is marked as not registered, with series, number and date still filled.
    d.isRegistered = false;
    d.registrationSeries = QStringLiteral("77АБ");
    d.registrationNumber = QStringLiteral("123456");
    d.registrationDate = QStringLiteral("10.10.2020");
    d.idIdentifier = QStringLiteral("VIN");
    d.idNumber = QStringLiteral("XTA21000000000001");
    d.identifierStateRoom = QStringLiteral("А123ВС77");
    d.identifierCountry = QStringLiteral("Россия");
    d.documentName = QStringLiteral("СТС");
    d.documentType = QStringLiteral("STS");
    return d;
}

inline OSAGOPolicyParametersEntity policy() {
    // Brace initialisation by position follows the entity's field order: period, start date, end
    // date.
    return {QStringLiteral("1 год"), QStringLiteral("20.01.2026"), QStringLiteral("19.01.2027")};
}

// A draft ready for the calculation: insured who is the owner, two drivers, STS, a car.
// Every part of `draft` (but id and creation time) written into the drafts' current draft.
inline OSAGODraftPatch allParts(const OSAGODraftEntity& draft) {
    // id and dateTimeCreate are left out, so writing this patch keeps the identity of the draft it
    // lands on.
    OSAGODraftPatch all;
    all.osagoVehicleState = draft.osagoVehicleState;
    all.osagoVehicleInformationState = draft.osagoVehicleInformationState;
    all.osagoInsuredState = draft.osagoInsuredState;
    all.osagoOwnerState = draft.osagoOwnerState;
    all.osagoDriverState = draft.osagoDriverState;
    all.osagoPolicyParametersEntity = draft.osagoPolicyParametersEntity;
    all.osagoAttachDocumentState = draft.osagoAttachDocumentState;
    all.osagoAgrCalcEntity = draft.osagoAgrCalcEntity;
    all.osagoPaymentEntity = draft.osagoPaymentEntity;
    all.emailValidCode = draft.emailValidCode;
    all.paymentMethod = draft.paymentMethod;
    return all;
}

// The default id is a fixed string. Checkout writes only allParts of this draft over a new list
// item, so that item keeps its own id.
inline OSAGODraftEntity fullDraft(const QString& id = QStringLiteral("5c1b8e2a-0f3d-11ef-9a6b-0242ac120002")) {
    OSAGODraftEntity d;
    d.id = id;
    d.dateTimeCreate = QStringLiteral("2026-01-15 12:00:00.000000");
    OSAGOVehicleState vs;
    vs.isDraft = false;
    vs.osagoEntity = car();
    d.osagoVehicleState = vs;
    d.osagoVehicleInformationState = sts();
    d.osagoInsuredState = insured();
    OSAGODriverState drivers;
    drivers.loading = false;
    drivers.isRestrictionsNumberDriver = false;
    // Drivers are unrestricted with multidrive "N". There are two drivers: one resident with a
    // local licence, one non-resident with a foreign licence type.
    drivers.multidrive = QStringLiteral("N");
    drivers.listOSAGODriver = QList<OSAGODriverEntity>{
        driver(QStringLiteral("kdDriveLicen"), QStringLiteral("Y"), QStringLiteral("Сидоров")),
        driver(QStringLiteral("kdDriveLicenIno"), QStringLiteral("N"), QStringLiteral("Smith"))};
    d.osagoDriverState = drivers;
    d.osagoPolicyParametersEntity = policy();
    return d;
}

} // namespace osago_samples
