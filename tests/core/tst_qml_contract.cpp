// The QML contract as rules over the sources and the generated type information
// (docs/qml-contract.md): holders reach QML through typed properties only, every holder's prototype
// chain is known to the tools, no colour is written outside the theme, and every custom tappable
// has a name for assistive technology.

#include <QDirIterator>
#include <QFile>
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
    for (const char* root : {"app", "foundation", "features", "libs"}) {
        QDirIterator it(QStringLiteral(MARLEVO_SOURCE_DIR "/") + QLatin1String(root), {QStringLiteral("*.qml")},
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

} // namespace

class TestQmlContract : public QObject {
    Q_OBJECT

    std::map<QString, Component> m_types;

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

    // A binding never reads a value only for its change signal, as in `(page.revision,
    // page.errorOf(f))`: QML compiled ahead of time drops the unused left side of a comma and with
    // it the dependency. Such values are notifying properties (FieldState) or model roles.
    void noBindingReadsAValueOnlyForItsSignal() {
        static const QRegularExpression comma(QStringLiteral(R"(^\s*(?!on[A-Z])[\w.]+\s*:\s*\(\s*[\w.]+\s*,)"));
        QStringList found;
        for (const QString& file : qmlFiles()) {
            const QStringList lines = readText(file).split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i)
                if (comma.match(lines[i]).hasMatch())
                    found << relative(file) + QLatin1Char(':') + QString::number(i + 1) + QStringLiteral(": ")
                                 + lines[i].trimmed();
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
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
