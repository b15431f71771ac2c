// The form fields the fuzz target types into (foundation/utils/text_field_registry.h): every field
// check and formatter the sources make has joined, the fuzz seeds reach every entry, and each entry
// holds on awkward texts, in the regular suite too.
//
// What joins is read from the sources, not listed: every public function of a named scope that
// builds a validator or formatter (constructs one of their classes) or answers a field's message key
// (`std::optional<QString> f(const QString& text, ...)`) is named by an entry ("Scope::function",
// or "Scope::function <variant>"), and a source that builds one elsewhere (an unnamed helper, a
// private member, a page) holds a registration itself.

#include "foundation/utils/text_field_registry.h"
#include "tests/fuzz/seed_entries.h"
#include "tests/fuzz/text_field_input.h"
#include "tests/support/source_scan.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <map>
#include <set>

namespace {

using source_scan::codeOnly;
using source_scan::isIdentifierChar;
using source_scan::matching;

// What the scan would ask to join but is no check of a typed text, with the reason.
struct NotAFieldCheck {
    const char* name; // a class or Scope::function
    const char* why;
};
const std::vector<NotAFieldCheck> kNotFieldChecks = {
    {"CityCodeValidator", "checks the address picked from the list, never the text typed"},
    {"FeedbackFormModel::policyNumberOf", "reads the policy number out of a text; it checks nothing"},
};

// Building blocks that make no check of their own: a list of other checks, and no check at all.
const std::set<QString> kNoCheckOfTheirOwn = {QStringLiteral("MultiValidator"), QStringLiteral("NoValidator")};

// The validators' and formatters' own definitions and the registry: the kit the checks are built from.
bool isKit(const QString& path) {
    for (const char* kit : {"foundation/utils/field_validators.", "foundation/utils/text_input_formatters.",
                            "foundation/utils/text_field_registry."})
        if (path.startsWith(QLatin1String(kit))) return true;
    return false;
}

struct Scope {
    enum Kind { Namespace, Class, Function, Other } kind = Other;
    QString name;       // empty for an unnamed namespace
    QString returnType; // of a function
    bool isStruct = false;
};

// The head of the block whose brace is at `open`: the text since the previous statement or block.
QString headBefore(const QString& s, qsizetype open) {
    qsizetype from = open;
    while (from > 0 && !QStringLiteral(";{}").contains(s[from - 1])) --from;
    return s.mid(from, open - from).trimmed();
}

Scope scopeOf(const QString& head) {
    static const QRegularExpression ns(QStringLiteral(R"(\bnamespace\s*(\w*)\s*$)"));
    static const QRegularExpression cls(QStringLiteral(R"(^(?:.*\s)?(class|struct)\s+(\w+)[^()]*$)"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression function(
        QStringLiteral(R"(^(.*?)(~?[A-Za-z_][\w:]*)\s*\(.*\)\s*(?:const|noexcept|override|final|\s)*$)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const std::set<QString> statements{QStringLiteral("if"), QStringLiteral("for"), QStringLiteral("while"),
                                              QStringLiteral("switch"), QStringLiteral("catch")};
    if (const auto m = ns.match(head); m.hasMatch()) return {Scope::Namespace, m.captured(1), {}};
    if (const auto m = cls.match(head); m.hasMatch()) return {Scope::Class, m.captured(2), {}, m.captured(1) == QLatin1String("struct")};
    if (const auto m = function.match(head); m.hasMatch() && !statements.count(m.captured(2)) && !head.contains(QLatin1Char('=')))
        return {Scope::Function, m.captured(2), m.captured(1).trimmed()};
    return {};
}

// The blocks around `at`, outermost first.
QList<Scope> scopesAround(const QString& s, qsizetype at) {
    QList<Scope> out;
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        if (s[i] == QLatin1Char('}')) ++depth;
        else if (s[i] == QLatin1Char('{') && depth-- == 0) {
            out.prepend(scopeOf(headBefore(s, i)));
            depth = 0;
        }
    }
    return out;
}

// A source of the repository, as code.
struct Code {
    QString path;
    QString text; // codeOnly
    bool joins = false;
};

class Sources {
public:
    explicit Sources(const QList<source_scan::Source>& all) {
        for (const auto& s : all) {
            Code c{s.path, codeOnly(s.text)};
            c.joins = c.text.contains(QRegularExpression(QStringLiteral(R"((?<!define )\bMARLEVO_TEXT_FIELD\s*\()")));
            m_code << c;
        }
        // The classes of validators and formatters: the two bases and all that derive from them.
        static const QRegularExpression derived(
            QStringLiteral(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*(?:public|protected|private)?\s*(?:::)?(\w+)\s*\{)"));
        m_checkClasses = {QStringLiteral("FieldValidator"), QStringLiteral("TextInputFormatter")};
        for (bool grew = true; grew;) {
            grew = false;
            for (const Code& c : m_code)
                for (auto it = derived.globalMatch(c.text); it.hasNext();) {
                    const auto m = it.next();
                    if (m_checkClasses.count(m.captured(2)) && m_checkClasses.insert(m.captured(1)).second) {
                        m_classWhere[m.captured(1)] = {c.path, source_scan::lineOf(c.text, m.capturedStart())};
                        grew = true;
                    }
                }
        }
    }

    const QList<Code>& code() const { return m_code; }
    const std::set<QString>& checkClasses() const { return m_checkClasses; }
    std::pair<QString, int> classWhere(const QString& name) const {
        const auto it = m_classWhere.find(name);
        return it == m_classWhere.end() ? std::pair<QString, int>{} : it->second;
    }

    // Whether the source at `path`, or for a header the source beside it, holds a registration.
    bool joins(const QString& path) const {
        QStringList candidates{path};
        if (path.endsWith(QLatin1String(".h"))) candidates << path.chopped(2) + QStringLiteral(".cpp");
        return std::any_of(m_code.cbegin(), m_code.cend(), [&](const Code& c) { return c.joins && candidates.contains(c.path); });
    }

    // Whether Class::member is declared outside the class's public part (true when not found).
    bool isPublicMember(const QString& cls, const QString& member) const {
        const QRegularExpression head(QStringLiteral(R"(\b(class|struct)\s+%1\b[^;{()]*\{)").arg(cls));
        const QRegularExpression declared(QStringLiteral(R"(\b%1\s*\()").arg(member));
        static const QRegularExpression label(QStringLiteral(R"(\b(public|protected|private)\b[^:;{}]*:(?!:))"));
        for (const Code& c : m_code) {
            for (auto it = head.globalMatch(c.text); it.hasNext();) {
                const auto m = it.next();
                const qsizetype open = m.capturedEnd() - 1;
                const qsizetype close = matching(c.text, open, QLatin1Char('{'), QLatin1Char('}'));
                if (close < 0) continue;
                for (auto d = declared.globalMatch(c.text.mid(open, close - open)); d.hasNext();) {
                    const qsizetype at = open + d.next().capturedStart();
                    if (scopesAround(c.text, at).size() != scopesAround(c.text, open + 1).size()) continue; // nested
                    QString access = m.captured(1) == QLatin1String("struct") ? QStringLiteral("public") : QStringLiteral("private");
                    for (auto l = label.globalMatch(c.text.mid(open, at - open)); l.hasNext();) access = l.next().captured(1);
                    return access == QLatin1String("public");
                }
            }
        }
        return true;
    }

private:
    QList<Code> m_code;
    std::set<QString> m_checkClasses;
    std::map<QString, std::pair<QString, int>> m_classWhere;
};

struct Missing {
    QString where; // path:line
    QString what;
    bool operator<(const Missing& o) const { return std::tie(where, what) < std::tie(o.where, o.what); }
};

// A name in a named scope, public: "Scope::function", or nothing for a part (an unnamed namespace's
// helper, a private member, a free function of the file).
std::optional<QString> publicName(const Sources& sources, const QList<Scope>& around, QString name) {
    if (name.startsWith(QLatin1String("::"))) name = name.mid(2);
    QString owner;
    bool inClass = false;
    for (const Scope& sc : around) {
        if (sc.kind == Scope::Namespace && sc.name.isEmpty()) return std::nullopt;
        if (sc.kind == Scope::Namespace || sc.kind == Scope::Class) {
            owner = sc.name;
            inClass = sc.kind == Scope::Class;
        }
    }
    if (!name.contains(QLatin1String("::"))) {
        if (owner.isEmpty()) return std::nullopt;
        name = owner + QLatin1String("::") + name;
        if (inClass && !sources.isPublicMember(owner, name.section(QLatin1String("::"), -1))) return std::nullopt;
        return name;
    }
    const QString cls = name.section(QLatin1String("::"), -2, -2);
    if (!sources.isPublicMember(cls, name.section(QLatin1String("::"), -1))) return std::nullopt;
    return name;
}

// The checks and formatters the sources build or define that no entry reaches.
std::set<Missing> notJoined(const Sources& sources, const QStringList& entries) {
    auto named = [&](const QString& name) {
        return std::any_of(entries.cbegin(), entries.cend(), [&](const QString& e) {
                   return e == name || e.startsWith(name + QLatin1Char(' '));
               })
               || std::any_of(kNotFieldChecks.cbegin(), kNotFieldChecks.cend(),
                              [&](const NotAFieldCheck& n) { return name == QLatin1String(n.name); });
    };
    static const QRegularExpression madeShared(QStringLiteral(R"(\bmake_shared\s*<\s*(?:const\s+)?(?:::)?(\w+)\s*>)"));
    static const QRegularExpression constructed(
        QStringLiteral(R"((?:\breturn|[=({,?])\s*(?:::)?([A-Z]\w*(?:Validator|Formatter))\s*[({])"));
    static const QRegularExpression keyRule(
        QStringLiteral(R"(\bstd::optional\s*<\s*QString\s*>\s+([\w:]+)\s*\(\s*const\s+QString\s*&\s*text\b)"));
    std::set<Missing> missing;
    for (const Code& c : sources.code()) {
        if (isKit(c.path)) continue;
        auto where = [&](qsizetype at) { return c.path + QLatin1Char(':') + QString::number(source_scan::lineOf(c.text, at)); };
        // Where a validator or formatter is built: in a public function an entry names, or in a source that joins.
        for (const QRegularExpression* re : {&madeShared, &constructed}) {
            for (auto it = re->globalMatch(c.text); it.hasNext();) {
                const auto m = it.next();
                const QString cls = m.captured(1);
                if (!sources.checkClasses().count(cls) || kNoCheckOfTheirOwn.count(cls) || named(cls)) continue;
                const QList<Scope> around = scopesAround(c.text, m.capturedStart(1));
                const auto function = std::find_if(around.cbegin(), around.cend(), [](const Scope& sc) {
                    return sc.kind == Scope::Function;
                });
                static const QRegularExpression makesACheck(QStringLiteral(R"(\b(?:FieldValidatorPtr|TextInputFormatterPtr|\w+(?:Validator|Formatter))\b)"));
                std::optional<QString> maker;
                if (function != around.cend() && makesACheck.match(function->returnType).hasMatch())
                    maker = publicName(sources, around.mid(0, function - around.cbegin()), function->name);
                if (maker) {
                    if (!named(*maker)) missing.insert({where(m.capturedStart()), *maker});
                } else if (!c.joins) {
                    missing.insert({where(m.capturedStart()), cls + QStringLiteral(" built in a source that does not join")});
                }
            }
        }
        // The rules that answer a field's message key.
        for (auto it = keyRule.globalMatch(c.text); it.hasNext();) {
            const auto m = it.next();
            const auto name = publicName(sources, scopesAround(c.text, m.capturedStart()), m.captured(1));
            if (name && !named(*name)) missing.insert({where(m.capturedStart()), *name});
        }
    }
    // The classes of checks and formatters: named by an entry, or defined where a registration is.
    for (const QString& cls : sources.checkClasses()) {
        const auto [path, line] = sources.classWhere(cls);
        if (path.isEmpty() || isKit(path) || named(cls) || sources.joins(path)) continue;
        missing.insert({path + QLatin1Char(':') + QString::number(line), cls});
    }
    return missing;
}

QStringList entryNames() {
    QStringList names;
    for (const auto& f : text_field_registry::formatters()) names << f.name;
    for (const auto& c : text_field_registry::checks()) names << c.name;
    return names;
}

QString seedFolder() { return QStringLiteral(MARLEVO_SOURCE_DIR "/tests/fuzz/corpus/fuzz_text_fields"); }

} // namespace

class TestTextFieldRegistry : public QObject {
    Q_OBJECT
private slots:
    // The reader of the sources, on small sources: what it asks to join.
    void findsChecksThatDidNotJoin_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("a named maker")
            << "f.cpp" << "namespace Checks {\nFieldValidatorPtr phone() { return std::make_shared<PatternValidator>(re, m); }\n}"
            << QStringList{"f.cpp:2: Checks::phone"};
        QTest::newRow("a named maker that joined")
            << "f.cpp" << "namespace Checks {\nFieldValidatorPtr email() { return std::make_shared<PatternValidator>(re, m); }\n}"
            << QStringList{};
        QTest::newRow("a member defined out of line")
            << "f.cpp" << "class Form { public: FieldValidatorPtr name() const; };\n"
                          "FieldValidatorPtr Form::name() const {\n  return std::make_shared<PatternValidator>(re, m);\n}"
            << QStringList{"f.cpp:3: Form::name"};
        QTest::newRow("a page's unnamed helper")
            << "page.cpp" << "namespace {\nFieldValidatorPtr checksOf(int f) {\n  switch (f) { case 0: return std::make_shared<PatternValidator>(re, m); }\n}\n}"
            << QStringList{"page.cpp:3: PatternValidator built in a source that does not join"};
        QTest::newRow("a private part")
            << "f.cpp" << "class Form { FieldValidatorPtr required() const; public: FieldValidatorPtr name() const; };\n"
                          "FieldValidatorPtr Form::required() const { return std::make_shared<PatternValidator>(re, m); }"
            << QStringList{"f.cpp:2: PatternValidator built in a source that does not join"};
        QTest::newRow("a list of other checks") << "f.cpp"
            << "namespace Checks {\nFieldValidatorPtr both() { return std::make_shared<MultiValidator>(QList{a(), b()}); }\n}"
            << QStringList{};
        QTest::newRow("picks a maker") << "f.cpp" << "namespace Checks {\nFieldValidatorPtr pick(bool a) { return a ? email() : phone(); }\n}"
                                       << QStringList{};
        QTest::newRow("a formatter by value")
            << "f.cpp" << "struct Masks { static MaskTextInputFormatter inn() { return MaskTextInputFormatter(QStringLiteral(\"####\")); } };"
            << QStringList{"f.cpp:1: Masks::inn"};
        QTest::newRow("a key rule") << "f.h" << "namespace Rules {\nstd::optional<QString> area(const QString& text);\n}"
                                    << QStringList{"f.h:2: Rules::area"};
        QTest::newRow("a class of its own") << "f.h" << "class YearValidator : public FieldValidator {\n};"
                                            << QStringList{"f.h:1: YearValidator"};
        QTest::newRow("in a comment") << "f.cpp" << "// FieldValidatorPtr Checks::x() { return std::make_shared<PatternValidator>(); }"
                                      << QStringList{};
    }
    void findsChecksThatDidNotJoin() {
        QFETCH(QString, path);
        QFETCH(QString, source);
        QFETCH(QStringList, missing);
        const QString kit = QStringLiteral(
            "class FieldValidator {};\nclass TextFieldValidator : public FieldValidator {};\n"
            "class PatternValidator : public TextFieldValidator {};\nclass MultiValidator : public FieldValidator {};\n"
            "class TextInputFormatter {};\nclass MaskTextInputFormatter : public TextInputFormatter {};\n");
        const Sources sources({{QStringLiteral("foundation/utils/field_validators.h"), kit}, {path, source}});
        QStringList found;
        for (const Missing& m : notJoined(sources, {QStringLiteral("Checks::email")})) found << m.where + QStringLiteral(": ") + m.what;
        QCOMPARE(found, missing);
    }

    // The repository: every check and formatter the sources make is an entry.
    void everyFieldCheckJoins() {
        const Sources sources(source_scan::cppSources(QStringLiteral(MARLEVO_SOURCE_DIR), source_scan::appFolders()));
        QVERIFY2(sources.checkClasses().size() > 20, "the reader of the sources found almost no validator class");
        const QStringList entries = entryNames();
        QStringList report;
        for (const Missing& m : notJoined(sources, entries)) report << m.where + QStringLiteral(": ") + m.what;
        for (const QString& line : report) qWarning().noquote() << "not joined:" << line;
        QVERIFY2(report.isEmpty(), qPrintable(QStringLiteral("%1 field checks or formatters (listed above) no entry of the "
                                                             "registry reaches: join them with MARLEVO_TEXT_FIELD")
                                                  .arg(report.size())));
        // Each exception still names something the sources hold.
        for (const NotAFieldCheck& n : kNotFieldChecks) {
            const QString name = QString::fromLatin1(n.name).section(QLatin1String("::"), -1);
            const bool found = std::any_of(sources.code().cbegin(), sources.code().cend(), [&](const Code& c) {
                return c.text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)));
            });
            QVERIFY2(found, n.name);
        }
    }

