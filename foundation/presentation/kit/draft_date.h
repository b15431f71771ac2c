#pragma once
// The creation date the draft cards of every product show.

#include <QString>

class Clock;

// The stored date-time's day in the date names of the interface language; the current day when
// the text cannot be read.
QString draftDateText(const QString& dateTimeCreate, const Clock& clock);
