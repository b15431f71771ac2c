/*
 * Checks the app's input formatters by feeding them text as edits. typeInto plays a string into an
 * empty field one character at a time, each result becoming the old value of the next edit, while
 * edits applies one arbitrary edit with its cursor and checks text and cursor together. Further
 * tests cover the masks and fresh instances the getters return, word capitalisation, the AppRegExp
 * patterns and the shared letters-and-digits class. Formatters are looked up by name, and a chain
 * written with '+' applies them in order.
 */
#include "foundation/utils/app_constants.h"
#include "foundation/utils/app_formatters.h"
#include "foundation/utils/app_reg_exp.h"

#include <QtTest>

namespace {
QList<TextInputFormatterPtr> chain(const QString& names) {
    QList<TextInputFormatterPtr> out;
    // Each name in the '+'-separated list is looked up separately; an unknown name gives a null
    // pointer, as a later test shows.
    for (const auto& n : names.split('+')) out << AppFormatters::byName(n);
    return out;
}

// Types the characters one by one at the end of the field, as a keyboard would.
TextEditValue typeInto(const QList<TextInputFormatterPtr>& formatters, const QString& typed) {
    TextEditValue field;
    for (QChar c : typed) {
        // The edit appends at the end with the cursor after the new character, and the previous
        // formatted value is passed as the old one, so a refused character leaves the field as it
        // was.
        const QString edited = field.text + c;
        field = applyFormatters(formatters, field, {edited, int(edited.size())});
    }
    return field;
}
} // namespace

