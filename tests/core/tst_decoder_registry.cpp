// The registry of decoders that the fuzz targets take their list from (foundation/utils/decoder_registry.h).
//
// Every type the app decodes from outside input must be read by a registered entry. The check
// reads the sources for the places that decode:
// - `fromJson<T>(...)` (not inside a codec's own `decode`, which reads a part of its owner);
// - a function of a data layer (features/*/data, foundation/data) that takes an answer (a JSON value or
//   object, or an HttpResponse) first: its result; elsewhere the `fromJson`, `fromData` and
//   `fromReply` readers;
// - the state of every `PersistedCubit<State>`;
// - a call of a function template (of any source) that hands its type argument to `fromJson`
//   (`readList<Dto>`, `entitiesUnderData<Dto>`).
// A type found there and read by no entry fails the test with the place it was found.

#include "foundation/utils/decoder_registry.h"
#include "tests/support/source_scan.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace registry_sample {
enum class Kind { one, two };
BOOST_DESCRIBE_ENUM(Kind, one, two)
struct Leaf {
    QString text;
    bool operator==(const Leaf&) const = default;
};
BOOST_DESCRIBE_STRUCT(Leaf, (), (text))
struct Other {
    int n = 0;
    bool operator==(const Other&) const = default;
};
BOOST_DESCRIBE_STRUCT(Other, (), (n))
struct Cases {
    std::variant<Leaf, Other> value;
};
template <class T>
struct Wrapper {
    T inner;
};
struct Root {
    std::optional<QList<Leaf>> leaves;
    std::map<QString, Kind> kinds;
    QDate day;
    bool operator==(const Root&) const = default;
};
BOOST_DESCRIBE_STRUCT(Root, (), (leaves, kinds, day))
} // namespace registry_sample

