/*
 * Declares the cabinet policy as plain optional text fields, with equality by members and a
 * Boost.Describe list for reflection. fromDto is const and returns a new entity, so a caller
 * stores its result; merging several answers means calling it again on the previous result. Fields
 * missing from the describe list are not seen by code that walks the description.
 */
#pragma once
// The cabinet's policy, merged from the agreement-data, policy-data and memo answers. Every field
// is the server's text as sent; `fromDto` takes each value the answer carries (only an absent value
// keeps the entity's own).

#include "libs/base/json_codec.h"

#include <optional>

// Only declared here; fromDto reads it, and its full type is needed only where that method is
// defined.
struct DmsPolicyDto;

struct PolicyDmsEntity {
    std::optional<QString> agrId;
    std::optional<QString> agrIsn;
    std::optional<QString> askPhoneMail;
    std::optional<QString> birthDay;
    std::optional<QString> email;
    std::optional<QString> fullName;
    std::optional<QString> groupDescription;
    std::optional<QString> groupId;
    std::optional<QString> groupIsn;
    // The cabinet screen shows the bills tile only when this is exactly the text "1".
    std::optional<QString> isFranchAgr;
    std::optional<QString> isFranchAgreeAgr;
    std::optional<QString> isFranchAgreeMedObj;
    std::optional<QString> isHospBlock;
    std::optional<QString> medObjIsn;
    std::optional<QString> passportData;
    std::optional<QString> spPoliceData;
    std::optional<QString> typeInfo;
    std::optional<QString> cityName;
    std::optional<QString> clientName;
    std::optional<QString> currInfo;
    std::optional<QString> emplMail;
    std::optional<QString> emplName;
    // The curator's phone: the cabinet screen shows the curator line only when it is filled, and
    // it takes the extension and a dialable number from it.
    std::optional<QString> emplPhone;
    std::optional<QString> federalPhone;
    std::optional<QString> isBonusVZR;
    std::optional<QString> offPhone;
    std::optional<QString> officeAddr;
    std::optional<QString> officeAddrEng;
    std::optional<QString> policeDateEnd;
    std::optional<QString> servPhone;
    std::optional<QString> spAddInfo;
    std::optional<QString> createVZRStatus;
    // A filled value gives the cabinet screen its policy document card.
    std::optional<QString> printedForm;
    std::optional<QString> sizePrintedForm;
    // The memo card needs a filled path; its size text comes from sizeMedNote, or empty when that
    // is absent.
    std::optional<QString> pathMedNote;
    std::optional<QString> sizeMedNote;
    // A filled value gives the travel policy document card.
    std::optional<QString> printedFormVZR;
    std::optional<QString> sizeFormVZR;

    // Const: this entity stays as it was, and the merged copy is the result.
    PolicyDmsEntity fromDto(const DmsPolicyDto& dto) const;

    // Defaulted, so it compares every field; a holder state holding this entity counts as changed
    // when any one field differs.
    bool operator==(const PolicyDmsEntity&) const = default;
};
// Must name the same members as the struct; a field added above but not here is skipped by code
// that walks the description.
BOOST_DESCRIBE_STRUCT(PolicyDmsEntity, (),
                      (agrId, agrIsn, askPhoneMail, birthDay, email, fullName, groupDescription, groupId, groupIsn,
                       isFranchAgr, isFranchAgreeAgr, isFranchAgreeMedObj, isHospBlock, medObjIsn, passportData,
                       spPoliceData, typeInfo, cityName, clientName, currInfo, emplMail, emplName, emplPhone,
                       federalPhone, isBonusVZR, offPhone, officeAddr, officeAddrEng, policeDateEnd, servPhone,
                       spAddInfo, createVZRStatus, printedForm, sizePrintedForm, pathMedNote, sizeMedNote,
                       printedFormVZR, sizeFormVZR))
