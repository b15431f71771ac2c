#pragma once
// One page of a router's stack: the route it shows, its QML screen with the screen's properties,
// the scope of its state holders and, for flow wrappers and the root page, the router inside it.

#include "foundation/routing/page_result.h"
#include "foundation/routing/page_route_info.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "foundation/routing/page_scope.h"
#include <QQuickItem>
class RouterBase;
class StackRouter;
class TabsRouter;
struct RouteEntry;
Q_MOC_INCLUDE("foundation/routing/stack_router.h")
Q_MOC_INCLUDE("foundation/routing/tabs_router.h")

class RoutePage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pages are made by the router")
    Q_PROPERTY(QString name READ routeName CONSTANT)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(QString path READ path CONSTANT)
    Q_PROPERTY(bool named READ isNamed CONSTANT)
    Q_PROPERTY(QUrl component READ component CONSTANT)
    Q_PROPERTY(QVariantMap properties READ properties CONSTANT)
    Q_PROPERTY(bool fullscreenDialog READ fullscreenDialog CONSTANT)
    Q_PROPERTY(RouterBase* router READ router CONSTANT)
    Q_PROPERTY(RouterBase* nestedRouter READ nestedRouter CONSTANT)
    // The same routers by kind (null when they are of the other kind), for typed QML.
    Q_PROPERTY(StackRouter* stackRouter READ stackRouter CONSTANT)
    Q_PROPERTY(StackRouter* nestedStack READ nestedStack CONSTANT)
    Q_PROPERTY(TabsRouter* nestedTabs READ nestedTabs CONSTANT)
    Q_PROPERTY(PageScope* scope READ scope CONSTANT)
    // Set once the page has left its router (its screen is deleted only on a later turn).
    Q_PROPERTY(bool disposed READ isDisposed NOTIFY disposedChanged)
public:
    // entry is null for a bare screen pushed as an unnamed page.
    RoutePage(RouterBase* router, const RouteEntry* entry, PageRouteInfo route);
    ~RoutePage() override;

    const PageRouteInfo& route() const { return m_route; }
    const RouteEntry* entry() const { return m_entry; }
    QString routeName() const { return m_route.routeName(); }
    // The route name, or for an unnamed page the name of its screen.
    QString displayName() const;
    QString path() const;
    bool isNamed() const { return m_entry != nullptr; }
    QUrl component() const { return m_component; }
    QVariantMap properties() const { return m_properties; }
    bool fullscreenDialog() const;
    RouterBase* router() const { return m_router; }
    RouterBase* nestedRouter() const { return m_nested; }
    StackRouter* stackRouter() const;
    StackRouter* nestedStack() const;
    TabsRouter* nestedTabs() const;
    PageScope* scope() const { return m_scope; }
    bool isDisposed() const { return m_disposed; }

    std::shared_ptr<PageResult> result() const { return m_result; }

    // Builds the page's screen (RouterView calls it). Properties the screen does not declare are
    // reported; a screen declaring `routePage` receives this page.
    Q_INVOKABLE QQuickItem* createItem(QQuickItem* host);
    // The screen built last, while it exists.
    QQuickItem* item() const { return m_item; }

signals:
    // The page's tab is shown again after another tab (not when the tab is first built).
    void shownAgain();
    void disposedChanged();

private:
    friend class RouterBase;
    friend class StackRouter;
    friend class TabsRouter;
    // Leaves the router: the inner router's pages first, then this page's holders, then the result.
    void dispose(const QVariant& result);

    RouterBase* m_router;
    const RouteEntry* m_entry;
    PageRouteInfo m_route;
    QUrl m_component;
    QVariantMap m_properties;
    PageScope* m_scope = nullptr;
    RouterBase* m_nested = nullptr;
    std::shared_ptr<PageResult> m_result = std::make_shared<PageResult>();
    QPointer<QQuickItem> m_item;
    bool m_disposed = false;
};
