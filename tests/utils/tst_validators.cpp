/*
 * Checks the validators by name against a virtual clock fixed at noon on 14 March 2024, so the
 * date and age rules always see the same "today". keyOf builds an AppValidators on that clock for
 * each check, looks a validator up by name and returns the key of its failure, with an empty
 * string meaning valid. init puts the clock back before every test function, because the age and
 * start-date tests move it. The file also checks the "$" rewrite that stops a final line break
 * from passing, the translation of every key in both languages, and the QML-facing calls. main
 * sets a zone with a daylight-saving change before Qt starts.
 */
#include "foundation/localization/localization.h"
#include "foundation/utils/app_validators.h"
#include "foundation/utils/field_validators.h"
#include "tests/support/virtual_clock.h"

#include <QTemporaryDir>
#include <QtTest>


namespace {
// The default "today" for every date rule; the start-date and age rows below count from this day.
const QDateTime k14March(QDate(2024, 3, 14), QTime(12, 0));

// Every key a validator may answer; each must be translated in both languages.
const QStringList kKeys = {
    "error_empty_field", "invalid_phone_number", "invalid_email", "validator_birthday", "insured_invalid_age",
    "invalid_insurance_period_start_date", "nearest_possible_date", "error_date_start_policy_more_days",
    "invalid_policy", "enter_policy", "invalid_number_of_contract", "invalid_latin_full_name", "invalid_vu_rus_number",
    "invalid_vu_rus_series", "invalid_passport_rus_number", "invalid_passport_rus_series",
    "invalid_foreign_passport_number", "invalid_foreign_passport_series", "invalid_birth_certificate_number",
    "invalid_birth_certificate_series", "invalid_department_cod", "invalid_number_vin_second",
    "invalid_number_vin_one", "invalid_number_e_pts", "invalid_number_pts", "invalid_number_sts",
    "invalid_series_pts", "invalid_series_sts", "invalid_value", "invalid_range_h_p", "invalid_mas", "invalid_places"};
} // namespace

// The shared clock is a field, so every AppValidators built in a test reads the same time, and any
// test may move it.
class TestValidators : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    VirtualClock m_clock{k14March};

    // The message is only used by validators that take one; a failure with a custom message
    // carries that message as its key.
    QString keyOf(const QString& validator, const QString& text, const QString& message = {}) {
        AppValidators v(m_clock);
        const auto failure = v.byName(validator, message)->validate(text);
        return failure ? failure->key : QString();
    }

