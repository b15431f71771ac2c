/*
 * Turns typed values into display forms: phone numbers into the "+7" mask, policy numbers into
 * grouped pieces, whole numbers into blank-separated groups, and "d.M.y" texts into dates, ages,
 * long dates and progress fractions. Both date parsers pass their captures through dateFromMatch,
 * so a day that does not exist gives an invalid QDate to every caller. The screen helpers read the
 * given item's window before falling back to the primary screen.
 */
#include "foundation/utils/utils.h"

#include "foundation/utils/app_reg_exp.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>

#include <cmath>

// ---- phone numbers ----

QString formatNumberPhone(const QString& text) {
    QString digits = text;
    // What AppRegExp::listNumber matches is removed. At least eleven characters must remain; the
    // first is dropped and the next ten fill the mask.
    digits.remove(AppRegExp::listNumber());
    if (digits.size() < 11) return {};
    // The first digit (7 or 8) is replaced by the +7 of the mask.
    const QString formatted = QStringLiteral("+7 (") + digits.mid(1, 3) + QStringLiteral(") ") + digits.mid(4, 3)
        + QLatin1Char('-') + digits.mid(7, 4);
    // Example: "89001234567" gives "+7 (900) 123-4567". A result that AppRegExp::checkPhoneMask
    // does not match comes back empty.
    return AppRegExp::checkPhoneMask().match(formatted).hasMatch() ? formatted : QString();
}

std::optional<QString> getClearPhoneNumber(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    QString clear = *text;
    clear.remove(AppRegExp::phoneNumber());
    // Fewer than eleven characters after the removal means no number. Longer texts are cut to
    // twelve characters when a "+" remains anywhere, else to eleven.
    if (clear.size() < 11) return std::nullopt;
    return clear.left(clear.contains(QLatin1Char('+')) ? 12 : 11);
}

QString getAdditionalNumber(const QString& text) {
    if (text.isEmpty()) return {};
    const auto m = AppRegExp::additionalNumber().match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString addTextToEmptyController(const QString& text) {
    return text.isEmpty() ? QStringLiteral("+7 ") : text;
}

// ---- medical policy numbers ----

QString getSubstring(const QString& text, int start, int end) {
    QString out;
    // Start is clamped to 0 and the end to the text's size, so bounds past the text give a shorter
    // or empty piece instead of failing.
    for (int i = std::max(0, start); i < end && i < text.size(); ++i) out += text[i];
    return out.trimmed();
}

QString dmsMask(const QString& text) {
    QString clean = text.trimmed();
    clean.remove(AppRegExp::dmsMask());
    const QString first = getSubstring(clean, 0, 6);
    const QString second = getSubstring(clean, 6, 9);
    const QString third = getSubstring(clean, 9, 15);
    const QString fourth = getSubstring(clean, 15, int(clean.size()));

    // Pieces with letters read as no number: they never select the "/" series.
    bool secondOk = false, thirdOk = false;
    const int secondNumber = second.toInt(&secondOk);
    const int thirdNumber = third.toInt(&thirdOk);
    // Example: "123456785000094AB" splits into "123456", "785", "000094" and "AB". "000094" reads
    // as 94, so the result is "123456-785-000094/AB".
    const bool slashSeries = secondOk && secondNumber == 785 && thirdOk
        && (thirdNumber == 94 || thirdNumber == 85 || thirdNumber == 180);
    const QString separator = slashSeries ? QStringLiteral("/") : QStringLiteral("-");

    // Six characters or fewer form only a first piece, which is returned without separators. Each
    // further piece adds its own separator, so a partly typed number is grouped as far as it goes.
    if (second.isEmpty()) return clean;
    if (third.isEmpty()) return first + '-' + second;
    if (fourth.isEmpty()) return first + '-' + second + '-' + third;
    return first + '-' + second + '-' + third + separator + fourth;
}

// ---- amounts ----

QString separatorIntNumber(qint64 number) {
    const bool negative = number < 0;
    // Negating in unsigned arithmetic gives the magnitude even for the smallest qint64, whose
    // positive value does not fit in qint64.
    const quint64 magnitude = negative ? quint64(0) - quint64(number) : quint64(number);
    QString digits = QString::number(magnitude).rightJustified(3, QLatin1Char('0'));
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // A blank goes before each digit that has a multiple of three digits to its right.
        // "1500000" gets blanks before indexes 1 and 4, giving "1 500 000"; the padding makes 5
        // come out as "005".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += QLatin1Char(' ');
        out += digits[i];
    }
    // Every non-digit, the minus sign included, reads as a blank in this notation.
    return negative ? QLatin1Char(' ') + out : out;
}

