// The formatters, validators and helpers as QML screens reach them.
#include "tests/support/qml_warnings.h"
#include "foundation/localization/localization.h"
#include "foundation/utils/app_formatters.h"

#include <QQmlComponent>
#include <QJSValue>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>


// Runs QML expressions against the Marlevo module's formatters, validators and helpers and checks
// what reaches QML. Each call of evaluate builds its own engine, so no state carries over between
// expressions beyond the Localization singleton. initTestCase must run first: it installs the
// warning recorder and sets the Russian locale, which the expected texts of the validators and
// dates depend on. After every test function, cleanup fails the test if any QML warning was
// recorded.
class TestUtilsQml : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Wraps the expression as the `result` property of a throwaway QtObject and reads it back
    // after creating the component. If the text does not compile, the error is logged and an
    // invalid QVariant comes back, so the caller's QCOMPARE fails rather than crashes.
    QVariant evaluate(const QString& expression) {
        QQmlEngine engine;
        // Adds the resource root to the import paths that "import Marlevo" below is resolved
        // against.
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(("import QtQml\nimport Marlevo\nQtObject { property var result: " + expression + " }").toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        if (!object) qWarning() << component.errorString();
        QVariant result = object ? object->property("result") : QVariant();
        // JavaScript arrays and objects come back wrapped in a QJSValue; converting them makes
        // `.value<FormattedText>()` and `.toString()` work on the caller's side.
        if (result.metaType() == QMetaType::fromType<QJSValue>()) result = result.value<QJSValue>().toVariant();
        return result;
    }

private slots:
    void initTestCase() {
        test_support::installWarningRecorder();
        auto& loc = Localization::instance();
        // Keeps the locale setting in the temporary directory, so the test never writes to the
        // user's real settings; the tables must be loaded before a locale is chosen.
        loc.setSettings(std::make_unique<QSettings>(m_dir.filePath("loc.ini"), QSettings::IniFormat));
        loc.loadTables();
        loc.setLocale("ru");
    }
    void cleanup() { VERIFY_NO_QML_WARNINGS(); }

    void formatters() {
        // Ten digits with an empty previous text and the cursor at 10 become "+7 (900) 123-4567";
        // the cursor moves to 17, the length of the formatted text, which is its end.
        const auto r = evaluate(R"(AppFormatters.format([AppFormatters.PhoneNumberFormatter], "", "9001234567", 10))")
                           .value<FormattedText>();
        QCOMPARE(r.text, QStringLiteral("+7 (900) 123-4567"));
        QCOMPARE(r.cursor, 17);
        // With the upper-case formatter in the chain, the typed "1Hg" comes back as "1HG".
        const auto chained = evaluate(
            R"(AppFormatters.format([AppFormatters.AlwaysToUpperCaseFormatter, AppFormatters.OsagoVinNumberFormatter], "1H", "1Hg", 3).text)");
        QCOMPARE(chained.toString(), QStringLiteral("1HG"));
        QCOMPARE(evaluate(R"(AppFormatters.formatText([AppFormatters.BirthDateFormatter], "12051985"))").toString(),
                 QStringLiteral("12.05.1985"));
        QCOMPARE(evaluate(R"(AppFormatters.mask(AppFormatters.OsagoDepartmentCod))").toString(), QStringLiteral("###-###"));
    }

    void validators() {
        // An empty key means valid: blanks around the address and capitals do not make it fail.
        QCOMPARE(evaluate(R"(AppValidators.validateKey(AppValidators.EmailValidator, " A@B.ru "))").toString(), QString());
        QCOMPARE(evaluate(R"(AppValidators.validateKey(AppValidators.EmailValidator, "a@b"))").toString(), QStringLiteral("invalid_email"));
        // The empty-field message reaches QML as a leading space followed by its translation.
        QCOMPARE(evaluate(R"(AppValidators.validate(AppValidators.EmptyFieldValidator, ""))").toString(),
                 QLatin1Char(' ') + translate("error_empty_field"));
        // A message passed as the third argument is returned in place of the translated one.
        QCOMPARE(evaluate(R"(AppValidators.validate(AppValidators.NameValid, "Анна-", "Плохо"))").toString(), QStringLiteral("Плохо"));
        QCOMPARE(evaluate(R"(AppValidators.isValid(AppValidators.NoValidate, ""))").toBool(), true);
    }

    void helpers() {
        // The day is padded to two digits and the month is written as a capitalized word; the
        // second argument chooses the language.
        QCOMPARE(evaluate(R"(AppUtils.appFormatDate("5.3.2024"))").toString(), QStringLiteral("05 Марта 2024"));
        QCOMPARE(evaluate(R"(AppUtils.appFormatDate("5.3.2024", "en"))").toString(), QStringLiteral("05 March 2024"));
        QCOMPARE(evaluate(R"(AppUtils.formatNumberPhone("8 900 123 45 67"))").toString(), QStringLiteral("+7 (900) 123-4567"));
        QCOMPARE(evaluate(R"(AppUtils.separatorIntNumber(30000))").toString(), QStringLiteral("30 000"));
        QCOMPARE(evaluate(R"(AppUtils.dmsMask("123456785000094123"))").toString(), QStringLiteral("123456-785-000094/123"));
        QCOMPARE(evaluate(R"(AppUtils.mortgageEndOfPolicyCalc("no date"))").toString(), QString());
        QCOMPARE(evaluate(R"(AppUtils.capitalize("ПОЛИС"))").toString(), QStringLiteral("Полис"));
        QVERIFY(evaluate(R"(AppUtils.mqWidth())").toDouble() > 0);
    }
};

QTEST_MAIN(TestUtilsQml)
#include "tst_utils_qml.moc"
