// The QML contract as rules over the sources and the generated type information
// (docs/qml-contract.md): holders reach QML through typed properties only, every holder's prototype
// chain is known to the tools, no colour is written outside the theme, and every custom tappable
// has a name for assistive technology and answers its press action.

#include "tests/support/source_scan.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <map>
#include <set>

namespace {

struct Member {
    QString kind; // Property, Method, Signal
    QString name;
    QString type;        // a property's type, a method's return type
    QStringList params;  // the parameters' types
};
struct Component {
    QString name;
    QString prototype;
    QList<Member> members;
};

// A small reader of the qmltypes format: enough for names, prototypes and member types.
std::map<QString, Component> readQmlTypes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    const QString text = QString::fromUtf8(f.readAll());
    std::map<QString, Component> out;
    static const QRegularExpression field(QStringLiteral(R"((\w+):\s*"([^"]*)\")"));
    Component current;
    Member member;
    QStringList stack;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        static const QRegularExpression open(QStringLiteral(R"(^(\w+)\s*\{)"));
        const auto o = open.match(line);
        const bool oneLine = line.endsWith(QLatin1Char('}')) && o.hasMatch();
        if (o.hasMatch()) stack << o.captured(1);
        const QString scope = stack.isEmpty() ? QString() : stack.last();
        if (o.hasMatch() && (scope == QLatin1String("Property") || scope == QLatin1String("Method")
                             || scope == QLatin1String("Signal")))
            member = Member{scope, {}, {}, {}};
        auto it = field.globalMatch(line);
        while (it.hasNext()) {
            const auto m = it.next();
            const QString key = m.captured(1), value = m.captured(2);
            if (scope == QLatin1String("Component")) {
                if (key == QLatin1String("name")) current.name = value;
                if (key == QLatin1String("prototype")) current.prototype = value;
            } else if (scope == QLatin1String("Property") || scope == QLatin1String("Method")
                       || scope == QLatin1String("Signal")) {
                if (key == QLatin1String("name")) member.name = value;
                if (key == QLatin1String("type")) member.type = value;
            } else if (scope == QLatin1String("Parameter") && key == QLatin1String("type")) {
                member.params << value;
            }
        }
        const int closes = int(line.count(QLatin1Char('}')));
        for (int i = 0; i < closes && !stack.isEmpty(); ++i) {
            const QString closing = stack.takeLast();
            if (closing == QLatin1String("Property") || closing == QLatin1String("Method")
                || closing == QLatin1String("Signal"))
                current.members << member;
            if (closing == QLatin1String("Component")) {
                out[current.name] = current;
                current = Component{};
            }
        }
        Q_UNUSED(oneLine);
    }
    return out;
}

// Types through which a JSON-shaped value would reach QML.
bool untyped(const QString& type) {
    static const QSet<QString> names{QStringLiteral("QVariant"),     QStringLiteral("QVariantMap"),
                                     QStringLiteral("QVariantList"), QStringLiteral("QVariantHash"),
                                     QStringLiteral("QJsonValue"),   QStringLiteral("QJsonObject"),
                                     QStringLiteral("QJsonArray"),   QStringLiteral("QJSValue")};
    return names.contains(type);
}

QStringList qmlFiles() {
    QStringList out;
    for (const QString& root : source_scan::appFolders()) {
        QDirIterator it(QStringLiteral(MARLEVO_SOURCE_DIR "/") + root, {QStringLiteral("*.qml")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next();
    }
    out.sort();
    return out;
}

QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(f.readAll());
}

QString relative(const QString& path) { return path.mid(int(qstrlen(MARLEVO_SOURCE_DIR)) + 1); }

// The text of the block that opens at `brace` (the position of its "{"), braces included.
QString blockAt(const QString& text, qsizetype brace) {
    int depth = 0;
    for (qsizetype i = brace; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('{')) ++depth;
        else if (text[i] == QLatin1Char('}') && --depth == 0) return text.mid(brace, i - brace + 1);
    }
    return text.mid(brace);
}

// The position of the "{" of the block that encloses `pos`.
qsizetype enclosingBrace(const QString& text, qsizetype pos) {
    int depth = 0;
    for (qsizetype i = pos - 1; i >= 0; --i) {
        if (text[i] == QLatin1Char('}')) ++depth;
        else if (text[i] == QLatin1Char('{') && depth-- == 0) return i;
    }
    return -1;
}

int lineOf(const QString& text, qsizetype pos) { return int(text.left(pos).count(QLatin1Char('\n'))) + 1; }

// ---- the press actions of buttons ----------------------------------------------------------

// The text with comments and the insides of string literals blanked, every position and line
// kept, so that braces are counted as QML sees them.
QString codeOnly(const QString& text) {
    QString out = text;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            for (; i < n && text[i] != QLatin1Char('\n'); ++i) out[i] = QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            for (; i < n && !(text[i] == QLatin1Char('*') && i + 1 < n && text[i + 1] == QLatin1Char('/')); ++i)
                if (text[i] != QLatin1Char('\n')) out[i] = QLatin1Char(' ');
            if (i + 1 < n) out[i] = out[i + 1] = QLatin1Char(' '), ++i;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            for (++i; i < n && text[i] != c; ++i) {
                if (text[i] == QLatin1Char('\\')) out[i++] = QLatin1Char(' ');
                if (i < n && text[i] != QLatin1Char('\n')) out[i] = QLatin1Char(' ');
            }
        }
    }
    return out;
}