class TestFormatters : public QObject {
    Q_OBJECT
private slots:
    void typing_data() {
        QTest::addColumn<QString>("formatters");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // Typing 12051985 fills the mask ##.##.*###: a dot goes in after the second and the fourth
        // digit, giving 12.05.1985.
        QTest::newRow("date") << "birthDateFormatter" << "12051985" << "12.05.1985";
        QTest::newRow("date 2024") << "birthDateFormatter" << "01012024" << "01.01.2024";
        // These rows show which digits the year's first slot takes: 1 and 2 pass, while 0, 3 and 9
        // are dropped. In 120501985 the dropped 0 lets the following 1985 fill the year.
        QTest::newRow("date year starting 0") << "birthDateFormatter" << "120501985" << "12.05.1985";
        QTest::newRow("date year starting 3 refused") << "birthDateFormatter" << "12053" << "12.05";
        QTest::newRow("date year starting 9 refused") << "birthDateFormatter" << "12059" << "12.05";
        QTest::newRow("date stops after the year") << "birthDateFormatter" << "1205198512" << "12.05.1985";
        QTest::newRow("date typed dots taken as literals") << "birthDateFormatter" << "12.05.1985" << "12.05.1985";
        QTest::newRow("date letters refused") << "birthDateFormatter" << "a1b2" << "12";
        // Ten digits follow the fixed +7 prefix, and digits beyond the mask are dropped.
        QTest::newRow("phone") << "phoneNumberFormatter" << "9001234567" << "+7 (900) 123-4567";
        QTest::newRow("phone first digit") << "phoneNumberFormatter" << "9" << "+7 (9";
        QTest::newRow("phone extra digits ignored") << "phoneNumberFormatter" << "900123456789" << "+7 (900) 123-4567";
        QTest::newRow("policy") << "policyNumberFormatter" << "1234567890123456" << "123456-789-012345";
        QTest::newRow("six digits") << "osagoSTSNumberFormatter" << "12a34567" << "123456";
        QTest::newRow("four digits") << "osagoPassportRusSeriesFormatter" << "12345" << "1234";
        QTest::newRow("department code") << "osagoDepartmentCod" << "1234567" << "123-456";
        // Latin and Cyrillic letters, Ё and ё included, and digits are kept, and the mask's ten
        // slots drop the eleventh character, Z.
        QTest::newRow("foreign passport mix") << "osagoForeignPassportSeriesFormatter" << "AB12ЖЁё9x0Z" << "AB12ЖЁё9x0";
        QTest::newRow("foreign passport symbols refused")
            << "osagoForeignPassportSeriesFormatter" << "A-B C!1_" << "ABC1";
        QTest::newRow("birth certificate series") << "osagoBirthCertificateSeriesFormatter" << "1234567890" << "123456789";
        QTest::newRow("vin seventeen") << "osagoVinNumberFormatter" << "1HGCM82633A004352X" << "1HGCM82633A004352";
        QTest::newRow("vin upper-cased") << "alwaysToUpperCaseFormatter+osagoVinNumberFormatter" << "1hgcm82633a00435ж"
                                         << "1HGCM82633A00435Ж";
        QTest::newRow("epts fifteen") << "osagoEPTSNumberFormatter" << "1234567890123456" << "123456789012345";
        // In the PTS series the first two slots take digits and the next two take letters, so in
        // 123Б the third digit is refused; the STS series takes digits first, then letters or
        // digits.
        QTest::newRow("pts series") << "osagoPTSSeriesFormatter" << "12АБ" << "12АБ";
        QTest::newRow("pts series digit refused in letters") << "osagoPTSSeriesFormatter" << "123Б" << "12Б";
        QTest::newRow("sts series letters or digits") << "osagoSTSSeriesFormatter" << "12A9" << "12A9";
        QTest::newRow("sts series letter refused in digits") << "osagoSTSSeriesFormatter" << "A12bc" << "12bc";
        QTest::newRow("days") << "daysInYear" << "3651" << "365";
        // Letters, hyphens and spaces survive, while the apostrophe and the digit are dropped,
        // leaving a trailing space.
        QTest::newRow("name") << "nameFormatter" << "Anna-Мария O'Neil 2" << "Anna-Мария ONeil ";
        QTest::newRow("upper-casing alone") << "alwaysToUpperCaseFormatter" << "abcё" << "ABCЁ";
        // The decimal keyboard's comma is the decimal point; what the text is, the field's check says.
        QTest::newRow("decimal comma") << "decimalPointFormatter" << "7,5" << "7.5";
        QTest::newRow("decimal point") << "decimalPointFormatter" << "7.5" << "7.5";
        QTest::newRow("decimal comma last") << "decimalPointFormatter" << "7," << "7.";
        QTest::newRow("decimal comma first") << "decimalPointFormatter" << ",5" << ".5";
        QTest::newRow("decimal two commas") << "decimalPointFormatter" << "7,5,1" << "7.5.1";
    }
    void typing() {
        QFETCH(QString, formatters);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        const auto result = typeInto(chain(formatters), typed);
        QCOMPARE(result.text, expected);
        // The cursor must end after the last character, whatever literals the formatter added.
        QCOMPARE(result.cursorOrEnd(), int(expected.size()));
    }