    // The fuzz target's seeds name entries, every entry has a seed, and each seed holds.
    void seedsReachEveryEntryAndHold() {
        const QStringList unknown = seed_entries::unknown(seedFolder(), text_field_input::names);
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("seeds of no entry:\n") + unknown.join(QLatin1Char('\n'))));
        const QDir dir(seedFolder());
        std::set<QString> reached;
        for (const QString& file : dir.entryList(QDir::Files)) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray input = f.readAll();
            reached.insert(text_field_input::parse(input)->name);
            const std::optional<QString> finding = text_field_input::run(input);
            QVERIFY2(!finding, qPrintable(file + QStringLiteral(": ") + finding.value_or(QString())));
        }
        QStringList unseeded;
        for (const QString& name : entryNames())
            if (!reached.count(name)) unseeded << name;
        // One line each: Qt Test cuts a long failure message short.
        for (const QString& name : unseeded) qWarning().noquote() << "no seed:" << name;
        QVERIFY2(unseeded.isEmpty(), qPrintable(QStringLiteral("%1 entries (listed above) without a seed in %2")
                                                    .arg(unseeded.size())
                                                    .arg(seedFolder())));
    }

    // Every formatter keeps its cursor within its text, and every check answers, on texts no form
    // expects.
    void entriesHoldOnAwkwardTexts_data() {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "" << "   ";
        QTest::newRow("date of no day") << "31.02.202" << "31.02.2024";
        QTest::newRow("year beyond any") << "" << "99.99.99999999999";
        QTest::newRow("long digits") << "" << QString(400, QLatin1Char('9'));
        QTest::newRow("cyrillic and latin") << "Ив" << "Иван Ivan-";
        QTest::newRow("half a surrogate pair") << "" << QString(QChar(0xd83d)) + QStringLiteral("12");
        QTest::newRow("pressure by zero") << "12" << "120/0";
        QTest::newRow("only separators") << "" << "././/-";
        QTest::newRow("deleted all") << "12.03.2020" << "";
    }
    void entriesHoldOnAwkwardTexts() {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        for (const auto& f : text_field_registry::formatters()) {
            for (int cursor : {-1, 0, int(newText.size())}) {
                const TextEditValue out = applyFormatters(f.make(), {oldText, -1}, {newText, cursor});
                QVERIFY2(out.cursor >= -1 && out.cursor <= out.text.size(), qPrintable(f.name));
            }
        }
        for (const auto& c : text_field_registry::checks()) {
            try {
                c.run(newText, oldText);
            } catch (const std::exception& e) {
                QFAIL(qPrintable(c.name + QStringLiteral(": ") + QString::fromUtf8(e.what())));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTextFieldRegistry)
#include "tst_text_field_registry.moc"
