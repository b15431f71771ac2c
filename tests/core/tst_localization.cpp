/*
 * Tests the shared Localization singleton: initTestCase points its settings at a temporary INI
 * file and installs small inline "ru" and "en" tables. The slots then read plain, nested, named,
 * positional and plural texts and the start-locale choice. Because the instance is shared, each
 * slot first sets the locale it reads in. QtTest runs slots in declaration order, so
 * shippedTablesHaveTheSameKeys loads the real tables only after the others.
 */
#include "foundation/localization/localization.h"
#include "libs/base/json_codec.h"

#include <QTemporaryDir>
#include <QtTest>

class TestLocalization : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    Localization& loc() { return Localization::instance(); }

private slots:
    void initTestCase() {
        // The temporary directory keeps the saved locale out of real settings and lives as long as
        // the test object.
        loc().setSettings(std::make_unique<QSettings>(m_dir.filePath("loc.ini"), QSettings::IniFormat));
        loc().setTable("ru", parseJson(QStringLiteral(R"({
            "hello": "Привет, {}!", "only_ru": "только",
            "days": {"one": "{} день", "few": "{} дня", "many": "{} дней"},
            "jailbreak_warning": {"title": "Внимание"},
            "named": "Код {code}"})")).get_object());
        loc().setTable("en", parseJson(QStringLiteral(R"({
            "hello": "Hello, {}!", "days": {"zero": "no days", "one": "{} day", "other": "{} days"}})")).get_object());
    }

    void startLocale_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("expected");
        // A saved supported locale wins over the device; an unsupported saved one ("fr") falls
        // through to the device; any device language other than ru or en gives ru.
        QTest::newRow("saved wins") << "en" << "ru_RU" << "en";
        QTest::newRow("device russian") << "" << "ru_RU" << "ru";
        QTest::newRow("device english") << "" << "en_GB" << "en";
        QTest::newRow("device german falls back to russian") << "" << "de_DE" << "ru";
        QTest::newRow("unsupported saved ignored") << "fr" << "en_US" << "en";
    }
    void startLocale() {
        QFETCH(QString, saved);
        QFETCH(QString, device);
        QFETCH(QString, expected);
        // An empty column stands for nothing saved.
        const auto s = saved.isEmpty() ? std::nullopt : std::optional<QString>(saved);
        QCOMPARE(Localization::startLocale(s, QLocale(device)), expected);
    }

    void lookupWithArgumentsAndNesting() {
        loc().setLocale("ru");
        // Positional {} placeholders take the list arguments in order.
        QCOMPARE(loc().text("hello", {"Анна"}), QStringLiteral("Привет, Анна!"));
        // A dotted key walks into nested objects.
        QCOMPARE(loc().text("jailbreak_warning.title"), QStringLiteral("Внимание"));
        QCOMPARE(loc().text("named", {}, {{"code", 500}}), QStringLiteral("Код 500"));
        // translate uses the active locale, here ru.
        QCOMPARE(translate("hello", {"x"}), QStringLiteral("Привет, x!"));
    }

    void noFallbackBetweenLanguages() {
        loc().setLocale("en");
        // A key missing from the active table returns the key itself, not the other language's
        // text.
        QCOMPARE(loc().text("only_ru"), QStringLiteral("only_ru"));
        loc().setLocale("ru");
        QCOMPARE(loc().text("only_ru"), QStringLiteral("только"));
    }

    // One table lookup for labels stored in either language, whatever the active one.
    void textInAGivenLanguage() {
        loc().setLocale("ru");
        // textIn returns the raw template without filling {}; a missing key, a plural object or an
        // unknown language gives an empty QString, and the active locale is untouched.
        QCOMPARE(loc().textIn("en", "hello"), QStringLiteral("Hello, {}!"));
        QCOMPARE(loc().textIn("ru", "jailbreak_warning.title"), QStringLiteral("Внимание"));
        QCOMPARE(loc().textIn("en", "only_ru"), QString());
        QCOMPARE(loc().textIn("ru", "days"), QString()); // a plural table is no single text
        QCOMPARE(loc().textIn("fr", "hello"), QString());
        QCOMPARE(loc().locale(), QStringLiteral("ru"));
    }

    void plurals_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        // Russian picks by the last digits: 1 and 21 take one, 2 takes few, 5, 11, 112 and 0 take
        // many; 112 ends in 12, so few does not apply.
        QTest::newRow("ru 1") << "ru" << 1 << "1 день";
        QTest::newRow("ru 2") << "ru" << 2 << "2 дня";
        QTest::newRow("ru 5") << "ru" << 5 << "5 дней";
        QTest::newRow("ru 11") << "ru" << 11 << "11 дней";
        QTest::newRow("ru 21") << "ru" << 21 << "21 день";
        QTest::newRow("ru 112") << "ru" << 112 << "112 дней";
        QTest::newRow("ru 0") << "ru" << 0 << "0 дней";
        // The en table has a zero entry, so 0 uses it instead of other.
        QTest::newRow("en 0 uses zero") << "en" << 0 << "no days";
        QTest::newRow("en 1") << "en" << 1 << "1 day";
        QTest::newRow("en 3") << "en" << 3 << "3 days";
    }
    void plurals() {
        QFETCH(QString, lang);
        QFETCH(int, n);
        QFETCH(QString, expected);
        loc().setLocale(lang);
        QCOMPARE(loc().plural("days", n), expected);
    }

    void chosenLocaleIsSavedAndNotifies() {
        QSignalSpy spy(&loc(), &Localization::localeChanged);
        loc().setLocale("en");
        // The chosen locale is written to the settings and read back.
        QCOMPARE(loc().savedLocale().value_or(""), QStringLiteral("en"));
        QCOMPARE(spy.count(), 1);
        // Only the first change is counted in the spy; the refused "de" leaves the locale as en.
        loc().setLocale("de"); // unsupported: ignored
        QCOMPARE(loc().locale(), QStringLiteral("en"));
    }

    void shippedTablesHaveTheSameKeys() {
        loc().loadTables();
        auto keys = [](const QString& code) {
            // Reads the shipped resource files directly and compares only sorted top-level keys,
            // so nested plural keys may differ.
            QFile f(":/res/translations/" + code + ".json");
            f.open(QIODevice::ReadOnly);
            QStringList out;
            const auto table = parseJson(f.readAll()); // kept alive for the loop
            for (const auto& kv : table.get_object()) out << fromStd(kv.key());
            out.sort();
            return out;
        };
        QCOMPARE(keys("ru"), keys("en"));
    }
};

QTEST_GUILESS_MAIN(TestLocalization)
#include "tst_localization.moc"
