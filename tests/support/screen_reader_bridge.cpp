/*
 * Acts as a screen reader against this process's own AT-SPI accessibility bridge. connect() gets
 * the accessibility bus address from the session bus, then waits until the registry lists this
 * process; its bus name is kept in m_app. Every later query goes through call(), which spins a
 * local event loop because the bridge answers from this same thread. shownNodes() walks the tree
 * into Node records of visible, showing objects; waitFor, press and the text, action and focus
 * helpers build on those records. listenToTextChanges() subscribes to text-changed signals and
 * appends them to m_textChanges.
 */
#include "tests/support/screen_reader_bridge.h"

#include "tests/support/screen_test.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QDBusVariant>
#include <QtTest>

namespace {
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kAction = QStringLiteral("org.a11y.atspi.Action");
const QString kText = QStringLiteral("org.a11y.atspi.Text");
// The root path serves both for the registry's list of applications and for this application's own
// tree.
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kNull = QStringLiteral("/org/a11y/atspi/null");
// Limit for each call to the bridge or registry; the bus answers with an error once it passes.
constexpr int kCallTimeoutMs = 20000;
// A node's tree is walked this deep at most (a cycle in the bridge would otherwise never end).
constexpr int kMaxDepth = 64;

// An a(so) reply: the (bus name, path) of each object.
QList<QPair<QString, QString>> references(const QVariant& value) {
    // The value must hold a QDBusArgument of an array of (string, object path) structures. Each
    // structure becomes one pair.
    QList<QPair<QString, QString>> out;
    const QDBusArgument arg = value.value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        QString service;
        QDBusObjectPath path;
        arg.beginStructure();
        arg >> service >> path;
        arg.endStructure();
        out.append({service, path.path()});
    }
    arg.endArray();
    return out;
}

// Error replies and empty replies both count as no reply, so callers can read arguments().first()
// after this check.
bool isReply(const QDBusMessage& m) { return m.type() == QDBusMessage::ReplyMessage && !m.arguments().isEmpty(); }
} // namespace

ScreenReaderBridge::ScreenReaderBridge() = default;

ScreenReaderBridge::~ScreenReaderBridge() {
    // m_bus is set only once connect() got that far; its named connection "screen-reader" is
    // closed here.
    if (m_bus) QDBusConnection::disconnectFromBus(m_bus->name());
}

bool ScreenReaderBridge::connect(int timeoutMs) {
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        m_failure = QStringLiteral("no session bus: run the test through tests/support/with_screen_reader");
        return false;
    }
    // The accessibility bus's address, from the launcher on the session bus (another process).
    const QDBusMessage address = session.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (!isReply(address)) {
        m_failure = QStringLiteral("no accessibility bus: ") + address.errorMessage();
        return false;
    }
    m_bus = QDBusConnection::connectToBus(address.arguments().first().toString(), QStringLiteral("screen-reader"));
    if (!m_bus->isConnected()) {
        m_failure = QStringLiteral("accessibility bus unreachable: ") + m_bus->lastError().message();
        return false;
    }
    // This process among the applications the registry lists; the bridge registers once it is on.
    const auto registered = [&] {
        if (!QAccessible::isActive()) return false;
        const QDBusMessage apps = m_bus->call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), kRoot, kAccessible, QStringLiteral("GetChildren")));
        if (!isReply(apps)) return false;
        for (const auto& [service, path] : references(apps.arguments().first())) {
            Q_UNUSED(path);
            QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                              QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
            ask.setArguments({service});
            const QDBusMessage pid = m_bus->call(ask);
            if (isReply(pid) && pid.arguments().first().toLongLong() == QCoreApplication::applicationPid()) {
                m_app = service;
                return true;
            }
        }
        return false;
    };
    if (!QTest::qWaitFor(registered, timeoutMs)) {
        m_failure = QStringLiteral("this process never registered with the accessibility bus (accessibility active: %1)")
                        .arg(QAccessible::isActive());
        return false;
    }
    return true;
}

