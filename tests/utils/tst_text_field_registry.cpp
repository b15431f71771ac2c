// The form fields the fuzz target types into (foundation/utils/text_field_registry.h): every form's
// formatters and checks have joined, and each holds on awkward texts, in the regular suite too.

#include "foundation/utils/text_field_registry.h"

#include <QtTest>

#include <algorithm>

class TestTextFieldRegistry : public QObject {
    Q_OBJECT
private slots:
    // The forms with checks of their own are all reached.
    void everyFormJoins_data() {
        QTest::addColumn<QString>("prefix");
        for (const char* p : {"AppFormatters::", "AppValidators::", "ProductFormatters::", "ProductValidators::",
                              "DateMaskField", "MortgageCalculatorChecks::", "MortgageApplicationRules::",
                              "MortgageDateOfIssueValidator", "MortgageBuildYearValidator", "KBMFormRules::",
                              "MoneyFormatter"})
            QTest::newRow(p) << QString::fromLatin1(p);
    }
    void everyFormJoins() {
        QFETCH(QString, prefix);
        QStringList names;
        for (const auto& f : text_field_registry::formatters()) names << f.name;
        for (const auto& c : text_field_registry::checks()) names << c.name;
        QVERIFY2(std::any_of(names.cbegin(), names.cend(), [&](const QString& n) { return n.startsWith(prefix); }),
                 qPrintable(prefix));
    }

    // Every formatter keeps its cursor within its text, and every check answers, on texts no form
    // expects.
    void entriesHoldOnAwkwardTexts_data() {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "" << "   ";
        QTest::newRow("date of no day") << "31.02.202" << "31.02.2024";
        QTest::newRow("year beyond any") << "" << "99.99.99999999999";
        QTest::newRow("long digits") << "" << QString(400, QLatin1Char('9'));
        QTest::newRow("cyrillic and latin") << "Ив" << "Иван Ivan-";
        QTest::newRow("half a surrogate pair") << "" << QString(QChar(0xd83d)) + QStringLiteral("12");
        QTest::newRow("pressure by zero") << "12" << "120/0";
        QTest::newRow("only separators") << "" << "././/-";
        QTest::newRow("deleted all") << "12.03.2020" << "";
    }
    void entriesHoldOnAwkwardTexts() {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        for (const auto& f : text_field_registry::formatters()) {
            for (int cursor : {-1, 0, int(newText.size())}) {
                const TextEditValue out = applyFormatters(f.make(), {oldText, -1}, {newText, cursor});
                QVERIFY2(out.cursor >= -1 && out.cursor <= out.text.size(), qPrintable(f.name));
            }
        }
        for (const auto& c : text_field_registry::checks()) {
            try {
                c.run(newText, oldText);
            } catch (const std::exception& e) {
                QFAIL(qPrintable(c.name + QStringLiteral(": ") + QString::fromUtf8(e.what())));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTextFieldRegistry)
#include "tst_text_field_registry.moc"
