// The rules behind the OSAGO screen parts: the vehicle nameplate texts, the picker's initial value
// and the date a draft card shows.

#include "foundation/localization/localization.h"
#include "foundation/utils/utils.h"
#include "foundation/presentation/kit/draft_date.h"
#include "features/osago/presentation/widgets/osago_kit.h"
#include "tests/support/virtual_clock.h"

#include <QtTest>

class TestOSAGOKitRules : public QObject {
    Q_OBJECT

private slots:
    // Loads the localization tables once and starts every test in Russian; each test that switches
    // the locale sets "ru" back before it ends.
    void initTestCase() {
        auto& loc = Localization::instance();
        loc.loadTables();
        loc.setLocale(QStringLiteral("ru"));
    }

    void vehicleCategoryTitle_data() {
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QString>("key");
        // The same kind of id arrives as an int, a double or a qint64, and a whole known number
        // maps to its key whatever the variant's type.
        QTest::newRow("motorcycle") << QVariant(640210140) << "motorcycle_or_scooter";
        QTest::newRow("car, as a double") << QVariant(640189240.0) << "automobile";
        QTest::newRow("truck") << QVariant(qint64(640183000)) << "truck";
        QTest::newRow("bus") << QVariant(640180230) << "bus";
        QTest::newRow("tram") << QVariant(640243650) << "tram";
        QTest::newRow("trolleybus") << QVariant(640243660) << "trolleybus";
        // Zero, a fractional double next to a known id, an invalid variant and a null variant all
        // fall back to "special_equipment".
        QTest::newRow("zero") << QVariant(0) << "special_equipment";
        QTest::newRow("fraction of a known id") << QVariant(640189240.5) << "special_equipment";
        QTest::newRow("none") << QVariant() << "special_equipment";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "special_equipment";
    }
    void vehicleCategoryTitle() {
        QFETCH(QVariant, id);
        QFETCH(QString, key);
        QCOMPARE(OSAGOKit::instance().vehicleCategoryTitleKey(id), key);
    }

    void nameplateText() {
        // Empty parts are dropped before the rest are joined with " • ", so a list with no
        // non-empty parts, or no parts at all, gives an empty string with no separator.
        QCOMPARE(osago_kit::nameplateText({"A", "", "B"}), QStringLiteral("A • B"));
        QCOMPARE(osago_kit::nameplateText({"Kia", "Rio", "2019"}), QStringLiteral("Kia • Rio • 2019"));
        QCOMPARE(osago_kit::nameplateText({"", ""}), QString());
        QCOMPARE(osago_kit::nameplateText({}), QString());
    }

    // QML's picker items are maps; absent fields stay absent in the copy.
    void pickerInitialValue() {
        const QVariantList items{QVariantMap{{"value", "1 год"}, {"label", "Срок"}},
                                 QVariantMap{{"value", "6 месяцев"}, {"iconValue", "res/assets/svg/ic_star.svg"}},
                                 QVariantMap{{"label", "без значения"}}};
        OSAGOKit& kit = OSAGOKit::instance();
        // An exact value match yields an entity that the kit treats as the second item and not as
        // the first.
        const QVariantMap exact = kit.initialValueGetEntity(items, QStringLiteral("6 месяцев"));
        QVERIFY(kit.samePickerItem(exact, items[1]));
        QVERIFY(!kit.samePickerItem(exact, items[0]));

        // "6 мес" is only part of the second item's value, so the result keeps the typed text as
        // its value and copies that item's icon, without adding a label.
        const QVariantMap part = kit.initialValueGetEntity(items, QStringLiteral("6 мес"));
        QCOMPARE(part.value("value").toString(), QStringLiteral("6 мес"));
        QCOMPARE(part.value("iconValue").toString(), QStringLiteral("res/assets/svg/ic_star.svg"));
        QVERIFY(!part.contains("label"));
        // Because its value differs, the built entity is the same as none of the original items.
        for (const QVariant& item : items) QVERIFY(!kit.samePickerItem(part, item));

        // Text that is part of no item's value gives an empty map.
        QCOMPARE(kit.initialValueGetEntity(items, QStringLiteral("3 месяца")), QVariantMap());
        // Invalid and null variants count as the same item, but an invalid variant differs from an
        // empty map. A key holding an invalid variant counts as absent, so {label: invalid} equals
        // an empty map.
        QVERIFY(kit.samePickerItem(QVariant(), QVariant::fromValue(nullptr)));
        QVERIFY(!kit.samePickerItem(QVariant(), QVariantMap()));
        QVERIFY(kit.samePickerItem(QVariantMap{{"label", QVariant()}}, QVariantMap()));
    }

