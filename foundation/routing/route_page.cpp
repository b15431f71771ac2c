/*
 * Builds and ends one page. The router creates it and fills its scope, nested router, component
 * and properties. RouterView calls createItem to turn the component into a screen. dispose ends
 * the page once: it tells the screen first, then the nested router, then the scope, then whoever
 * waits on the result. The page is a QObject child of its router, so it also dies with that
 * router.
 */
#include "foundation/routing/route_page.h"

#include "foundation/routing/page_scope.h"
#include "foundation/routing/route_entry.h"
#include "foundation/routing/router_base.h"
#include "foundation/routing/stack_router.h"
#include "foundation/routing/tabs_router.h"

#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtDebug>

RoutePage::RoutePage(RouterBase* router, const RouteEntry* entry, PageRouteInfo route)
    : QObject(router), m_router(router), m_entry(entry), m_route(std::move(route)) {}

// dispose() returns at once after its first run, so a page already released keeps the result it
// was given; otherwise the result completes with an empty value.
RoutePage::~RoutePage() {
    dispose({});
}

QString RoutePage::displayName() const {
    if (isNamed()) return routeName();
    // For a component "qrc:/screens/Foo.qml" the path is "/screens/Foo.qml", and this gives
    // "unnamed page (Foo)".
    return QStringLiteral("unnamed page (") + QFileInfo(m_component.path()).baseName() + QLatin1Char(')');
}

QString RoutePage::path() const { return m_entry ? m_entry->path : QString(); }

bool RoutePage::fullscreenDialog() const { return m_entry && m_entry->fullscreenDialog; }

void RoutePage::dispose(const QVariant& result) {
    // The flag is set before anything is emitted, so a handler that reaches dispose again returns
    // here.
    if (m_disposed) return;
    m_disposed = true;
    // First, while its screen still stands: what the screen runs (a web engine's load) stops now.
    emit disposedChanged();
    if (m_nested) m_nested->dispose();
    if (m_scope) m_scope->dispose();
    m_result->complete(result);
}

QQuickItem* RoutePage::createItem(QQuickItem* host) {
    QQmlEngine* engine = host ? qmlEngine(host) : nullptr;
    if (!engine) {
        qWarning("RoutePage: no QML engine to build %s", qPrintable(displayName()));
        return nullptr;
    }
    QQmlComponent component(engine, m_component, QQmlComponent::PreferSynchronous);
    // A component still loading is not ready and is refused here, since this call must return the
    // screen at once.
    if (component.isError() || !component.isReady()) {
        qWarning().noquote() << "RoutePage: cannot load the screen of" << displayName() << component.errorString();
        return nullptr;
    }
    QObject* object = component.beginCreate(qmlContext(host));
    if (!object) {
        qWarning().noquote() << "RoutePage: cannot build the screen of" << displayName() << component.errorString();
        return nullptr;
    }
    QVariantMap initial;
    for (auto it = m_properties.cbegin(); it != m_properties.cend(); ++it) {
        // Keys the screen does not declare are only warned about and left out of the initial
        // properties.
        if (object->metaObject()->indexOfProperty(it.key().toUtf8().constData()) < 0) {
            qWarning("RoutePage: the screen of %s has no property %s", qPrintable(displayName()), qPrintable(it.key()));
            continue;
        }
        initial.insert(it.key(), it.value());
    }
    if (object->metaObject()->indexOfProperty("routePage") >= 0)
        initial.insert(QStringLiteral("routePage"), QVariant::fromValue(this));
    // Initial properties can only be given between beginCreate and completeCreate, so the screen
    // has them before it completes.
    component.setInitialProperties(object, initial);
    component.completeCreate();
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        qWarning("RoutePage: the screen of %s is not an Item", qPrintable(displayName()));
        delete object;
        return nullptr;
    }
    // RouterView keeps it and destroys it when the page leaves.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::JavaScriptOwnership);
    m_item = item;
    return item;
}

StackRouter* RoutePage::stackRouter() const { return qobject_cast<StackRouter*>(m_router); }
StackRouter* RoutePage::nestedStack() const { return qobject_cast<StackRouter*>(m_nested); }
TabsRouter* RoutePage::nestedTabs() const { return qobject_cast<TabsRouter*>(m_nested); }

#include "moc_route_page.cpp"
