// The checks and masks of the travel and mortgage forms on a fixed today (31 August 2023: six
// months on is 2 March 2024), and the date mode of the travel text field.

#include "foundation/localization/localization.h"
#include "foundation/presentation/kit/date_mask_field.h"
#include "features/product/domain/product_formatters.h"
#include "features/product/domain/product_validators.h"
#include "tests/support/travel_samples.h"
#include "tests/support/virtual_clock.h"

#include <QtTest>

using namespace travel_samples;

namespace {
ProductAddressEntity withoutHouse() {
    ProductAddressEntity a = address();
    a.house.reset();
    return a;
}
ProductAddressEntity emptyHouse() {
    ProductAddressEntity a = address();
    a.house = QString();
    return a;
}
} // namespace

// Every date row is measured against this fixed instant: 31.08.2023 is "today" for the birthday
// and age checks, and the contract start limits in the rows follow from it.
class TestProductValidators : public QObject {
    Q_OBJECT
    VirtualClock m_clock{QDateTime(QDate(2023, 8, 31), QTime(23, 30))};

    // Maps a row's validator name and argument to a validator made by a local ProductValidators on
    // the test clock, and returns nullptr for an unknown name so that checks() fails on its
    // QVERIFY. The argument picks the Russian rules when it is "rus", picks the sample address
    // variant, or is the contract start text for contractEndDate.
    FieldValidatorPtr build(const QString& name, const QString& arg) const {
        const ProductValidators v(m_clock);
        if (name == "empty") return v.empty();
        if (name == "noValidate") return v.noValidate();
        if (name == "phone") return v.phone();
        if (name == "email") return v.email();
        if (name == "date") return v.date();
        if (name == "dateMask") return v.dateMask();
        if (name == "birthday") return v.birthday();
        if (name == "age") return v.age();
        if (name == "departmentCode") return v.departmentCode();
        if (name == "series") return v.series(arg == "rus");
        if (name == "number") return v.number(arg == "rus");
        if (name == "exactAddress") {
            // "none" passes no address at all, and "no house" passes one whose house is unset;
            // both rows expect kladr_error. An address whose house is an empty string passes.
            if (arg == "none") return v.exactAddress(std::nullopt);
            if (arg == "no house") return v.exactAddress(withoutHouse());
            if (arg == "empty house") return v.exactAddress(emptyHouse());
            return v.exactAddress(address());
        }
        if (name == "contractStartDate") return v.contractStartDate();
        if (name == "contractEndDate") return v.contractEndDate(arg);
        return nullptr;
    }

private slots:
    // Localized messages are compared as Russian text, so the tables must be loaded and the locale
    // set before any validator builds its messages.
    void initTestCase() {
        Localization::instance().loadTables();
        Localization::instance().setLocale(QStringLiteral("ru"));
    }