QString separatorIntNumber(double number) {
    // The bound keeps the rounded value inside qint64 for llround. NaN, infinities and larger
    // magnitudes give an empty string.
    if (!std::isfinite(number) || std::fabs(number) >= 9.2e18) return {};
    return separatorIntNumber(qint64(std::llround(number)));
}

// ---- dates ----

namespace {
QDate dateFromMatch(const QRegularExpressionMatch& m) {
    if (!m.hasMatch()) return {};
    // The captures are day, month and year. QDate rejects a day the month lacks, such as 31.02,
    // and gives an invalid date.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}
} // namespace

QDate parseStrictDate(const QString& text) {
    // "\z", not "$": PCRE's "$" would also accept a final line break.
    static const QRegularExpression re(QStringLiteral(R"(^(\d{2})\.(\d{2})\.(\d{4})\z)"));
    return dateFromMatch(re.match(text));
}

QDate parseLenientDate(const QString& text) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{1,4})\s*$)"));
    return dateFromMatch(re.match(text));
}

int calculateAge(const QDate& birth, const QDate& today) {
    int age = today.year() - birth.year();
    // The age is one year less while this year's birthday is still ahead. Born 10.05.2000, a
    // person is 23 on 09.05.2024 and 24 on 10.05.2024.
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day())) --age;
    return age;
}

QString appFormatDate(const QString& text, const DateLocale& table) {
    if (text.isEmpty()) return {};
    const QDate d = parseLenientDate(text);
    if (!d.isValid()) return text;
    return QStringLiteral("%1 %2 %3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(table.longMonth(d.month()))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

const DateLocale& getCurrentDateLocale(const QString& languageCode) {
    static const RusDateLocale rus;
    static const EngDateLocale eng;
    if (languageCode == QStringLiteral("en")) return eng;
    return rus;
}

bool isRussianLocale(const QString& languageCode) { return languageCode == QStringLiteral("ru"); }

std::optional<QString> incrementDayFormatDateNow(const Clock& clock) {
    const QDate d = clock.today().addDays(4);
    if (!d.isValid()) return std::nullopt;
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString mortgageEndOfPolicyCalc(const QString& text) {
    const QDate d = parseLenientDate(text);
    // Traced: "15.06.2024" gives 01.06.2025 plus 13 days, which is 14.06.2025. For "01.03.2024"
    // the offset is -1, landing on 28.02.2025.
    if (!d.isValid()) throw DateFormatError(text);
    // Same month a year on, one day back; the calendar carries a day 0 into the previous month.
    return QDate(d.year() + 1, d.month(), 1).addDays(d.day() - 2).toString(QStringLiteral("dd.MM.yyyy"));
}

double convertDateToIndicatorProgress(const QString& first, const QString& second, const QDateTime& now) {
    const QDate a = parseLenientDate(first);
    const QDate b = parseLenientDate(second);
    if (!a.isValid() || !b.isValid()) return 0;
    const double start = double(QDateTime(a, QTime(0, 0)).toMSecsSinceEpoch());
    const double end = double(QDateTime(b, QTime(0, 0)).toMSecsSinceEpoch());
    if (end == start) return 0;
    // The part is (end - now) / (end - start). With start 01.01, end 11.01 and now at 06.01
    // midnight, it is 0.5.
    const double part = (end - double(now.toMSecsSinceEpoch())) * 100 / (end - start) * 0.01;
    const double rounded = QString::number(part, 'f', 2).toDouble();
    // With end after start, a moment at or past the end gives 0, and a moment before the start
    // exceeds 1 and is held at 1.
    if (!std::isfinite(rounded) || rounded <= 0) return 0;
    return std::min(rounded, 1.0);
}

// ---- screen helpers ----

void hideKeyboard(QQuickItem* context) {
    if (context && context->window()) {
        if (QQuickItem* focused = context->window()->activeFocusItem()) focused->setFocus(false);
        if (QQuickItem* root = context->window()->contentItem()) root->forceActiveFocus();
    }
    // The input method is touched only when the application object is a QGuiApplication. Under a
    // plain QCoreApplication, or with none, only the focus change happens.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::inputMethod()->hide();
}

namespace {
QSizeF screenSize(QQuickItem* context) {
    if (context && context->window()) return context->window()->size();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (auto* screen = QGuiApplication::primaryScreen()) return screen->size();
    return {};
}
} // namespace

double mqHeight(QQuickItem* context) { return screenSize(context).height(); }
double mqWidth(QQuickItem* context) { return screenSize(context).width(); }