private slots:
    void initTestCase() {
        auto& loc = Localization::instance();
        loc.setSettings(std::make_unique<QSettings>(m_dir.filePath("loc.ini"), QSettings::IniFormat));
        loc.loadTables();
        loc.setLocale("ru");
    }
    // Resets the clock that ageAroundBirthdays and startDateCountsCalendarDays move, so the date
    // rows in validators_data always count from 14 March.
    void init() { m_clock.setNow(k14March); }

    // Only "$" anchors become end-of-text; a dollar in a class or escaped stays a dollar.
    void endOnlyAnchor_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("rewritten");
        // In a Qt regular expression "$" also matches just before a final line break, so
        // "123456\n" would pass; "\z" matches only at the very end.
        QTest::newRow("anchor") << R"(^\d{6}$)" << R"(^\d{6}\z)";
        QTest::newRow("alternatives") << R"(^a$|^b$)" << R"(^a\z|^b\z)";
        // A "$" inside a class is a literal dollar and is kept; the escaped "\]" must not be taken
        // as the end of the class, or the closing "$" would be missed.
        QTest::newRow("in a class") << R"(^[$\]]+$)" << R"(^[$\]]+\z)";
        // An escaped "\$" is a literal dollar and stays; only the unescaped last "$" is an anchor.
        QTest::newRow("escaped") << R"(^\$\d+$)" << R"(^\$\d+\z)";
        QTest::newRow("none") << R"([^-])" << R"([^-])";
    }
    void endOnlyAnchor() {
        QFETCH(QString, pattern);
        QFETCH(QString, rewritten);
        QCOMPARE(PatternValidator::endOnly(QRegularExpression(pattern)).pattern(), rewritten);
    }

    // validator, message (getters that take one), text, expected key ("" = valid)
    void validators_data() {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Texts and messages go through fromUtf8 because many rows hold Cyrillic.
        auto row = [](const char* name, const char* validator, const char* text, const char* expected,
                      const char* message = "") {
            QTest::newRow(name) << QString(validator) << QString::fromUtf8(message) << QString::fromUtf8(text)
                                << QString(expected);
        };
        row("required empty", "emptyFieldValidator", "", "error_empty_field");
        // Only an empty text counts as empty: a single blank passes the required check.
        row("required filled", "emptyFieldValidator", " ", "");
        row("password empty", "passwordValidator", "", "error_empty_field");
        row("password filled", "passwordValidator", "secret", "");

        row("phone empty", "phoneValidator", "", "error_empty_field");
        row("phone +7", "phoneValidator", "+7 (900) 123-4567", "");
        row("phone 8", "phoneValidator", "8 (900) 123-4567", "");
        // Only the exact "+7 (900) 123-4567" layout (or with a leading 8) passes; grouping the
        // last digits in pairs, leaving them unformatted, a missing digit or a final line break
        // all fail with the same key.
        row("phone grouped in pairs", "phoneValidator", "+7 (900) 123-45-67", "invalid_phone_number");
        row("phone unformatted", "phoneValidator", "+79001234567", "invalid_phone_number");
        row("phone short", "phoneValidator", "+7 (900) 123-456", "invalid_phone_number");
        row("phone with a final line break", "phoneValidator", "+7 (900) 123-4567\n", "invalid_phone_number");

        row("email empty", "emailValidator", "", "error_empty_field");
        // Blanks around the address are dropped and capitals accepted; yet three blanks alone give
        // invalid_email rather than error_empty_field, so emptiness is judged before the blanks
        // are dropped.
        row("email blanks and capitals", "emailValidator", "  User.Name+tag@Example.COM  ", "");
        row("email cyrillic domain", "emailValidator", "ivan@пример.рф", "");
        row("email quoted local part", "emailValidator", "\"ivan petrov\"@example.com", "");
        row("email one-label domain", "emailValidator", "user@example", "invalid_email");
        row("email two at signs", "emailValidator", "user@@example.com", "invalid_email");
        row("email blank inside", "emailValidator", "us er@example.com", "invalid_email");
        row("email blanks only", "emailValidator", "   ", "invalid_email");

        row("birth date empty", "dateOfBirthValidator", "", "error_empty_field");
        row("birth date no such day", "dateOfBirthValidator", "31.02.2000", "validator_birthday");
        row("birth date single digits", "dateOfBirthValidator", "1.2.2000", "validator_birthday");
        // 2024 is a leap year, so 29 February exists; in 2023 it does not.
        row("birth date leap day", "dateOfBirthValidator", "29.02.2024", "");
        row("birth date leap day in common year", "dateOfBirthValidator", "29.02.2023", "validator_birthday");
        row("birth date trailing text", "dateOfBirthValidator", "12.05.1985x", "validator_birthday");
        row("birth date with a final line break", "dateOfBirthValidator", "12.05.1985\n", "validator_birthday");
        // With its own message the failure key is that message, but an empty text still answers
        // with the standard empty-field key.
        row("own message", "dateOfBirthErrorTextValidator", "31.02.2000", "Дата неверна", "Дата неверна");
        row("own message empty", "dateOfBirthErrorTextValidator", "", "error_empty_field", "Дата неверна");

        // With today 14.03.2024, someone born on 14.03.2006 turns 18 on that very day; born a day
        // later, they are still 17.
        row("age exactly 18", "dateOfBirthAndAgeValidator", "14.03.2006", "");
        row("age one day short", "dateOfBirthAndAgeValidator", "15.03.2006", "insured_invalid_age");
        row("age negative", "dateOfBirthAndAgeValidator", "14.03.2030", "insured_invalid_age");
        row("age bad date", "dateOfBirthAndAgeValidator", "30.02.2000", "validator_birthday");
        row("age empty", "dateOfBirthAndAgeValidator", "", "error_empty_field");

        // The earliest start is today plus 4 days: 14 March gives 18 March, so today, the 17th and
        // any past date get nearest_possible_date.
        row("start today", "dateStartPolicyValidator", "14.03.2024", "nearest_possible_date");
        row("start in 3 days", "dateStartPolicyValidator", "17.03.2024", "nearest_possible_date");
        row("start in 4 days", "dateStartPolicyValidator", "18.03.2024", "");
        // The latest start is 60 days ahead: 31 days from 14 March to 14 April plus 29 to 13 May
        // make 60; 14 May is day 61.
        row("start in 60 days", "dateStartPolicyValidator", "13.05.2024", "");
        row("start in 61 days", "dateStartPolicyValidator", "14.05.2024", "error_date_start_policy_more_days");
        row("start in the past", "dateStartPolicyValidator", "01.01.2020", "nearest_possible_date");
        // A date that does not exist gets its own key, not the too-early one.
        row("start no such day", "dateStartPolicyValidator", "32.03.2024", "invalid_insurance_period_start_date");
        row("start empty", "dateStartPolicyValidator", "", "error_empty_field");

        row("dms bare number", "dmsPolicyNumberValidator", "123456-789-012345", "");
        // Besides the bare three groups, a suffix after a hyphen or a slash is accepted; the rows
        // that follow reject an empty suffix, junk in it and an eleven-digit one.
        row("dms hyphen suffix", "dmsPolicyNumberValidator", "123456-789-012345-678", "");
        row("dms slash suffix", "dmsPolicyNumberValidator", "123456-785-000094/12", "");
        row("dms text ending in slash number", "dmsPolicyNumberValidator", "abc/123", "invalid_policy");
        row("dms trailing hyphen", "dmsPolicyNumberValidator", "123456-789-012345-", "invalid_policy");
        row("dms prefix with junk", "dmsPolicyNumberValidator", "123456-789-012345-x", "invalid_policy");
        row("dms suffix too long", "dmsPolicyNumberValidator", "123456-789-012345-12345678901", "invalid_policy");
        row("dms empty", "dmsPolicyNumberValidator", "", "error_empty_field");
        row("dms with a final line break", "dmsPolicyNumberValidator", "123456-789-012345\n", "invalid_policy");

        row("policy ok", "policyNumberValidator", "123456-789-012345", "");
        // The right digits without their hyphens answer enter_policy rather than a format error.
        row("policy unformatted", "policyNumberValidator", "123456789012345", "enter_policy");
        row("contract ok", "contractNumberValidator", "123456-789-012345", "");
        row("contract bad", "contractNumberValidator", "123456-789-01234", "invalid_number_of_contract");

        row("name ok", "nameValid", "Анна-Мария", "", "Bad name");
        row("name ends with hyphen", "nameValid", "Анна-", "Bad name", "Bad name");
        row("name empty", "nameValid", "", "error_empty_field", "Bad name");
        row("latin ok", "latinFullName", "Ivanov Ivan", "");
        row("latin cyrillic", "latinFullName", "Иванов", "invalid_latin_full_name");
        row("latin ends with digit", "latinFullName", "Ivanov1", "invalid_latin_full_name");

        row("licence number", "osagoVUNumberRus", "123456", "");
        row("licence number with bracket", "osagoVUNumberRus", "[12345", "invalid_vu_rus_number");
        row("licence number short", "osagoVUNumberRus", "12345", "invalid_vu_rus_number");
        row("licence series", "osagoVUSeriesRus", "1234", "");
        row("licence series with bracket", "osagoVUSeriesRus", "[123", "invalid_vu_rus_series");
        row("passport number", "osagoPassportRusNumber", "123456", "");
        row("passport number long", "osagoPassportRusNumber", "1234567", "invalid_passport_rus_number");
        row("passport series", "osagoPassportRusSeries", "1234", "");
        row("passport series with bracket", "osagoPassportRusSeries", "[123", "invalid_passport_rus_series");
        // Latin and Cyrillic letters mix freely; hyphens, brackets and eleven characters do not
        // pass.
        row("foreign number mix", "osagoForeignPassportNumber", "AB12Жё", "");
        row("foreign number hyphen", "osagoForeignPassportNumber", "AB-12", "invalid_foreign_passport_number");
        row("foreign number bracket", "osagoForeignPassportNumber", "[AB", "invalid_foreign_passport_number");
        row("foreign number eleven", "osagoForeignPassportNumber", "12345678901", "invalid_foreign_passport_number");
        row("foreign series", "osagoForeignPassportSeries", "X1", "");
        row("foreign series blank", "osagoForeignPassportSeries", "X 1", "invalid_foreign_passport_series");
        row("birth certificate number", "osagoBirthCertificateNumber", "123456", "");
        row("birth certificate number bracket", "osagoBirthCertificateNumber", "[12345",
            "invalid_birth_certificate_number");
        row("birth certificate series 4", "osagoBirthCertificateSeries", "1234", "");
        // Birth certificate series accept from 4 to 9 characters; 3 and 10 fail.
        row("birth certificate series 9", "osagoBirthCertificateSeries", "123456789", "");
        row("birth certificate series 3", "osagoBirthCertificateSeries", "123", "invalid_birth_certificate_series");
        row("birth certificate series 10", "osagoBirthCertificateSeries", "1234567890",
            "invalid_birth_certificate_series");
        row("department", "departmentCod", "123-456", "");
        row("department unformatted", "departmentCod", "123456", "invalid_department_cod");

        row("vin ok", "osagoVinNumberValidator", "1HGCM82633A004352", "");
        row("vin empty", "osagoVinNumberValidator", "", "error_empty_field");
        // Two keys for a VIN: a hyphen or underscore at the end gives invalid_number_vin_second,
        // while a letter at the end of 16 characters or a caret inside gives
        // invalid_number_vin_one.
        row("vin 16 ending in a letter", "osagoVinNumberValidator", "1HGCM82633A0043A", "invalid_number_vin_one");
        row("vin ending in hyphen", "osagoVinNumberValidator", "1HGCM82633A00435-", "invalid_number_vin_second");
        row("vin ending in underscore", "osagoVinNumberValidator", "1HGCM82633A00435_", "invalid_number_vin_second");
        row("vin with caret", "osagoVinNumberValidator", "1HGCM8^633A004352", "invalid_number_vin_one");
        row("epts", "osagoEPTSNumberValidator", "123456789012345", "");
        row("epts short", "osagoEPTSNumberValidator", "12345678901234", "invalid_number_e_pts");
        row("pts number", "osagoPTSNumberValidator", "123456", "");
        row("pts number letters", "osagoPTSNumberValidator", "12345a", "invalid_number_pts");
        row("sts number", "osagoSTSNumberValidator", "123456", "");
        row("sts number short", "osagoSTSNumberValidator", "12345", "invalid_number_sts");
        row("pts series", "osagoPTSSeriesValidator", "12АБ", "");
        row("pts series digits", "osagoPTSSeriesValidator", "1234", "invalid_series_pts");
        row("sts series digits", "osagoSTSSeriesValidator", "1234", "");
        row("sts series symbol", "osagoSTSSeriesValidator", "12A!", "invalid_series_sts");

        // Whole numbers from 0 to 999; a negative number or letters get invalid_value, while an
        // empty text is still the empty-field case.
        row("range 0", "rangeValidator", "0", "");
        row("range 999", "rangeValidator", "999", "");
        row("range 1000", "rangeValidator", "1000", "invalid_value");
        row("range negative", "rangeValidator", "-1", "invalid_value");
        row("range text", "rangeValidator", "abc", "invalid_value");
        row("range empty", "rangeValidator", "", "error_empty_field");
        // Engine power starts at 20; mass runs from 3.5 to 100 and needs a decimal point, since
        // "3,5" fails; places run from 5 to 110.
        row("power 19", "rangePowerEngineValidator", "19", "invalid_range_h_p");
        row("power 20", "rangePowerEngineValidator", "20", "");
        row("mass 3.5", "rangeMassValidator", "3.5", "");
        row("mass 100", "rangeMassValidator", "100", "");
        row("mass 3.4", "rangeMassValidator", "3.4", "invalid_mas");
        row("mass 100.5", "rangeMassValidator", "100.5", "invalid_mas");
        row("mass decimal comma", "rangeMassValidator", "3,5", "invalid_mas");
        row("places 5", "rangePlacesValidator", "5", "");
        row("places 110", "rangePlacesValidator", "110", "");
        row("places 4", "rangePlacesValidator", "4", "invalid_places");
        row("places 111", "rangePlacesValidator", "111", "invalid_places");

        // noValidate accepts anything, the empty text included.
        row("no validation empty", "noValidate", "", "");
        row("no validation text", "noValidate", "anything", "");
    }
    void validators() {
        QFETCH(QString, validator);
        QFETCH(QString, message);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(keyOf(validator, text, message), expected);
    }

    void ageAroundBirthdays_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<bool>("valid");
        // Born on 29 February 2004, a person counts as 18 only from 1 March 2022, since 2022 has
        // no 29 February.
        QTest::newRow("leap-day birth, 28 Feb of the 18th year") << QDate(2022, 2, 28) << "29.02.2004" << false;
        QTest::newRow("leap-day birth, 1 Mar of the 18th year") << QDate(2022, 3, 1) << "29.02.2004" << true;
        QTest::newRow("end of year, day before") << QDate(2024, 12, 30) << "31.12.2006" << false;
        QTest::newRow("end of year, the day") << QDate(2024, 12, 31) << "31.12.2006" << true;
    }
    void ageAroundBirthdays() {
        QFETCH(QDate, today);
        QFETCH(QString, birth);
        QFETCH(bool, valid);
        // The clock is set to 23:59, so these rows also show the birthday is judged by the
        // calendar date, not by the hour.
        m_clock.setNow(QDateTime(today, QTime(23, 59)));
        QCOMPARE(keyOf("dateOfBirthAndAgeValidator", birth).isEmpty(), valid);
    }

    // From 28 March the earliest start is 1 April and the latest 27 May: 31 days to 28 April plus
    // 29 to 27 May make 60.
    void startDateCountsCalendarDays() {
        // Across the spring clock change (this test runs in Europe/Berlin) a local-midnight
        // difference is 4 days minus an hour; calendar days still count 4.
        m_clock.setNow(QDateTime(QDate(2024, 3, 28), QTime(0, 30)));
        // The seconds check runs only where the zone data exists; the date checks below run
        // regardless.
        if (QFile::exists("/usr/share/zoneinfo/Europe/Berlin"))
            QCOMPARE(QDateTime(QDate(2024, 3, 28), QTime(0, 0)).secsTo(QDateTime(QDate(2024, 4, 1), QTime(0, 0))),
                     4 * 86400 - 3600);
        QCOMPARE(keyOf("dateStartPolicyValidator", "01.04.2024"), QString());
        QCOMPARE(keyOf("dateStartPolicyValidator", "31.03.2024"), QStringLiteral("nearest_possible_date"));
        QCOMPARE(keyOf("dateStartPolicyValidator", "27.05.2024"), QString());
        QCOMPARE(keyOf("dateStartPolicyValidator", "28.05.2024"), QStringLiteral("error_date_start_policy_more_days"));
    }

    void messagesAreTranslatedTexts() {
        // The empty-field text must be a space plus the translation; comparing with "
        // error_empty_field" checks that the key itself was not passed through untranslated.
        Localization::instance().setLocale("ru");
        AppValidators v(m_clock);
        const auto empty = v.emptyFieldValidator()->validate("");
        QVERIFY(empty);
        QCOMPARE(empty->text, QLatin1Char(' ') + translate("error_empty_field"));
        QVERIFY(empty->text.size() > 1 && empty->text != QStringLiteral(" error_empty_field"));

        const auto nearest = v.dateStartPolicyValidator()->validate("17.03.2024");
        QVERIFY(nearest);
        // The too-early message ends with the earliest allowed date, 18.03.2024 for today's 14
        // March.
        QCOMPARE(nearest->text, translate("nearest_possible_date") + QStringLiteral(" 18.03.2024"));

        // The language is fixed when the validator is built.
        Localization::instance().setLocale("ru");
        const QString ruText = translate("invalid_phone_number");
        // The validator built under "ru" keeps its Russian text after the switch to "en", while
        // one built after the switch does not.
        auto phoneRu = v.phoneValidator();
        Localization::instance().setLocale("en");
        QCOMPARE(phoneRu->validate("123")->text, ruText);
        QVERIFY(v.phoneValidator()->validate("123")->text != ruText);
        // Puts the locale back, so the tests that run later compare against Russian texts.
        Localization::instance().setLocale("ru");
    }

    void everyKeyIsTranslated() {
        // Each key in kKeys must exist in both tables; the failure message names the language and
        // the key.
        for (const QString lang : {"ru", "en"}) {
            Localization::instance().setLocale(lang);
            for (const auto& key : kKeys)
                QVERIFY2(Localization::instance().contains(key), qPrintable(lang + ": " + key));
        }
        Localization::instance().setLocale("ru");
    }

    void qmlFacade() {
        AppValidators v(m_clock);
        // validateKey answers the key, validate the translated text or an empty string, and
        // isValid a bool.
        QCOMPARE(v.validateKey(AppValidators::PhoneValidator, "123"), QStringLiteral("invalid_phone_number"));
        QCOMPARE(v.validate(AppValidators::PhoneValidator, "123"), translate("invalid_phone_number"));
        QCOMPARE(v.validate(AppValidators::PhoneValidator, "+7 (900) 123-4567"), QString());
        QVERIFY(v.isValid(AppValidators::NoValidate, ""));
        QCOMPARE(v.validate(AppValidators::NameValid, "Анна-", "Плохое имя"), QStringLiteral("Плохое имя"));
        // Every one of the 33 names must resolve through byName; the "m" message covers validators
        // that need one.
        QCOMPARE(AppValidators::names().size(), 33);
        for (const auto& name : AppValidators::names()) QVERIFY2(v.byName(name, "m"), qPrintable(name));
    }
};

// A custom main instead of QTEST_MAIN, so that TZ is set before the QCoreApplication exists.
int main(int argc, char** argv) {
    // A zone with a daylight-saving change, set before Qt reads the local zone.
    qputenv("TZ", "Europe/Berlin");
    QCoreApplication app(argc, argv);
    TestValidators test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_validators.moc"
