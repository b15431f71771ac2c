#pragma once
// The logged-in user, kept in the authentication state and persisted with it. Every field is
// a text: missing or null JSON values read as the empty text, other kinds are an error.

#include "libs/base/json_codec.h"

#include <QHashFunctions>
#include <QString>
#include <QtQml/qqmlregistration.h>

// QML sees every field but the token.
struct UserEntity {
    Q_GADGET
    QML_VALUE_TYPE(userEntity)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString firstname MEMBER firstname)
    Q_PROPERTY(QString lastname MEMBER lastname)
    Q_PROPERTY(QString patronymic MEMBER patronymic)
    Q_PROPERTY(QString passport MEMBER passport)
    Q_PROPERTY(QString policyNumber MEMBER policyNumber)
    Q_PROPERTY(QString phoneNumber MEMBER phoneNumber)
    Q_PROPERTY(QString birthdate MEMBER birthdate)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString birthPlace MEMBER birthPlace)
    Q_PROPERTY(QString registrationAddress MEMBER registrationAddress)
    Q_PROPERTY(QString livingAddress MEMBER livingAddress)
    Q_PROPERTY(QString policy MEMBER policy)
    Q_PROPERTY(QString createdAt MEMBER createdAt)
    Q_PROPERTY(QString updatedAt MEMBER updatedAt)
    Q_PROPERTY(QString fullName READ getFullName)
public:
    QString id;
    QString firstname;
    QString lastname;
    QString patronymic;
    QString passport;
    QString policyNumber;
    QString phoneNumber;
    QString birthdate;
    QString email;
    QString birthPlace;
    QString registrationAddress;
    QString livingAddress;
    QString policy;
    QString createdAt;
    QString updatedAt;
    QString apiToken; // Bearer token of the personal-account server; never logged

    // First, last and middle name joined with blanks, without blanks at the ends.
    QString getFullName() const;

    bool operator==(const UserEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(UserEntity, (),
                      (id, firstname, lastname, patronymic, passport, policyNumber, phoneNumber, birthdate, email,
                       birthPlace, registrationAddress, livingAddress, policy, createdAt, updatedAt, apiToken))

size_t qHash(const UserEntity& u, size_t seed = 0) noexcept;

// The log form leaves the token out.
template <> struct TextForm<UserEntity> {
    static QString text(const UserEntity& u);
};
