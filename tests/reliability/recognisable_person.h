#pragma once
// One person every product's bodies and answers that carry personal data are about, with values
// found nowhere else in the rows: the account (its login, registration, recovery, profile and the
// login's answer), support, the cabinet, the bonus-malus requests, the scanner's passport, the
// policies' reports, changes, payments and prolongations, every purchase's policyholder, OSAGO's
// drivers and the mortgage borrower. A value of theirs in any log is a leak, whatever key carried it.

#include "features/kbm/domain/kbm_request_entity.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_state.h"
#include "features/osago/domain/osago_draft_entity.h"
#include "features/product/domain/product_draft_cubit.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace reliability::person {

inline const QString kLastName = QStringLiteral("Штольцев");
inline const QString kFirstName = QStringLiteral("Евлампий");
inline const QString kPatronymic = QStringLiteral("Саввич");
inline const QString kLatinName = QStringLiteral("SHTOLTSEV EVLAMPII");
inline const QString kBirthDate = QStringLiteral("17.03.1983");
inline const QString kPlaceOfBirth = QStringLiteral("пос. Верхние Ключи");
inline const QString kSeries = QStringLiteral("4611");
inline const QString kNumber = QStringLiteral("735912");
inline const QString kIssuedBy = QStringLiteral("ОВД района Верхние Ключи");
inline const QString kIssueDate = QStringLiteral("23.09.2004");
inline const QString kDepartmentCode = QStringLiteral("502-019");
inline const QString kPhone = QStringLiteral("79164827315");
inline const QString kEmail = QStringLiteral("shtoltsev.e@example.ru");
inline const QString kAddress = QStringLiteral("г Верхние Ключи, ул Заречная, д 9");
inline const QString kInn = QStringLiteral("502900112233");
inline const QString kSnils = QStringLiteral("112-233-445 95");
inline const QString kLicenceSeries = QStringLiteral("9933");
inline const QString kLicenceNumber = QStringLiteral("417260");
inline const QString kFirstLicence = QStringLiteral("21.08.2003");
inline const QString kCurrentLicence = QStringLiteral("14.07.2019");

struct Value {
    QString what;
    // The forms the products send it in (the department's code goes to OSAGO without its dash).
    QStringList forms;
};
inline QList<Value> values() {
    return {{QStringLiteral("last name"), {kLastName}},
            {QStringLiteral("first name"), {kFirstName}},
            {QStringLiteral("patronymic"), {kPatronymic}},
            {QStringLiteral("name in Latin letters"), {kLatinName}},
            {QStringLiteral("birth date"), {kBirthDate}},
            {QStringLiteral("place of birth"), {kPlaceOfBirth}},
            {QStringLiteral("passport series"), {kSeries}},
            {QStringLiteral("passport number"), {kNumber}},
            {QStringLiteral("passport issuer"), {kIssuedBy}},
            {QStringLiteral("passport issue date"), {kIssueDate}},
            {QStringLiteral("department code"), {kDepartmentCode, QString(kDepartmentCode).remove(QLatin1Char('-'))}},
            {QStringLiteral("phone"), {kPhone}},
            {QStringLiteral("e-mail"), {kEmail}},
            {QStringLiteral("address"), {kAddress}},
            {QStringLiteral("tax number"), {kInn}},
            {QStringLiteral("pension number"), {kSnils}},
            {QStringLiteral("licence series"), {kLicenceSeries}},
            {QStringLiteral("licence number"), {kLicenceNumber}},
            {QStringLiteral("first licence date"), {kFirstLicence}},
            {QStringLiteral("current licence date"), {kCurrentLicence}}};
}

// Every form of every value, for a log check.
inline QStringList allForms() {
    QStringList out;
    for (const Value& v : values()) out << v.forms;
    return out;
}

// The person's full name as the back ends write it in one field.
inline QString fullName() { return kLastName + QLatin1Char(' ') + kFirstName + QLatin1Char(' ') + kPatronymic; }

// A text template's %1 (last name), %2 (first name), %3 (patronymic), %4 (phone), %5 (e-mail),
// %6 (birth date) filled with the person, as JSON text.
inline QByteArray json(const char* text) {
    return QString::fromUtf8(text).arg(kLastName, kFirstName, kPatronymic, QLatin1Char('+') + kPhone, kEmail, kBirthDate).toUtf8();
}

