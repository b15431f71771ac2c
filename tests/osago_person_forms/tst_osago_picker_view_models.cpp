// The pickers' pages without QML against the loopback back end: the caller's field is written and
// the page closed only when the caller takes the pick; refusals and failed loads show the error
// banner; the citizenship list's filtered rows pick the right country.

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/widgets/text_controller.h"
#include "features/osago/presentation/osago_address_view_model.h"
#include "features/osago/presentation/osago_citizenship_view_model.h"
#include "tests/osago/osago_samples.h"
#include "tests/osago_flow/flow_fixture.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/overlay_clock.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace osago_samples;
using flow_fixture::lastSnackBar;

namespace {
const QString kHints = QStringLiteral("/api/v1/hints");
// Four countries in the back office's order, and the third has no code_okcm. Sorted, the
// citizenship rows read Беларусь, Бутан, Россия, Ёлкино, so row 0 unfiltered is Беларусь and row 3
// is Ёлкино, the one a pick refuses.
const char* const kCountriesBody = "{\"data\":[{\"id\":1,\"short_name\":\"Россия\",\"code_okcm\":643},"
                                   "{\"id\":2,\"short_name\":\"Беларусь\",\"code_okcm\":112},"
                                   "{\"id\":3,\"short_name\":\"Ёлкино\"},"
                                   "{\"id\":4,\"short_name\":\"Бутан\",\"code_okcm\":64}]}";
// One suggestion precise to the house (fias_level 8) with a kladr_id, so a save accepts it and the
// caller's field is expected to show exactly its value.
const char* const kHintsBody = "{\"suggestions\":[{\"value\":\"г Москва, ул Тверская, д 7\",\"data\":{"
                               "\"country\":\"Россия\",\"fias_level\":\"8\",\"kladr_id\":\"77000000000017234\","
                               "\"fias_id\":\"f-7\",\"street_with_type\":\"ул Тверская\"}}]}";
// Two suggestions at fias_level 5 and 4, neither with a kladr_id: a save of the first is refused
// with the "kladr_error" banner before the caller's onTap runs.
const char* const kStreetHintsBody = "{\"suggestions\":[{\"value\":\"г Москва, ул Тверская\",\"data\":{"
                                     "\"country\":\"Россия\",\"fias_level\":\"5\"}},{\"value\":\"г Москва\","
                                     "\"data\":{\"country\":\"Россия\",\"fias_level\":\"4\"}}]}";

template <class F>
bool spinUntil(F done) {
    // Gives up after 5 s and returns false, so every wait is wrapped in QVERIFY rather than
    // hanging the test.
    return QTest::qWaitFor(done, 5000);
}

// Bundles the loopback back end, the holder, the caller's field and counters for the two callbacks
// the view models are built with.
struct Page {
    Backend backend;
    // Built from backend.repository, so backend must stay declared above cubit: members are
    // constructed in declaration order.
    OSAGOAddressCubit cubit{backend.repository};
    TextController caller;
    int taps = 0;
    int closes = 0;
    // What onTap answers; a row sets it to false to make the caller decline the pick.
    bool takes = true;

    // The countries answer is registered before any view model opens, because opening starts the
    // load; tests pass a failing body and status to see the error path.
    explicit Page(const char* countries = kCountriesBody, int countriesStatus = 200) {
        backend.server.on("GET", QStringLiteral("/api/v1/countries"), jsonText(countries, countriesStatus));
    }
    OSAGOAddressCubit::OnTap onTap() {
        // Captures this, so the Page must outlive every view model given this callback; each call
        // counts once and answers takes.
        return [this](OSAGOAddressCubit&) {
            ++taps;
            return takes;
        };
    }
    std::function<void()> close() {
        // Counts closes; a test expects exactly one when the caller's field was written and none
        // otherwise.
        return [this] { ++closes; };
    }
};
} // namespace

class TestOSAGOPickerViewModels : public QObject {
    Q_OBJECT
    OverlayClock m_overlayClock;

private slots:
    void initTestCase() {
        // Loads the shipped texts so translate(key) yields the same strings the banners show.
        useShippedTranslations();
    }
    // Dismisses every overlay after each test, so the banner a test reads with lastSnackBar is one
    // it raised itself.
    void cleanup() { OverlayService::instance().dismissAll(); }

