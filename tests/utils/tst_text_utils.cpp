/*
 * Qt Test cases that pin down the app's helpers for phone numbers, policy numbers, amounts, dates,
 * text, JSON values, request snapshots and delays. Most tests come in pairs: a slot ending in
 * _data fills a table of rows, and the slot of the same name fetches one row at a time and
 * compares the helper's answer with it. Helpers that depend on time take a VirtualClock, so tests
 * set or advance that clock instead of waiting. The snapshot tests compare two JSON forms of
 * AsyncSnapshot. The stored form keeps only the connection state and restores to a default
 * snapshot in every case tried, while the full form used by screens round-trips data and errors.
 */
#include "foundation/domain/async_snapshot.h"
#include "foundation/utils/app_parsing.h"
#include "foundation/utils/extensions.h"
#include "foundation/utils/json_convertors.h"
#include "foundation/utils/utils.h"
#include "libs/uikit/tobrik_utils.h"
#include "tests/support/virtual_clock.h"

#include <QtTest>

#include <cmath>

using Snapshot = AsyncSnapshot<int, QString>;

// A persisted state with a request snapshot, as the draft and photo states keep one.
struct StateWithSnapshot {
    // A plain field; the restart test shows it round-trips with its value, unlike the snapshots
    // beside it.
    int index = 0;
    // Always written, but whatever state it held, it reads back as a default-constructed snapshot.
    StoredAsyncSnapshot<int, QString> snapshot;
    // An absent value is still written, as a "null" state, so it reads back present; only a
    // document without this key leaves it empty.
    std::optional<StoredAsyncSnapshot<int, QString>> optionalSnapshot;
    bool operator==(const StateWithSnapshot&) const = default;
};
// Registers the three members for Boost.Describe reflection; the JSON text produced in the restart
// test lists them in this same order.
BOOST_DESCRIBE_STRUCT(StateWithSnapshot, (), (index, snapshot, optionalSnapshot))

namespace {
// Builds a local-time moment at a whole hour on the given day, used as the virtual clock's now and
// as the current time in the progress rows.
QDateTime at(int y, int m, int d, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }
// Reads the stored snapshot form back, sparing each call from spelling out the template arguments.
Snapshot restoreSnapshot(const json::value& stored) { return AsyncSnapshotJsonConvertor::fromJson<int, QString>(stored); }
} // namespace

