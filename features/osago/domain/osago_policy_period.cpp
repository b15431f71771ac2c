/*
 * Builds the policy period list and computes the last day of cover from a start date and a shown
 * period text. The text is looked up in the active language's list first, then in each shipped
 * language's list, so a draft stored before a language switch still resolves. dateHandler checks
 * the start text first and reports failed when no valid end date results. setDateTimeNow records
 * today in secure storage.
 */
#include "features/osago/domain/osago_policy_period.h"

#include "foundation/data/storage/storage_keys.h"
#include "foundation/localization/localization.h"
#include "foundation/utils/app_validators.h"
#include "foundation/utils/utils.h"
#include "features/osago/domain/osago_labels.h"

#include <algorithm>
#include <functional>

namespace {
using Translator = std::function<QString(const QString&)>;

QList<AppealTypePickerEntity> buildList(const Translator& text) {
    QList<AppealTypePickerEntity> out;
    auto add = [&](int n, const char* unit) {
        AppealTypePickerEntity e;
        e.value = QString::number(n) + QLatin1Char(' ') + text(QString::fromLatin1(unit));
        out << e;
    };
    // Ten rows in order: 3 and 4, then 5 to 11 months, then one year; a row's position is what
    // endDate is given.
    add(3, "months_2");
    add(4, "months_2");
    for (int n = 5; n <= 11; ++n) add(n, "months_1");
    add(1, "year");
    return out;
}

int positionIn(const QList<AppealTypePickerEntity>& list, const QString& text) {
    // The first row whose text contains the given text wins. An empty text would match row 0,
    // which dateHandler avoids by returning early.
    for (int i = 0; i < list.size(); ++i)
        if (list[i].value && list[i].value->contains(text)) return i;
    return -1;
}
} // namespace

QList<AppealTypePickerEntity> OSAGOPolicyPeriod::periodList() {
    return buildList([](const QString& key) { return translate(key); });
}

QList<AppealTypePickerEntity> OSAGOPolicyPeriod::periodListIn(const QString& languageCode) {
    return buildList([&](const QString& key) { return osagoTranslationIn(languageCode, key); });
}

int OSAGOPolicyPeriod::periodPosition(const QString& periodText) {
    int position = positionIn(periodList(), periodText);
    if (position >= 0) return position;
    for (const auto& lang : Localization::supportedLocales()) {
        position = positionIn(periodListIn(lang), periodText);
        if (position >= 0) return position;
    }
    return -1;
}

QDate OSAGOPolicyPeriod::endDate(const QDate& start, int position) {
    if (!start.isValid()) return {};
    // The month index is zero-based. Starting on the 15th of November with three months from
    // monthsAt, 10 + 3 = 13 gives the next year, month 2, and day 14, i.e. 14 February.
    const int monthIndex = start.month() - 1 + monthsAt(position);
    const int year = start.year() + monthIndex / 12;
    const int month = monthIndex % 12 + 1;
    const QDate firstOfTarget(year, month, 1);
    const int day = start.day() - 1;
    // A start on the 1st ends on the last day of the month before the target: 1 March plus three
    // months gives 31 May.
    if (day == 0) return firstOfTarget.addDays(-1);
    // The day is clamped to the target month, so a start on the 31st ending in February lands on
    // its last day.
    return QDate(year, month, std::min(day, firstOfTarget.daysInMonth()));
}

OSAGOPolicyPeriod::EndDate OSAGOPolicyPeriod::dateHandler(const QString& periodText, const QString& startText) {
    // No period, or a start text the date validator reports an error for, gives the default result
    // with no text.
    if (periodText.isEmpty() || appValidators().dateOfBirthValidator()->validate(startText)) return {};
    const QDate start = parseStrictDate(startText);
    const QDate end = endDate(start, periodPosition(periodText));
    if (!end.isValid()) return {Outcome::failed, {}};
    return {Outcome::computed, end.toString(QStringLiteral("dd.MM.yyyy"))};
}

QCoro::Task<> OSAGOPolicyPeriod::setDateTimeNow(IAppSecureStorage& storage, const Clock& clock) {
    const QString today = clock.today().toString(QStringLiteral("dd.MM.yyyy"));
    // A failed write is swallowed, so the task completes without throwing.
    try {
        auto write = storage.write(QString::fromLatin1(StorageKeys::insurancePeriodStartDate), today);
        co_await write;
    } catch (...) {
        // only a record; nothing reads it back
    }
}

QStringList OSAGOPolicyPeriod::periodValues() const {
    QStringList out;
    // A row without a value is listed as an empty string.
    for (const auto& e : periodList()) out << e.value.value_or(QString());
    return out;
}

QString OSAGOPolicyPeriod::endDateFor(const QString& periodText, const QString& startText) const {
    // Only the text is returned, so a failed computation and a skipped one both give an empty
    // string.
    return dateHandler(periodText, startText).text;
}

#include "moc_osago_policy_period.cpp"