// The person's name and identity document in any of OSAGO's persons.
template <class P>
void fillOsagoPerson(P& p) {
    p.lastname = kLastName;
    p.name = kFirstName;
    p.patronymic = kPatronymic;
    p.birthdate = kBirthDate;
}

// An OSAGO draft whose policyholder (the owner too) and drivers are the person.
inline OSAGODraftEntity osagoDraft(OSAGODraftEntity d) {
    if (d.osagoInsuredState) {
        OSAGOInsuredEntity& p = *d.osagoInsuredState;
        fillOsagoPerson(p);
        p.passportSeries = kSeries;
        p.passportNumber = kNumber;
        p.issuedBY = kIssuedBy;
        p.dateIssuedBY = kIssueDate;
        p.departmentCod = kDepartmentCode;
        p.phone = kPhone;
        p.email = kEmail;
        p.address = kAddress;
        p.placeOfBirth = kPlaceOfBirth;
    }
    if (d.osagoDriverState && d.osagoDriverState->listOSAGODriver) {
        for (OSAGODriverEntity& driver : *d.osagoDriverState->listOSAGODriver) {
            fillOsagoPerson(driver);
            driver.vuSeries = kLicenceSeries;
            driver.vuNumber = kLicenceNumber;
            driver.dateOfIssueOfTheFirstRights = kFirstLicence;
            driver.dateOfIssueOfCurrentRights = kCurrentLicence;
        }
    }
    return d;
}

// The person's name and passport in the travel and mortgage forms, which spell them alike.
template <class P>
void fillPassportHolder(P& p) {
    p.lastName = kLastName;
    p.firstName = kFirstName;
    p.patronymic = kPatronymic;
    p.birthDate = kBirthDate;
    p.series = kSeries;
    p.number = kNumber;
    p.issuedBy = kIssuedBy;
    p.dateOfIssue = kIssueDate;
    p.departmentCod = kDepartmentCode;
}

// A travel draft whose policyholder is the person, travelling.
inline ProductDraftUpdate travelSteps(ProductDraftUpdate steps) {
    if (steps.productInsuredState) {
        ProductInsuredState& p = *steps.productInsuredState;
        fillPassportHolder(p);
        p.surnameAndNameAsInThePassport = kLatinName;
        p.email = kEmail;
        p.phone = kPhone;
    }
    if (steps.productTravelersState) {
        for (auto& t : steps.productTravelersState->travelers) {
            t.fullName = kLatinName;
            t.birthDate = kBirthDate;
        }
    }
    return steps;
}

// The mortgage's shared record with the person as the borrower.
inline MortgageCommonDataState mortgageState(MortgageCommonDataState s) {
    MortgagePersonalInfoEntity p = s.personalInfo.value_or(MortgagePersonalInfoEntity{});
    fillPassportHolder(p);
    p.registrationAddress = kAddress;
    p.actualAddress = kAddress;
    p.placeOfBirth = kPlaceOfBirth;
    p.inn = kInn;
    p.snils = kSnils;
    s.personalInfo = p;
    s.contactInfo = ContactDataEntity{kEmail, kPhone};
    return s;
}

// A bonus-malus request for the person, who drove on their licence and earlier on their passport's name.
inline KBMRequestEntity kbmRequest(KBMRequestEntity r) {
    r.firstname = kFirstName;
    r.lastname = kLastName;
    r.patronymic = kPatronymic;
    r.previousFirstname = kFirstName;
    r.previousLastname = kLastName;
    r.previousPatronymic = kPatronymic;
    r.email = kEmail;
    r.birthdate = kBirthDate;
    r.documentSeries = kLicenceSeries;
    r.licenseSeries = kLicenceSeries;
    r.licenseNumber = kLicenceNumber;
    r.previousDocumentSeries = kSeries;
    r.previousDocumentNumber = kNumber;
    r.previousLicenseSeries = kLicenceSeries;
    r.previousLicenseNumber = kLicenceNumber;
    return r;
}

} // namespace reliability::person