namespace {

using source_scan::codeOnly;
using source_scan::matching;

struct Found {
    QString type;
    QString where;
    bool operator<(const Found& o) const { return std::tie(type, where) < std::tie(o.type, o.where); }
};

const std::set<QString>& notDecodedTypes() {
    static const std::set<QString> names{
        QStringLiteral("QString"),     QStringLiteral("QStringList"), QStringLiteral("QList"),
        QStringLiteral("QVector"),     QStringLiteral("QDate"),       QStringLiteral("QDateTime"),
        QStringLiteral("QUrl"),        QStringLiteral("QVariant"),    QStringLiteral("QVariantMap"),
        QStringLiteral("QByteArray"),  QStringLiteral("bool"),        QStringLiteral("int"),
        QStringLiteral("qint64"),      QStringLiteral("quint64"),     QStringLiteral("double"),
        QStringLiteral("float"),       QStringLiteral("qsizetype"),   QStringLiteral("char"),
        QStringLiteral("void"),        QStringLiteral("const"),       QStringLiteral("unsigned"),
        QStringLiteral("long"),        QStringLiteral("auto"),        QStringLiteral("static"),
        QStringLiteral("inline"),      QStringLiteral("constexpr"),   QStringLiteral("virtual"),
        QStringLiteral("HttpResponse"), QStringLiteral("template"),  QStringLiteral("class"),
        QStringLiteral("typename"),    QStringLiteral("struct"),      QStringLiteral("return"),
        QStringLiteral("explicit"),    QStringLiteral("friend"),      QStringLiteral("override"),
        QStringLiteral("noexcept"),    QStringLiteral("nodiscard"),   QStringLiteral("maybe_unused")};
    return names;
}

// The named types of a type's text that are decoded ("std::optional<QList<Dto>>" -> Dto).
QStringList namedTypes(const QString& typeText, const std::set<QString>& templateParameters) {
    static const QRegularExpression name(QStringLiteral(R"([A-Za-z_]\w*(?:::[A-Za-z_]\w*)*)"));
    QStringList out;
    for (auto it = name.globalMatch(typeText); it.hasNext();) {
        const QString n = it.next().captured();
        const QString head = n.section(QStringLiteral("::"), 0, 0);
        if (head == QLatin1String("std") || head == QLatin1String("json") || head == QLatin1String("boost")) continue;
        if (notDecodedTypes().count(n) || templateParameters.count(n)) continue;
        // Errors are what a reader throws, not what it reads.
        if (n.endsWith(QLatin1String("Exception")) || n.endsWith(QLatin1String("Error"))) continue;
        out << n;
    }
    return out;
}

// The text between the angle brackets that open at `at`, split at its top-level commas.
QStringList templateArguments(const QString& s, qsizetype at) {
    QStringList args;
    int depth = 0;
    qsizetype from = at + 1;
    for (qsizetype i = at; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('<')) {
            ++depth;
        } else if (c == QLatin1Char('>')) {
            if (--depth == 0) {
                args << s.mid(from, i - from).trimmed();
                return args;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            args << s.mid(from, i - from).trimmed();
            from = i + 1;
        } else if (c == QLatin1Char(';') || c == QLatin1Char('{')) {
            break;
        }
    }
    return {};
}

// [begin, end) of the bodies that follow each match of `head` (which ends at the opening brace).
QList<std::pair<qsizetype, qsizetype>> bodiesOf(const QString& s, const QRegularExpression& head) {
    QList<std::pair<qsizetype, qsizetype>> out;
    for (auto it = head.globalMatch(s); it.hasNext();) {
        const qsizetype open = it.next().capturedEnd() - 1;
        const qsizetype close = matching(s, open, QLatin1Char('{'), QLatin1Char('}'));
        if (close > open) out << std::pair{open, close};
    }
    return out;
}

bool isDataLayer(const QString& path) {
    return path.startsWith(QLatin1String("foundation/data/"))
        || (path.startsWith(QLatin1String("features/")) && path.contains(QLatin1String("/data/")));
}

// Function templates that hand type parameters to fromJson: their names and those parameters'
// positions (`readList<Dto, Entity>` decodes its first).
using TemplateReaders = std::map<QString, std::set<int>>;

TemplateReaders templateReaders(const QString& source) {
    const QString s = codeOnly(source);
    static const QRegularExpression templateFunction(QStringLiteral(
        R"(\btemplate\s*<([^<>]*)>\s*(?:static\s+|inline\s+)?[\w:<>,\s\*&]*?\b(\w+)\s*\([^;{]*\)\s*(?:const\s*)?\{)"));
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    TemplateReaders out;
    for (auto it = templateFunction.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype close = matching(s, open, QLatin1Char('{'), QLatin1Char('}'));
        if (close < 0) continue;
        const QString body = s.mid(open, close - open);
        const QStringList parameters = m.captured(1).split(QLatin1Char(','));
        for (int k = 0; k < parameters.size(); ++k) {
            const QString name = parameters[k].section(QLatin1Char('='), 0, 0).trimmed().section(blanks, -1);
            const QRegularExpression use(QStringLiteral(R"(\bfromJson\s*<[^;]*\b%1\b)").arg(name));
            if (use.match(body).hasMatch()) out[m.captured(2)].insert(k);
        }
    }
    return out;
}

// The decoded types of one source, with the line each was found on.
QList<Found> decodedTypes(const QString& path, const QString& source, const TemplateReaders& readers) {
    QString s = codeOnly(source);
    // Preprocessor lines are no code to read a type from.
    static const QRegularExpression directive(QStringLiteral(R"(^[ \t]*#[^\n]*)"), QRegularExpression::MultilineOption);
    for (auto it = directive.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        s.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), QLatin1Char(' ')));
    }
    auto where = [&](qsizetype at) { return path + QLatin1Char(':') + QString::number(source_scan::lineOf(s, at)); };
    QList<Found> out;

    static const QRegularExpression parameterName(QStringLiteral(R"(\b(?:class|typename)\s*(?:\.\.\.)?\s*(\w+)\s*(?=[,>=]))"));
    std::set<QString> parameters;
    for (auto it = parameterName.globalMatch(s); it.hasNext();) parameters.insert(it.next().captured(1));

    // A codec's own decode reads a part of the type that owns it.
    static const QRegularExpression codecHook(
        QStringLiteral(R"(\bdecode\s*\(\s*const\s+(?:boost::)?json::value\s*&[^)]*\)\s*(?:const\s*)?\{)"));
    const auto hooks = bodiesOf(s, codecHook);
    auto inHook = [&](qsizetype at) {
        return std::any_of(hooks.cbegin(), hooks.cend(), [&](const auto& b) { return b.first < at && at < b.second; });
    };

    static const QRegularExpression fromJsonCall(QStringLiteral(R"(\bfromJson\s*<)"));
    for (auto it = fromJsonCall.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        if (inHook(m.capturedStart())) continue;
        const QStringList args = templateArguments(s, m.capturedEnd() - 1);
        if (args.size() != 1) continue;
        for (const QString& t : namedTypes(args.first(), parameters)) out << Found{t, where(m.capturedStart())};
    }

    // Readers: a function taking an answer first. Its result type is the text before its name,
    // back to the statement's start.
    static const QRegularExpression reader(QStringLiteral(
        R"(\b(\w+)\s*\(\s*const\s+(?:boost::)?(?:json::value|json::object|HttpResponse)\s*&)"));
    for (auto it = reader.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        const QString function = m.captured(1);
        if (function == QLatin1String("decode") || function == QLatin1String("encode")) continue;
        const bool named = function == QLatin1String("fromJson") || function == QLatin1String("fromData")
                        || function == QLatin1String("fromReply");
        if (!named && !isDataLayer(path)) continue;
        qsizetype start = m.capturedStart(1);
        while (start > 0 && !QStringLiteral(";{}()#,=").contains(s[start - 1])) --start;
        QString result = s.mid(start, m.capturedStart(1) - start);
        // "PolicyDto PolicyDto::" -> "PolicyDto"
        result.remove(QRegularExpression(QStringLiteral(R"((?:\w+::)+\s*$)")));
        result.remove(QRegularExpression(QStringLiteral(R"(\b(?:public|private|protected|signals|slots)\s*:)")));
        for (const QString& t : namedTypes(result, parameters)) out << Found{t, where(m.capturedStart(1))};
    }

    static const QRegularExpression persisted(QStringLiteral(R"(\bPersistedCubit\s*<\s*(\w+)\s*>)"));
    for (auto it = persisted.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        for (const QString& t : namedTypes(m.captured(1), parameters)) out << Found{t, where(m.capturedStart(1))};
    }

    // Calls of function templates that hand a type argument to fromJson.
    for (const auto& [function, decoded] : readers) {
        const QRegularExpression call(QStringLiteral(R"(\b%1\s*<)").arg(function));
        for (auto c = call.globalMatch(s); c.hasNext();) {
            const auto cm = c.next();
            const QStringList args = templateArguments(s, cm.capturedEnd() - 1);
            for (int k : decoded)
                if (k < args.size())
                    for (const QString& t : namedTypes(args[k], parameters)) out << Found{t, where(cm.capturedStart())};
        }
    }
    return out;
}