    // One edit of a field: the previous text, the edited text with its cursor, the result.
    void edits_data() {
        QTest::addColumn<QString>("formatter");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCursor");
        // Pasted with the cursor at 18, the text loses its extra hyphen and the cursor follows to
        // the new end, 17.
        QTest::newRow("paste formatted phone") << "phoneNumberFormatter" << "" << "+7 (900) 123-45-67" << 18
                                               << "+7 (900) 123-4567" << 17;
        QTest::newRow("paste bare date") << "birthDateFormatter" << "" << "12051985" << 8 << "12.05.1985" << 10;
        QTest::newRow("backspace last digit drops the literal") << "birthDateFormatter" << "12.05.1" << "12.05." << 6
                                                                << "12.05" << 5;
        // Deleting the dot at index 2 takes the 2 before it as well: the digits 1, 0 and 5 refill
        // the mask as 10.5, and the cursor lands after the 1.
        QTest::newRow("backspace over a literal deletes the digit before it")
            << "birthDateFormatter" << "12.05" << "1205" << 2 << "10.5" << 1;
        // The typed 7 pushes every later digit one slot right. 1, 7, 2, 0 and 5 fill 17.20., the 5
        // landing on the year's first slot is refused, and 1985 completes the year; the cursor
        // stays at 2.
        QTest::newRow("insert in the middle shifts and re-checks")
            << "birthDateFormatter" << "12.05.1985" << "172.05.1985" << 2 << "17.20.1985" << 2;
        // The refused x leaves the old text, and the cursor steps back from 3 to 2.
        QTest::newRow("refused character keeps text and cursor")
            << "osagoDepartmentCod" << "123-4" << "12x3-4" << 3 << "123-4" << 2;
        QTest::newRow("replace a selection") << "policyNumberFormatter" << "123456-789-012345" << "123456-759-012345"
                                             << 9 << "123456-759-012345" << 9;
        // Replacing the 8 with a refused X simply deletes it: the remaining digits shift left
        // through the mask and the cursor moves back to 8.
        QTest::newRow("replace a selection by a refused character")
            << "policyNumberFormatter" << "123456-789-012345" << "123456-7X9-012345" << 9 << "123456-790-12345" << 8;
        // Removing the only digit leaves just the prefix, which is cleared too.
        QTest::newRow("delete everything") << "phoneNumberFormatter" << "+7 (9" << "+7 (" << 4 << "" << 0;
        QTest::newRow("delete first digit keeps the prefix")
            << "phoneNumberFormatter" << "+7 (900" << "+7 (00" << 4 << "+7 (00" << 4;
        // An old text that does not fit the mask is not treated as formatted, so the letters of
        // the new text are dropped and only the typed 1 remains.
        QTest::newRow("text set from outside is formatted afresh")
            << "osagoSTSNumberFormatter" << "no mask" << "no mask1" << 8 << "1" << 1;
        QTest::newRow("name filter cursor") << "nameFormatter" << "Ann" << "An1n" << 3 << "Ann" << 2;
    }
    void edits() {
        QFETCH(QString, formatter);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(int, cursor);
        QFETCH(QString, expected);
        QFETCH(int, expectedCursor);
        const auto result = AppFormatters::byName(formatter)->formatEditUpdate({oldText, int(oldText.size())},
                                                                                {newText, cursor});
        QCOMPARE(result.text, expected);
        QCOMPARE(result.cursor, expectedCursor);
    }

    // The "words" capitalisation of a field: the first letter of a word the edit brings is upper-
    // cased; what the edit leaves alone keeps its letters.
    void wordsCapitalisation_data() {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first letter") << "" << "p" << "P";
        QTest::newRow("inside a word") << "P" << "Pe" << "Pe";
        QTest::newRow("after a blank") << "Petrov " << "Petrov p" << "Petrov P";
        QTest::newRow("pasted words") << "" << "anna maria" << "Anna Maria";
        QTest::newRow("typed capital kept") << "" << "D" << "D";
        QTest::newRow("a word left as it was") << "van Gogh" << "van Goghs" << "van Goghs";
        QTest::newRow("typed into the middle") << "Anna Maria" << "Anna x Maria" << "Anna X Maria";
        QTest::newRow("Cyrillic") << "Иван " << "Иван п" << "Иван П";
    }
    void wordsCapitalisation() {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        // The old value carries cursor -1 and the new one cursor 3; capitalising never changes the
        // length here, so the cursor comes back unchanged.
        const TextEditValue out = CapitalizeWordsFormatter().formatEditUpdate({oldText, -1}, {newText, 3});
        QTEST(out.text, "expected");
        QCOMPARE(out.cursor, 3); // the length stays: so does the cursor
        // The same through the kit's entry point, after the field's own formatters.
        QTEST(AppFormatters().format({}, oldText, newText, int(newText.size()), true).text, "expected");
    }