QDBusMessage ScreenReaderBridge::call(const QString& path, const QString& interface, const QString& method, const QVariantList& args) {
    // Every call is addressed to m_app, so connect() must have succeeded first.
    QDBusMessage message = QDBusMessage::createMethodCall(m_app, path, interface, method);
    message.setArguments(args);
    QDBusPendingCallWatcher pending(m_bus->asyncCall(message, kCallTimeoutMs));
    // The bridge answers from this thread's event loop: turn it until the answer is in (the bus
    // itself answers with an error when the call's time is up).
    if (!pending.isFinished()) {
        QEventLoop loop;
        QObject::connect(&pending, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return pending.reply();
}

QVariant ScreenReaderBridge::property(const QString& path, const QString& interface, const QString& name) {
    const QDBusMessage reply = call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
    // Properties.Get wraps the value in a QDBusVariant, which is unwrapped here. Any failure gives
    // an invalid QVariant, which callers such as hasText rely on.
    return isReply(reply) ? reply.arguments().first().value<QDBusVariant>().variant() : QVariant();
}

void ScreenReaderBridge::collect(const QString& path, QList<Node>& out, int depth) {
    // The walk is depth-first: each node is appended before its children.
    if (depth > kMaxDepth) return;
    const QDBusMessage children = call(path, kAccessible, QStringLiteral("GetChildren"));
    if (!isReply(children)) return;
    for (const auto& [service, childPath] : references(children.arguments().first())) {
        // Children served by another bus name and the null path are skipped along with their
        // subtrees.
        if (service != m_app || childPath == kNull) continue;
        Node node;
        node.path = childPath;
        const QDBusMessage state = call(childPath, kAccessible, QStringLiteral("GetState"));
        // A node whose state cannot be read is left out together with everything under it.
        if (!isReply(state)) continue;
        const QList<uint> bits = qdbus_cast<QList<uint>>(state.arguments().first());
        // The state set comes as 32-bit words. The first becomes the low half and the second the
        // high half, so {5, 2} gives 5 | (2 << 32).
        for (int i = 0; i < bits.size() && i < 2; ++i) node.states |= quint64(bits[i]) << (32 * i);
        // What is not shown is not read, nor anything inside it.
        if (!node.has(Visible) || !node.has(Showing)) continue;
        node.name = property(childPath, kAccessible, QStringLiteral("Name")).toString();
        const QDBusMessage role = call(childPath, kAccessible, QStringLiteral("GetRoleName"));
        if (isReply(role)) node.role = role.arguments().first().toString();
        const QDBusMessage actions = call(childPath, kAction, QStringLiteral("GetActions"));
        if (isReply(actions)) {
            const QDBusArgument arg = actions.arguments().first().value<QDBusArgument>();
            arg.beginArray();
            while (!arg.atEnd()) {
                QString name, description, keys;
                arg.beginStructure();
                arg >> name >> description >> keys;
                arg.endStructure();
                node.actions << name;
            }
            arg.endArray();
        }
        // True when the object answers Text's CharacterCount at all, even with zero characters.
        node.hasText = property(childPath, kText, QStringLiteral("CharacterCount")).isValid();
        out.append(node);
        collect(childPath, out, depth + 1);
    }
}

QList<ScreenReaderBridge::Node> ScreenReaderBridge::shownNodes() {
    QList<Node> out;
    // Without a bus connection the list is empty.
    if (m_bus) collect(kRoot, out, 0);
    return out;
}

std::optional<ScreenReaderBridge::Node> ScreenReaderBridge::waitFor(const std::function<bool(const Node&)>& match, int timeoutMs) {
    std::optional<Node> found;
    (void)QTest::qWaitFor([&] {
        for (const Node& node : shownNodes())
            if (match(node)) {
                found = node;
                return true;
            }
        return false;
    }, timeoutMs);
    // On a timeout the named nodes are logged to show what was on screen instead.
    if (!found) qInfo().noquote() << "screen reader: nothing matched among" << describe().join(QStringLiteral(" | "));
    return found;
}

QStringList ScreenReaderBridge::describe() {
    QStringList out;
    for (const Node& node : shownNodes())
        if (!node.name.isEmpty()) out << node.role + QStringLiteral(": ") + node.name;
    return out;
}

QString ScreenReaderBridge::text(const Node& node) {
    // Offsets 0 to -1 ask for the whole text.
    const QDBusMessage reply = call(node.path, kText, QStringLiteral("GetText"), {0, -1});
    return isReply(reply) ? reply.arguments().first().toString() : QString();
}

int ScreenReaderBridge::characterCount(const Node& node) {
    return property(node.path, kText, QStringLiteral("CharacterCount")).toInt();
}

QString ScreenReaderBridge::characterAt(const Node& node, int offset) {
    // ATSPI_TEXT_BOUNDARY_CHAR
    const QDBusMessage reply = call(node.path, kText, QStringLiteral("GetTextAtOffset"), {offset, 0u});
    return isReply(reply) ? reply.arguments().first().toString() : QString();
}

bool ScreenReaderBridge::doAction(const Node& node, const QString& action) {
    // The action is addressed by its position in the list read during the walk, so the node should
    // be fresh.
    const int index = int(node.actions.indexOf(action));
    if (index < 0) return false;
    const QDBusMessage reply = call(node.path, kAction, QStringLiteral("DoAction"), {index});
    // One turn lets the interface react before the result is returned. The result is true only for
    // a reply whose first argument is true.
    screen_test::turn();
    return isReply(reply) && reply.arguments().first().toBool();
}

bool ScreenReaderBridge::press(const QString& name, int timeoutMs) {
    // Waits for a node with this exact name that is enabled and offers the press action. Timing
    // out and a refused action both give false.
    const auto node = waitFor([&](const Node& n) { return n.name == name && n.has(Enabled) && n.actions.contains(pressAction()); },
                              timeoutMs);
    return node && doAction(*node, pressAction());
}

bool ScreenReaderBridge::grabFocus(const Node& node) {
    const QDBusMessage reply = call(node.path, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GrabFocus"));
    // As in doAction, the interface gets a turn before the reply is judged.
    screen_test::turn();
    return isReply(reply) && reply.arguments().first().toBool();
}

bool ScreenReaderBridge::setTextContents(const Node& node, const QString& text) {
    const QDBusMessage reply = call(node.path, QStringLiteral("org.a11y.atspi.EditableText"), QStringLiteral("SetTextContents"), {text});
    screen_test::turn();
    return isReply(reply) && reply.arguments().first().toBool();
}

QString ScreenReaderBridge::description(const Node& node) {
    return property(node.path, kAccessible, QStringLiteral("Description")).toString();
}

namespace {
// Hears the bridge's text-changed signals on the accessibility bus for one reader.
class TextChangeListener : public QObject {
    Q_OBJECT
public:
    // QDBusConnection::connect needs a QObject receiver and a slot named by signature, so this
    // object carries the callback.
    explicit TextChangeListener(std::function<void(const QDBusMessage&)> heard) : m_heard(std::move(heard)) {}
public slots:
    void onTextChanged(const QDBusMessage& message) { m_heard(message); }

private:
    std::function<void(const QDBusMessage&)> m_heard;
};
} // namespace

bool ScreenReaderBridge::listenToTextChanges() {
    if (!m_bus) return false;
    // The listener and its match rule are made once; the registry registration below is repeated
    // on every call.
    if (!m_listener) {
        m_listener = std::make_unique<TextChangeListener>([this](const QDBusMessage& m) {
            const QVariantList args = m.arguments();
            // Signals with fewer than four arguments are ignored. Each record keeps the object
            // path, the detail string, the two numbers and the text inside the variant.
            if (args.size() < 4) return;
            m_textChanges.append({m.path(), args.at(0).toString(), args.at(1).toInt(), args.at(2).toInt(),
                                  args.at(3).value<QDBusVariant>().variant().toString()});
        });
        // A match rule for the signal from this process only, any object.
        if (!m_bus->connect(m_app, QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("TextChanged"),
                            m_listener.get(), SLOT(onTextChanged(QDBusMessage)))) {
            m_failure = QStringLiteral("no match rule for object:text-changed: ") + m_bus->lastError().message();
            return false;
        }
    }
    QDBusMessage registration = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
                                                               QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
    registration.setArguments({QStringLiteral("object:text-changed")});
    // A blocking call; here any reply, even one without arguments, counts as accepted.
    const QDBusMessage registered = m_bus->call(registration, QDBus::Block, kCallTimeoutMs);
    if (registered.type() != QDBusMessage::ReplyMessage) {
        m_failure = QStringLiteral("the registry refused the listener: ") + registered.errorMessage();
        return false;
    }
    // The registry tells the bridge before it answers; a call to the bridge answered after that
    // news means the bridge sends the events from now on.
    return isReply(call(kRoot, kAccessible, QStringLiteral("GetChildren")));
}

bool ScreenReaderBridge::insertText(const Node& node, int offset, const QString& text) {
    const QDBusMessage reply =
        call(node.path, QStringLiteral("org.a11y.atspi.EditableText"), QStringLiteral("InsertText"), {offset, text, int(text.size())});
    screen_test::turn();
    return isReply(reply) && reply.arguments().first().toBool();
}

bool ScreenReaderBridge::deleteText(const Node& node, int start, int end) {
    // Asks for the characters from start to end to be deleted, then turns the event loop before
    // reading the reply.
    const QDBusMessage reply = call(node.path, QStringLiteral("org.a11y.atspi.EditableText"), QStringLiteral("DeleteText"), {start, end});
    screen_test::turn();
    return isReply(reply) && reply.arguments().first().toBool();
}

int ScreenReaderBridge::roleNumber(const Node& node) {
    const QDBusMessage reply = call(node.path, kAccessible, QStringLiteral("GetRole"));
    // Gives -1 when the bridge does not answer.
    return isReply(reply) ? int(reply.arguments().first().toUInt()) : -1;
}

#include "screen_reader_bridge.moc"
