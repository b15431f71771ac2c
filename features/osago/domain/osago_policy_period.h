#pragma once
// The OSAGO policy period: the ten period options (3 to 11 months, one year), the end-date rule
// and the record of the day the period was saved.
//
// QML: the OSAGOPolicyPeriod singleton offers periodValues() and endDateFor(period, start).

#include "foundation/data/storage/i_app_secure_storage.h"
#include "libs/base/clock.h"
#include "features/osago/domain/appeal_type_picker_entity.h"

#include <QDate>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class OSAGOPolicyPeriod : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit OSAGOPolicyPeriod(QObject* parent = nullptr) : QObject(parent) {}

    static constexpr int optionCount = 10;

    // The options in the active language, shortest first ("3 месяца" ... "1 год"); the picker
    // shows them reversed.
    static QList<AppealTypePickerEntity> periodList();
    // The same in one shipped language.
    static QList<AppealTypePickerEntity> periodListIn(const QString& languageCode);
    // Position of the first option whose value contains the text: active language first, then
    // the shipped languages (a draft saved before a language switch); -1 when none does.
    static int periodPosition(const QString& periodText);
    // Length of the period at a position: position + 3 months (-1 gives 2).
    static int monthsAt(int position) { return position + 3; }
    // Last day of cover: the start's day - 1 in the month `months` later; day 0 is the last day of
    // the month before, and a day past the target month's end is that month's last day
    // (30.11 + 3 months ends on 28.02, not on 01.03).
    static QDate endDate(const QDate& start, int position);

    enum class Outcome { empty, computed, failed };
    struct EndDate {
        Outcome outcome = Outcome::empty;
        QString text; // "dd.MM.yyyy" when computed
    };
    // What the end field shows for the period and start texts: empty unless the period is chosen
    // and the start is a valid "dd.MM.yyyy" date.
    static EndDate dateHandler(const QString& periodText, const QString& startText);

    // Writes today as "dd.MM.yyyy" under "INSURANCE_PERIOD_START_DATE"; a failure is ignored.
    static QCoro::Task<> setDateTimeNow(IAppSecureStorage& storage, const Clock& clock = Clock::system());

    // QML: the option values shortest first.
    Q_INVOKABLE QStringList periodValues() const;
    // QML: the end text, "" when not computable.
    Q_INVOKABLE QString endDateFor(const QString& periodText, const QString& startText) const;
};