// One object of a QML document: its type as written without a qualifier ("Button" for
// T.Button), where it starts, and its own bindings (the block with the blocks inside blanked).
struct QmlObject {
    QString type;
    qsizetype pos = 0;
    qsizetype brace = 0;
    QString own;
    QString component; // the inline component it is the root of
};

// Every object of the document (code as codeOnly gives it), outermost first. An object starts
// with a capitalised type name and its brace at the start of a line or where a binding, an object
// or a list item may start; `Accessible { ... }` is the item's own group, not an object.
QList<QmlObject> qmlObjects(const QString& code) {
    static const QRegularExpression start(QStringLiteral(R"((?<![\w.])((?:[A-Z]\w*\.)?([A-Z]\w*))\s*\{)"));
    static const QRegularExpression inlineComponent(QStringLiteral(R"(\bcomponent\s+(\w+)\s*:\s*$)"));
    QList<QmlObject> out;
    auto it = start.globalMatch(code);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(1) == QLatin1String("Accessible")) continue;
        qsizetype before = m.capturedStart() - 1;
        while (before >= 0 && code[before].isSpace() && code[before] != QLatin1Char('\n')) --before;
        if (before >= 0 && !QStringLiteral("\n{};:[,").contains(code[before])) continue;
        QmlObject o;
        o.type = m.captured(2);
        o.pos = m.capturedStart();
        o.brace = m.capturedEnd() - 1;
        const QString block = blockAt(code, o.brace);
        o.own = block;
        int depth = 0;
        for (qsizetype i = 0; i < o.own.size(); ++i) {
            const QChar c = o.own[i];
            if (c == QLatin1Char('{')) ++depth;
            const bool inner = depth > 1;
            if (c == QLatin1Char('}')) --depth;
            if (inner && c != QLatin1Char('\n')) o.own[i] = QLatin1Char(' ');
        }
        // A grouped `Accessible { ... }` belongs to the object itself.
        static const QRegularExpression group(QStringLiteral(R"(\bAccessible\s*\{)"));
        auto g = group.globalMatch(block);
        while (g.hasNext()) {
            const auto gm = g.next();
            const qsizetype open = gm.capturedEnd() - 1;
            if (enclosingBrace(block, open) != 0) continue;
            static const QRegularExpression member(QStringLiteral(R"((^|[;\n{])\s*(\w+)\s*:)"));
            QString inside = blockAt(block, open);
            inside.replace(member, QStringLiteral("\\1 Accessible.\\2:"));
            o.own += QLatin1Char('\n') + inside;
        }
        const QString head = code.left(o.pos).section(QLatin1Char('\n'), -1);
        const auto c = inlineComponent.match(head);
        o.component = c.hasMatch() ? c.captured(1) : QString();
        out << o;
    }
    return out;
}

// The roles whose accessible node a screen reader presses (and toggles, for the checkable ones).
bool pressableRole(const QString& role) {
    static const QSet<QString> roles{QStringLiteral("Button"), QStringLiteral("PushButton"), QStringLiteral("PageTab"),
                                     QStringLiteral("Link"), QStringLiteral("CheckBox"), QStringLiteral("RadioButton")};
    return roles.contains(role);
}
bool checkableRole(const QString& role) {
    return role == QLatin1String("CheckBox") || role == QLatin1String("RadioButton");
}

// What assistive technology gets of an object: its role and whether its actions do anything.
struct ButtonActions {
    QString role;
    bool ignored = false;
    bool tapsClick = false; // a tap on the type emits its clicked (MouseArea, the controls, ...)
    bool takesTaps = false; // a card or row that acts on a tap: onClicked of such a type, a TapHandler
    bool press = false, toggle = false;       // a handler is declared
    bool pressByClicked = false, toggleByClicked = false; // ... and it only emits its own clicked
    bool clickedHandled = false;
    bool otherTaps = false; // taps are taken by press, release or hold instead

    // A screen reader presses it: a button by its role, or anything else a tap acts on.
    bool pressable() const { return !ignored && (pressableRole(role) || takesTaps); }
    // A handler that emits clicked does what a tap does unless taps act without clicked.
    bool answers() const {
        const bool dead = otherTaps && !clickedHandled;
        const bool p = press && !(pressByClicked && dead);
        const bool t = toggle && !(toggleByClicked && dead);
        return p && (!checkableRole(role) || t);
    }
};

// The Qt Quick Controls buttons and the role each reports. Their templates answer neither press
// nor toggle from assistive technology (Qt 6.4): a control declares its own handlers.
QString qtButtonRole(const QString& type) {
    static const std::map<QString, QString> roles{
        {QStringLiteral("AbstractButton"), QStringLiteral("Button")}, {QStringLiteral("Button"), QStringLiteral("Button")},
        {QStringLiteral("RoundButton"), QStringLiteral("Button")},    {QStringLiteral("ToolButton"), QStringLiteral("Button")},
        {QStringLiteral("DelayButton"), QStringLiteral("Button")},    {QStringLiteral("TabButton"), QStringLiteral("PageTab")},
        {QStringLiteral("CheckBox"), QStringLiteral("CheckBox")},     {QStringLiteral("Switch"), QStringLiteral("CheckBox")},
        {QStringLiteral("RadioButton"), QStringLiteral("RadioButton")}};
    const auto it = roles.find(type);
    return it == roles.end() ? QString() : it->second;
}