    // "save": the caller's field shows the hint's text only when the caller took the address.
    void addressSaveWritesTheFieldWhenTaken_data() {
        QTest::addColumn<bool>("takes");
        QTest::addColumn<QByteArray>("hints");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("taps");
        QTest::addColumn<QString>("banner");
        // "declined": onTap runs once but answers false, so the field stays empty and the page
        // stays open. "street only": the save is refused before onTap, with the kladr_error
        // banner.
        QTest::newRow("taken") << true << QByteArray(kHintsBody) << "г Москва, ул Тверская, д 7" << 1 << "";
        QTest::newRow("declined") << false << QByteArray(kHintsBody) << "" << 1 << "";
        QTest::newRow("street only") << true << QByteArray(kStreetHintsBody) << "" << 0 << "kladr_error";
    }
    void addressSaveWritesTheFieldWhenTaken() {
        QFETCH(bool, takes);
        QFETCH(QByteArray, hints);
        QFETCH(QString, field);
        QFETCH(int, taps);
        QFETCH(QString, banner);
        Page p;
        p.takes = takes;
        p.backend.server.on("POST", kHints, TestBackend::json(hints));
        OSAGOAddressViewModel model(p.cubit, &p.caller, p.onTap(), p.close());
        // With an empty caller field the initial search text is the country prefix.
        QCOMPARE(model.initialText(), QStringLiteral("Россия, "));
        model.open();
        // canSave turns true only once hints for the opening search have landed; saving earlier
        // would test a different path.
        QVERIFY(spinUntil([&] { return p.cubit.canSave(); }));
        const bool taken = waitForTask(model.saveAddress());
        // A save counts as taken only when onTap ran and answered true; in "street only" it never
        // ran, so the result is false even though takes is true.
        QCOMPARE(taken, takes && taps == 1);
        QCOMPARE(p.taps, taps);
        QCOMPARE(p.caller.text(), field);
        QCOMPARE(p.closes, field.isEmpty() ? 0 : 1);
        // The saving flag must be cleared once the task ends, on a refusal as well as on success.
        QVERIFY(!model.saving());
        if (!banner.isEmpty()) QCOMPARE(lastSnackBar()->subtitle(), translate(banner));
    }

    // A failed countries load shows its message; a save then is refused until the next edit
    // reloads them.
    void countriesFailedShowsTheBanner() {
        // The countries load fails with status 500 and a message body.
        Page p("{\"message\":\"Сервис недоступен\"}", 500);
        p.backend.server.on("POST", kHints, jsonText(kHintsBody));
        OSAGOAddressViewModel model(p.cubit, &p.caller, p.onTap(), p.close());
        model.open();
        QVERIFY(spinUntil([&] { return p.cubit.countriesStatus().hasError(); }));
        // The failed load raises a banner titled with the generic "error" text.
        QCOMPARE(lastSnackBar()->title(), translate("error"));
        // A save with no countries is refused with the error_get_countries subtitle, and the
        // caller is never asked.
        QVERIFY(!waitForTask(model.saveAddress()));
        QCOMPARE(lastSnackBar()->subtitle(), translate("error_get_countries"));
        QCOMPARE(p.caller.text(), QString());
        QCOMPARE(p.taps, 0);
    }

    // A tapped hint fills the field (the holder's search text); the caller's field starts the search.
    void tappedHintFillsTheSearch() {
        Page p;
        // A non-empty caller field is searched as it stands instead of the country prefix.
        p.caller.setText(QStringLiteral("г Москва, Тверская"));
        p.backend.server.on("POST", kHints, jsonText(kHintsBody));
        OSAGOAddressViewModel model(p.cubit, &p.caller, p.onTap(), p.close());
        QCOMPARE(model.initialText(), QStringLiteral("г Москва, Тверская"));
        model.open();
        QVERIFY(spinUntil([&] { return p.cubit.canSave(); }));
        // The tapped hint's value becomes the holder's search text, which starts a second hints
        // request.
        model.tapHint(0);
        QCOMPARE(p.cubit.searchText(), QStringLiteral("г Москва, ул Тверская, д 7"));
        // Waits for that second request and for its answer to make a save possible again.
        QVERIFY(spinUntil([&] { return p.backend.server.requestsTo(kHints).size() == 2 && p.cubit.canSave(); }));
        QVERIFY(waitForTask(model.saveAddress()));
        // The tapped hint was saved without a further search.
        QCOMPARE(p.backend.server.requestsTo(kHints).size(), 2);
        QCOMPARE(p.caller.text(), QStringLiteral("г Москва, ул Тверская, д 7"));
    }

