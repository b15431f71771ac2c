/*
 * Implements the screen-test fixture: a message handler that records warnings and passes every
 * message on to the handler before it, QML creation that records component errors, and searches of
 * the item tree by object name or by the name held in an item's attached Accessible object.
 * Accessible searches skip items that are hidden or fully transparent anywhere up their parent
 * chain, or marked ignored. A tap waits for its item to stand still, warns of repeated names,
 * clicks, then turns the event loop. setUp must run first for any warning to be recorded.
 */
#include "tests/support/screen_test.h"

#include "tests/support/assistive_tech.h"

#include "foundation/localization/localization.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMutex>

#include <functional>

namespace screen_test {
namespace {
// The handler that was installed before record(); every message goes on to it so Qt Test still
// sees it (failOnWarning, ignoreMessage).
QtMessageHandler g_next = nullptr;
// Guards the shared warnings list, since the message handler can be called from any thread.
QMutex g_mutex;

// Only warning, critical and fatal messages that are not platform noise are recorded; info and
// debug pass straight through.
void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !isNoise(message)) {
        QMutexLocker lock(&g_mutex);
        warnings().append(message);
    }
    // Passed on after the lock is released, and for every message type, noise included.
    if (g_next) g_next(type, context, message);
}

// The attached Accessible object of an item (made by QML when the item declares Accessible.*).
const QObject* accessibleOf(const QQuickItem* item) {
    // Found by the attached object's class name among the item's QObject children; null when the
    // item declares no Accessible property.
    if (!item) return nullptr;
    for (const QObject* child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0) return child;
    return nullptr;
}

// Assistive technology passes over an item that says so (a caption repeating its button's name).
bool ignored(const QQuickItem* item) {
    const QObject* a = accessibleOf(item);
    // An item with no attached object is never ignored.
    return a && a->property("ignored").toBool();
}

// One hidden or zero-opacity ancestor hides the whole subtree, whatever the item's own flags say.
bool shown(const QQuickItem* item) {
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0) return false;
    return true;
}

// Pre-order walk over visual children (childItems, not QObject children), visiting the root itself
// first.
void collect(QQuickItem* root, const std::function<void(QQuickItem*)>& visit) {
    if (!root) return;
    visit(root);
    for (QQuickItem* child : root->childItems()) collect(child, visit);
}
} // namespace

// A function-local static, so the list exists before the first message arrives; only
// failOnWarnings clears it.
QStringList& warnings() {
    static QStringList list;
    return list;
}

void setUp(const QString& locale) {
    // Installed once per process: a second install would make g_next point at record itself, and
    // every warning would be recorded twice.
    static bool installed = false;
    if (!installed) {
        g_next = qInstallMessageHandler(record);
        installed = true;
    }
    if (!locale.isEmpty()) {
        auto& loc = Localization::instance();
        loc.init(QLocale(QStringLiteral("ru_RU")));
        loc.loadTables();
        loc.setLocale(locale);
    }
}

QObject* create(QQmlEngine& engine, const QByteArray& qml, const QVariantMap& props, const QUrl& url) {
    QQmlComponent component(&engine);
    component.setData(qml, url);
    if (component.isError()) {
        for (const auto& e : component.errors()) warnings().append(e.toString());
        return nullptr;
    }
    QObject* obj = component.createWithInitialProperties(props);
    if (!obj)
        for (const auto& e : component.errors()) warnings().append(e.toString());
    return obj;
}

// Starts at root's children, so root itself is never returned; a match comes before its own
// matching descendants.
QList<QQuickItem*> findItems(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> out;
    if (!root) return out;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name) out.append(child);
        out += findItems(child, name);
    }
    return out;
}

QString accessibleName(const QQuickItem* item) {
    const QObject* a = accessibleOf(item);
    return a ? a->property("name").toString() : QString();
}

int accessibleRole(const QQuickItem* item) {
    const QObject* a = accessibleOf(item);
    return a ? a->property("role").toInt() : 0;
}

// Unlike findItems this includes root itself, and it leaves out hidden and ignored items.
QList<QQuickItem*> findAccessible(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> out;
    collect(root, [&](QQuickItem* i) {
        if (shown(i) && !ignored(i) && accessibleName(i) == name) out.append(i);
    });
    return out;
}

QStringList accessibleNames(QQuickItem* root) {
    QStringList out;
    collect(root, [&](QQuickItem* i) {
        const QString n = accessibleName(i);
        if (!n.isEmpty() && shown(i) && !ignored(i)) out << n;
    });
    return out;
}

void tap(QQuickWindow* window, QPoint p) {
    // The repeated-name check sees the screen as it stands when the tap is made, before the click
    // changes it.
    assistive::warnOfRepeatedNames(window);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, p);
    turn();
}

void tap(QQuickWindow* window, const QQuickItem* item) {
    // A QPointer, so an item deleted while settled() waits (a page popped by an earlier tap) reads
    // as null instead of being dereferenced.
    QPointer<QQuickItem> target(const_cast<QQuickItem*>(item));
    // Waits up to 2 s for the centre to be inside the window and unchanged over three polls; on
    // timeout the tap goes ahead wherever the item stands.
    settled(window, [&] { return target.data(); }, 2000);
    if (!target) {
        QTest::qFail("the item to tap was deleted while it moved", __FILE__, __LINE__);
        return;
    }
    tap(window, centreOf(target));
}

bool tapAccessible(QQuickWindow* window, const QString& name) {
    // The first shown, non-ignored match in pre-order; when there is none, the shown names are
    // printed so the failure says what was on screen.
    QQuickItem* item = findAccessibleItem(window->contentItem(), name);
    if (!item) {
        qInfo().noquote() << "no tappable" << name << "among" << accessibleNames(window->contentItem()).join(QStringLiteral(" | "));
        return false;
    }
    tap(window, item);
    return true;
}

void typeKeys(QQuickWindow* window, const QString& text) {
    for (QChar c : text) {
        // Digits and ASCII letters map to Qt key codes equal to their upper-case code point ('a'
        // gives Qt::Key_A); any other character, Cyrillic included, is sent as Key_unknown and
        // arrives only as the event's text.
        const int key = c.isDigit() || (c.unicode() < 128 && c.isLetter()) ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QGuiApplication::sendEvent(window, &press);
        QGuiApplication::sendEvent(window, &release);
    }
    // One loop turn after the whole string, not one per key.
    turn();
}

} // namespace screen_test
