#pragma once
// Month and day names for shown dates. The Russian month names are genitive ("5 Марта"), as they
// read after a day number.

#include <QString>
#include <QStringList>

class DateLocale {
public:
    virtual ~DateLocale() = default;
    QStringList shortMonths;   // January first
    QStringList longMonths;
    QStringList shortWeekdays; // Monday first
    QStringList longWeekdays;
    QString am;
    QString pm;

    // 1-based month and ISO weekday (1 = Monday), as QDate gives them.
    QString longMonth(int month) const { return longMonths.value(month - 1); }
    QString shortMonth(int month) const { return shortMonths.value(month - 1); }
    QString longWeekday(int day) const { return longWeekdays.value(day - 1); }
    QString shortWeekday(int day) const { return shortWeekdays.value(day - 1); }
};

class RusDateLocale : public DateLocale {
public:
    RusDateLocale();
};

class EngDateLocale : public DateLocale {
public:
    EngDateLocale();
};
