#pragma once
// What every router offers: its route list, its place in the router hierarchy, pop and can-pop
// (bubbling to the parent), and the page factory shared by stack and tab routers.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_entry.h"
#include "foundation/routing/route_observer.h"
#include "foundation/routing/screen_registry.h"

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class RoutePage;
class StackRouter;
Q_MOC_INCLUDE("foundation/routing/route_page.h")

class RouterBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Routers are made by the app router")
    Q_PROPERTY(RouterBase* parentRouter READ parentRouter CONSTANT)
    Q_PROPERTY(RoutePage* hostPage READ hostPage CONSTANT)
    // canPop() as a value that notifies, whether this router's stack or one above it changed: what a
    // binding reads for its way back.
    Q_PROPERTY(bool canGoBack READ canPop NOTIFY canGoBackChanged)
public:
    RouterBase(QList<RouteEntry> routes, RouterBase* parentRouter, RoutePage* hostPage, QObject* parent = nullptr);
    ~RouterBase() override;

    const QList<RouteEntry>& routes() const { return m_routes; }
    RouterBase* parentRouter() const { return m_parentRouter; }
    // The page that hosts this router (null for the root router).
    RoutePage* hostPage() const { return m_hostPage; }
    RouterBase* rootRouter();
    bool isDisposed() const { return m_disposed; }

    Q_INVOKABLE virtual bool canPop() const;
    // Pops this router's top page; with a single page, bubbles to the parent router.
    Q_INVOKABLE virtual bool pop(const QVariant& result = QVariant());
    // Pushes from QML (see StackRouter); a router without a stack hands them to the one above.
    Q_INVOKABLE virtual bool pushNamed(const QString& routeName, const QVariantMap& args = {}, const QJSValue& onResult = {});
    Q_INVOKABLE virtual bool navigatePath(const QString& path, const QJSValue& onResult = {});
    // This router if it holds a stack, else the nearest one above.
    StackRouter* nearestStackRouter();

    // The router of this hierarchy that holds a route of that name: inside the active page first,
    // then this router, then the routers above. Null when none does.
    RouterBase* routerFor(const QString& routeName);
    // Only this router and the routers inside its active page.
    virtual RouterBase* routerForDown(const QString& routeName);

    // Set on the root router and shared by every router inside it.
    ScreenRegistry& screens();
    void setScreens(ScreenRegistry* screens) { m_screens = screens; }
    QList<std::shared_ptr<RouteObserver>> observers();
    void setObservers(QList<std::shared_ptr<RouteObserver>> observers) { m_observers = std::move(observers); }

    // Removes every page (the host page of a nested router is leaving).
    virtual void dispose();

signals:
    // A navigation started from QML failed; message is the translated text to show.
    void navigationFailed(const QString& target, const QString& message);
    void canGoBackChanged();

protected:
    // Tells canGoBackChanged when canPop() is no longer what it was last told to be.
    void updateCanGoBack();
    // Builds a page: scope, nested router, then the screen binding's properties.
    RoutePage* createPage(const RouteEntry* entry, const PageRouteInfo& route, const ScreenBinding* bareScreen = nullptr);
    void notifyObservers(const std::function<void(RouteObserver&)>& call);
    void reportFailure(const QString& target, const QString& message);
    // Moves the page out of the router (result completed, holders closed, deleted later).
    static void release(RoutePage* page, const QVariant& result);

    QList<RouteEntry> m_routes;
    bool m_disposed = false;

private:
    QPointer<RouterBase> m_parentRouter;
    RoutePage* m_hostPage;
    ScreenRegistry* m_screens = nullptr;
    QList<std::shared_ptr<RouteObserver>> m_observers;
    bool m_canGoBack = false;
};
