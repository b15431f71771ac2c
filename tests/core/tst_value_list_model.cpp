// Lists for QML: rows follow a new list by inserts, removes, moves and dataChanged of the changed
// roles, never by a reset, so delegates and persistent indexes survive; the model passes
// QAbstractItemModelTester throughout.

#include "foundation/presentation/models/search_filter_model.h"
#include "foundation/domain/value_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

struct Row {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int count MEMBER count)
public:
    QString key;
    QString title;
    int count = 0;
    bool operator==(const Row&) const = default;
};

namespace {
QList<Row> rows(const QString& keys) {
    QList<Row> out;
    for (QChar k : keys) out << Row{QString(k), QStringLiteral("title ") + k, 0};
    return out;
}
QString keysOf(const ValueListModel<Row>& m) {
    QString out;
    for (const Row& r : m.items()) out += r.key;
    return out;
}
} // namespace

class TestValueListModel : public QObject {
    Q_OBJECT

    static ValueListModel<Row>::KeyOf byKey() {
        return [](const Row& r) { return r.key; };
    }

private slots:
    void rolesAreTheGadgetsProperties() {
        ValueListModel<Row> model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setItems(rows("ab"));
        const auto roles = model.roleNames();
        QCOMPARE(QSet<QByteArray>(roles.cbegin(), roles.cend()),
                 (QSet<QByteArray>{"modelData", "key", "title", "count"}));
        QCOMPARE(model.data(model.index(1), roles.key("title")).toString(), QStringLiteral("title b"));
        QCOMPARE(model.data(model.index(0), roles.key("modelData")).value<Row>().key, QStringLiteral("a"));
        QCOMPARE(model.count(), 2);
    }

    // From one list to the next by key: each case ends on the new list, moves where it can, and
    // keeps the persistent index of every row that stays on that row.
    void keyedChanges_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("moved");
        QTest::newRow("append") << "abc" << "abcd" << 1 << 0 << 0;
        QTest::newRow("prepend") << "abc" << "xabc" << 1 << 0 << 0;
        QTest::newRow("remove middle") << "abcd" << "abd" << 0 << 1 << 0;
        QTest::newRow("remove a run") << "abcdef" << "af" << 0 << 1 << 0;
        QTest::newRow("remove two runs") << "abcdef" << "bdf" << 0 << 3 << 0;
        QTest::newRow("move last to front") << "abcd" << "dabc" << 0 << 0 << 1;
        QTest::newRow("reverse") << "abcd" << "dcba" << 0 << 0 << 3;
        QTest::newRow("mixed") << "abcde" << "eaxc" << 1 << 2 << 1;
        QTest::newRow("to empty") << "abc" << "" << 0 << 1 << 0;
        // New rows go in a run at a time: a list opened or a search widened is a few inserts, not
        // one per row.
        QTest::newRow("from empty") << "" << "abc" << 1 << 0 << 0;
        QTest::newRow("a search widened") << "adg" << "abcdefg" << 2 << 0 << 0;
        QTest::newRow("a search narrowed, then another letter") << "abcdefg" << "bxdy" << 2 << 3 << 0;
        QTest::newRow("same") << "abc" << "abc" << 0 << 0 << 0;
    }
    void keyedChanges() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QFETCH(int, moved);
        ValueListModel<Row> model(byKey());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setItems(rows(before));
        QList<QPersistentModelIndex> kept;
        for (int i = 0; i < model.rowCount(); ++i) kept << QPersistentModelIndex(model.index(i));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        model.setItems(rows(after));
        QCOMPARE(keysOf(model), after);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(changes.size(), 0); // the same values: nothing to tell
        QCOMPARE(inserts.size(), inserted);
        QCOMPARE(removes.size(), removed);
        QCOMPARE(moves.size(), moved);
        for (int i = 0; i < kept.size(); ++i) {
            const QString key(before[i]);
            if (!after.contains(key)) QVERIFY(!kept[i].isValid());
            else QCOMPARE(kept[i].row(), int(after.indexOf(key)));
        }
    }

    // One changed row tells exactly that row and the roles that differ.
    void oneChangedRowIsOneDataChanged() {
        ValueListModel<Row> model(byKey());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<Row> list = rows("abcdefghij");
        model.setItems(list);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy counts(&model, &ValueListModelBase::countChanged);
        list[4].count = 7;
        model.setItems(list);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].toModelIndex().row(), 4);
        QCOMPARE(changes[0][1].toModelIndex().row(), 4);
        const auto roles = changes[0][2].value<QList<int>>();
        const auto names = model.roleNames();
        QVERIFY(roles.contains(names.key("count")));
        QVERIFY(roles.contains(names.key("modelData")));
        QVERIFY(!roles.contains(names.key("title")));
        QCOMPARE(counts.size(), 0);
    }

    // Without a key rows are matched by position: a changed row is updated in place.
    void positionalRows() {
        ValueListModel<Row> model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setItems(rows("abc"));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy counts(&model, &ValueListModelBase::countChanged);
        model.setItems(rows("axcd"));
        QCOMPARE(keysOf(model), QStringLiteral("axcd"));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(counts.size(), 1);
        model.setItems(rows("a"));
        QCOMPARE(keysOf(model), QStringLiteral("a"));
        QCOMPARE(resets.size(), 0);
        QCOMPARE(model.count(), 1);
    }

    // Search over a list: the text narrows and widens the rows by removes and inserts, ignoring
    // case and blanks around; sorted, the rows follow the role's order.
    void searchFiltersAndSorts() {
        ValueListModel<Row> source(byKey());
        QList<Row> list;
        for (const char* title : {"Лада", "Audi", "ладья", "BMW"}) list << Row{QString::fromUtf8(title), QString::fromUtf8(title), 0};
        source.setItems(list);
        SearchFilterModel found;
        QAbstractItemModelTester tester(&found, QAbstractItemModelTester::FailureReportingMode::QtTest);
        found.setRoleName(QStringLiteral("title"));
        found.setSource(&source);
        QCOMPARE(found.count(), 4);
        QSignalSpy resets(&found, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&found, &SearchFilterModel::countChanged);
        found.setText(QStringLiteral("  лад "));
        QCOMPARE(found.count(), 2);
        const int title = found.roleNames().key("title");
        QCOMPARE(found.data(found.index(0, 0), title).toString(), QStringLiteral("Лада"));
        QCOMPARE(found.data(found.index(1, 0), title).toString(), QStringLiteral("ладья"));
        found.setText(QString());
        QCOMPARE(found.count(), 4);
        QCOMPARE(resets.size(), 0);
        QVERIFY(counts.size() >= 2);
        found.setSorted(true);
        QCOMPARE(found.data(found.index(0, 0), title).toString(), QStringLiteral("Audi"));
        // A new row of the source shows up in its place.
        list << Row{QStringLiteral("Лада Нива"), QStringLiteral("Лада Нива"), 0};
        source.setItems(list);
        found.setText(QStringLiteral("нива"));
        QCOMPARE(found.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestValueListModel)
#include "tst_value_list_model.moc"
