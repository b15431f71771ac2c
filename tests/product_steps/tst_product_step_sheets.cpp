// The lists behind the trip steps' sheets and the traveller screen, without QML: the searchable
// string picker (any case, the fixed entry, what closing reports), the sports sheet's own selection
// (ticks, chips, search, save order) and one traveller's form (policyholder switch, gender, save).

#include "foundation/localization/localization.h"
#include "features/product/presentation/steps/product_traveler_form.h"
#include "features/product/presentation/widgets/product_search_picker_model.h"
#include "features/product/presentation/widgets/product_selectable_model.h"
#include "tests/product_steps/steps_rig.h"
#include "tests/support/screen_test.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace steps_rig;

namespace {
// Translates a Latin-1 key, so the expected texts follow the locale that initTestCase sets up.
QString t(const char* key) { return translate(QString::fromLatin1(key)); }

// The picker's fixed entry: the searchPicker rows expect it to be listed whatever the search, and
// to be the only row when nothing else matches.
const QString kNone = QStringLiteral("В списке нет подходящей професии");

// The first two fields both hold the given name and the third holds its lowercase form; every
// sport gets the same group string.
ProductProgramInsuredValueEntity sport(const char* ru) {
    const QString name = QString::fromUtf8(ru);
    return ProductProgramInsuredValueEntity{name, name, name.toLower(), QStringLiteral("cGroupSport1")};
}
// A multi-select risk with four sports in a fixed order; the tests name them by index 0 to 3
// (Альпинизм, Бег, Дайвинг, Серфинг).
ProductProgramInsuredEntity sportsRisk() {
    ProductProgramInsuredEntity r;
    r.tagline = QStringLiteral("Вид спорта");
    r.multiSelect = true;
    r.values = {sport("Альпинизм"), sport("Бег"), sport("Дайвинг"), sport("Серфинг")};
    return r;
}
// Reads each row's ProductSelectableRow through Qt::UserRole and keeps its text in row order, so a
// comparison checks the order as well as the content.
QStringList texts(ValueListModelBase* model) {
    QStringList out;
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->data(model->index(i), Qt::UserRole).value<ProductSelectableRow>().text;
    return out;
}
// Holds both a Cyrillic name in three parts and a Latin passport name, so the switch tests can
// tell which of them the form copies; the gender is female.
ProductInsuredState policyholder() {
    ProductInsuredState p;
    p.lastName = QStringLiteral("Иванова");
    p.firstName = QStringLiteral("Анна");
    p.patronymic = QStringLiteral("Петровна");
    p.birthDate = QStringLiteral("02.02.1992");
    p.surnameAndNameAsInThePassport = QStringLiteral("IVANOVA ANNA");
    p.gender = ProductGenderType::female;
    return p;
}
} // namespace