// The Qt Quick types whose tap emits clicked: a handler of that signal makes one a tappable.
bool qtTapsClick(const QString& type) {
    static const QSet<QString> types{QStringLiteral("MouseArea"),    QStringLiteral("ItemDelegate"),
                                     QStringLiteral("SwipeDelegate"), QStringLiteral("CheckDelegate"),
                                     QStringLiteral("RadioDelegate"), QStringLiteral("SwitchDelegate"),
                                     QStringLiteral("MenuItem")};
    return types.contains(type) || !qtButtonRole(type).isEmpty();
}

// The line above `pos` says the object takes no taps of its own (`// not a tappable: <why>`).
bool markedNotTappable(const QString& text, qsizetype pos) {
    const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), pos) + 1;
    const qsizetype previousLine = text.lastIndexOf(QLatin1Char('\n'), lineStart - 2) + 1;
    return text.mid(previousLine, pos - previousLine).contains(QLatin1String("not a tappable:"));
}

// The app's own QML types (files and inline components) and what their roots give their users.
class QmlButtonTypes {
public:
    void add(const QString& file, const QString& text) {
        const QString code = codeOnly(text);
        const QList<QmlObject> objects = qmlObjects(code);
        if (objects.isEmpty()) return;
        const QString name = QFileInfo(file).completeBaseName();
        m_defs[{QString(), name}] = {name, code, text, objects.first()};
        for (const QmlObject& o : objects)
            if (!o.component.isEmpty()) m_defs[{name, o.component}] = {name, code, text, o};
    }

    // "line: why" for every button of the document that a screen reader presses in vain. A
    // definition is answered for once: its uses are not listed again.
    QStringList deadButtons(const QString& file, const QString& text) const {
        const QString name = QFileInfo(file).completeBaseName();
        const QString code = codeOnly(text);
        QStringList out;
        for (const QmlObject& o : qmlObjects(code)) {
            const ButtonActions a = of(name, code, text, o);
            if (!a.pressable() || a.answers()) continue;
            if (const Def* def = find(name, o)) {
                const ButtonActions inherited = of(def->file, def->code, def->text, def->object);
                if (inherited.pressable() && !inherited.answers()) continue;
            }
            QString why;
            if (!a.press) why = QStringLiteral("no Accessible.onPressAction");
            else if (checkableRole(a.role) && !a.toggle) why = QStringLiteral("no Accessible.onToggleAction");
            else why = QStringLiteral("taps act on press or release, its press action emits clicked");
            const QString role = pressableRole(a.role) ? a.role : QStringLiteral("tappable");
            out << QStringLiteral("%1: %2 (%3): %4").arg(lineOf(code, o.pos)).arg(o.type, role, why);
        }
        return out;
    }
    // How many objects of the document a screen reader presses (a check that the scan sees them).
    int buttons(const QString& file, const QString& text) const {
        const QString name = QFileInfo(file).completeBaseName();
        const QString code = codeOnly(text);
        int n = 0;
        for (const QmlObject& o : qmlObjects(code)) n += of(name, code, text, o).pressable();
        return n;
    }

private:
    struct Def {
        QString file;
        QString code;
        QString text; // with its comments
        QmlObject object;
    };
    std::map<std::pair<QString, QString>, Def> m_defs; // (file of an inline component, type) -> root

    // The definition an object is made from: an inline component of its file, or a file's type.
    const Def* find(const QString& file, const QmlObject& o) const {
        for (const auto& key : {std::pair{file, o.type}, std::pair{QString(), o.type}}) {
            const auto it = m_defs.find(key);
            if (it != m_defs.end() && !(it->second.file == file && it->second.object.pos == o.pos)) return &it->second;
        }
        return nullptr;
    }

    ButtonActions of(const QString& file, const QString& code, const QString& text, const QmlObject& o, int depth = 0) const {
        ButtonActions a;
        if (const Def* def = find(file, o); def && depth < 16) {
            a = of(def->file, def->code, def->text, def->object, depth + 1);
        } else {
            a.role = qtButtonRole(o.type);
            a.tapsClick = qtTapsClick(o.type);
        }
        static const QRegularExpression role(QStringLiteral(R"(\b(?:Accessible\.role|accessibleRole)\s*:\s*Accessible\.(\w+))"));
        static const QRegularExpression ignored(QStringLiteral(R"(\bAccessible\.ignored\s*:\s*true\b)"));
        static const QRegularExpression clicked(QStringLiteral(R"((?<![\w.])onClicked\s*:)"));
        static const QRegularExpression otherTaps(QStringLiteral(R"((?<![\w.])on(Pressed|Released|PressAndHold|Tapped)\s*:)"));
        if (const auto m = role.match(o.own); m.hasMatch()) a.role = m.captured(1);
        if (ignored.match(o.own).hasMatch()) a.ignored = true;
        if (clicked.match(o.own).hasMatch()) a.clickedHandled = true;
        if (otherTaps.match(o.own).hasMatch()) a.otherTaps = true;
        handler(code, o, QStringLiteral("onPressAction"), a.press, a.pressByClicked);
        handler(code, o, QStringLiteral("onToggleAction"), a.toggle, a.toggleByClicked);
        if (!markedNotTappable(text, o.pos))
            a.takesTaps = a.takesTaps || (a.tapsClick && a.clickedHandled) || holdsTapHandler(code, text, o);
        return a;
    }

