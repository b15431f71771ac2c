// The calculator's pickers below their pages: the bank and city holders (progress, sorted list,
// error with retry, one load at a time), the searchable letter-grouped list and the money
// formatter of the loan balance.

#include "foundation/utils/money_formatter.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_list_cubits.h"
#include "features/mortgage/mortgage_calculator/presentation/alphabetically_sorted_list.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Tests the mortgage calculator's list holders and list helpers against a loopback back end. Each
// holder test builds an Env, scripts the answer for one path, drives the holder, then checks its
// status, its sorted names and its items. The list tests call the static builder through data rows
// and the model through its setters, and the money tests give the formatter one edit at a time.
// Env's members are declared in the order they depend on each other, so the link is built from the
// server and logger before the calculator takes the link's client.
struct Env {
    TestBackend server;
    TalkerService talker;
    LoopbackClient link{server, talker};
    std::shared_ptr<NetMortageCalc> calc = std::make_shared<NetMortageCalc>(*link.dio);
    Env() {
        talker.setEchoToStderr(false);
        talker.init();
    }
};

// Each city's kladr is its index in the given order. For {"Омск", "Абакан", "Тверь"} that makes
// Омск "0" and Абакан "1", which lets a test tell sorted positions from answer positions.
QByteArray citiesAnswer(const QStringList& names) {
    QByteArray out = "{\"data\":[";
    for (int i = 0; i < names.size(); ++i) {
        // A comma goes before every element except the first, so an empty list gives {"data":[]}.
        if (i) out += ",";
        out += "{\"name\":\"" + names[i].toUtf8() + "\",\"kladr\":\"" + QByteArray::number(i) + "\"}";
    }
    return out + "]}";
}

// An entry as text: "H:А" for a header, "-" for a divider, then the name with its position.
QStringList shown(const QList<AlphabetEntry>& entries) {
    QStringList out;
    for (const auto& e : entries) {
        if (e.header) out << QStringLiteral("H:") + e.letter;
        if (e.divider) out << QStringLiteral("-");
        // Every entry adds its own name line after any header or divider line, so one entry can
        // add up to three strings.
        out << e.name + QLatin1Char('@') + QString::number(e.position);
    }
    return out;
}
} // namespace

class TestMortgageLists : public QObject {
    Q_OBJECT

private slots:
    // ---- holders -----------------------------------------------------------------------------

    void citiesLoadSorted() {
        Env e;
        // The 50 ms delay keeps the first request in flight while fetchCities is called again, so
        // a count of one proves the second call was dropped.
        e.server.on("GET", QStringLiteral("/api/v1/cities"),
                    TestBackend::json(citiesAnswer({QStringLiteral("Омск"), QStringLiteral("Абакан"), QStringLiteral("Тверь")})).after(50ms));
        CityListCubit cubit(e.calc);
        QSignalSpy status(&cubit, &CityListCubit::statusChanged);
        cubit.fetchCities();
        QVERIFY(cubit.status().waiting());
        cubit.fetchCities(); // running: not sent again
        // statusChanged may fire more than once per load, so the spy only proves something changed
        // and QTRY then polls for done.
        QVERIFY(status.wait());
        QTRY_VERIFY(cubit.status().done());
        QCOMPARE(e.server.count(), 1);
        // Names come back sorted even though the answer listed Омск first.
        QCOMPARE(cubit.names(), (QStringList{"Абакан", "Омск", "Тверь"}));
        // itemAt indexes the sorted list: index 1 is Омск, whose kladr "0" shows it was first in
        // the answer.
        QCOMPARE(cubit.itemAt(1)->kladr, QStringLiteral("0"));
        // Three cities, so index 3 is out of range and gives no item.
        QVERIFY(!cubit.itemAt(3));
    }

    void failedLoadOffersRetry() {
        Env e;
        // A 500 with a message body; the holder has to finish with an error status rather than
        // stay waiting.
        e.server.on("GET", QStringLiteral("/api/v1/banks"), TestBackend::json(QByteArray("{\"message\":\"down\"}"), 500));
        BankListCubit cubit(e.calc);
        waitForTask(cubit.load());
        QVERIFY(cubit.status().done());
        QVERIFY(cubit.status().hasError());
        QVERIFY(!cubit.status().error().message.isEmpty());
        QVERIFY(cubit.names().isEmpty());
        // Counts error-level log entries that name the failed fetch method; exactly one means the
        // failure is logged once per load.
        int logged = 0;
        for (const auto& entry : e.talker.history())
            logged += entry.level == TalkerEntry::Level::error && entry.message.contains(QStringLiteral("IMortageCalc.fetchBanksList"));
        QCOMPARE(logged, 1);

        // Retry.
        e.server.on("GET", QStringLiteral("/api/v1/banks"),
                    TestBackend::json(QByteArray("{\"data\":[{\"name\":\"Банк\",\"ais_id\":5,\"show_title\":1,\"show_percent_block\":0,"
                                                 "\"show_date\":0,\"show_city_of_the_agreement\":0,\"show_person_danger_activity\":0,"
                                                 "\"show_insurance_coborrower\":0,\"show_is_wood_elements\":0,\"show_ins_finishing\":0,"
                                                 "\"show_build_year\":0,\"show_townhouse\":0,\"show_build_year_before_1981\":0,\"is_active\":1}]}")));
        // The same holder loads again after the error, now against a one-bank answer, and the
        // error status is cleared.
        waitForTask(cubit.load());
        QVERIFY(!cubit.status().hasError());
        QCOMPARE(cubit.names(), QStringList{"Банк"});
        // aisId is read from the answer's ais_id field.
        QCOMPARE(cubit.itemAt(0)->aisId, qint64(5));
    }

