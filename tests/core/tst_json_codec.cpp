#include "app/utils/json_codec.h"

#include <QtTest>

namespace {
enum class Colour { red, green, blue };
BOOST_DESCRIBE_ENUM(Colour, red, green, blue)

struct Inner {
    QString name;
    int count = 0;
    bool operator==(const Inner&) const = default;
};
BOOST_DESCRIBE_STRUCT(Inner, (), (name, count))

struct Outer {
    QString title;
    std::optional<QString> note;
    Colour colour = Colour::green;
    QList<Inner> items;
    std::int64_t kladr = 0;
    std::optional<Inner> extra;
    double ratio = 0;
    bool operator==(const Outer&) const = default;
};
BOOST_DESCRIBE_STRUCT(Outer, (), (title, note, colour, items, kladr, extra, ratio))

struct Renamed {
    QString taskId;
    bool operator==(const Renamed&) const = default;
};
BOOST_DESCRIBE_STRUCT(Renamed, (), (taskId))
} // namespace

template <> struct JsonKeyOf<Renamed> {
    static constexpr const char* name(const char*) { return "task_id"; }
};

class TestJsonCodec : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsEveryMember() {
        Outer o{QStringLiteral("Полис"), std::nullopt, Colour::blue,
                {{QStringLiteral("a"), 1}, {QStringLiteral("б"), 2}}, 7700000000000000123LL, Inner{"x", 3}, 1.5};
        const QString text = toJsonText(o);
        QCOMPARE(fromJsonText<Outer>(text), o);
    }

    void keysFollowMemberOrder() {
        Outer o;
        const QString text = toJsonText(o);
        QCOMPARE(text, QStringLiteral(R"({"title":"","note":null,"colour":"green","items":[],"kladr":0,"extra":null,"ratio":0E0})"));
    }

    void bigIntegersStayExact() {
        const auto o = fromJsonText<Outer>(QStringLiteral(R"({"kladr": 7700000000000000123})"));
        QCOMPARE(o.kladr, std::int64_t(7700000000000000123LL));
    }

    void missingKeysGiveDefaults() {
        const auto o = fromJsonText<Outer>(QStringLiteral(R"({"title":"t"})"));
        QCOMPARE(o.title, QStringLiteral("t"));
        QCOMPARE(o.colour, Colour::green);
        QVERIFY(!o.note.has_value());
    }

    void wrongTypeNamesTheKey_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        QTest::newRow("string as number") << R"({"title": 5})" << "title";
        QTest::newRow("nested item") << R"({"items":[{"name":"a"},{"name":1}]})" << "items[1].name";
        QTest::newRow("unknown enum") << R"({"colour":"purple"})" << "colour";
        QTest::newRow("optional object") << R"({"extra":{"count":"x"}})" << "extra.count";
    }
    void wrongTypeNamesTheKey() {
        QFETCH(QString, text);
        QFETCH(QString, path);
        try {
            fromJsonText<Outer>(text);
            QFAIL("no error");
        } catch (const JsonDecodeError& e) {
            QCOMPARE(QString::fromStdString(e.path()), path);
        }
    }

    // Found by fuzzing: numbers outside the member's range were wrapped, or (as doubles) cast
    // with undefined behaviour. They are refused and name their key.
    void integersOutOfRangeAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("huge double") << R"({"items":[{"count": 1.4e41}]})";
        QTest::newRow("over int") << R"({"items":[{"count": 4294967296}]})";
        QTest::newRow("over int64") << R"({"items":[{"count": 18446744073709551615}]})";
        QTest::newRow("fraction") << R"({"items":[{"count": 1.5}]})";
    }
    void integersOutOfRangeAreRefused() {
        QFETCH(QString, text);
        try {
            fromJsonText<Outer>(text);
            QFAIL("no error");
        } catch (const JsonDecodeError& e) {
            QCOMPARE(QString::fromStdString(e.path()), QStringLiteral("items[0].count"));
        }
    }
    void integersInRangeStayExact() {
        QCOMPARE(fromJsonText<Inner>(QStringLiteral(R"({"count": 2147483647})")).count, 2147483647);
        QCOMPARE(fromJsonText<Inner>(QStringLiteral(R"({"count": -2147483648})")).count, int(-2147483648LL));
        QCOMPARE(fromJsonText<Inner>(QStringLiteral(R"({"count": 3.0})")).count, 3);
    }

    void malformedTextFails() {
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, fromJsonText<Outer>(QStringLiteral("{not json")));
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, fromJsonText<Outer>(QStringLiteral("[1,2]")));
    }

    void renamedKeys() {
        QCOMPARE(toJsonText(Renamed{"42"}), QStringLiteral(R"({"task_id":"42"})"));
        QCOMPARE(fromJsonText<Renamed>(QStringLiteral(R"({"task_id":"7"})")).taskId, QStringLiteral("7"));
    }

    void variantForQml() {
        Outer o;
        o.title = "t";
        o.items = {{"n", 2}};
        const QVariantMap m = toVariant(o).toMap();
        QCOMPARE(m.value("title").toString(), QStringLiteral("t"));
        QCOMPARE(m.value("colour").toString(), QStringLiteral("green"));
        QVERIFY(m.value("note").isNull());
        QCOMPARE(m.value("items").toList().first().toMap().value("count").toInt(), 2);
    }

    void textForm() {
        Inner i{"a", 2};
        QCOMPARE(toText(i, "Inner"), QStringLiteral("Inner(name: a, count: 2)"));
    }
};

QTEST_GUILESS_MAIN(TestJsonCodec)
#include "tst_json_codec.moc"