    // A TapHandler that acts on a tap sits directly in the object (its tap is the object's).
    static bool holdsTapHandler(const QString& code, const QString& text, const QmlObject& o) {
        static const QRegularExpression tapHandler(QStringLiteral(R"((?<![\w.])TapHandler\s*\{)"));
        static const QRegularExpression tapped(QStringLiteral(R"((?<![\w.])on(Single|Double)?Tapped\s*:)"));
        const QString block = blockAt(code, o.brace);
        auto it = tapHandler.globalMatch(block);
        while (it.hasNext()) {
            const auto m = it.next();
            const qsizetype at = o.brace + m.capturedStart();
            if (enclosingBrace(code, at) != o.brace || markedNotTappable(text, at)) continue;
            if (tapped.match(blockAt(code, o.brace + m.capturedEnd() - 1)).hasMatch()) return true;
        }
        return false;
    }

    static void handler(const QString& code, const QmlObject& o, const QString& name, bool& declared, bool& byClicked) {
        const QRegularExpression re(QStringLiteral(R"(\bAccessible\.%1\s*:)").arg(name));
        const auto m = re.match(o.own);
        if (!m.hasMatch()) return;
        declared = true;
        // Grouped handlers were copied behind the block's own text, bodies and all.
        const bool copied = m.capturedStart() >= blockAt(code, o.brace).size();
        const QString& source = copied ? o.own : code;
        qsizetype at = m.capturedEnd() + (copied ? 0 : o.brace);
        while (at < source.size() && source[at].isSpace() && source[at] != QLatin1Char('\n')) ++at;
        const QString body = at < source.size() && source[at] == QLatin1Char('{')
            ? blockAt(source, at)
            : source.mid(at, source.indexOf(QLatin1Char('\n'), at) - at);
        // Its own clicked: unqualified, or through its own id.
        static const QRegularExpression id(QStringLiteral(R"((?<![\w.])id\s*:\s*(\w+))"));
        const QString self = id.match(o.own).captured(1);
        const QRegularExpression emits(self.isEmpty() ? QStringLiteral(R"((?<![\w.])clicked\s*\()")
                                                      : QStringLiteral(R"((?<![\w.])(?:%1\.)?clicked\s*\()").arg(self));
        byClicked = body.contains(emits);
    }
};

// ---- bindings that read a value only for its change signal ------------------------------------

// Where the expression that starts at `from` ends: at a `;`, at the `}` of the object around it,
// or at the end of a line where its brackets are closed and neither that line ends on an operator
// nor the next one goes on with one.
qsizetype expressionEnd(const QString& code, qsizetype from) {
    static const QString endsOpen = QStringLiteral("([{,?:.+-*/%&|=!<>~^");
    static const QString goesOn = QStringLiteral("?:.+-*/%&|=<>^,");
    int depth = 0;
    for (qsizetype i = from; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (depth-- == 0) return i;
        } else if (depth == 0 && c == QLatin1Char(';')) {
            return i;
        } else if (depth == 0 && c == QLatin1Char('\n')) {
            qsizetype before = i - 1;
            while (before >= from && code[before].isSpace()) --before;
            if (before < from) continue; // the value starts on a later line
            qsizetype after = i + 1;
            while (after < code.size() && code[after].isSpace()) ++after;
            // `i++` and `i--` end a statement.
            const bool step = before > from && (code[before] == QLatin1Char('+') || code[before] == QLatin1Char('-'))
                && code[before - 1] == code[before];
            const bool open = endsOpen.contains(code[before]) && !step;
            if (!open && !(after < code.size() && goesOn.contains(code[after]))) return i;
        }
    }
    return code.size();
}

// The code (as codeOnly gives it) with the bodies of functions and the signal handlers blanked,
// lines kept: what stays are the objects and their bindings. A handler or a function runs
// statements, and a comma there depends on nothing.
QString bindingsOnly(const QString& code) {
    QString out = code;
    const auto blank = [&out](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to && i < out.size(); ++i)
            if (out[i] != QLatin1Char('\n')) out[i] = QLatin1Char(' ');
    };
    static const QRegularExpression function(QStringLiteral(R"((?<![\w.$])function\b[^{;]*\{)"));
    for (auto it = function.globalMatch(code); it.hasNext();) {
        const qsizetype brace = it.next().capturedEnd() - 1;
        blank(brace + 1, brace + blockAt(code, brace).size() - 1);
    }
    static const QRegularExpression handler(QStringLiteral(R"((?:^|[{;\n])[ \t]*(?:[A-Za-z_]\w*\.)*on[A-Z]\w*\s*:)"));
    for (auto it = handler.globalMatch(out); it.hasNext();) {
        const qsizetype from = it.next().capturedEnd();
        blank(from, expressionEnd(out, from));
    }
    return out;
}

