/*
 * Tests the JSON codec, which turns Boost.Describe'd structs and enums into JSON text, QVariant
 * and a debug text form and back again. It also tests JsonDocument, which parses into an arena of
 * its own. Each slot builds a value or a JSON string and runs it through toJsonText/fromJsonText,
 * parseJson/fromJson or readInPlace. It then compares the result, or the path or message of the
 * JsonDecodeError thrown. The test types below list their members for the codec in declaration
 * order, and Renamed also specialises JsonKeyOf to change its wire key.
 */
#include "libs/base/json_codec.h"
#include "libs/base/json_document.h"

#include <QtTest>

namespace {
// Enumerators are written and read by name; Outer's colour defaults to green, which
// keysFollowMemberOrder and missingKeysGiveDefaults rely on.
enum class Colour { red, green, blue };
// Only these names are accepted by fromJson<Colour>, compared exactly as enumNamesAreExact shows.
BOOST_DESCRIBE_ENUM(Colour, red, green, blue)

struct Inner {
    QString name;
    int count = 0;
    // Defaulted equality lets QCOMPARE check a whole decoded struct at once.
    bool operator==(const Inner&) const = default;
};
// The order in this list is the key order the codec writes.
BOOST_DESCRIBE_STRUCT(Inner, (), (name, count))

struct Outer {
    QString title;
    // An empty optional is written as null, and a null or missing key reads back as nullopt.
    std::optional<QString> note;
    Colour colour = Colour::green;
    QList<Inner> items;
    // The test value 7700000000000000123 is above 2^53, so it would lose digits if it passed
    // through a double; it must be read as an integer.
    std::int64_t kladr = 0;
    std::optional<Inner> extra;
    double ratio = 0;
    bool operator==(const Outer&) const = default;
};
// Same member order as the expected text in keysFollowMemberOrder; reordering here changes that
// text.
BOOST_DESCRIBE_STRUCT(Outer, (), (title, note, colour, items, kladr, extra, ratio))

struct Renamed {
    QString taskId;
    bool operator==(const Renamed&) const = default;
};
BOOST_DESCRIBE_STRUCT(Renamed, (), (taskId))
} // namespace

// name ignores the member name it is given and returns "task_id" for every member; Renamed has one
// member, so taskId maps to task_id both ways.
template <> struct JsonKeyOf<Renamed> {
    static constexpr const char* name(const char*) { return "task_id"; }
};

class TestJsonCodec : public QObject {
    Q_OBJECT
private slots:
    // Covers every kind of member at once: non-ASCII text, an empty optional, an enum, a nested
    // list, an int64 beyond double precision and a filled optional.
    void roundTripKeepsEveryMember() {
        Outer o{QStringLiteral("Полис"), std::nullopt, Colour::blue,
                {{QStringLiteral("a"), 1}, {QStringLiteral("б"), 2}}, 7700000000000000123LL, Inner{"x", 3}, 1.5};
        const QString text = toJsonText(o);
        QCOMPARE(fromJsonText<Outer>(text), o);
    }

    void keysFollowMemberOrder() {
        Outer o;
        const QString text = toJsonText(o);
        // Defaults come out as "" for strings, null for empty optionals, the enum's name, [] for
        // an empty list, and a double in exponent form even at zero (0E0).
        QCOMPARE(text, QStringLiteral(R"({"title":"","note":null,"colour":"green","items":[],"kladr":0,"extra":null,"ratio":0E0})"));
    }

    void bigIntegersStayExact() {
        // Exact equality below proves the digits were not rounded through a double.
        const auto o = fromJsonText<Outer>(QStringLiteral(R"({"kladr": 7700000000000000123})"));
        QCOMPARE(o.kladr, std::int64_t(7700000000000000123LL));
    }

    // Only title is present, so every other member keeps its in-class default.
    void missingKeysGiveDefaults() {
        const auto o = fromJsonText<Outer>(QStringLiteral(R"({"title":"t"})"));
        QCOMPARE(o.title, QStringLiteral("t"));
        QCOMPARE(o.colour, Colour::green);
        QVERIFY(!o.note.has_value());
    }