    void checks_data() {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");     // empty: passes
        QTest::addColumn<QString>("message"); // empty: not checked
        // These are shorthands for the keys of the empty-field, unparseable-date and
        // nearest-possible-date errors, which many rows share.
        const QString E = "error_empty_field", D = "invalid_date", N = "nearest_possible_date";
        QTest::newRow("empty: blank passes") << "empty" << "" << " " << "" << "";
        QTest::newRow("empty: nothing") << "empty" << "" << "" << E << "Заполните поле";
        QTest::newRow("no check") << "noValidate" << "" << "" << "" << "";
        QTest::newRow("phone +7") << "phone" << "" << "+7 (900) 123-4567" << "" << "";
        QTest::newRow("phone 8") << "phone" << "" << "8 (900) 123-4567" << "" << "";
        // Only the "+7 (xxx) xxx-xxxx" and "8 (xxx) xxx-xxxx" shapes pass. Bare digits, a +0 code
        // and a trailing line break are all rejected.
        QTest::newRow("phone bare digits") << "phone" << "" << "89001234567" << "invalid_phone_number" << "";
        QTest::newRow("phone +0") << "phone" << "" << "+0 (900) 123-4567" << "invalid_phone_number" << "";
        QTest::newRow("phone line break") << "phone" << "" << "+7 (900) 123-4567\n" << "invalid_phone_number" << "";
        QTest::newRow("phone empty") << "phone" << "" << "" << E << "";
        QTest::newRow("email trimmed") << "email" << "" << " ivanov@example.ru " << "" << "";
        QTest::newRow("email broken") << "email" << "" << "ivanov@" << "invalid_email" << "";
        QTest::newRow("department") << "departmentCode" << "" << "770-001" << "" << "";
        QTest::newRow("department without hyphen") << "departmentCode" << "" << "770001" << "invalid_product.department_cod" << "";
        QTest::newRow("rus number") << "number" << "rus" << "123456" << "" << "";
        QTest::newRow("rus number short") << "number" << "rus" << "12345" << "invalid_product.number" << "";
        // A foreign number is digits only, up to 12 of them. Twelve digits pass, thirteen fail,
        // and any letter or hyphen fails.
        QTest::newRow("foreign number") << "number" << "foreign" << "123456789012" << "" << "";
        QTest::newRow("foreign number too long") << "number" << "foreign" << "1234567890123" << "invalid_product.number" << "";
        QTest::newRow("foreign number letter") << "number" << "foreign" << "A" << "invalid_product.number" << "";
        QTest::newRow("foreign number hyphen") << "number" << "foreign" << "-" << "invalid_product.number" << "";
        QTest::newRow("foreign number with a letter") << "number" << "foreign" << "12A4" << "invalid_product.number" << "";
        QTest::newRow("rus series") << "series" << "rus" << "4510" << "" << "";
        QTest::newRow("rus series short") << "series" << "rus" << "451" << "invalid_product.series" << "";
        // A foreign series may mix Latin and Cyrillic letters with digits, up to ten characters.
        // Eleven characters or a symbol fail.
        QTest::newRow("foreign series") << "series" << "foreign" << "AB12Жё" << "" << "";
        QTest::newRow("foreign series 11") << "series" << "foreign" << "ABCDEFGHIJK" << "invalid_product.series" << "";
        QTest::newRow("foreign series symbol") << "series" << "foreign" << "A-1" << "invalid_product.series" << "";
        // The plain date check accepts the leap day 29.02.2024 but needs a two-digit day.
        QTest::newRow("date") << "date" << "" << "29.02.2024" << "" << "";
        QTest::newRow("date short day") << "date" << "" << "1.02.2023" << D << "";
        // In the mask, the untouched placeholder counts as empty, while a partly typed mask or an
        // impossible date such as 31 February is an invalid date.
        QTest::newRow("mask placeholder") << "dateMask" << "" << "ДД.ММ.ГГГГ" << E << "";
        QTest::newRow("mask half typed") << "dateMask" << "" << "12.ММ.ГГГГ" << D << "";
        QTest::newRow("mask 31 february") << "dateMask" << "" << "31.02.2023" << D << "";
        QTest::newRow("mask short day") << "dateMask" << "" << "1.02.2023" << D << "";
        QTest::newRow("mask empty") << "dateMask" << "" << "" << E << "";
        QTest::newRow("birthday today") << "birthday" << "" << "31.08.2023" << "" << "";
        QTest::newRow("birthday tomorrow") << "birthday" << "" << "01.09.2023" << D << "";
        // A person born 31.08.2005 turns 18 on the clock's day and passes; someone born a day
        // later is still 17 and fails with invalid_age.
        QTest::newRow("18 today") << "age" << "" << "31.08.2005" << "" << "";
        QTest::newRow("18 tomorrow") << "age" << "" << "01.09.2005" << "invalid_age" << "";
        QTest::newRow("born tomorrow") << "age" << "" << "01.09.2023" << "invalid_age" << "";
        QTest::newRow("age no date") << "age" << "" << "31.02.2000" << D << "";
        QTest::newRow("address none") << "exactAddress" << "none" << "г Москва" << "kladr_error" << "";
        QTest::newRow("address without house") << "exactAddress" << "no house" << "г Москва" << "kladr_error" << "";
        QTest::newRow("address empty house") << "exactAddress" << "empty house" << "г Москва" << "" << "";
        QTest::newRow("address exact") << "exactAddress" << "" << "г Москва" << "" << "";
        QTest::newRow("address field empty") << "exactAddress" << "none" << "" << E << "";
        // With today 31.08.2023, tomorrow is too early and the message names 02.09.2023, the
        // earliest start. 02.03.2024 is the last allowed start, and one day past it the message
        // names that limit.
        QTest::newRow("start tomorrow") << "contractStartDate" << "" << "01.09.2023" << N
                                        << "Ближайшая возможная дата: 02.09.2023";
        QTest::newRow("start in two days") << "contractStartDate" << "" << "02.09.2023" << "" << "";
        QTest::newRow("start on the limit") << "contractStartDate" << "" << "02.03.2024" << "" << "";
        QTest::newRow("start past the limit") << "contractStartDate" << "" << "03.03.2024" << N
                                              << "Ближайшая возможная дата: 02.03.2024";
        QTest::newRow("start placeholder") << "contractStartDate" << "" << "ДД.ММ.ГГГГ" << E << "";
        // The argument is the start date 01.06.2024. An end on the start names 02.06.2024 as the
        // nearest date. 31.05.2025 is 364 days later and passes, while 01.06.2025 is 365 days
        // later and fails.
        QTest::newRow("end on the start") << "contractEndDate" << "01.06.2024" << "01.06.2024" << N
                                          << "Ближайшая возможная дата: 02.06.2024";
        QTest::newRow("end a day later") << "contractEndDate" << "01.06.2024" << "02.06.2024" << "" << "";
        QTest::newRow("end 364 days later") << "contractEndDate" << "01.06.2024" << "31.05.2025" << "" << "";
        QTest::newRow("end 365 days later") << "contractEndDate" << "01.06.2024" << "01.06.2025" << "error_end_date_more_days"
                                            << "Срок поездки не больше 365 дней";
        QTest::newRow("end before start") << "contractEndDate" << "01.06.2024" << "01.01.2024" << N << "";
        // When the start text is not a date or is empty, the end date is checked only for its own
        // format, so any parseable date passes.
        QTest::newRow("end, start no date") << "contractEndDate" << "31.02.2024" << "01.06.2030" << "" << "";
        QTest::newRow("end, start empty") << "contractEndDate" << "" << "01.06.2024" << "" << "";
        QTest::newRow("end no date") << "contractEndDate" << "01.06.2024" << "1.6.2024" << D << "";
    }
    // A null result means the text passed, so it is compared as an empty key. Each row that gives
    // a message also gives a non-empty key, so result is set when its text is read.
    void checks() {
        QFETCH(QString, validator);
        QFETCH(QString, arg);
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, message);
        const FieldValidatorPtr v = build(validator, arg);
        QVERIFY(v);
        const auto result = v->validate(text);
        QCOMPARE(result ? result->key : QString(), key);
        if (!message.isEmpty()) QCOMPARE(result->text, message);
    }

    // The start text "soon" cannot be parsed, yet building the end validator must still produce
    // readable messages.
    void endMessageWithoutAStart() {
        const auto v = ProductValidators(m_clock).contractEndDate(QStringLiteral("soon"));
        // Only the start's own checks would fail; the messages stay usable.
        const auto members = std::static_pointer_cast<const MultiValidator>(v)->members();
        // The fifth member of the multi-validator built by contractEndDate carries the
        // nearest-date message. With no start date it keeps only the bare label, with nothing
        // appended.
        QCOMPARE(members.at(4)->message().text, QStringLiteral("Ближайшая возможная дата:"));
    }

    // Each row feeds pasted text into an empty field and expects what the formatters keep. The
    // formatter column is a name, plus "rus", "foreign", "cyrillic" or "any" where the factory
    // takes a flag.
    void masks_data() {
        QTest::addColumn<QString>("formatter");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("foreign number capped") << "number foreign" << "123456789012345" << "123456789012";
        QTest::newRow("foreign number digits only") << "number foreign" << "12-34 AB56" << "123456";
        QTest::newRow("rus number") << "number rus" << "1234567" << "123456";
        QTest::newRow("rus series") << "series rus" << "45101" << "4510";
        QTest::newRow("foreign series") << "series foreign" << "AB-12 жЁ" << "AB12жЁ";
        // The Cyrillic name filter keeps hyphen and space but drops Latin letters and digits. The
        // "any" variant keeps both alphabets.
        QTest::newRow("cyrillic names") << "insured cyrillic" << "Иван-Петров Smith1" << "Иван-Петров ";
        QTest::newRow("latin names kept") << "insured any" << "Anna-Мария 2" << "Anna-Мария ";
        QTest::newRow("in latin") << "inLatin" << "Ivan Petrov-Vodkin Иван1" << "Ivan Petrov-Vodkin ";
        QTest::newRow("in russian") << "inRus" << "Иван Петров-Водкин Ivan" << "Иван Петров-Водкин ";
        // SNILS digits are grouped as 3-3-3 and 2. The department code gets a hyphen after the
        // third digit.
        QTest::newRow("snils") << "snils" << "12345678901" << "123-456-789 01";
        QTest::newRow("department") << "departmentCode" << "770001" << "770-001";
        // The INN filter drops the hyphen, keeps Latin and Cyrillic letters and digits, and stops
        // at twelve characters.
        QTest::newRow("inn") << "innFormatter" << "12ab-34ЖЖ5678901" << "12ab34ЖЖ5678";
        QTest::newRow("blood pressure") << "bloodPressure" << "120/80 mm" << "120/80";
    }
    void masks() {
        QFETCH(QString, formatter);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QList<TextInputFormatterPtr> list;
        const QStringList f = formatter.split(' ');
        // number() already returns a list of formatters, while every other factory returns one
        // formatter that is wrapped in a single-item list. f.value(1) is empty when no second word
        // was given, which yields false.
        if (f[0] == "number") list = ProductFormatters::number(f.value(1) == "rus");
        else if (f[0] == "series") list = {ProductFormatters::series(f.value(1) == "rus")};
        else if (f[0] == "insured") list = {ProductFormatters::insured(f.value(1) == "cyrillic")};
        else if (f[0] == "inLatin") list = {ProductFormatters::inLatin()};
        else if (f[0] == "inRus") list = {ProductFormatters::inRus()};
        else if (f[0] == "snils") list = {ProductFormatters::snils()};
        else if (f[0] == "departmentCode") list = {ProductFormatters::departmentCode()};
        else if (f[0] == "innFormatter") list = {ProductFormatters::innFormatter()};
        else if (f[0] == "bloodPressure") list = {ProductFormatters::bloodPressure()};
        // An unknown formatter name leaves the list empty, and this line turns that into a failure
        // instead of a silent pass.
        QVERIFY(!list.isEmpty());
        // The edit goes from an empty value to the pasted text with cursor -1, and every formatter
        // in the list is applied to the result.
        QCOMPARE(applyFormatters(list, TextEditValue{}, TextEditValue{pasted, -1}).text, kept);
    }

    // Each row gives the raw text after an edit, the mask text that format() rebuilds from its
    // digits, and where the cursor lands after the last digit.
    void dateField_data() {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::newRow("placeholder") << "ДД.ММ.ГГГГ" << "ДД.ММ.ГГГГ" << 0;
        QTest::newRow("first digit") << "1ДД.ММ.ГГГГ" << "1Д.ММ.ГГГГ" << 1;
        QTest::newRow("day typed") << "12Д.ММ.ГГГГ" << "12.ММ.ГГГГ" << 2;
        QTest::newRow("eight digits") << "12.34.5678" << "12.34.5678" << 10;
        QTest::newRow("ninth digit ignored") << "12.34.56789" << "12.34.5678" << 10;
        // Deleting a day digit shifts the remaining seven digits left into the slots, so the last
        // year slot falls back to its placeholder letter and the cursor sits at 9.
        QTest::newRow("deleted in the day") << "1.34.5678" << "13.45.678Г" << 9;
        // Clearing the field restores the full placeholder with the cursor at 0.
        QTest::newRow("everything deleted") << "" << "ДД.ММ.ГГГГ" << 0;
    }
    void dateField() {
        QFETCH(QString, edited);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        const QString formatted = DateMaskField::format(edited);
        QCOMPARE(formatted, text);
        QCOMPARE(DateMaskField::cursorAfterLastNumber(formatted), cursor);
        // These two checks do not depend on the row. The cursor helper also works on non-date
        // text: in "+7 (" it lands just after the 7.
        QCOMPARE(DateMaskField::placeholder(), QStringLiteral("ДД.ММ.ГГГГ"));
        QCOMPARE(DateMaskField::cursorAfterLastNumber(QStringLiteral("+7 (")), 2);
    }
};

// The test runs with a non-GUI application object, since it only drives validators, formatters and
// the static mask helpers.
QTEST_GUILESS_MAIN(TestProductValidators)
#include "tst_product_validators.moc"
