/*
 * Is a plain value filled by the registration screen, usable from QML as registerUserEntity. Each
 * field is a property QML can write. AuthApi::registerUser sends every field, empty ones included.
 */
#pragma once
// The registration form's values.

#include "libs/base/json_codec.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

struct RegisterUserEntity {
    Q_GADGET
    QML_VALUE_TYPE(registerUserEntity)
    Q_PROPERTY(QString firstname MEMBER firstname)
    Q_PROPERTY(QString lastname MEMBER lastname)
    Q_PROPERTY(QString patronymic MEMBER patronymic)
    Q_PROPERTY(QString policyNumber MEMBER policyNumber)
    Q_PROPERTY(QString phoneNumber MEMBER phoneNumber)
    Q_PROPERTY(QString birthdate MEMBER birthdate)
    Q_PROPERTY(QString email MEMBER email)
public:
    QString firstname;
    QString lastname;
    QString patronymic;
    QString policyNumber;
    QString phoneNumber;
    QString birthdate;
    QString email;
    bool operator==(const RegisterUserEntity&) const = default;
};
// The list must name all seven members for code based on reflection to see every field.
BOOST_DESCRIBE_STRUCT(RegisterUserEntity, (), (firstname, lastname, patronymic, policyNumber, phoneNumber, birthdate, email))