    void draftDate_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("day"); // "dd.MM.yyyy"; "today" for the clock's day
        QTest::newRow("standard text") << "ru" << "2024-03-05 14:07:09.123000" << "05.03.2024";
        QTest::newRow("standard text, English names") << "en" << "2024-03-05 14:07:09.123000" << "05.03.2024";
        QTest::newRow("ISO with T, no fraction") << "ru" << "2023-12-31T23:59:59" << "31.12.2023";
        QTest::newRow("date only") << "ru" << "2023-01-02" << "02.01.2023";
        // A moment with a zone is shown by its UTC day. For example, 01:30 at +03:00 is 22:30 on
        // the 5th in UTC, so 05.03.2024 is shown.
        QTest::newRow("UTC moment shows its UTC day") << "ru" << "2024-03-05T23:30:00Z" << "05.03.2024";
        QTest::newRow("offset moment shows its UTC day") << "ru" << "2024-03-06T01:30:00+03:00" << "05.03.2024";
        // An empty text, a dd.MM.yyyy text and a day that does not exist (30 February) are all
        // unreadable. In each case the card falls back to the clock's day.
        QTest::newRow("empty: today") << "ru" << "" << "today";
        QTest::newRow("unreadable: today") << "ru" << "05.03.2024" << "today";
        QTest::newRow("no such day: today") << "ru" << "2024-02-30 10:00:00.000000" << "today";
    }
    void draftDate() {
        QFETCH(QString, locale);
        QFETCH(QString, stored);
        QFETCH(QString, day);
        Localization::instance().setLocale(locale);
        // The clock is fixed at noon on 9 July 2025, so the rows marked "today" expect 09.07.2025.
        VirtualClock clock(QDateTime(QDate(2025, 7, 9), QTime(12, 0)));
        const QString expectedDay = day == QLatin1String("today") ? QStringLiteral("09.07.2025") : day;
        const QString shown = draftDateText(stored, clock);
        // The expected text goes through the app's own date formatting for the locale, so this
        // compares which day is chosen, not the format. The check below also requires that the
        // shown text has no dot, so a raw dd.MM.yyyy text never passes.
        QCOMPARE(shown, appFormatDate(expectedDay, getCurrentDateLocale(locale)));
        QVERIFY(!shown.contains(QLatin1Char('.')));
        // Puts Russian back so that later rows and tests start from the locale set in
        // initTestCase.
        Localization::instance().setLocale(QStringLiteral("ru"));
    }

    // Texts of the driver's remove dialog and of the drafts block's "view all" button.
    void textsInBothLanguages_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("ru remove_driver_title") << "ru" << "remove_driver_title" << "Удалить водителя?";
        QTest::newRow("en remove_driver_title") << "en" << "remove_driver_title" << "Remove the driver?";
        QTest::newRow("ru view_all") << "ru" << "view_all" << "Смотреть все";
        QTest::newRow("en view_all") << "en" << "view_all" << "View all";
    }
    void textsInBothLanguages() {
        QFETCH(QString, locale);
        QFETCH(QString, key);
        QFETCH(QString, text);
        Localization::instance().setLocale(locale);
        const QString shown = Localization::instance().text(key);
        // The locale is restored before the comparison, because a failing QCOMPARE returns from
        // the test and would otherwise leave English set.
        Localization::instance().setLocale(QStringLiteral("ru"));
        QCOMPARE(shown, text);
    }
};

// Runs the tests with a non-GUI application object, since none of them needs widgets.
QTEST_GUILESS_MAIN(TestOSAGOKitRules)
#include "tst_osago_kit_rules.moc"