    void wrongTypeNamesTheKey_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        // Each row pairs bad input with the path the error must report: list indices in brackets,
        // nested members after a dot.
        QTest::newRow("string as number") << R"({"title": 5})" << "title";
        // The second item's name is a number, so the index 1 appears in the path.
        QTest::newRow("nested item") << R"({"items":[{"name":"a"},{"name":1}]})" << "items[1].name";
        QTest::newRow("unknown enum") << R"({"colour":"purple"})" << "colour";
        // An optional adds no segment of its own: its inner member is reported as extra.count.
        QTest::newRow("optional object") << R"({"extra":{"count":"x"}})" << "extra.count";
    }
    void wrongTypeNamesTheKey() {
        QFETCH(QString, text);
        QFETCH(QString, path);
        try {
            fromJsonText<Outer>(text);
            QFAIL("no error");
        } catch (const JsonDecodeError& e) {
            // Only the path is compared here, not the full message.
            QCOMPARE(QString::fromStdString(e.path()), path);
        }
    }

    // Found by fuzzing: numbers outside the member's range were wrapped, or (as doubles) cast
    // with undefined behaviour. They are refused and name their key.
    void integersOutOfRangeAreRefused_data() {
        QTest::addColumn<QString>("text");
        // The rows exceed int by far (1.4e41), by a little (2^32) and beyond int64 (2^64−1), and
        // 1.5 has a fraction; each must name items[0].count.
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
        // Both ends of a 32-bit int are taken exactly, and 3.0 is accepted because it has no
        // fraction.
        QCOMPARE(fromJsonText<Inner>(QStringLiteral(R"({"count": 2147483647})")).count, 2147483647);
        // -2147483648LL is cast to int because the literal 2147483648 alone does not fit in int
        // before the minus applies.
        QCOMPARE(fromJsonText<Inner>(QStringLiteral(R"({"count": -2147483648})")).count, int(-2147483648LL));
        QCOMPARE(fromJsonText<Inner>(QStringLiteral(R"({"count": 3.0})")).count, 3);
    }

    void malformedTextFails() {
        // Broken syntax and well-formed JSON of the wrong shape (an array for an object) throw the
        // same error type.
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
        // 2 is blue's underlying value, yet a number is refused: only names are read.
        QTest::newRow("a number") << QByteArray("2") << false;
    }
    void enumNamesAreExact() {
        QFETCH(QByteArray, json);
        QFETCH(bool, known);
        // fromJson<Colour> is given a bare JSON string value, not an object.
        if (known) QCOMPARE(fromJson<Colour>(parseJson(json)), Colour::blue);
        else QVERIFY_THROWS_EXCEPTION(JsonDecodeError, fromJson<Colour>(parseJson(json)));
    }

    // A large document goes into one arena of its own, which the value keeps wherever it is put;
    // a small one stays in the default storage.
    void largeDocumentsParseIntoOneArena() {
        QByteArray large = "[";
        // Twenty thousand copies make a document large enough to take the arena path; the trailing
        // comma is replaced next.
        for (int i = 0; i < 20000; ++i) large += "{\"name\":\"Полис\",\"count\":1},";
        // Turns the last comma into the closing bracket, so the text is a valid array.
        large.back() = ']';
        json::value parsed = parseJson(large);
        // Compared with the resource of a default storage_ptr, which is what a small parse uses.
        const json::memory_resource* arena = parsed.storage().get();
        QVERIFY(arena != json::storage_ptr().get());
        json::value kept;
        // After adoptJson the kept value still points at the same arena, so adopting moves the
        // tree instead of copying it into default storage.
        adoptJson(kept, std::move(parsed));
        QCOMPARE(kept.storage().get(), arena);
        QCOMPARE(fromJson<QList<Inner>>(kept).size(), 20000);
        QCOMPARE(fromJson<QList<Inner>>(kept).first(), (Inner{QStringLiteral("Полис"), 1}));
        // A small document stays in the default storage.
        QCOMPARE(parseJson(QByteArray(R"({"count": 1})")).storage().get(), json::storage_ptr().get());
        // tryParseJson reports truncated text through a falsy result instead of throwing.
        QVERIFY(!tryParseJson(json::string_view("[1, 2")));
    }

    // Reading in place gives what the codec gives: stored objects list their keys in member order,
    // which it tries first; any other order, a gap, a stranger or null reads the same, and errors
    // name the same key.
    void readingInPlaceGivesWhatTheCodecGives_data() {
        QTest::addColumn<QString>("text");
        // Rows cover member order (tried first), reversed order, unknown keys, nulls and gaps, a
        // key that is a prefix of a member name, an empty object, and several error cases.
        QTest::newRow("member order") << R"({"title":"t","note":"n","colour":"red","items":[{"name":"a","count":2}],"kladr":5,"extra":null,"ratio":1.5})";
        QTest::newRow("reversed") << R"({"ratio":1.5,"extra":{"count":3,"name":"e"},"kladr":5,"items":[{"count":2,"name":"a"}],"colour":"red","note":"n","title":"t"})";
        QTest::newRow("shuffled, strangers") << R"({"x":1,"kladr":5,"title":"t","y":{},"ratio":1.5,"items":[{"name":"a","count":2}],"note":"n","colour":"red"})";
        QTest::newRow("gaps, nulls") << R"({"title":null,"colour":"red","kladr":5,"items":null,"note":null})";
        // "titl" must not be taken for "title"; the later real key supplies the value.
        QTest::newRow("a prefix of a key") << R"({"titl":"x","title":"t","note":"n","colour":"red","items":[],"kladr":5,"ratio":1.5})";
        QTest::newRow("empty") << R"({})";
        QTest::newRow("bad list item") << R"({"title":"t","items":[{"name":"a"},{"name":5}]})";
        QTest::newRow("bad nested") << R"({"extra":{"name":"e","count":"3"}})";
        QTest::newRow("list not a list") << R"({"items":{}})";
        QTest::newRow("not an object") << R"([1])";
        QTest::newRow("bad enum") << R"({"colour":"pink"})";
    }
    void readingInPlaceGivesWhatTheCodecGives() {
        QFETCH(QString, text);
        const QByteArray bytes = text.toUtf8();
        // The document parses a view over bytes, which stays alive for the whole slot.
        const JsonDocument document(json::string_view(bytes.constData(), std::size_t(bytes.size())));
        std::optional<Outer> expected;
        QString expectedError;
        // The codec's result or error message is the reference that readInPlace must match.
        try { expected = fromJson<Outer>(parseJson(bytes)); }
        catch (const JsonDecodeError& e) { expectedError = QString::fromStdString(e.what()); }
        // read starts value-initialised, so members absent from the text keep the same defaults
        // the codec gives.
        Outer read{};
        QString error;
        try { readInPlace(document.value(), read); }
        catch (const JsonDecodeError& e) { error = QString::fromStdString(e.what()); }
        // The full what() texts are compared, so both paths must produce the same message, or both
        // must produce none.
        QCOMPARE(error, expectedError);
        if (expected) QCOMPARE(read, *expected);
        // The same within a list.
        const json::value twice = json::array{document.value(), document.value()};
        std::optional<QList<Outer>> expectedList;
        // When this succeeds, expectedError keeps the single read's empty text; a row that failed
        // above fails here too and replaces it with the list's message.
        try { expectedList = fromJson<std::optional<QList<Outer>>>(twice); }
        catch (const JsonDecodeError& e) { expectedError = QString::fromStdString(e.what()); }
        std::optional<QList<Outer>> list;
        // Cleared so the single read's error cannot stand in for the list's.
        error.clear();
        try { readInPlace(twice, list); }
        catch (const JsonDecodeError& e) { error = QString::fromStdString(e.what()); }
        QCOMPARE(error, expectedError);
        if (expectedList) QCOMPARE(list, expectedList);
    }

    // A document owns its arena alone: it reads as a parsed value, survives a move, and refuses
    // malformed text.
    void documentOwnsItsArena() {
        QByteArray large = "[";
        for (int i = 0; i < 20000; ++i) large += "{\"name\":\"Полис\",\"count\":1},";
        large.back() = ']';
        JsonDocument parsed(json::string_view(large.constData(), std::size_t(large.size())));
        // is_shared being false shows that the document alone holds the arena's storage.
        QVERIFY(parsed.value().storage().get() != json::storage_ptr().get());
        QVERIFY(!parsed.value().storage().is_shared());
        // The move keeps the tree in its arena; it is read below only through the moved document.
        const JsonDocument moved(std::move(parsed));
        const auto list = fromJson<QList<Inner>>(moved.value());
        QCOMPARE(list.size(), 20000);
        QCOMPARE(list.last(), (Inner{QStringLiteral("Полис"), 1}));
        // Unlike tryParseJson, the constructor throws on truncated text.
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, JsonDocument(json::string_view("[1, 2")));
    }

    void renamedKeys() {
        // The JsonKeyOf specialisation applies when writing and when reading.
        QCOMPARE(toJsonText(Renamed{"42"}), QStringLiteral(R"({"task_id":"42"})"));
        QCOMPARE(fromJsonText<Renamed>(QStringLiteral(R"({"task_id":"7"})")).taskId, QStringLiteral("7"));
    }

    void variantForQml() {
        Outer o;
        o.title = "t";
        o.items = {{"n", 2}};
        // Keys are member names, the enum becomes its name, and an empty optional becomes a null
        // QVariant.
        const QVariantMap m = toVariant(o).toMap();
        QCOMPARE(m.value("title").toString(), QStringLiteral("t"));
        QCOMPARE(m.value("colour").toString(), QStringLiteral("green"));
        QVERIFY(m.value("note").isNull());
        QCOMPARE(m.value("items").toList().first().toMap().value("count").toInt(), 2);
    }

    void textForm() {
        Inner i{"a", 2};
        // The caller supplies the type name, followed by "member: value" pairs separated by
        // commas.
        QCOMPARE(toText(i, "Inner"), QStringLiteral("Inner(name: a, count: 2)"));
    }
};

QTEST_GUILESS_MAIN(TestJsonCodec)
#include "tst_json_codec.moc"