class TestProductStepSheets : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test, with the "ru" locale that t() and the expected texts depend on.
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }

    // ---- searchable picker -----------------------------------------------------------------

    void searchPicker_data() {
        // Each row gives the search typed, the rows expected after it and the entry expected as
        // marked; the picker is always built with "Сварщик" as its initial value.
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("marked");
        // An empty search lists every option in the given order. "ВРА" still finds "Врач", so
        // matching ignores case, and while the fixed entry is listed the initial value stays
        // marked even when the search hides it.
        QTest::newRow("empty search") << "" << QStringList{"Врач", "Сварщик", "Водитель", kNone} << "Сварщик";
        QTest::newRow("capitals") << "ВРА" << QStringList{"Врач", kNone} << "Сварщик";
        QTest::newRow("nothing matches") << "zzz" << QStringList{kNone} << "Сварщик";
    }
    void searchPicker() {
        QFETCH(QString, search);
        QFETCH(QStringList, listed);
        QFETCH(QString, marked);
        ProductSearchPickerModel m(QStringLiteral("Сварщик"), {"Врач", "Сварщик", "Водитель", kNone}, t("profession"));
        // Checks the rows model's consistency through every change that setSearch makes during
        // this test.
        QAbstractItemModelTester tester(m.rows());
        m.setSearch(search);
        QCOMPARE(m.filtered(), listed);
        QCOMPARE(m.marked(), marked);
        // Closing is expected to report exactly the marked entry, wrapped in a QVariant.
        QCOMPARE(m.closeChoice(), QVariant(marked));
    }

    void searchPickerWithoutFixedEntry() {
        // Built without the fixed entry, so a search that matches nothing leaves the list truly
        // empty.
        ProductSearchPickerModel m(QStringLiteral("Врач"), {"Врач", "Сварщик"}, t("profession"));
        m.setSearch(QStringLiteral("zzz"));
        QVERIFY(m.filtered().isEmpty());
        QCOMPARE(m.marked(), QString()); // nothing listed: nothing marked
        // The close then reports a null QVariant rather than an empty string.
        QVERIFY(m.closeChoice().isNull());
    }

    void searchPickerClose_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QVariant>("reported");
        // With no initial value, closing reports a null QVariant; with one, it reports that value.
        QTest::newRow("nothing chosen") << "" << QVariant();
        QTest::newRow("initial value") << "Врач" << QVariant(QStringLiteral("Врач"));
    }
    void searchPickerClose() {
        QFETCH(QString, initial);
        QFETCH(QVariant, reported);
        ProductSearchPickerModel m(initial, {"Врач", "Сварщик"}, t("profession"));
        QCOMPARE(m.closeChoice(), reported);
        // pick returns the picked text whatever the initial value was, and picking an empty text
        // gives a null QVariant.
        QCOMPARE(m.pick(QStringLiteral("Сварщик")), QVariant(QStringLiteral("Сварщик")));
        QVERIFY(m.pick(QString()).isNull());
    }

    // ---- sports sheet ----------------------------------------------------------------------

    void selectableChipsAndTicks() {
        const ProductProgramInsuredEntity risk = sportsRisk();
        // Starts with the second and fourth sports chosen; the third argument is an empty save
        // callback.
        ProductSelectableModel m({risk.values[1], risk.values[3]}, risk, {});
        QAbstractItemModelTester rows(m.rows());
        // Chips follow the order of the initial selection.
        QCOMPARE(texts(m.chips()), (QStringList{"Бег", "Серфинг"}));
        // Row 1 (Бег) shows as ticked because it is in the initial selection.
        QVERIFY(m.rows()->data(m.rows()->index(1), Qt::UserRole).value<ProductSelectableRow>().ticked);
        // Unticking row 1 drops its chip, so Серфинг moves to chip 0, which removeChip then
        // removes.
        m.tickRow(1, false);
        QCOMPARE(texts(m.chips()), QStringList{"Серфинг"});
        m.removeChip(0);
        QVERIFY(m.selection().isEmpty());
        // With the selection empty, canSave is false and save refuses by returning false.
        QVERIFY(!m.canSave());
        QVERIFY(!m.save());
    }

    void selectableSearch() {
        const ProductProgramInsuredEntity risk = sportsRisk();
        ProductSelectableModel m({}, risk, {});
        // Upper case "БЕ" and lower case "бе" both leave only Бег, so the rows filter ignores
        // case.
        m.setSearch(QStringLiteral("БЕ"));
        QCOMPARE(texts(m.rows()), QStringList{"Бег"});
        m.setSearch(QStringLiteral("бе"));
        QCOMPARE(texts(m.rows()), QStringList{"Бег"});
        m.setSearch(QStringLiteral("zzz"));
        // No row matches and nothing is chosen, so notFound is expected.
        QVERIFY(m.notFound());
        ProductSelectableModel chosen({risk.values[0]}, risk, {});
        chosen.setSearch(QStringLiteral("zzz"));
        QCOMPARE(chosen.rows()->rowCount(), 0);
        QVERIFY(!chosen.notFound()); // something chosen: no not-found view
    }

    void selectableSaveOrder() {
        const ProductProgramInsuredEntity risk = sportsRisk();
        QList<ProductProgramInsuredValueEntity> saved;
        // The callback copies the saved list into `saved` by reference, so the test can read what
        // save handed over.
        ProductSelectableModel m({}, risk, [&](const QList<ProductProgramInsuredValueEntity>& v) { saved = v; });
        m.tickRow(0, true); // A
        m.tickRow(1, true); // B
        m.tickRow(2, true); // C
        // Unticking B and ticking it again moves B to the end: the saved order follows the latest
        // ticks, giving A, C, B.
        m.tickRow(1, false);
        m.tickRow(1, true);
        QVERIFY(m.save());
        QCOMPARE(saved, (QList<ProductProgramInsuredValueEntity>{risk.values[0], risk.values[2], risk.values[1]}));
    }

    // ---- one traveller ---------------------------------------------------------------------

    void travelerSwitchCopiesPolicyholder_data() {
        // Each row gives whether the trip is in Russia and the name that the switch is expected to
        // copy.
        QTest::addColumn<bool>("inRussia");
        QTest::addColumn<QString>("name");
        // Abroad the Latin passport name is copied; in Russia the three Cyrillic parts are joined
        // by spaces.
        QTest::newRow("abroad: name as in the passport") << false << "IVANOVA ANNA";
        QTest::newRow("in Russia: full name") << true << "Иванова Анна Петровна";
    }
    void travelerSwitchCopiesPolicyholder() {
        QFETCH(bool, inRussia);
        QFETCH(QString, name);
        // Two travellers, given by their dates; the form edits traveller index 1, so number()
        // gives the index plus one, which is 2.
        ProductTravelersCubit cubit(std::nullopt, {"01.01.1990", "02.02.1992"});
        // The flag before inRussia is true in every form built in this test class.
        ProductTravelerForm form(cubit, policyholder(), cubit.state().travelers[1], 1, true, inRussia, nullptr);
        QCOMPARE(form.number(), 2);
        // Switching on copies the policyholder's name, birth date and gender into the form.
        form.setInsured(true);
        QCOMPARE(form.textOf(ProductTravelerForm::Name), name);
        QCOMPARE(form.textOf(ProductTravelerForm::BirthDate), QStringLiteral("02.02.1992"));
        QVERIFY(form.female());
        form.setText(ProductTravelerForm::Name, QStringLiteral("X")); // read-only while on
        QCOMPARE(form.textOf(ProductTravelerForm::Name), name);
        QVERIFY(!cubit.state().insuredIndex); // only saving marks
        QVERIFY(form.save());
        // Saving is what records index 1 as insuredIndex and writes the copied name into that
        // traveller.
        QCOMPARE(cubit.state().insuredIndex, std::optional<int>(1));
        QCOMPARE(cubit.state().travelers[1].fullName, name);
        // The policyholder is female, and she is stored as genderIndex 1.
        QCOMPARE(cubit.state().travelers[1].genderIndex, std::optional<int>(1));
        QVERIFY(cubit.state().travelers[1].plugFullName.isEmpty());
    }

    void travelerSwitchOffEmptiesFields() {
        ProductTravelersCubit cubit(std::nullopt, {"01.01.1990"});
        ProductTravelerForm form(cubit, policyholder(), cubit.state().travelers[0], 0, true, false, nullptr);
        form.setInsured(true);
        // Switching off empties the name and the birth date that the switch filled in.
        form.setInsured(false);
        QCOMPARE(form.textOf(ProductTravelerForm::Name), QString());
        QCOMPARE(form.textOf(ProductTravelerForm::BirthDate), QString());
        QVERIFY(form.female()); // the gender stays
    }

    void travelerNameTakesTheTripsLetters_data() {
        // Abroad only Latin text is kept and in Russia only Cyrillic; refused text leaves the
        // field empty.
        QTest::addColumn<bool>("inRussia");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("abroad: Latin") << false << "Petrov Petr" << "Petrov Petr";
        QTest::newRow("abroad: Cyrillic refused") << false << "Петров" << "";
        QTest::newRow("in Russia: Cyrillic") << true << "Петров Пётр" << "Петров Пётр";
        QTest::newRow("in Russia: Latin refused") << true << "Petrov" << "";
    }
    void travelerNameTakesTheTripsLetters() {
        QFETCH(bool, inRussia);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        ProductTravelersCubit cubit(std::nullopt, {"01.01.1990"});
        ProductTravelerForm form(cubit, policyholder(), cubit.state().travelers[0], 0, true, inRussia, nullptr);
        // Counts the changed emissions for the single setText call that follows.
        QSignalSpy changed(&form, &ProductTravelerForm::changed);
        form.setText(ProductTravelerForm::Name, typed);
        QCOMPARE(form.textOf(ProductTravelerForm::Name), kept);
        // A refused text is answered too, so the field shows the kept text again.
        QCOMPARE(changed.count(), 1);
    }

    void travelerSaveNeedsGenderAndFields() {
        // No travellers and no traveller index, so the form adds a new traveller and numbers it 1.
        ProductTravelersCubit cubit(std::nullopt, {});
        ProductTravelerForm form(cubit, policyholder(), std::nullopt, std::nullopt, true, false, nullptr);
        QCOMPARE(form.number(), 1);
        form.setText(ProductTravelerForm::Name, QStringLiteral("PETROV PETR"));
        form.setText(ProductTravelerForm::BirthDate, QStringLiteral("05.05.1985"));
        // Saving without a gender fails, raises genderError and adds nothing to the cubit.
        QVERIFY(!form.save());
        QVERIFY(form.genderError());
        QCOMPARE(cubit.count(), 0);
        // Passing true chooses male, as the stored gender checked below shows.
        form.chooseGender(true);
        // A birth date in the future is refused with the translated "invalid_date" error.
        form.setText(ProductTravelerForm::BirthDate, QStringLiteral("05.05.2999"));
        QVERIFY(!form.save());
        QCOMPARE(form.errorOf(ProductTravelerForm::BirthDate), t("invalid_date"));
        form.setText(ProductTravelerForm::BirthDate, QStringLiteral("05.05.1985"));
        // Once the date is valid, saving adds the traveller with male gender and marks the
        // travellers as valid.
        QVERIFY(form.save());
        QCOMPARE(cubit.count(), 1);
        QCOMPARE(cubit.state().travelers[0].gender, ProductGenderType::male);
        QVERIFY(cubit.state().isTravelersValid);
    }
};

QTEST_MAIN(TestProductStepSheets)
#include "tst_product_step_sheets.moc"