// The lines of the bindings that hold a comma whose left side is a bare read, as in
// `(page.revision, page.errorOf(f))`, wherever in the expression it stands. A bracket after a name
// is a call's or a declaration's list, and one before `=>` an arrow function's parameters: their
// commas separate, they are no operator.
QList<int> commaReadLines(const QString& text) {
    static const QRegularExpression group(QStringLiteral(R"(\(\s*[\w$]+(?:\s*\.\s*[\w$]+)*\s*,)"));
    static const QRegularExpression arrow(QStringLiteral(R"(^\s*=>)"));
    // Words after which a bracket opens an expression, not a list of arguments.
    static const QSet<QString> keywords{QStringLiteral("return"), QStringLiteral("typeof"), QStringLiteral("void"),
                                        QStringLiteral("delete"), QStringLiteral("in"),     QStringLiteral("of"),
                                        QStringLiteral("case"),   QStringLiteral("else"),   QStringLiteral("do"),
                                        QStringLiteral("instanceof"), QStringLiteral("await"), QStringLiteral("yield"),
                                        QStringLiteral("if"),     QStringLiteral("while"),  QStringLiteral("switch"),
                                        QStringLiteral("throw")};
    const QString code = bindingsOnly(codeOnly(text));
    QList<int> lines;
    for (auto it = group.globalMatch(code); it.hasNext();) {
        const qsizetype open = it.next().capturedStart();
        qsizetype before = open - 1;
        while (before >= 0 && code[before].isSpace()) --before;
        if (before >= 0 && (code[before] == QLatin1Char(')') || code[before] == QLatin1Char(']'))) continue;
        if (before >= 0 && source_scan::isIdentifierChar(code[before])) {
            qsizetype start = before;
            while (start > 0 && source_scan::isIdentifierChar(code[start - 1])) --start;
            if (!keywords.contains(code.mid(start, before - start + 1))) continue;
        }
        const qsizetype close = source_scan::matching(code, open, QLatin1Char('('), QLatin1Char(')'));
        if (close >= 0 && arrow.match(code.mid(close + 1, 16)).hasMatch()) continue;
        const int line = lineOf(code, open);
        if (lines.isEmpty() || lines.last() != line) lines << line;
    }
    return lines;
}

} // namespace

class TestQmlContract : public QObject {
    Q_OBJECT

    std::map<QString, Component> m_types;
    QmlButtonTypes m_buttons;

    bool isHolder(const QString& name) const {
        for (QString n = name; !n.isEmpty();) {
            if (n == QLatin1String("CubitBase")) return true;
            auto it = m_types.find(n);
            if (it == m_types.end()) return false;
            n = it->second.prototype;
        }
        return false;
    }

private slots:
    void initTestCase() {
        m_types = readQmlTypes(QStringLiteral(MARLEVO_QMLTYPES));
        QVERIFY(m_types.count(QStringLiteral("CubitBase")));
        QVERIFY(m_types.size() > 50);
        for (const QString& file : qmlFiles()) m_buttons.add(file, readText(file));
    }

