#include "libs/base/json_codec.h"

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

    // Enumerators by their exact name: no other case, no prefix, nothing after a NUL.
    void enumNamesAreExact_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("known");
        QTest::newRow("name") << QByteArray(R"("blue")") << true;
        QTest::newRow("other case") << QByteArray(R"("Blue")") << false;
        QTest::newRow("prefix") << QByteArray(R"("blu")") << false;
        QTest::newRow("longer") << QByteArray(R"("bluey")") << false;
        QTest::newRow("a NUL inside") << QByteArray(R"("blue\u0000x")") << false;
        QTest::newRow("a number") << QByteArray("2") << false;
    }
    void enumNamesAreExact() {
        QFETCH(QByteArray, json);
        QFETCH(bool, known);
        if (known) QCOMPARE(fromJson<Colour>(parseJson(json)), Colour::blue);
        else QVERIFY_THROWS_EXCEPTION(JsonDecodeError, fromJson<Colour>(parseJson(json)));
    }

    // A large document goes into one arena of its own, which the value keeps wherever it is put;
    // a small one stays in the default storage.
    void largeDocumentsParseIntoOneArena() {
        QByteArray large = "[";
        for (int i = 0; i < 20000; ++i) large += "{\"name\":\"Полис\",\"count\":1},";
        large.back() = ']';
        json::value parsed = parseJson(large);
        const json::memory_resource* arena = parsed.storage().get();
        QVERIFY(arena != json::storage_ptr().get());
        json::value kept;
        adoptJson(kept, std::move(parsed));
        QCOMPARE(kept.storage().get(), arena);
        QCOMPARE(fromJson<QList<Inner>>(kept).size(), 20000);
        QCOMPARE(fromJson<QList<Inner>>(kept).first(), (Inner{QStringLiteral("Полис"), 1}));
        QCOMPARE(parseJson(QByteArray(R"({"count": 1})")).storage().get(), json::storage_ptr().get());
        QVERIFY(!tryParseJson(json::string_view("[1, 2")));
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