class TestTextUtils : public QObject {
    Q_OBJECT
private slots:
    // ---- phone numbers ----
    void formatNumberPhone_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A Russian number written in any common form, starting with 8 or +7, becomes one display
        // form; only the first eleven digits count, so an extension is dropped, and ten digits
        // alone give an empty result.
        QTest::newRow("8 with blanks") << "8 900 123 45 67" << "+7 (900) 123-4567";
        QTest::newRow("+7 with parentheses") << "+7(900)1234567" << "+7 (900) 123-4567";
        QTest::newRow("already formatted") << "+7 (900) 123-45-67" << "+7 (900) 123-4567";
        QTest::newRow("ten digits") << "9001234567" << "";
        QTest::newRow("extra digits ignored") << "+7 900 123 45 67 доб. 89" << "+7 (900) 123-4567";
        QTest::newRow("empty") << "" << "";
    }
    void formatNumberPhone() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The leading :: calls the free helper rather than this test slot of the same name; the
        // other slots use the same pattern.
        QCOMPARE(::formatNumberPhone(text), expected);
    }

    void getClearPhoneNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("expected");
        // A clear number keeps a leading plus and exactly eleven digits; anything after the
        // eleventh digit, such as an extension, is cut off, and fewer than eleven digits give no
        // value.
        QTest::newRow("plus and eleven digits") << "+7 (900) 123-45-67" << true << "+79001234567";
        QTest::newRow("eleven digits") << "8 900 123-45-67" << true << "89001234567";
        QTest::newRow("ten digits") << "900 123-45-67" << false << "";
        QTest::newRow("extension cut off") << "+7 (900) 123-45-67 (123)" << true << "+79001234567";
        QTest::newRow("long without plus") << "8 900 123-45-67 12" << true << "89001234567";
    }
    void getClearPhoneNumber() {
        QFETCH(QString, text);
        QFETCH(bool, present);
        QFETCH(QString, expected);
        const auto clear = ::getClearPhoneNumber(text);
        QCOMPARE(clear.has_value(), present);
        if (present) QCOMPARE(*clear, expected);
        // A missing input also gives no value rather than throwing.
        QVERIFY(!::getClearPhoneNumber(std::nullopt));
    }

    void phoneHelpers() {
        // The extension is a parenthesised group after the number; a group at the start, as in
        // "(123) 456", is not taken.
        QCOMPARE(getAdditionalNumber("+7 (900) 123-45-67 (123)"), QStringLiteral("123"));
        QCOMPARE(getAdditionalNumber("(123) 456"), QString());
        QCOMPARE(getAdditionalNumber(""), QString());
        // An empty field gets the +7 prefix; text already present comes back unchanged.
        QCOMPARE(addTextToEmptyController(""), QStringLiteral("+7 "));
        QCOMPARE(addTextToEmptyController("+7 (9"), QStringLiteral("+7 (9"));
    }

    // ---- medical policy numbers ----
    void dmsMask_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Eighteen characters group as 6-3-6-3. With series 785, the numbers 000094, 000085 and
        // 000180 take a slash before the last group; the next rows show that any other number, or
        // any other series, keeps a hyphen.
        QTest::newRow("eighteen digits") << "123456789012345678" << "123456-789-012345-678";
        QTest::newRow("785 / 000094") << "123456785000094123" << "123456-785-000094/123";
        QTest::newRow("785 / 85") << "123456785000085123" << "123456-785-000085/123";
        QTest::newRow("785 / 180") << "123456785000180123" << "123456-785-000180/123";
        QTest::newRow("785 / 95 keeps hyphen") << "123456785000095123" << "123456-785-000095-123";
        QTest::newRow("784 / 94 keeps hyphen") << "123456784000094123" << "123456-784-000094-123";
        // Partial input is grouped only as far as it goes: up to six characters stay as typed,
        // seven give 123456-7, and further hyphens appear after twelve and fifteen characters.
        QTest::newRow("up to six unchanged") << "123456" << "123456";
        QTest::newRow("short unchanged") << "12x" << "12x";
        QTest::newRow("seven") << "1234567" << "123456-7";
        QTest::newRow("twelve") << "123456789012" << "123456-789-012";
        QTest::newRow("fifteen") << "123456789012345" << "123456-789-012345";
        // Hyphens and blanks already in the text are dropped first, so a hyphen moved by an edit
        // is regrouped from scratch, while the letter x in the next row is kept.
        QTest::newRow("regrouped after an edit") << "123456-78-9012345678" << "123456-789-012345-678";
        QTest::newRow("junk removed") << " 12 34 56-7x " << "123456-7x";
        // Letters count as characters of the groups, so Cyrillic letters in the series land inside
        // the second group; text made only of letters comes back empty.
        QTest::newRow("letters in the series") << "123456ДМ5000094123" << "123456-ДМ5-000094-123";
        QTest::newRow("only junk") << "abc" << "";
    }
    void dmsMask() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(::dmsMask(text), expected);
    }

    // Indices past the end are clamped, a start beyond the text gives an empty string, and
    // trailing blanks of the slice are trimmed, so "b c " becomes "b c".
    void getSubstring() {
        QCOMPARE(::getSubstring("abc", 1, 10), QStringLiteral("bc"));
        QCOMPARE(::getSubstring("ab c ", 1, 5), QStringLiteral("b c"));
        QCOMPARE(::getSubstring("abc", 5, 9), QString());
    }

    // ---- amounts ----
    void separatorIntNumber_data() {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("expected");
        // Groups of three digits are joined by blanks. The leading group of a larger number is not
        // padded, but a value under one thousand comes out padded to three digits, so 5 gives 005.
        QTest::newRow("million and a half") << qint64(1500000) << "1 500 000";
        QTest::newRow("thirty thousand") << qint64(30000) << "30 000";
        QTest::newRow("five") << qint64(5) << "005";
        QTest::newRow("zero") << qint64(0) << "000";
        QTest::newRow("thousand") << qint64(1000) << "1 000";
        QTest::newRow("999") << qint64(999) << "999";
    }
    void separatorIntNumber() {
        QFETCH(qint64, number);
        QFETCH(QString, expected);
        QCOMPARE(::separatorIntNumber(number), expected);
        // The double overload must agree with the integer one on every whole-number row.
        QCOMPARE(::separatorIntNumber(double(number)), expected);
    }
    void separatorOfRealNumbers() {
        // The fractional part is dropped, and NaN gives an empty string instead of digits.
        QCOMPARE(::separatorIntNumber(1500000.4), QStringLiteral("1 500 000"));
        QCOMPARE(::separatorIntNumber(std::nan("")), QString());
        // An unsuffixed 5 must still come out padded to three digits.
        QCOMPARE(::separatorIntNumber(5), QStringLiteral("005"));
    }

    // ---- dates ----
    void appFormatDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("expected");
        // Day and month may be written without leading zeros, and the output pads the day. A
        // language without its own table, here de, falls back to the Russian month names.
        QTest::newRow("ru short") << "5.3.2024" << "ru" << "05 Марта 2024";
        QTest::newRow("ru padded") << "05.03.2024" << "ru" << "05 Марта 2024";
        QTest::newRow("ru december") << "31.12.1999" << "ru" << "31 Декабря 1999";
        QTest::newRow("en") << "05.03.2024" << "en" << "05 March 2024";
        QTest::newRow("en may") << "1.5.2020" << "en" << "01 May 2020";
        QTest::newRow("other language is russian") << "1.5.2020" << "de" << "01 Мая 2020";
        // Text that does not parse, including a day that does not exist, comes back exactly as
        // given.
        QTest::newRow("empty") << "" << "ru" << "";
        QTest::newRow("not a date comes back") << "скоро" << "ru" << "скоро";
        QTest::newRow("no such day comes back") << "31.02.2024" << "ru" << "31.02.2024";
    }
    void appFormatDate() {
        QFETCH(QString, text);
        QFETCH(QString, lang);
        QFETCH(QString, expected);
        QCOMPARE(::appFormatDate(text, getCurrentDateLocale(lang)), expected);
    }

    void dateNameTables() {
        // Both locales are checked through the base type for the shared table sizes; the AM and PM
        // markers are the same Latin strings in each.
        const RusDateLocale ru;
        const EngDateLocale en;
        for (const DateLocale* t : {static_cast<const DateLocale*>(&ru), static_cast<const DateLocale*>(&en)}) {
            QCOMPARE(t->shortMonths.size(), 12);
            QCOMPARE(t->longMonths.size(), 12);
            QCOMPARE(t->shortWeekdays.size(), 7);
            QCOMPARE(t->longWeekdays.size(), 7);
            QCOMPARE(t->am, QStringLiteral("AM"));
            QCOMPARE(t->pm, QStringLiteral("PM"));
        }
        // Months and weekdays are indexed from 1, matching QDate::dayOfWeek, where Monday is 1 and
        // Sunday 7; 14 March 2024 is a Thursday.
        QCOMPARE(ru.longMonth(5), QStringLiteral("Мая"));
        QCOMPARE(ru.shortMonth(9), QStringLiteral("Сен"));
        QCOMPARE(ru.longWeekday(7), QStringLiteral("Воскресения"));
        QCOMPARE(ru.shortWeekday(1), QStringLiteral("Пон"));
        QCOMPARE(en.longMonth(12), QStringLiteral("December"));
        QCOMPARE(en.shortWeekday(QDate(2024, 3, 14).dayOfWeek()), QStringLiteral("Thu"));
        QVERIFY(isRussianLocale("ru"));
        QVERIFY(!isRussianLocale("en"));
    }

    void calculateAge_data() {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("age");
        // Age counts whole years and drops one until the birthday's month and day are reached.
        // Someone born on 29 February turns a year older on 1 March in a common year, and a future
        // birth gives a negative age, here 2024 - 2030 = -6.
        QTest::newRow("birthday today") << QDate(2006, 3, 14) << QDate(2024, 3, 14) << 18;
        QTest::newRow("day before birthday") << QDate(2006, 3, 15) << QDate(2024, 3, 14) << 17;
        QTest::newRow("month before birthday") << QDate(2006, 4, 1) << QDate(2024, 3, 31) << 17;
        QTest::newRow("leap-day birth on 28 Feb") << QDate(2004, 2, 29) << QDate(2023, 2, 28) << 18;
        QTest::newRow("leap-day birth on 1 Mar") << QDate(2004, 2, 29) << QDate(2023, 3, 1) << 19;
        QTest::newRow("future birth") << QDate(2030, 1, 1) << QDate(2024, 3, 14) << -6;
    }
    void calculateAge() {
        QFETCH(QDate, birth);
        QFETCH(QDate, today);
        QFETCH(int, age);
        QCOMPARE(::calculateAge(birth, today), age);
    }

    void incrementDayFormatDateNow() {
        // The result is the clock's date plus four days as dd.MM.yyyy: from 30 December 2024 it
        // crosses into 2025, and from 26 February 2024 it passes the leap day to reach 1 March.
        VirtualClock clock(at(2024, 12, 30, 23));
        QCOMPARE(::incrementDayFormatDateNow(clock).value_or(""), QStringLiteral("03.01.2025"));
        clock.setNow(at(2024, 2, 26, 1));
        QCOMPARE(::incrementDayFormatDateNow(clock).value_or(""), QStringLiteral("01.03.2024"));
    }

    void mortgageEndOfPolicyCalc_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // The policy ends the day before the same date a year later, so 15.06.2024 ends on
        // 14.06.2025. A start on 29 February ends on 28 February, and a start on 1 March ends on
        // 29 February when the next year is a leap year.
        QTest::newRow("1 March of a leap year") << "01.03.2024" << "28.02.2025";
        QTest::newRow("mid-month") << "15.06.2024" << "14.06.2025";
        QTest::newRow("leap day") << "29.02.2024" << "28.02.2025";
        QTest::newRow("into a leap February") << "01.03.2023" << "29.02.2024";
        QTest::newRow("new year") << "01.01.2024" << "31.12.2024";
        QTest::newRow("31 December") << "31.12.2024" << "30.12.2025";
        QTest::newRow("31 May") << "31.05.2024" << "30.05.2025";
        QTest::newRow("1 May") << "01.05.2024" << "30.04.2025";
    }
    void mortgageEndOfPolicyCalc() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QCOMPARE(::mortgageEndOfPolicyCalc(start), end);
    }
    // Here unparseable text and impossible days throw DateFormatError instead of passing through
    // as they do in appFormatDate.
    void mortgageEndOfPolicyCalcRefusesNoDate() {
        QVERIFY_THROWS_EXCEPTION(DateFormatError, ::mortgageEndOfPolicyCalc("завтра"));
        QVERIFY_THROWS_EXCEPTION(DateFormatError, ::mortgageEndOfPolicyCalc("31.02.2024"));
    }

    void progress_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<double>("expected");
        // The value is the share of the span still remaining, rounded to two decimals and kept
        // within 0..1. From 1 to 11 January the span is ten days: on 4 January three days are
        // gone, leaving 0.7; an hour later 3.04 days are gone, leaving 0.6958, which rounds back
        // to 0.7.
        QTest::newRow("at the first date") << "01.01.2024" << "11.01.2024" << at(2024, 1, 1) << 1.0;
        QTest::newRow("before the first date") << "01.01.2024" << "11.01.2024" << at(2023, 12, 1) << 1.0;
        QTest::newRow("half-way") << "01.01.2024" << "11.01.2024" << at(2024, 1, 6) << 0.5;
        QTest::newRow("three tenths gone") << "01.01.2024" << "11.01.2024" << at(2024, 1, 4) << 0.7;
        QTest::newRow("rounded to two decimals") << "01.01.2024" << "11.01.2024" << at(2024, 1, 4, 1) << 0.7;
        QTest::newRow("at the second date") << "01.01.2024" << "11.01.2024" << at(2024, 1, 11) << 0.0;
        QTest::newRow("past the second date") << "01.01.2024" << "11.01.2024" << at(2024, 2, 1) << 0.0;
        // A zero-length span and unparseable text both give 0.
        QTest::newRow("equal dates") << "01.01.2024" << "01.01.2024" << at(2023, 12, 1) << 0.0;
        QTest::newRow("not a date") << "сегодня" << "11.01.2024" << at(2024, 1, 6) << 0.0;
    }
    void progress() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QDateTime, now);
        QFETCH(double, expected);
        const double p = convertDateToIndicatorProgress(first, second, now);
        // NaN is rejected explicitly, covering the zero-span and unparseable rows.
        QVERIFY(!std::isnan(p));
        QCOMPARE(p, expected);
    }

    // ---- text ----
    void capitalize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // All-caps abbreviations come back untouched, while a shouted sentence or a mixed-case
        // word is lowered and given one leading capital.
        QTest::newRow("ДМС") << "ДМС" << "ДМС";
        QTest::newRow("ОСАГО") << "ОСАГО" << "ОСАГО";
        QTest::newRow("КАСКО") << "КАСКО" << "КАСКО";
        QTest::newRow("VHI") << "VHI" << "VHI";
        QTest::newRow("shouted sentence") << "ПОЛИС ДЛЯ ВСЕЙ СЕМЬИ" << "Полис для всей семьи";
        QTest::newRow("mixed case") << "hELLO" << "Hello";
        QTest::newRow("empty") << "" << "";
    }
    void capitalize() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(AppString::capitalize(text), expected);
    }

    void fullNameCapitalize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Only text of exactly two words split by a single blank changes, and then only the first
        // word is capitalised; three words, one word, a double blank or a leading blank leave the
        // text as it was.
        QTest::newRow("two words") << "IVANOV Ivan" << "Ivanov Ivan";
        QTest::newRow("second word unchanged") << "иванов ИВАН" << "Иванов ИВАН";
        QTest::newRow("three words") << "IVANOV IVAN IVANOVICH" << "IVANOV IVAN IVANOVICH";
        QTest::newRow("one word") << "IVANOV" << "IVANOV";
        QTest::newRow("double blank") << "IVANOV  IVAN" << "IVANOV  IVAN";
        QTest::newRow("leading blank") << " IVAN" << " IVAN";
    }
    void fullNameCapitalize() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(AppString::fullNameCapitalize(text), expected);
    }

    void smallTextHelpers() {
        // Only the exact lowercase words parse; other casing and empty text give no value.
        QCOMPARE(AppString::tryParseBool("true"), std::optional<bool>(true));
        QCOMPARE(AppString::tryParseBool("false"), std::optional<bool>(false));
        QVERIFY(!AppString::tryParseBool("True"));
        QVERIFY(!AppString::tryParseBool(""));
        // Only the Unicode line separator U+2028 is removed; an ordinary newline stays.
        QCOMPARE(AppString::removeWrapNewLine(QStringLiteral("a\u2028b\u2028")), QStringLiteral("ab"));
        QCOMPARE(AppString::removeWrapNewLine("a\nb"), QStringLiteral("a\nb"));
    }

    // ---- JSON values ----
    void parsing_data() {
        QTest::addColumn<QString>("json"); // the value inside {"v": ...}; empty: missing
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("integer");
        // A missing key, JSON null and the text "null" all read as empty text and zero.
        QTest::newRow("missing") << "" << "" << qint64(0);
        QTest::newRow("null") << "null" << "" << qint64(0);
        QTest::newRow("text null") << "\"null\"" << "" << qint64(0);
        QTest::newRow("text") << "\"abc\"" << "abc" << qint64(0);
        // intParser takes JSON integers and integer text with blanks trimmed; reals, even a whole
        // 5.0, booleans, objects and text with letters give 0. stringParser renders any other
        // value as its JSON text, without quotes for strings.
        QTest::newRow("integer") << "42" << "42" << qint64(42);
        QTest::newRow("integer text") << "\"-17\"" << "-17" << qint64(-17);
        QTest::newRow("integer text with blanks") << "\" 7 \"" << " 7 " << qint64(7);
        // This value is above 2^53, so a double cannot hold it exactly; the row checks that both
        // parsers keep the full 64-bit integer.
        QTest::newRow("big integer") << "9007199254740993" << "9007199254740993" << qint64(9007199254740993LL);
        QTest::newRow("real") << "5.5" << "5.5" << qint64(0);
        QTest::newRow("whole real") << "5.0" << "5.0" << qint64(0);
        QTest::newRow("bool") << "true" << "true" << qint64(0);
        QTest::newRow("object") << "{\"a\":1}" << "{\"a\":1}" << qint64(0);
        QTest::newRow("text with digits") << "\"12a\"" << "12a" << qint64(0);
    }
    void parsing() {
        QFETCH(QString, json);
        QFETCH(QString, text);
        QFETCH(qint64, integer);
        // Wrapping the value under the key v lets an empty cell mean a missing key, so if_contains
        // returns null and the parsers receive a null pointer.
        const auto doc = parseJson(json.isEmpty() ? QStringLiteral("{}") : "{\"v\":" + json + "}").as_object();
        const boost::json::value* v = doc.if_contains("v");
        QCOMPARE(AppParsing::stringParser(v), text);
        QCOMPARE(AppParsing::intParser(v), integer);
    }
    void parsingVariants() {
        // The QVariant overloads follow the same rules: an invalid variant gives empty text and
        // zero, and numeric text converts.
        QCOMPARE(AppParsing::stringParser(QVariant()), QString());
        QCOMPARE(AppParsing::stringParser(QVariant(12)), QStringLiteral("12"));
        QCOMPARE(AppParsing::intParser(QVariant("12")), qint64(12));
        QCOMPARE(AppParsing::intParser(QVariant()), qint64(0));
    }

    // The purchases' percent-encoded payment links: decoded when they decode, else as written.
    void paymentLinkText_data() {
        QTest::addColumn<QString>("encoded");
        QTest::addColumn<QString>("text");
        // Decoding happens only when every escape is complete and well-formed and the bytes are
        // valid UTF-8; otherwise the whole input comes back as written, not partly decoded, as the
        // a%20b%zz row shows, and a plus sign stays a plus.
        QTest::newRow("no escape") << "https://qr.nspk.ru/AS1?type=02" << "https://qr.nspk.ru/AS1?type=02";
        QTest::newRow("escaped address") << "https%3A%2F%2Fqr.nspk.ru%2FAS1%3Fn%3Da%20b" << "https://qr.nspk.ru/AS1?n=a b";
        QTest::newRow("cyrillic bytes") << "%D0%98%D0%B2%D0%B0%D0%BD" << QStringLiteral("Иван");
        QTest::newRow("plus stays") << "a+b%20c" << "a+b c";
        QTest::newRow("escape at the end") << "sum%7C" << "sum|";
        QTest::newRow("one digit at the end") << "sum%7" << "sum%7";
        QTest::newRow("lone percent") << "100%" << "100%";
        QTest::newRow("no hex") << "a%20b%zz" << "a%20b%zz";
        QTest::newRow("not UTF-8") << "%FF%FE" << "%FF%FE";
        QTest::newRow("empty") << "" << "";
    }
    void paymentLinkText() {
        QFETCH(QString, encoded);
        QFETCH(QString, text);
        QCOMPARE(AppParsing::paymentLinkText(encoded), text);
    }

    // ---- request snapshot ----
    void snapshotStoredForm_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("stored");
        // Each state is written as the text ConnectionState.<name> under the asyncSnapshot key;
        // the data 5 and the error boom are not written at all.
        QTest::newRow("none") << int(ConnectionState::none) << "ConnectionState.none";
        QTest::newRow("waiting") << int(ConnectionState::waiting) << "ConnectionState.waiting";
        QTest::newRow("active") << int(ConnectionState::active) << "ConnectionState.active";
        QTest::newRow("done") << int(ConnectionState::done) << "ConnectionState.done";
    }
    void snapshotStoredForm() {
        QFETCH(int, state);
        QFETCH(QString, stored);
        const Snapshot s{ConnectionState(state), 5, QStringLiteral("boom")};
        QCOMPARE(serializeJson(AsyncSnapshotJsonConvertor::toJson(s)), "{\"asyncSnapshot\":\"" + stored + "\"}");
        // Whatever state was written, reading it back gives a default snapshot.
        QCOMPARE(restoreSnapshot(AsyncSnapshotJsonConvertor::toJson(s)), Snapshot());
    }

    void snapshotNeverSurvivesARestart() {
        // An absent optional snapshot is written as the text null under the same key.
        QCOMPARE(serializeJson(AsyncSnapshotJsonConvertor::toJson(std::optional<Snapshot>())),
                 QStringLiteral("{\"asyncSnapshot\":\"null\"}"));
        // Every stored shape, including a bare number, a bare string and an object without the
        // key, restores to the default snapshot instead of failing.
        for (const char* stored : {"{\"asyncSnapshot\":\"ConnectionState.waiting\"}", "{\"asyncSnapshot\":\"null\"}",
                                   "{}", "5", "\"ConnectionState.done\""}) {
            QCOMPARE(restoreSnapshot(parseJson(QString(stored))), Snapshot());
        }

        // A state written while its request was waiting reads back with a snapshot in the state none.
        StateWithSnapshot state;
        state.index = 2;
        state.snapshot = Snapshot::waiting();
        state.optionalSnapshot = Snapshot::withData(ConnectionState::done, 7);
        const QString json = toJsonText(state);
        // Inside the described struct the snapshots use the same stored form, while the plain
        // index field keeps its value.
        QCOMPARE(json, QStringLiteral("{\"index\":2,\"snapshot\":{\"asyncSnapshot\":\"ConnectionState.waiting\"},"
                                      "\"optionalSnapshot\":{\"asyncSnapshot\":\"ConnectionState.done\"}}"));
        const auto restored = fromJsonText<StateWithSnapshot>(json);
        QCOMPARE(restored.index, 2);
        QCOMPARE(Snapshot(restored.snapshot), Snapshot());
        QVERIFY(restored.optionalSnapshot.has_value());
        QCOMPARE(Snapshot(*restored.optionalSnapshot), Snapshot());

        // An absent snapshot is written as "null" and reads back present; only a missing key stays absent.
        state.optionalSnapshot.reset();
        QVERIFY(toJsonText(state).contains("\"optionalSnapshot\":{\"asyncSnapshot\":\"null\"}"));
        QVERIFY(fromJsonText<StateWithSnapshot>(toJsonText(state)).optionalSnapshot.has_value());
        QVERIFY(!fromJsonText<StateWithSnapshot>("{\"index\":1}").optionalSnapshot.has_value());
    }

    void snapshotFullFormForScreens() {
        // The screen form is a map holding the state's plain name and derived flags such as
        // waiting and hasData.
        const auto v = toVariant(Snapshot::waiting()).toMap();
        QCOMPARE(v.value("connectionState").toString(), QStringLiteral("waiting"));
        QCOMPARE(v.value("waiting").toBool(), true);
        QCOMPARE(v.value("hasData").toBool(), false);
        const Snapshot done = Snapshot::withData(ConnectionState::done, 3);
        // Unlike the stored form, the full JSON form keeps data and error, so both round-trip to
        // an equal snapshot.
        QCOMPARE(fromJson<Snapshot>(toJson(done)), done);
        const Snapshot failed = Snapshot::withError(ConnectionState::none, "boom");
        QCOMPARE(fromJson<Snapshot>(toJson(failed)), failed);
    }

    // ---- delay ----
    void runWithDelay() {
        // The callback fires once 200 ms of virtual time have passed, not at 199 ms; ran is
        // already set before waitFor is called, so advancing the clock alone runs it.
        VirtualClock clock;
        bool ran = false;
        auto task = ::runWithDelay([&] { ran = true; return 42; }, clock);
        clock.advance(std::chrono::milliseconds(199));
        QVERIFY(!ran);
        clock.advance(std::chrono::milliseconds(1));
        QVERIFY(ran);
        QCOMPARE(QCoro::waitFor(std::move(task)), 42);

        // The void overload runs its callback exactly once after the same delay.
        int calls = 0;
        auto voidTask = ::runWithDelay([&] { ++calls; }, clock);
        clock.advance(std::chrono::milliseconds(200));
        QCoro::waitFor(std::move(voidTask));
        QCOMPARE(calls, 1);
    }

    // The callback, and what it holds, lives until it has run (the caller's closure is gone by
    // then), and goes with the task.
    void runWithDelayKeepsItsCallback() {
        VirtualClock clock;
        auto held = std::make_shared<QString>(QStringLiteral("kept"));
        const std::weak_ptr<QString> watch = held;
        {
            // The lambda captures its own copy of the pointer, so after held is reset the task is
            // the only owner, and watch stays alive until the task is destroyed at the end of this
            // block.
            auto task = ::runWithDelay([held] { return *held; }, clock);
            held.reset();
            QVERIFY(!watch.expired());
            clock.advance(std::chrono::milliseconds(200));
            QCOMPARE(QCoro::waitFor(std::move(task)), QStringLiteral("kept"));
        }
        // Destroying the finished task released the callback and, with it, the last owner.
        QVERIFY(watch.expired());
    }
};

QTEST_GUILESS_MAIN(TestTextUtils)
#include "tst_text_utils.moc"
