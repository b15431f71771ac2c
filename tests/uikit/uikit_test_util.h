#pragma once
// Helpers of the UI-kit tests: a QML engine that imports the app's module, a message handler
// that records QML warnings, windows built from inline QML, and taps.

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QtTest>

#include "tests/support/qml_warnings.h"

#include <memory>

namespace uikit_test {

// The recorder lives in tests/support; these names keep the kit's tests short.
inline QStringList& warnings() { return test_support::qmlWarnings(); }
inline void installMessageHandler() { test_support::installWarningRecorder(); }

inline std::unique_ptr<QQmlEngine> makeEngine() {
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/"));
    return engine;
}

// Creates a top-level object (a Window) from QML text; nullptr with the errors printed otherwise.
inline QObject* create(QQmlEngine& engine, const QByteArray& qml, const QVariantMap& props = {}) {
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/tests/uikit/inline.qml")));
    if (component.isError()) {
        for (const auto& e : component.errors()) warnings().append(e.toString());
        return nullptr;
    }
    QObject* obj = component.createWithInitialProperties(props);
    if (!obj)
        for (const auto& e : component.errors()) warnings().append(e.toString());
    return obj;
}

template <class T = QQuickItem>
T* find(QObject* root, const QString& name) {
    return root ? root->findChild<T*>(name) : nullptr;
}

// Items named `name` under root, depth first (delegates of repeaters and views included).
inline QList<QQuickItem*> findItems(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> out;
    if (!root) return out;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name) out.append(child);
        out += findItems(child, name);
    }
    return out;
}

inline QQuickItem* findItem(QQuickItem* root, const QString& name) {
    const auto all = findItems(root, name);
    return all.isEmpty() ? nullptr : all.first();
}

inline QPoint centreOf(const QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

inline void tap(QQuickWindow* window, QPoint p) {
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, p);
    QCoreApplication::processEvents();
}

inline void tap(QQuickWindow* window, const QQuickItem* item) { tap(window, centreOf(item)); }

inline bool exposed(QQuickWindow* window) {
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

} // namespace uikit_test
