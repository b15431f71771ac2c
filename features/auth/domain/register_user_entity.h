#pragma once
// The registration form's values.

#include "app/utils/json_codec.h"

#include <QString>

struct RegisterUserEntity {
    QString firstname;
    QString lastname;
    QString patronymic;
    QString policyNumber;
    QString phoneNumber;
    QString birthdate;
    QString email;
    bool operator==(const RegisterUserEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(RegisterUserEntity, (), (firstname, lastname, patronymic, policyNumber, phoneNumber, birthdate, email))
