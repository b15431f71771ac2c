#pragma once

#include "libs/base/json_codec.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The profile's own sex values (namesake of the shared GenderType, kept apart on purpose). Its
// enumerators are lower case (they are the stored names), which QML cannot reach by name: QML reads
// the entity's male/female flags.
namespace profile {
Q_NAMESPACE
QML_NAMED_ELEMENT(ProfileGender)
enum class GenderType { male, female, none };
Q_ENUM_NS(GenderType)
BOOST_DESCRIBE_ENUM(GenderType, male, female, none)
} // namespace profile

struct ProfileDetailsEntity {
    Q_GADGET
    QML_VALUE_TYPE(profileDetails)
    Q_PROPERTY(QString fullName MEMBER fullName)
    Q_PROPERTY(QString birthday MEMBER birthday)
    Q_PROPERTY(profile::GenderType gender MEMBER gender)
    Q_PROPERTY(QString phone MEMBER phone)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(bool male READ isMale)
    Q_PROPERTY(bool female READ isFemale)
public:
    QString fullName;
    QString birthday;
    profile::GenderType gender = profile::GenderType::none;
    QString phone;
    QString email;
    bool isMale() const { return gender == profile::GenderType::male; }
    bool isFemale() const { return gender == profile::GenderType::female; }
    bool operator==(const ProfileDetailsEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProfileDetailsEntity, (), (fullName, birthday, gender, phone, email))
