#pragma once
// The one fixture of screen tests: a QML engine importing the app's module, the app's translations,
// a message handler that records warnings and passes every message on to Qt Test (so
// QTest::failOnWarning and QTest::ignoreMessage work), windows made from QML text, and finding
// and tapping items by object name or by accessible name.
//
//   void initTestCase() { screen_test::setUp(); }
//   void init() { screen_test::failOnWarnings(); }   // any QML warning fails the test
//
// Platform noise of the offscreen plugin is not a warning of ours and fails nothing.

#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace screen_test {

// What the platform prints on its own: never a fault of a screen.
// (The web engine finds no GPU under the offscreen platform and says so.)
inline bool isNoise(const QString& message) {
    return message.contains(QLatin1String("XDG_RUNTIME_DIR")) || message.contains(QLatin1String("propagateSizeHints"))
           || message.contains(QLatin1String("No suitable graphics backend found"));
}

// Every warning or error printed since the last clear (noise left out).
QStringList& warnings();

// Once per executable: installs the recording handler and loads the translations in `locale`
// ("" leaves the localization alone).
void setUp(const QString& locale = QStringLiteral("ru"));

// Per test function (Qt Test forgets it after each one): every warning but noise fails the test.
inline void failOnWarnings() {
    warnings().clear();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("(?s)^(?!.*(XDG_RUNTIME_DIR|propagateSizeHints|No suitable graphics backend found))")));
}

inline std::unique_ptr<QQmlEngine> makeEngine() {
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/"));
    return engine;
}

// Creates a top-level object (a Window) from QML text; nullptr with the errors recorded otherwise.
QObject* create(QQmlEngine& engine, const QByteArray& qml, const QVariantMap& props = {},
                const QUrl& url = QUrl(QStringLiteral("qrc:/tests/inline.qml")));

template <class T = QQuickItem>
T* find(QObject* root, const QString& name) {
    return root ? root->findChild<T*>(name) : nullptr;
}

// Items named `name` under root, depth first (delegates of repeaters and views included).
QList<QQuickItem*> findItems(QQuickItem* root, const QString& name);
inline QQuickItem* findItem(QQuickItem* root, const QString& name) {
    const auto all = findItems(root, name);
    return all.isEmpty() ? nullptr : all.first();
}

// The accessible name and role an item declares (Accessible.name / Accessible.role), if any. The
// offscreen platform runs no screen reader, so only what QML declares counts: the kit's buttons,
// fields, switches, texts (AppText) and AppTapArea declare their names. Items marked
// Accessible.ignored (a caption repeating its button's name) are passed over, as assistive
// technology does.
QString accessibleName(const QQuickItem* item);
int accessibleRole(const QQuickItem* item);
// Visible items whose accessible name is `name`, depth first.
QList<QQuickItem*> findAccessible(QQuickItem* root, const QString& name);
inline QQuickItem* findAccessibleItem(QQuickItem* root, const QString& name) {
    const auto all = findAccessible(root, name);
    return all.isEmpty() ? nullptr : all.first();
}
// Every accessible name shown under root (for failure messages).
QStringList accessibleNames(QQuickItem* root);

inline QPoint centreOf(const QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// What `find` returns once its centre is inside the window (unless `anywhere`, for an item still
// to be scrolled to) and has stood still for a few frames (a sheet sliding in, a page being pushed,
// a list laying out); the last one found if that never happens within the timeout.
inline QQuickItem* settled(QQuickWindow* window, const std::function<QQuickItem*()>& find, int timeoutMs = 5000,
                           bool anywhere = false) {
    QElapsedTimer timer;
    timer.start();
    QQuickItem* found = nullptr;
    std::optional<QPointF> last;
    int still = 0;
    while (true) {
        found = find();
        if (found) {
            const QPointF c = found->mapToScene(QPointF(found->width() / 2, found->height() / 2));
            const bool inside = anywhere || (c.x() >= 0 && c.y() >= 0 && c.x() < window->width() && c.y() < window->height());
            still = inside && last == c ? still + 1 : 0;
            last = c;
            if (still >= 3) return found;
        } else {
            still = 0;
            last.reset();
        }
        if (timer.elapsed() >= timeoutMs) return found;
        QTest::qWait(16);
    }
}

// One turn of the loop after a customer's act, as the app's main loop makes it: what the act let
// go (a left page's screen, destroyed from QML) is deleted at once, then what it posted is
// delivered. processEvents() alone keeps such screens alive but marked deleted, and their
// animations run on into handlers whose ids are gone.
inline void turn() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every tap first warns of any text on the screen that repeats the name of the control it lies on
// (assistive::warnOfRepeatedNames): a screen reader would read that name twice.
void tap(QQuickWindow* window, QPoint p);

// An item is tapped once it stands still: a tap sent while it slides lands beside it.
void tap(QQuickWindow* window, const QQuickItem* item);

// A switch row or tile: its switch sits at the right end. Tapped once the row stands still.
inline void tapRowSwitch(QQuickWindow* window, QQuickItem* row) {
    settled(window, [row] { return row; });
    tap(window, row->mapToScene(QPointF(row->width() - 20, row->height() / 2)).toPoint());
}

// Taps the first visible item named `name` for assistive technology; false when there is none.
// Any text on the screen that repeats the name of the control it captions is a warning first
// (assistive::warnOfRepeatedNames): a screen reader would read that name twice.
bool tapAccessible(QQuickWindow* window, const QString& name);

// One key press and release per character to the window's focused item, as a keyboard sends
// them (Cyrillic included).
void typeKeys(QQuickWindow* window, const QString& text);

inline bool exposed(QQuickWindow* window) {
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

} // namespace screen_test
