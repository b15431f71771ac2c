#pragma once
// Rules the OSAGO person forms share beyond field formats: the owner made from the insured person
// when they are the same person, the phone as stored and as shown, and the checks of document
// dates against today, the birth date and each other.

#include "features/osago/domain/osago_insured_entity.h"
#include "features/osago/domain/osago_owner_entity.h"

#include <QDate>
#include <QString>

#include <optional>

// The owner the insured step writes when the insured person owns the vehicle: the thirteen shown
// values (document kind as shown, names, birth date, document data, address, sex, citizenship);
// codes, address data and the subject id stay absent.
OSAGOOwnerEntity osagoOwnerCopyOf(const OSAGOInsuredEntity& insured);
// Whether the stored owner is exactly that copy of the stored insured person (so it may be
// emptied when the customer says the insured is not the owner); an owner typed in the owner step
// never is.
bool osagoOwnerIsCopyOf(const std::optional<OSAGOOwnerEntity>& owner, const std::optional<OSAGOInsuredEntity>& insured);

// The phone as stored: the digits of the masked text ("+7 (900) 123-4567" -> "79001234567").
QString osagoStoredPhone(const QString& typed);
// A phone laid into the "+7 (###) ###-####" mask: eleven digits starting with 7 or 8 (the
// profile may keep the trunk prefix 8) or ten digits give "+7" and the ten; anything else gives
// nothing, and the field then starts at "+7".
QString osagoMaskedPhone(const std::optional<QString>& phone);

// Date checks on "dd.MM.yyyy" texts; each gives a message key, or nothing. A text that is no
// date is left to the field's format check.
// An issue date after today or before the birth date.
QString osagoIssueDateError(const QString& issued, const QString& birthdate, const QDate& today);
// A first licence issued after the current one.
QString osagoLicenceDatesError(const QString& firstIssued, const QString& currentIssued);
