// The alphabet list's grouping: headers, dividers and positions of the entries, and the model QML
// binds to, which follows its source row by row.

#include "foundation/presentation/kit/alphabet_list_model.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QtTest>

namespace {
// "~" stands for an absent name.
QList<std::optional<QString>> namesOf(const QStringList& list) {
    // Marks "~" as absent (std::nullopt), while "" stays a present but empty name, so the "absent
    // and empty names" row can feed both kinds to group().
    QList<std::optional<QString>> out;
    for (const QString& s : list) out << (s == QLatin1String("~") ? std::nullopt : std::optional<QString>(s));
    return out;
}

// One token per entry: "H<letter>" header, "D<letter>" divider, "-<letter>" neither.
QString shapeOf(const QList<AlphabetListModel::Entry>& entries) {
    // Header is tested before divider, so an entry flagged as both would print as "H". The letter
    // follows with no space, and an empty letter leaves just "H", "D" or "-".
    QStringList out;
    for (const auto& e : entries)
        out << (e.header ? QStringLiteral("H") : e.divider ? QStringLiteral("D") : QStringLiteral("-")) + e.letter;
    return out.join(QLatin1Char(' '));
}
} // namespace

class TestAlphabetListModel : public QObject {
    Q_OBJECT

private slots:
    // Each row lists names in input order and the expected shape. In "BMW, Audi, Bentley, Chery",
    // Audi comes after the B header but sorts before it, so it gets neither. Bentley shares letter
    // B with the last header, so it gets a divider.
    void alphabetGrouping_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("shape");
        QTest::newRow("no items") << QStringList{} << "";
        QTest::newRow("header per letter, divider within a letter")
            << QStringList{"Audi", "BMW", "Buick"} << "HA HB DB";
        QTest::newRow("lower-case names group under capitals") << QStringList{"alfa", "Audi", "bmw"} << "HA DA HB";
        QTest::newRow("an item sorting before the last header gets neither")
            << QStringList{"BMW", "Audi", "Bentley", "Chery"} << "HB -A DB HC";
        QTest::newRow("absent and empty names group under the empty letter")
            << QStringList{"~", "", "Audi"} << "D D HA";
        QTest::newRow("Cyrillic") << QStringList{"Лада", "ЛиАЗ", "Москвич"} << "HЛ DЛ HМ";
        QTest::newRow("digits sort before letters") << QStringList{"4x4", "Audi", "audi"} << "H4 HA DA";
        // "ß" upper-cases to the two-letter "SS", which becomes a header. The later "Smart" has
        // letter "S", which differs from "SS", and it is expected to get neither.
        QTest::newRow("a letter upper-casing to two") << QStringList{"ßmart", "Smart"} << "HSS -S";
    }
    void alphabetGrouping() {
        QFETCH(QStringList, names);
        QFETCH(QString, shape);
        const auto entries = AlphabetListModel::group(namesOf(names));
        // group() gives one entry per name in input order, and each entry's position is its index.
        QCOMPARE(entries.size(), names.size());
        for (int i = 0; i < entries.size(); ++i) QCOMPARE(entries[i].position, i);
        QCOMPARE(shapeOf(entries), shape);
    }

    // The model QML binds to gives the same entries, with the item names, and follows its source
    // row by row (a search that narrows the source removes rows, never resets the list).
    void alphabetModelFollowsItsSource() {
        QStandardItemModel source;
        // The names live under UserRole+1, whose role name is "name". The middle row is left with
        // no value, so it is an absent name.
        source.setItemRoleNames({{Qt::UserRole + 1, "name"}});
        for (const QVariant& name : {QVariant(QStringLiteral("Audi")), QVariant(), QVariant(QStringLiteral("BMW"))}) {
            auto* item = new QStandardItem;
            item->setData(name, Qt::UserRole + 1);
            source.appendRow(item);
        }
        AlphabetListModel model;
        // Checks the model's consistency on every change and fails the test in the QtTest way.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Counts resets so the end can assert that rows were only inserted or removed.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setSource(&source);
        QCOMPARE(model.rowCount(), 3);
        // The absent middle name gets neither here, because it follows the A header.
        QCOMPARE(shapeOf(model.entries()), QStringLiteral("HA - HB"));
        QCOMPARE(model.data(model.index(2), AlphabetListModel::NameRole).toString(), QStringLiteral("BMW"));
        QCOMPARE(model.data(model.index(2), AlphabetListModel::PositionRole).toInt(), 2);
        // An absent name reads back as a null string.
        QCOMPARE(model.data(model.index(1), AlphabetListModel::NameRole).toString(), QString());
        // The persistent index must move with the row when the source drops a row above it.
        const QPersistentModelIndex bmw(model.index(2));
        source.removeRow(0);
        // With Audi removed, the absent name comes first and becomes a divider, and BMW keeps its
        // header.
        QCOMPARE(shapeOf(model.entries()), QStringLiteral("D HB"));
        QCOMPARE(bmw.row(), 1);
        // Position is recomputed from the new row, 2 becomes 1, not kept from before.
        QCOMPARE(model.data(bmw, AlphabetListModel::PositionRole).toInt(), 1);
        // Replacing the names outright must still not reset the model.
        model.setNames({QStringLiteral("Kia")});
        QCOMPARE(shapeOf(model.entries()), QStringLiteral("HK"));
        QCOMPARE(reset.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAlphabetListModel)
#include "tst_alphabet_list_model.moc"