    // The tools know every holder's base: a holder whose base moc saw as a template would have a
    // prototype no tool can resolve, and qmllint would not know its properties.
    void everyPrototypeIsKnown() {
        QStringList unknown;
        for (const auto& [name, c] : m_types)
            if (c.prototype.contains(QLatin1Char('<'))) unknown << name + QStringLiteral(" : ") + c.prototype;
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char('\n'))));
        for (const char* holder : {"LoginCubit", "ProfileDetailsCubit", "OSAGODraftCubit", "AuthGlobalCubit"})
            QVERIFY2(isHolder(QLatin1String(holder)), holder);
    }

    // No holder hands QML a variant, a map or a JSON value: its properties, the values its methods
    // return and the arguments of its signals are typed, so state reaches screens typed.
    void holdersPublishTypedStateOnly() {
        QStringList found;
        for (const auto& [name, c] : m_types) {
            if (!isHolder(name)) continue;
            for (const Member& m : c.members) {
                QStringList out{m.type};
                if (m.kind == QLatin1String("Signal")) out += m.params;
                for (const QString& t : out)
                    if (untyped(t)) found << name + QLatin1Char('.') + m.name + QStringLiteral(": ") + t;
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Elsewhere untyped members are the known few: what QML itself builds and hands over (a page's
    // initial properties, a modal's content and result, the choices of a picker, navigation
    // arguments) and the holders' inputs in their stored JSON form. The list may only shrink.
    void untypedMembersAreTheKnownFew() {
        static const std::set<QString> allowed{
            // insets made from QML objects ({horizontal: 16})
            "AppEdgeAll.of", "AppEdgeInsets.all", "AppEdgeInsets.fromLTRB", "AppEdgeInsets.only",
            "AppEdgeInsets.symmetric", "AppEdgeInsets.zero",
            // texts with named arguments
            "Localization.text",
            // modals: content, properties and results are whatever their QML content uses
            "ModalHandle.close", "ModalHandle.content", "ModalHandle.finished", "ModalHandle.properties",
            "ModalHandle.result", "OverlayService.showAppModalBottom", "OverlayService.showBareSheet",
            "OverlayService.showDialog", "OverlayService.showInfoDialog", "OverlayService.showItemPicker",
            "OverlayService.showTopSnackBar", "OverlayService.pickerRows", "OSAGOCameraPageModel.finished",
            "OSAGODraftActions.showOSAGORemoveModal",
            // picker choices built in QML
            "OSAGOKit.initialValueGetEntity", "OSAGOKit.pickerItems", "OSAGOKit.samePickerItem",
            "OSAGOKit.showAppealTypePicker", "OSAGOKit.vehicleCategoryTitleKey",
            // navigation: route arguments and page properties
            "RoutePage.properties", "RouterBase.navigatePath", "RouterBase.pop", "RouterBase.pushNamed",
            "StackRouter.navigatePath", "StackRouter.popAndPushNamed", "StackRouter.popTop",
            "StackRouter.pushNamed", "StackRouter.pushScreenUrl", "StackRouter.replaceAllNamed",
            "StackRouter.replaceNamed",
            // holders' inputs in their stored JSON form, and document kinds by their wire names
            "OSAGODraftCubit.updateDraftListItem", "OSAGOVehicleInformationCubit.initState",
            "OSAGOVehicleInformationCubit.setValues", "ScanDocumentCubit.sendScanDocument",
            "ScanDocumentScanner.createCameraModel",
            // a picker's report: the chosen text, or null when it closed with none
            "ProductSearchPickerModel.pick", "ProductSearchPickerModel.closeChoice",
        };
        QStringList found;
        for (const auto& [name, c] : m_types)
            for (const Member& m : c.members)
                for (const QString& t : QStringList{m.type} + m.params)
                    if (untyped(t) && !allowed.count(name + QLatin1Char('.') + m.name))
                        found << name + QLatin1Char('.') + m.name + QStringLiteral(": ") + t;
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Colours come from AppTheme; "transparent" is no colour, and a colour made from a theme
    // colour's parts (Qt.rgba(AppTheme.brand.r, ...)) is the theme's.
    void noLiteralColourOutsideTheTheme() {
        static const QRegularExpression literal(QStringLiteral(
            // A plain literal: moc misreads the quotes of a raw string here.
            "[\"']#[0-9A-Fa-f]{3,8}[\"']|Qt\\.(rgba|rgb|hsla|hsva)\\s*\\(\\s*[-0-9.]|[\"'](white|black|red|green|blue|gray|grey|yellow|orange)[\"']|color=\\\\?[\"']#"));
        QStringList found;
        for (const QString& file : qmlFiles()) {
            // A QML singleton cannot import the module (Qt 6.4 reports a cycle); the update dialogs
            // are moving onto the kit's styles.
            if (file.endsWith(QLatin1String("/AppUpdateTextStyle.qml"))) continue;
            const QStringList lines = readText(file).split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i)
                if (literal.match(lines[i]).hasMatch())
                    found << relative(file) + QLatin1Char(':') + QString::number(i + 1) + QStringLiteral(": ")
                                 + lines[i].trimmed();
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A MouseArea is a tappable with a name (AppTapArea, or Accessible.name in its block) unless it
    // says why it is none; a TapHandler's item carries the name.
    void everyTappableHasAnAccessibleName() {
        static const QRegularExpression tappable(QStringLiteral(R"(\b(MouseArea|TapHandler)\s*\{)"));
        QStringList found;
        for (const QString& file : qmlFiles()) {
            if (file.endsWith(QLatin1String("/AppTapArea.qml"))) continue;
            const QString text = readText(file);
            auto it = tappable.globalMatch(text);
            while (it.hasNext()) {
                const auto m = it.next();
                const qsizetype brace = m.capturedEnd() - 1;
                const QString block = blockAt(text, brace);
                const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), m.capturedStart()) + 1;
                const qsizetype previousLine = text.lastIndexOf(QLatin1Char('\n'), lineStart - 2) + 1;
                const QString before = text.mid(previousLine, m.capturedStart() - previousLine);
                if (before.contains(QLatin1String("not a tappable:"))) continue;
                bool named = block.contains(QLatin1String("Accessible.name"));
                if (!named && m.captured(1) == QLatin1String("TapHandler")) {
                    const qsizetype parent = enclosingBrace(text, m.capturedStart());
                    named = parent >= 0 && blockAt(text, parent).contains(QLatin1String("Accessible.name"));
                }
                if (!named) found << relative(file) + QLatin1Char(':') + QString::number(lineOf(text, m.capturedStart()));
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("tappables without Accessible.name (use AppTapArea):\n")
                                             + found.join(QLatin1Char('\n'))));
    }

    // Every button, tab, link and check box a screen reader meets, and every card or row that acts
    // on a tap, does what a tap does when it is pressed (check boxes and radio buttons also when
    // toggled): one accessible node per control, never a dead outer node above the tap area that
    // works (docs/qml-contract.md, section 6).
    void everyButtonAnswersItsPressAction() {
        QStringList found;
        int buttons = 0;
        for (const QString& file : qmlFiles()) {
            const QString text = readText(file);
            buttons += m_buttons.buttons(file, text);
            for (const QString& dead : m_buttons.deadButtons(file, text)) found << relative(file) + QLatin1Char(':') + dead;
        }
        QVERIFY2(buttons > 100, qPrintable(QString::number(buttons)));
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("buttons whose press action does nothing:\n") + found.join(QLatin1Char('\n'))));
    }

    void deadButtonsAreFound_data() {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QList<int>>("deadLines");
        const QList<int> none;
        QTest::newRow("named button without a press action")
            << QStringLiteral("Rectangle {\n    Accessible.role: Accessible.Button; Accessible.name: 'Поиск'\n}") << QList<int>{1};
        QTest::newRow("named button with a press action")
            << QStringLiteral("Rectangle {\n    Accessible.role: Accessible.Button\n    Accessible.name: 'Поиск'\n"
                              "    Accessible.onPressAction: root.search()\n}")
            << none;
        QTest::newRow("dead outer button above a working tap area")
            << QStringLiteral("Item {\n    Rectangle {\n        Accessible.role: Accessible.Button; Accessible.name: 'Поиск'\n"
                              "        AppTapArea { accessibleName: 'Поиск'; anchors.fill: parent; onClicked: root.search() }\n    }\n}")
            << QList<int>{2};
        QTest::newRow("tap area alone")
            << QStringLiteral("Item {\n    AppTapArea { accessibleName: 'Поиск'; anchors.fill: parent; onClicked: root.search() }\n}") << none;
        QTest::newRow("tap area acting on press and release only")
            << QStringLiteral("Item {\n    AppTapArea {\n        accessibleName: 'Закрыть'\n        onReleased: root.close()\n    }\n}")
            << QList<int>{2};
        QTest::newRow("tab of tap area")
            << QStringLiteral("Item {\n    AppTapArea { accessibleName: 'Карта'; accessibleRole: Accessible.PageTab; onClicked: root.show(0) }\n}")
            << none;
        QTest::newRow("check box of tap area, not toggled")
            << QStringLiteral("Item {\n    AppTapArea { accessibleName: 'Да'; accessibleRole: Accessible.CheckBox; onClicked: root.tick() }\n}")
            << QList<int>{2};
        QTest::newRow("check box that toggles and presses")
            << QStringLiteral("Item {\n    Item {\n        Accessible.role: Accessible.CheckBox; Accessible.name: 'Да'\n"
                              "        Accessible.onToggleAction: root.tick()\n        Accessible.onPressAction: {\n"
                              "            root.tick()\n        }\n    }\n}")
            << none;
        QTest::newRow("Qt button without a press action")
            << QStringLiteral("Column {\n    Button { text: 'Повторить'; onClicked: root.retry() }\n}") << QList<int>{2};
        QTest::newRow("Qt button with a press action")
            << QStringLiteral("Column {\n    T.AbstractButton {\n        id: b\n        text: 'Повторить'\n"
                              "        Accessible.onPressAction: b.clicked()\n        onClicked: root.retry()\n    }\n}")
            << none;
        QTest::newRow("Qt button left out of the tree")
            << QStringLiteral("T.AbstractButton {\n    Accessible.ignored: true\n}") << none;
        QTest::newRow("kit button")
            << QStringLiteral("Column {\n    AppLargeButton { text: 'Далее'; onClicked: root.next() }\n}") << none;
        QTest::newRow("grouped accessible properties")
            << QStringLiteral("Column {\n    Item {\n        Accessible { role: Accessible.Link; name: 'Условия' }\n    }\n"
                              "    Item {\n        Accessible { role: Accessible.Link; name: 'Условия'; onPressAction: root.open() }\n    }\n}")
            << QList<int>{2};
        QTest::newRow("inline component, counted where it is defined")
            << QStringLiteral("Column {\n    component Chip: Rectangle {\n        Accessible.role: Accessible.Button\n    }\n"
                              "    Chip {}\n    Chip {}\n}")
            << QList<int>{2};
        QTest::newRow("row of a swipe delegate that opens on a tap, no press action")
            << QStringLiteral("Column {\n    SwipeDelegate {\n        Accessible.name: 'Черновик'\n        onClicked: root.open()\n    }\n}")
            << QList<int>{2};
        QTest::newRow("row of a swipe delegate that answers the press action")
            << QStringLiteral("Column {\n    SwipeDelegate {\n        id: row\n        Accessible.onPressAction: row.clicked()\n"
                              "        onClicked: root.open()\n    }\n}")
            << none;
        QTest::newRow("card with a tap handler, no press action")
            << QStringLiteral("Column {\n    Rectangle {\n        Accessible.name: 'Черновик'\n"
                              "        TapHandler { onTapped: root.open() }\n    }\n}")
            << QList<int>{2};
        QTest::newRow("card with a tap handler and a press action")
            << QStringLiteral("Column {\n    Rectangle {\n        Accessible.name: 'Черновик'\n        Accessible.onPressAction: root.open()\n"
                              "        TapHandler { onTapped: root.open() }\n    }\n}")
            << none;
        QTest::newRow("mouse area that opens on a click, no press action")
            << QStringLiteral("Item {\n    MouseArea { Accessible.name: 'Офис'; onClicked: root.open() }\n}") << QList<int>{2};
        QTest::newRow("surface that says it takes no taps of its own")
            << QStringLiteral("Item {\n    // not a tappable: the map's drag surface\n    MouseArea { onClicked: mouse => mouse.accepted = false }\n"
                              "    Item {\n        // not a tappable: closes the keyboard\n        TapHandler { onTapped: root.forceActiveFocus() }\n    }\n}")
            << none;
        QTest::newRow("app type over a swipe delegate, answered where it is defined")
            << QStringLiteral("Column {\n    component Row: SwipeDelegate {\n        id: r\n        Accessible.onPressAction: r.clicked()\n    }\n"
                              "    Row { onClicked: root.open() }\n}")
            << none;
        QTest::newRow("app type over a swipe delegate, no press action")
            << QStringLiteral("Column {\n    component Row: SwipeDelegate {}\n    Row { onClicked: root.open() }\n}") << QList<int>{3};
        QTest::newRow("a tap handler deeper down is its own item's")
            << QStringLiteral("Column {\n    Item {\n        Item {\n            Accessible.onPressAction: root.open()\n"
                              "            TapHandler { onTapped: root.open() }\n        }\n    }\n}")
            << none;
        QTest::newRow("braces in strings and comments")
            << QStringLiteral("Item {\n    // Accessible.role: Accessible.Button }\n    property string s: \"}{\"\n"
                              "    Item { Accessible.role: Accessible.Button; Accessible.name: '{' }\n}")
            << QList<int>{4};
    }
    void deadButtonsAreFound() {
        QFETCH(QString, qml);
        QFETCH(QList<int>, deadLines);
        QmlButtonTypes types = m_buttons;
        types.add(QStringLiteral("Snippet.qml"), qml);
        QList<int> lines;
        const QStringList dead = types.deadButtons(QStringLiteral("Snippet.qml"), qml);
        for (const QString& d : dead) lines << d.section(QLatin1Char(':'), 0, 0).toInt();
        QVERIFY2(lines == deadLines, qPrintable(dead.join(QLatin1Char('\n'))));
    }

    // A binding never reads a value only for its change signal, as in `(page.revision,
    // page.errorOf(f))`: QML compiled ahead of time drops the unused left side of a comma and with
    // it the dependency. Such values are notifying properties (FieldState) or model roles.
    void noBindingReadsAValueOnlyForItsSignal() {
        QStringList found;
        for (const QString& file : qmlFiles()) {
            const QString text = readText(file);
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (int line : commaReadLines(text))
                found << relative(file) + QLatin1Char(':') + QString::number(line) + QStringLiteral(": ")
                             + lines.value(line - 1).trimmed();
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void commaReadsAreFound_data() {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QList<int>>("lines");
        const QList<int> none;
        // Found, wherever the comma stands in a binding's expression.
        QTest::newRow("at the start of a binding")
            << QStringLiteral("Item {\n    text: (page.revision, page.errorOf(field))\n}") << QList<int>{2};
        QTest::newRow("in a ternary on the binding's next line")
            << QStringLiteral("Rectangle {\n    property var router: null\n    property bool canGoBack: !router ? false\n"
                              "        : typeof router.canPop === \"function\" ? (router.pages, router.canPop()) : !!router.canPop\n}")
            << QList<int>{4};
        QTest::newRow("after a negation")
            << QStringLiteral("Item {\n    visible: !(page.revision, page.hidden())\n}") << QList<int>{2};
        QTest::newRow("inside a call's argument")
            << QStringLiteral("Item {\n    text: qsTr((page.revision, page.key()))\n}") << QList<int>{2};
        QTest::newRow("after an operator")
            << QStringLiteral("Item {\n    width: 16 + (AppScale.revision, page.gap(2))\n}") << QList<int>{2};
        QTest::newRow("returned from a binding's block")
            << QStringLiteral("Item {\n    height: {\n        return (page.revision, page.rows())\n    }\n}") << QList<int>{3};
        QTest::newRow("spread over lines")
            << QStringLiteral("Item {\n    enabled: (\n        form.revision,\n        form.valid())\n}") << QList<int>{2};
        QTest::newRow("of a nested object on one line")
            << QStringLiteral("Column {\n    Item { objectName: 'a'; visible: (page.revision, page.shown()) }\n}") << QList<int>{2};
        QTest::newRow("in a handler's neighbour binding")
            << QStringLiteral("Item {\n    onVisibleChanged: page.revision++\n    opacity: (page.revision, page.alpha())\n}")
            << QList<int>{3};
        // Not found: commas that separate, and statements that run.
        QTest::newRow("arguments of a call")
            << QStringLiteral("Item {\n    text: page.errorOf(field, type)\n    width: Math.max(a.b, c.d)\n"
                              "    height: qsTr(\"of\").arg(page.count, 2)\n}")
            << none;
        QTest::newRow("object and array literals")
            << QStringLiteral("Item {\n    property var style: ({ color: theme.brand, size: page.size })\n"
                              "    property var items: [page.first, page.second]\n}")
            << none;
        QTest::newRow("signal handlers")
            << QStringLiteral("Item {\n    onClicked: (page.revision, page.go())\n    Component.onCompleted: {\n"
                              "        (page.revision, page.load())\n    }\n    Keys.onPressed: (event, extra) => event.accepted = true\n}")
            << none;
        QTest::newRow("a handler's value spread over lines")
            << QStringLiteral("Item {\n    onClicked: page.ready\n        ? (page.revision, page.go())\n        : page.stay()\n"
                              "    width: 10\n}")
            << none;
        QTest::newRow("function bodies")
            << QStringLiteral("Item {\n    function gap(i: int): real {\n        return (page.revision, page.gap(i))\n    }\n"
                              "    Connections {\n        target: page\n        function onChanged(a, b) { (page.revision, page.go()) }\n    }\n}")
            << none;
        QTest::newRow("arrow function parameters in a binding")
            << QStringLiteral("Item {\n    property var sorted: page.items.sort((left, right) => left.rank - right.rank)\n}") << none;
        QTest::newRow("function value of a property")
            << QStringLiteral("Item {\n    property var pick: function (first, second) { return (first, second) }\n}") << none;
        QTest::newRow("declarations")
            << QStringLiteral("Item {\n    signal picked(string name, int index)\n    required property string name\n}") << none;
        QTest::newRow("strings and comments")
            << QStringLiteral("Item {\n    text: \"(page.revision, page.text())\"\n    // visible: (page.revision, page.shown())\n}")
            << none;
    }
    void commaReadsAreFound() {
        QFETCH(QString, qml);
        QFETCH(QList<int>, lines);
        QCOMPARE(commaReadLines(qml), lines);
    }

    // Scaling is a binding: the function-valued AppScale.w()/h()/sp()/r() are gone.
    void scalingIsByFactors() {
        static const QRegularExpression call(QStringLiteral(R"(AppScale\.(w|h|sp|r)\s*\()"));
        QStringList found;
        for (const QString& file : qmlFiles())
            if (call.match(readText(file)).hasMatch()) found << relative(file);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestQmlContract)
#include "tst_qml_contract.moc"