std::set<QString> registeredTypes() {
    std::set<QString> out;
    for (const auto& [name, entry] : decoder_registry::entries())
        for (const QString& t : entry.types) out.insert(t);
    return out;
}

// The seeds of the value-codec fuzz target: "<entry name>\n<JSON>".
QString corpusDir() { return QStringLiteral(MARLEVO_SOURCE_DIR "/tests/fuzz/corpus/fuzz_value_codec"); }

} // namespace

class TestDecoderRegistry : public QObject {
    Q_OBJECT
private slots:
    // The reader of the sources, on small sources.
    void findsDecodedTypes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("types");
        const QString data = QStringLiteral("features/x/data/x_repository.cpp");
        const QString domain = QStringLiteral("features/x/domain/x_cubit.cpp");
        QTest::newRow("fromJson of a list") << domain << "auto l = fromJson<QList<ItemDto>>(v);" << QStringList{"ItemDto"};
        QTest::newRow("fromJson of a scalar") << domain << "auto n = fromJson<std::optional<qint64>>(v);" << QStringList{};
        QTest::newRow("fromJson of a parameter") << domain << "template <class T> T f(const json::value& v) { return fromJson<T>(v); }"
                                                 << QStringList{};
        QTest::newRow("inside a codec's decode") << domain
            << "Outer JsonCodec<Outer>::decode(const json::value& v) { Outer o; o.k = fromJson<Outer::Kind>(v); return o; }"
            << QStringList{};
        QTest::newRow("static reader") << domain << "struct A { static ADto fromJson(const json::value& v); };" << QStringList{"ADto"};
        QTest::newRow("reply reader") << domain << "static Price fromReply(const json::value& data);" << QStringList{"Price"};
        QTest::newRow("data-layer reader") << data << "static QList<Bill> readBills(const HttpResponse& response);"
                                           << QStringList{"Bill"};
        QTest::newRow("data-layer reader, defined") << data
            << "QList<MapEntity> Repo::placesFromResponse(const HttpResponse& response) {\n  return {};\n}"
            << QStringList{"MapEntity"};
        QTest::newRow("reader outside a data layer") << domain << "static QList<Bill> readBills(const HttpResponse& r);"
                                                     << QStringList{};
        QTest::newRow("a check, not a reader") << data << "bool plainBool(const json::object& o, const char* key);"
                                               << QStringList{};
        QTest::newRow("an error built from the answer") << data
            << "AppException refused(const HttpResponse& response, const char* key);" << QStringList{};
        QTest::newRow("persisted state") << domain << "class C : public CUBIT_BASE(PersistedCubit<DraftsState>) {};"
                                         << QStringList{"DraftsState"};
        QTest::newRow("through a function template") << data
            << "template <class Dto, class Entity>\nQList<Entity> readList(const json::value& l) {\n"
               "  for (const Dto& d : fromJson<QList<Dto>>(l)) {}\n  return {};\n}\n"
               "auto a = readList<HintDto, HintEntity>(x);"
            << QStringList{"HintDto"};
        QTest::newRow("in a comment or a text") << domain << "// fromJson<Ghost>(v)\nconst char* t = \"fromJson<Ghost>(v)\";"
                                                << QStringList{};
    }
    void findsDecodedTypes() {
        QFETCH(QString, path);
        QFETCH(QString, source);
        QFETCH(QStringList, types);
        QStringList found;
        for (const Found& f : decodedTypes(path, source, templateReaders(source))) found << f.type;
        found.removeDuplicates();
        QCOMPARE(found, types);
    }

    // An entry names its result and every described type within it.
    void entriesNameTheTypesTheyRead() {
        const QStringList types = decoder_registry::typesOf<registry_sample::Root>({QStringLiteral("RootDto")});
        for (const char* t : {"registry_sample::Root", "registry_sample::Leaf", "registry_sample::Kind", "RootDto"})
            QVERIFY2(types.contains(QLatin1String(t)), t);
        const QStringList cases = decoder_registry::typesOf<registry_sample::Cases>();
        QVERIFY(cases.contains(QStringLiteral("registry_sample::Other")));
        const QStringList wrapped = decoder_registry::typesOf<registry_sample::Wrapper<registry_sample::Leaf>>();
        QVERIFY(wrapped.contains(QStringLiteral("registry_sample::Leaf")));
        QVERIFY(!types.contains(QStringLiteral("QDate")));
    }

    // The repository: every decoded type is read by an entry.
    void everyDecodedTypeIsRegistered() {
        const std::set<QString> registered = registeredTypes();
        const QStringList folders = source_scan::appFolders();
        const QList<source_scan::Source> sources = source_scan::cppSources(QStringLiteral(MARLEVO_SOURCE_DIR), folders);
        TemplateReaders readers;
        for (const source_scan::Source& source : sources)
            for (const auto& [function, positions] : templateReaders(source.text)) readers[function].insert(positions.begin(), positions.end());
        std::set<Found> missing;
        int seen = 0;
        for (const source_scan::Source& source : sources) {
            // The codec and the registry themselves decode for everyone.
            if (source.path.startsWith(QLatin1String("foundation/utils/json_"))
                || source.path.startsWith(QLatin1String("foundation/utils/decoder_registry")))
                continue;
            for (const Found& f : decodedTypes(source.path, source.text, readers)) {
                ++seen;
                if (!registered.count(f.type)) missing.insert(f);
            }
        }
        QVERIFY2(seen > 50, "the reader of the sources found almost no decoder: is it still reading them?");
        QStringList report;
        for (const Found& f : missing) report << f.where + QStringLiteral(": ") + f.type;
        QVERIFY2(report.isEmpty(), qPrintable(QStringLiteral("decoded types no registered reader covers (join with "
                                                             "MARLEVO_DECODER next to the reader):\n")
                                              + report.join(QLatin1Char('\n'))));
    }

    // Every entry refuses what it cannot read with an error, never with a crash or a broken state.
    void entriesRefuseJunk_data() {
        QTest::addColumn<QString>("entry");
        for (const auto& [name, entry] : decoder_registry::entries()) QTest::newRow(qPrintable(name)) << name;
    }
    void entriesRefuseJunk() {
        QFETCH(QString, entry);
        const decoder_registry::Entry* e = decoder_registry::find(entry);
        QVERIFY(e);
        for (const char* text : {"null", "true", "-1", "1e308", "\"x\"", "[]", "[null]", "{}", "{\"data\": null}",
                                 "{\"data\": []}", "{\"data\": [{}]}", "{\"data\": {}}", "{\"data\": \"x\"}",
                                 "{\"data\": {\"Answer\": []}}", "{\"error\": true}", "{\"error\": \"x\"}"}) {
            try {
                e->read(parseJson(QByteArray(text)));
            } catch (const BrokenInvariant& b) {
                QFAIL(qPrintable(QStringLiteral("%1 on %2: %3").arg(entry, QLatin1String(text), QLatin1String(b.what()))));
            } catch (const std::exception&) {
                // refused: expected for most of these
            }
        }
    }

    // The fuzz seeds name an entry that exists, and each reads without a finding.
    void seedsReadWithoutFindings() {
        const QDir dir(corpusDir());
        const QStringList files = dir.entryList(QDir::Files);
        QVERIFY2(files.size() > 10, qPrintable(corpusDir()));
        QStringList unknown;
        std::set<QString> reached;
        for (const QString& file : files) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            const qsizetype newline = bytes.indexOf('\n');
            const QString name = QString::fromUtf8(bytes.left(newline < 0 ? bytes.size() : newline));
            const decoder_registry::Entry* e = decoder_registry::find(name);
            if (!e) {
                unknown << file + QStringLiteral(": ") + name;
                continue;
            }
            reached.insert(name);
            try {
                e->read(parseJson(newline < 0 ? QByteArray() : bytes.mid(newline + 1)));
            } catch (const BrokenInvariant& b) {
                QFAIL(qPrintable(file + QStringLiteral(": ") + QLatin1String(b.what())));
            } catch (const std::exception&) {
            }
        }
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("seeds of no entry:\n") + unknown.join(QLatin1Char('\n'))));
        // Each entry starts from at least one seed of its own.
        QStringList unseeded;
        for (const auto& [name, entry] : decoder_registry::entries())
            if (!reached.count(name)) unseeded << name;
        QVERIFY2(unseeded.isEmpty(), qPrintable(QStringLiteral("entries without a seed:\n") + unseeded.join(QLatin1Char('\n'))));
    }

    // A stored state that reads back other than it was written is a finding.
    void storedStatesCatchABrokenRoundTrip() {
        struct Drifting {
            int n = 0;
            bool operator==(const Drifting&) const = default;
        };
        // Each write adds one: never the same twice.
        const decoder_registry::Entry e = decoder_registry::storedState(
            QStringLiteral("drifting"),
            [](const json::object& o) { return Drifting{o.contains("n") ? int(o.at("n").to_number<int>()) : 0}; },
            [](const Drifting& d) {
                json::object o;
                o["n"] = d.n + 1;
                return o;
            });
        QVERIFY_THROWS_EXCEPTION(BrokenInvariant, e.read(parseJson(QByteArray("{\"n\": 1}"))));
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, e.read(parseJson(QByteArray("[]"))));
    }
};

QTEST_GUILESS_MAIN(TestDecoderRegistry)
#include "tst_decoder_registry.moc"
