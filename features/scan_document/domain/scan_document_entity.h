#pragma once
// A recognised identity document as the forms copy it into their fields. Every text is empty when
// the service did not recognise it.

#include "app/domain/gender_type.h"
#include "app/utils/json_codec.h"

#include <QString>

struct ScanDocumentEntity {
    QString id;
    QString taskId;
    QString birthday;
    QString getDate;
    QString name;
    QString patronymic;
    QString series;
    QString number;
    GenderType sex = GenderType::none;
    QString surname;
    QString ufms;
    QString ufmsCode;
    QString status;
    QString issuedBy;
    QString dateOfIssue;
    QString registrationAddress;
    QString vuSeries;
    QString vuNumber;
    QString dateOfIssueOfTheFirstRights;
    QString dateOfIssueOfCurrentRights;
    QString place;
    QString snils;

    bool operator==(const ScanDocumentEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(ScanDocumentEntity, (),
                      (id, taskId, birthday, getDate, name, patronymic, series, number, sex, surname, ufms,
                       ufmsCode, status, issuedBy, dateOfIssue, registrationAddress, vuSeries, vuNumber,
                       dateOfIssueOfTheFirstRights, dateOfIssueOfCurrentRights, place, snils))

template <> struct TextForm<ScanDocumentEntity> {
    static QString text(const ScanDocumentEntity& v);
};
