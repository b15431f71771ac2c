#include "foundation/presentation/kit/draft_date.h"

#include "foundation/localization/localization.h"
#include "foundation/utils/utils.h"
#include "libs/base/clock.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace {
// The standard date-time text of a draft ("2024-03-05 14:07:09.123000", also with "T", without
// time or fraction, or with a zone). Invalid when it cannot be read.
QDateTime parseDraftDateTime(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*([+-]?\d{4,6})-(\d\d)-(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?\s*(Z|[+-]\d\d(?::?\d\d)?)?)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return {};
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!time.isValid()) return {};
    const QString zone = m.captured(8);
    if (zone.isEmpty()) return QDateTime(date, time);
    // A moment given with a zone is shown on its UTC day.
    if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0) return QDateTime(date, time, QTimeZone::utc());
    const QString digits = QString(zone).remove(QLatin1Char(':'));
    const int sign = digits.startsWith(QLatin1Char('-')) ? -1 : 1;
    const int offset = sign * (digits.mid(1, 2).toInt() * 3600 + digits.mid(3, 2).toInt() * 60);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset).toUTC();
}
} // namespace

QString draftDateText(const QString& dateTimeCreate, const Clock& clock) {
    QDateTime moment = parseDraftDateTime(dateTimeCreate);
    if (!moment.isValid()) moment = clock.now();
    const QString day = moment.toString(QStringLiteral("dd.MM.yyyy"));
    return appFormatDate(day, getCurrentDateLocale(Localization::instance().locale()));
}