    // The filter keeps its own text (the holder is not told); a filtered row picks its country.
    void citizenshipPicksTheFilteredRow_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("picked"); // empty: refused
        // "filtered case": the filter ignores letter case. "outside": the filter leaves only one
        // row, so row 1 is refused. Row 3 unfiltered is Ёлкино, which has no code.
        QTest::newRow("all, first") << "" << 0 << "Беларусь";
        QTest::newRow("filtered") << "рос" << 0 << "Россия";
        QTest::newRow("filtered case") << "БУТ" << 0 << "Бутан";
        QTest::newRow("no code, last by code units") << "" << 3 << "";
        QTest::newRow("outside") << "рос" << 1 << "";
    }
    void citizenshipPicksTheFilteredRow() {
        QFETCH(QString, filter);
        QFETCH(int, row);
        QFETCH(QString, picked);
        Page p;
        // The caller's text becomes the view model's initial filter, so only one row matches after
        // loading.
        p.caller.setText(QStringLiteral("Бутан"));
        OSAGOCitizenshipViewModel model(p.cubit, &p.caller, p.onTap(), p.close());
        // The tester checks that every change found() reports is consistent, failing the test
        // through QtTest.
        QAbstractItemModelTester tester(model.found(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.searchText(), QStringLiteral("Бутан"));
        model.open();
        QVERIFY(spinUntil([&] { return p.cubit.countriesStatus().hasData(); }));
        QCOMPARE(model.found()->rowCount(), 1);
        // The filter changes only the view model's rows; the holder's search text stays "Бутан".
        model.setSearchText(filter);
        QCOMPARE(p.cubit.searchText(), QStringLiteral("Бутан"));
        const bool taken = model.pick(row);
        QCOMPARE(taken, !picked.isEmpty());
        // A refused pick leaves the caller's text as it was.
        QCOMPARE(p.caller.text(), picked.isEmpty() ? QStringLiteral("Бутан") : picked);
        QCOMPARE(p.closes, picked.isEmpty() ? 0 : 1);
        // A taken pick also stores the country's name in the holder.
        if (!picked.isEmpty()) QCOMPARE(p.cubit.country(), std::optional(picked));
        if (QString(QTest::currentDataTag()) == QLatin1String("no code, last by code units"))
            QCOMPARE(lastSnackBar()->subtitle(), translate("kladr_error"));
    }

    // Each keystroke filters and groups the countries at once: the rows are the matching names
    // under their letters, changed in runs (never a reset).
    void citizenshipRowsFollowTheSearch_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown"); // name/letter/H(eader)/D(ivider) per row
        // Ё sorts before А in code units: no band of its own.
        QTest::newRow("all") << QStringList{QString()} << "Беларусь/Б/H|Бутан/Б/D|Россия/Р/H|Ёлкино/Ё/";
        QTest::newRow("narrowed") << QStringList{QStringLiteral("у")} << "Беларусь/Б/H|Бутан/Б/D";
        // Blanks around the filter are dropped and letter case is ignored, so " БУ " matches only
        // Бутан.
        QTest::newRow("blanks and case ignored") << QStringList{QStringLiteral(" БУ ")} << "Бутан/Б/H";
        // Two keystrokes: narrowing to one row, then widening back to both Б names.
        QTest::newRow("widened again") << QStringList{QStringLiteral("бут"), QStringLiteral("б")}
                                       << "Беларусь/Б/H|Бутан/Б/D";
        QTest::newRow("nothing") << QStringList{QStringLiteral("zz")} << "";
    }
    void citizenshipRowsFollowTheSearch() {
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        Page p;
        OSAGOCitizenshipViewModel model(p.cubit, &p.caller, p.onTap(), p.close());
        QAbstractItemModelTester tester(model.found(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.open();
        // Waits until all four countries are shown before counting resets.
        QVERIFY(spinUntil([&] { return model.found()->rowCount() == 4; }));
        // Counts model resets: every change below must arrive as row inserts and removals instead.
        QSignalSpy resets(model.found(), &QAbstractItemModel::modelReset);
        for (const QString& step : steps) model.setSearchText(step);
        QStringList rows;
        for (const AlphabetEntry& e : model.found()->entries())
            rows << e.name + '/' + e.letter + '/' + (e.header ? "H" : e.divider ? "D" : "");
        QCOMPARE(rows.join('|'), shown);
        QCOMPARE(resets.size(), 0);
        // A row names itself by its place among the rows shown.
        for (int row = 0; row < model.found()->rowCount(); ++row) QCOMPARE(model.found()->entries().at(row).position, row);
    }
};

QTEST_MAIN(TestOSAGOPickerViewModels)
#include "tst_osago_picker_view_models.moc"
