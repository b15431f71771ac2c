/*
 * Plain value types for the back end's answers, each with defaulted member-wise equality, a
 * Boost.Describe member list and a named text form built from that list. Almost every member is
 * optional, so an absent field stays distinct from an empty or zero one; only the purpose-of-use
 * entity holds plain values.
 */
#pragma once
// Values the OSAGO back end answers with: address hints, countries, vehicle categories, makes,
// models, purposes of use and the subject id of a registered person.

#include "libs/base/json_codec.h"
#include "features/osago/domain/osago_text_form.h"

#include <optional>

struct OSAGOHintsEntity {
    std::optional<QString> value;
    std::optional<QString> country;
    std::optional<qint64> kladrId;
    std::optional<QString> fiasId;
    std::optional<QString> fiasLevel;
    std::optional<QString> addressStreet;
    // Defaulted equality compares the optionals too: a missing country and an empty-string country
    // are not equal.
    bool operator==(const OSAGOHintsEntity&) const = default;
};
// The text form walks exactly these members in this order, so a member left out of this list never
// appears in it.
BOOST_DESCRIBE_STRUCT(OSAGOHintsEntity, (), (value, country, kladrId, fiasId, fiasLevel, addressStreet))
OSAGO_NAMED_TEXT_FORM(OSAGOHintsEntity)

struct OSAGOCountriesEntity {
    std::optional<qint64> id;
    std::optional<QString> shortName;
    std::optional<qint64> codeOkcm;
    bool operator==(const OSAGOCountriesEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOCountriesEntity, (), (id, shortName, codeOkcm))
OSAGO_NAMED_TEXT_FORM(OSAGOCountriesEntity)

struct OSAGOCategoryEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    bool operator==(const OSAGOCategoryEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOCategoryEntity, (), (id, name))
OSAGO_NAMED_TEXT_FORM(OSAGOCategoryEntity)

// A vehicle make.
struct OSAGOStampsEntity {
    std::optional<qint64> id;
    std::optional<qint64> typeId;
    std::optional<QString> name;
    bool operator==(const OSAGOStampsEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOStampsEntity, (), (id, typeId, name))
OSAGO_NAMED_TEXT_FORM(OSAGOStampsEntity)

// A vehicle model.
struct OSAGOModelsEntity {
    std::optional<qint64> id;
    std::optional<qint64> typeId;
    std::optional<QString> name;
    bool operator==(const OSAGOModelsEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOModelsEntity, (), (id, typeId, name))
OSAGO_NAMED_TEXT_FORM(OSAGOModelsEntity)

struct OSAGOPurposeUseVehicleEntity {
    // Plain members with defaults: a default-built purpose has id 0 and an empty name, and
    // equality compares those values directly.
    qint64 id = 0;
    QString name;
    bool operator==(const OSAGOPurposeUseVehicleEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOPurposeUseVehicleEntity, (), (id, name))
OSAGO_NAMED_TEXT_FORM(OSAGOPurposeUseVehicleEntity)

struct OSAGOSubjEditEntity {
    std::optional<qint64> userId;
    bool operator==(const OSAGOSubjEditEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOSubjEditEntity, (), (userId))
OSAGO_NAMED_TEXT_FORM(OSAGOSubjEditEntity)
