/*
 * Declares the recognised document as a QML value type whose fields are all exposed as properties.
 * The same fields are listed for Boost.Describe, which the text form walks. The recognition poll
 * reads its status and taskId, and the forms read the remaining fields.
 */
#pragma once
// A recognised identity document as the forms copy it into their fields. Every text is empty when
// the service did not recognise it.

#include "foundation/domain/gender_type.h"
#include "libs/base/json_codec.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// Each field appears three times: as a Q_PROPERTY, as a member, and in BOOST_DESCRIBE_STRUCT. A
// field left out of the describe list is missing from the text form, and one left out of the
// properties is invisible to QML.
struct ScanDocumentEntity {
    Q_GADGET
    QML_VALUE_TYPE(scanDocument)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString taskId MEMBER taskId)
    Q_PROPERTY(QString birthday MEMBER birthday)
    Q_PROPERTY(QString getDate MEMBER getDate)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString patronymic MEMBER patronymic)
    Q_PROPERTY(QString series MEMBER series)
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(QString surname MEMBER surname)
    Q_PROPERTY(QString ufms MEMBER ufms)
    Q_PROPERTY(QString ufmsCode MEMBER ufmsCode)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString issuedBy MEMBER issuedBy)
    Q_PROPERTY(QString dateOfIssue MEMBER dateOfIssue)
    Q_PROPERTY(QString registrationAddress MEMBER registrationAddress)
    Q_PROPERTY(QString vuSeries MEMBER vuSeries)
    Q_PROPERTY(QString vuNumber MEMBER vuNumber)
    Q_PROPERTY(QString dateOfIssueOfTheFirstRights MEMBER dateOfIssueOfTheFirstRights)
    Q_PROPERTY(QString dateOfIssueOfCurrentRights MEMBER dateOfIssueOfCurrentRights)
    Q_PROPERTY(QString place MEMBER place)
    Q_PROPERTY(QString snils MEMBER snils)
    Q_PROPERTY(gender::GenderType sex MEMBER sex)
public:
    QString id;
    // The poll continues with this id when it is not empty. Otherwise it keeps the id it already
    // had.
    QString taskId;
    QString birthday;
    QString getDate;
    QString name;
    QString patronymic;
    QString series;
    QString number;
    // This is the only non-text field. It defaults to none when the service gives no sex.
    GenderType sex = GenderType::none;
    QString surname;
    QString ufms;
    QString ufmsCode;
    // The value "recognising" makes the cubit sleep and fetch the task again. Any other value ends
    // the poll.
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

    // All members are compared. ScanDocumentState relies on this equality for its data case.
    bool operator==(const ScanDocumentEntity&) const = default;
};
// This order sets the order of the text form, so sex is printed right after number.
BOOST_DESCRIBE_STRUCT(ScanDocumentEntity, (),
                      (id, taskId, birthday, getDate, name, patronymic, series, number, sex, surname, ufms,
                       ufmsCode, status, issuedBy, dateOfIssue, registrationAddress, vuSeries, vuNumber,
                       dateOfIssueOfTheFirstRights, dateOfIssueOfCurrentRights, place, snils))

template <> struct TextForm<ScanDocumentEntity> {
    static QString text(const ScanDocumentEntity& v);
};