    void gettersGiveNewFormattersWithTheirMasks() {
        QCOMPARE(AppFormatters::birthDateFormatter().mask(), QStringLiteral("##.##.*###"));
        QCOMPARE(AppFormatters::phoneNumberFormatter().mask(), QStringLiteral("+7 (###) ###-####"));
        QCOMPARE(AppFormatters::osagoForeignPassportSeriesFormatter().mask(), QString(10, '#'));
        QCOMPARE(AppFormatters::osagoBirthCertificateSeriesFormatter().mask(), QString(9, '#'));
        QCOMPARE(AppFormatters::osagoVinNumberFormatter().mask(), QString(17, '#'));
        QCOMPARE(AppFormatters::osagoEPTSNumberFormatter().mask(), QString(15, '#'));
        QCOMPARE(AppFormatters::phoneNumberFormatter().initialText(), QString());
        // Each byName call builds a new formatter, so two lookups of one name give different
        // pointers.
        QVERIFY(AppFormatters::byName("birthDateFormatter") != AppFormatters::byName("birthDateFormatter"));
        QVERIFY(!AppFormatters::byName("noSuchFormatter"));
        QCOMPARE(AppFormatters::names().size(), 16);
        // maskText reformats a whole string at once, here dropping the extra hyphen a pasted phone
        // number carries.
        QCOMPARE(AppFormatters::phoneNumberFormatter().maskText("+7 (900) 123-45-67"), QStringLiteral("+7 (900) 123-4567"));
    }

    void patterns_data() {
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QString>("group1");
        // group1 is compared only for rows that match and expect a non-empty first capture.
        QTest::newRow("phone mask formatted") << "checkPhoneMask" << "+7 (900) 123-4567" << true << "+7";
        QTest::newRow("phone mask with 8") << "checkPhoneMask" << "8 (900) 123-4567" << false << "";
        QTest::newRow("phone mask short") << "checkPhoneMask" << "+7 (900) 123-456" << false << "";
        QTest::newRow("extension found") << "additionalNumber" << "+7 (900) 123-45-67 (123)" << true << "123";
        QTest::newRow("extension not at the end") << "additionalNumber" << "(123) 456" << false << "";
        QTest::newRow("extension not digits") << "additionalNumber" << "call (abc)" << false << "";
        // listNumber and phoneNumber match text that holds a character outside the allowed set, so
        // a match flags junk: 12a and +7 (9 match, while 123 and +79 do not.
        QTest::newRow("non-digit") << "listNumber" << "12a" << true << "";
        QTest::newRow("digits only") << "listNumber" << "123" << false << "";
        QTest::newRow("phone junk") << "phoneNumber" << "+7 (9" << true << "";
        QTest::newRow("phone clean") << "phoneNumber" << "+79" << false << "";
        // dmsMask matches any character outside its template set, so a string made only of those
        // characters gives no match while a hyphen does.
        QTest::newRow("dms keeps letters of the template") << "dmsMask" << "12xXдДмМгГdDmMyY." << false << "";
        QTest::newRow("dms drops others") << "dmsMask" << "12-3" << true << "";
    }
    void patterns() {
        QFETCH(QString, getter);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QFETCH(QString, group1);
        QRegularExpression re;
        if (getter == "checkPhoneMask") re = AppRegExp::checkPhoneMask();
        else if (getter == "additionalNumber") re = AppRegExp::additionalNumber();
        else if (getter == "listNumber") re = AppRegExp::listNumber();
        else if (getter == "phoneNumber") re = AppRegExp::phoneNumber();
        else if (getter == "dmsMask") re = AppRegExp::dmsMask();
        QVERIFY(re.isValid());
        const auto m = re.match(text);
        QCOMPARE(m.hasMatch(), matches);
        if (matches && !group1.isEmpty()) QCOMPARE(m.captured(1), group1);
    }

    void lettersNumbersClassIsSharedAndExact() {
        const auto& re = AppConstants::regexLettersNumbersWithoutSymbols();
        // Comparing addresses shows that both calls return the same object.
        QCOMPARE(&re, &AppConstants::regexLettersNumbersWithoutSymbols());
        // Each listed character is tried alone: Latin and Cyrillic letters, Ё included, and digits
        // pass, while the space, the punctuation and the accented é are refused.
        for (QChar c : QStringLiteral("aZ09жЖёЁ")) QVERIFY2(matchesOneCharacter(re, c), qPrintable(QString(c)));
        for (QChar c : QStringLiteral(" -_[]^`!é")) QVERIFY2(!matchesOneCharacter(re, c), qPrintable(QString(c)));
    }
};

QTEST_GUILESS_MAIN(TestFormatters)
#include "tst_formatters.moc"
