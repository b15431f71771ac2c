/*
 * KBMRequestEntity travels between the form steps inside route arguments, edited one step at a
 * time, and reaches the server through its toJson. PreviousKBMRequestEntity is one entry of the
 * history that the list model turns into a card. KbmRequestDetailsEntity holds chapters of caption
 * and value parts, which the details model flattens into rows. Every type compares by value and is
 * listed for Boost.Describe with exactly its members.
 */
#pragma once
// A bonus-malus disagreement as the form builds and sends it, and the history and details of the
// requests filed earlier.

#include "libs/base/json_codec.h"

#include <boost/describe.hpp>

#include <QList>
#include <QString>

#include <optional>

// Every field is optional (absent is sent as null); the member order is the order of the body.
struct KBMRequestEntity {
    // The driver's names, written by the driver step and by a scan that recognised a non-empty
    // value.
    std::optional<QString> firstname;
    std::optional<QString> lastname;
    std::optional<QString> patronymic;
    // The previous driver's names; toSend resets them when the previous-driver switch is off.
    std::optional<QString> previousFirstname;
    std::optional<QString> previousLastname;
    std::optional<QString> previousPatronymic;
    // Written by the contact step and checked by the email validator before sending.
    std::optional<QString> email;
    std::optional<QString> birthdate;
    // initial sets a fixed document kind; none of the form steps in these files change it.
    std::optional<QString> document;
    // Kept equal to licenseSeries by withLicenseSeries.
    std::optional<QString> documentSeries;
    std::optional<QString> previousDocument;
    // Kept equal to previousLicenseSeries by withPreviousLicenseSeries.
    std::optional<QString> previousDocumentSeries;
    std::optional<QString> previousDocumentNumber;
    std::optional<QString> vin;
    std::optional<QString> bodyNumber;
    std::optional<QString> chassisNumber;
    std::optional<QString> registrationNumber;
    std::optional<QString> policySeries;
    std::optional<QString> policyNumber;
    // The current coefficient as picked from the option list, in its two-decimal text.
    std::optional<QString> kbmOld;
    // The real coefficient, picked from the same list.
    std::optional<QString> kbmNew;
    // The typed date in "dd.MM.yyyy", which kbmDateError checks.
    std::optional<QString> kbmDate;
    // Written together with documentSeries from one typed or scanned series.
    std::optional<QString> licenseSeries;
    std::optional<QString> previousLicenseSeries;
    std::optional<QString> licenseNumber;
    // Reset by toSend together with the other previous-driver fields.
    std::optional<QString> previousLicenseNumber;

    // The value a new request starts from.
    static KBMRequestEntity initial();
    // The body: the server's 26 keys in order, null for absent fields.
    json::object toJson() const;

    // An empty string and an absent value compare unequal; applyScan relies on this equality to
    // skip a change signal.
    bool operator==(const KBMRequestEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(KBMRequestEntity, (),
                      (firstname, lastname, patronymic, previousFirstname, previousLastname, previousPatronymic, email,
                       birthdate, document, documentSeries, previousDocument, previousDocumentSeries,
                       previousDocumentNumber, vin, bodyNumber, chassisNumber, registrationNumber, policySeries,
                       policyNumber, kbmOld, kbmNew, kbmDate, licenseSeries, previousLicenseSeries, licenseNumber,
                       previousLicenseNumber))

struct PreviousKBMRequestEntity {
    QString requestNumber;
    // Optional, so the card carries a separate flag telling an absent number from an empty one.
    std::optional<QString> rsaRequestNumber;
    // Matched exactly against three texts to pick the card's label kind.
    QString status;
    QString applicationDate;
    // Optional; the card carries a flag for it.
    std::optional<QString> closingDate;
    QString kbmDate;
    QString disputedKbm;
    QString expectedKbm;
    // Optional without a flag: the card shows an absent value as empty.
    std::optional<QString> kbmRsa;
    // Not carried into the history card.
    std::optional<QString> note;
    QString user;
    bool operator==(const PreviousKBMRequestEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(PreviousKBMRequestEntity, (),
                      (requestNumber, rsaRequestNumber, status, applicationDate, closingDate, kbmDate, disputedKbm,
                       expectedKbm, kbmRsa, note, user))

struct KbmRequestDetailsChapterPartEntity {
    QString caption;
    // Shown as a part row under its chapter's caption.
    QString value;
    bool operator==(const KbmRequestDetailsChapterPartEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(KbmRequestDetailsChapterPartEntity, (), (caption, value))

struct KbmRequestDetailsChapterEntity {
    QString caption;
    // Shown in the answer's order, right after the chapter's caption row.
    QList<KbmRequestDetailsChapterPartEntity> parts;
    bool operator==(const KbmRequestDetailsChapterEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(KbmRequestDetailsChapterEntity, (), (caption, parts))

struct KbmRequestDetailsEntity {
    QList<KbmRequestDetailsChapterEntity> chapters;
    bool operator==(const KbmRequestDetailsEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(KbmRequestDetailsEntity, (), (chapters))