    // ---- the list ----------------------------------------------------------------------------

    void generateList_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("letters");
        QTest::addColumn<QStringList>("expected");
        const QStringList three{"Абакан", "Абинск", "Барнаул"};
        // With letters on, a header comes before Абакан and before Барнаул, where the initial
        // letter changes, and a divider separates the two А names. Each position is the name's
        // index in the input.
        QTest::newRow("letters") << three << "" << true
                                 << QStringList{"H:А", "Абакан@0", "-", "Абинск@1", "H:Б", "Барнаул@2"};
        // With letters off there are no headers and a divider sits between every pair of names.
        QTest::newRow("no letters") << three << "" << false << QStringList{"Абакан@0", "-", "Абинск@1", "-", "Барнаул@2"};
        // The search ignores case, and Барнаул keeps its input position 2.
        QTest::newRow("search any case") << three << "бАр" << true << QStringList{"H:Б", "Барнаул@2"};
        // The search text is not trimmed, so a trailing blank matches nothing.
        QTest::newRow("search not trimmed") << three << "бар " << true << QStringList{};
        // Input order is kept rather than re-sorted, and the expected output gives Абакан neither
        // a header nor a divider.
        QTest::newRow("out of order") << QStringList{"Барнаул", "Абакан"} << "" << true
                                      << QStringList{"H:Б", "Барнаул@0", "Абакан@1"};
        // Filtering down to one name keeps that name's index in the full list, 1, not 0.
        QTest::newRow("filtered keeps full positions") << three << "инск" << false << QStringList{"Абинск@1"};
    }
    void generateList() {
        QFETCH(QStringList, names);
        QFETCH(QString, search);
        QFETCH(bool, letters);
        QTEST(shown(AlphabeticallySortedList::generateList(names, search, letters)), "expected");
    }

    void emptyKinds() {
        AlphabeticallySortedList list;
        // The tester checks the model's signals and row counts on every change below and fails the
        // test through QtTest.
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // With no names and no search the kind is list_is_empty.
        QCOMPARE(list.emptyKind(), QStringLiteral("list_is_empty"));
        list.setSearchText(QStringLiteral("x"));
        // A search over an empty list gives not_everything_found rather than nothing_matches.
        QCOMPARE(list.emptyKind(), QStringLiteral("not_everything_found"));
        list.setNames({QStringLiteral("Омск"), QStringLiteral("Тверь")});
        // Names that do not contain the search text give nothing_matches.
        QCOMPARE(list.emptyKind(), QStringLiteral("nothing_matches"));
        list.setSearchText(QStringLiteral("ер"));
        QCOMPARE(list.emptyKind(), QString());
        // Rows count entries, here the single match.
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(list.entries().first().position, 1);
        QCOMPARE(list.entries().first().name, QStringLiteral("Тверь"));
        list.setSearchText(QString());
        // Clearing the search brings back both rows.
        QCOMPARE(list.rowCount(), 2);
    }

    // ---- money -------------------------------------------------------------------------------

    void moneyFormatter_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursorAfter");
        // The empty old text and the end cursor (-1) give a plain insert. Seven digits are grouped
        // in threes from the right, and the cursor ends after the last of the 9 characters.
        QTest::newRow("seven digits") << "" << "1500000" << -1 << "1 500 000" << 9;
        QTest::newRow("three digits") << "99" << "999" << 3 << "999" << 3;
        // One more digit typed at the end of "150 000" is regrouped into "1 500 000", and the
        // cursor follows to 9.
        QTest::newRow("a digit added") << "150 000" << "150 0000" << 8 << "1 500 000" << 9;
        // A digit typed in the middle gives the right grouping "12 500", and the expected cursor
        // is 6, the end of the text.
        QTest::newRow("a digit in the middle") << "1 500" << "12 500" << 2 << "12 500" << 6;
        QTest::newRow("emptied") << "5" << "" << 0 << "" << 0;
        // With the cursor at 0 the typed text is kept as it is, spaces included.
        QTest::newRow("cursor at the start") << "1 500" << "1 50 0" << 0 << "1 50 0" << 0;
        // A cursor far past an empty text is brought back to 0.
        QTest::newRow("emptied, cursor past the end") << "5" << "" << 177 << "" << 0;
    }
    void moneyFormatter() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(int, cursor);
        // The old value's cursor is -1 in every row.
        const TextEditValue out = MoneyFormatter().formatEditUpdate({before, -1}, {typed, cursor});
        QTEST(out.text, "text");
        QTEST(out.cursorOrEnd(), "cursorAfter");
        // The field places its cursor where told: never past the text.
        QVERIFY(out.cursor >= -1 && out.cursor <= out.text.size());
    }
};

// Runs without a GUI application, since none of these tests shows a window.
QTEST_GUILESS_MAIN(TestMortgageLists)
#include "tst_mortgage_lists.moc"
