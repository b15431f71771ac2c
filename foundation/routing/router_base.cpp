/*
 * Holds what stack and tab routers share. The parent link is what pop, canPop and QML pushes
 * climb. The root router holds the screen registry, the observers and the failure signal.
 * createPage builds a page with its scope, nested router and properties, and release ends a page.
 */
#include "foundation/routing/router_base.h"

#include "foundation/routing/page_scope.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/routing/tabs_router.h"

RouterBase::RouterBase(QList<RouteEntry> routes, RouterBase* parentRouter, RoutePage* hostPage, QObject* parent)
    : QObject(parent), m_routes(std::move(routes)), m_parentRouter(parentRouter), m_hostPage(hostPage) {
    if (!parentRouter) return;
    // A router with one page goes back through its parent: it follows the parent's answer, and
    // loses it with the parent. Both connections end with whichever of the two goes first.
    m_canGoBack = parentRouter->canPop();
    connect(parentRouter, &RouterBase::canGoBackChanged, this, &RouterBase::updateCanGoBack);
    connect(parentRouter, &QObject::destroyed, this, &RouterBase::updateCanGoBack);
}

RouterBase::~RouterBase() = default;

RouterBase* RouterBase::rootRouter() {
    RouterBase* r = this;
    while (r->m_parentRouter) r = r->m_parentRouter;
    return r;
}

bool RouterBase::canPop() const {
    // With no stack of its own, this router can pop only what its parent can; without a parent it
    // answers false.
    return m_parentRouter && m_parentRouter->canPop();
}

void RouterBase::updateCanGoBack() {
    const bool now = canPop();
    if (now == m_canGoBack) return;
    m_canGoBack = now;
    emit canGoBackChanged();
}

bool RouterBase::pop(const QVariant& result) {
    return m_parentRouter && m_parentRouter->pop(result);
}

bool RouterBase::pushNamed(const QString& routeName, const QVariantMap& args, const QJSValue& onResult) {
    if (StackRouter* stack = nearestStackRouter()) return stack->pushNamed(routeName, args, onResult);
    return false;
}

bool RouterBase::navigatePath(const QString& path, const QJSValue& onResult) {
    if (StackRouter* stack = nearestStackRouter()) return stack->navigatePath(path, onResult);
    return false;
}

StackRouter* RouterBase::nearestStackRouter() {
    for (RouterBase* r = this; r; r = r->m_parentRouter)
        if (auto* stack = qobject_cast<StackRouter*>(r)) return stack;
    return nullptr;
}

RouterBase* RouterBase::routerFor(const QString& routeName) {
    if (RouterBase* found = routerForDown(routeName)) return found;
    // Going upward, only each parent's own route list is checked, not the routers inside its
    // pages.
    for (RouterBase* r = m_parentRouter; r; r = r->m_parentRouter)
        if (findRouteEntry(r->m_routes, routeName)) return r;
    return nullptr;
}

RouterBase* RouterBase::routerForDown(const QString& routeName) {
    return findRouteEntry(m_routes, routeName) ? this : nullptr;
}

ScreenRegistry& RouterBase::screens() {
    RouterBase* root = rootRouter();
    // Without a registry set on the root, every router falls back to the process-wide instance.
    return root->m_screens ? *root->m_screens : ScreenRegistry::instance();
}

QList<std::shared_ptr<RouteObserver>> RouterBase::observers() {
    return rootRouter()->m_observers;
}

void RouterBase::dispose() {
    m_disposed = true;
}

RoutePage* RouterBase::createPage(const RouteEntry* entry, const PageRouteInfo& route, const ScreenBinding* bareScreen) {
    auto* page = new RoutePage(this, entry, route);
    // The page's scope is chained to the scope of the page hosting this router; pages of the root
    // router get no parent scope.
    page->m_scope = new PageScope(m_hostPage ? m_hostPage->scope() : nullptr, page);
    // The nested router lists the entry's children, has this router as its parent and the new page
    // as its host.
    if (entry && entry->nested == NestedRouterKind::stack)
        page->m_nested = new StackRouter(entry->children, this, page, page);
    else if (entry && entry->nested == NestedRouterKind::tabs)
        page->m_nested = new TabsRouter(entry->children, this, page, page);

    // A bare screen is used as given; otherwise the registry's binding for the route name supplies
    // the component and the builder.
    const ScreenBinding binding = bareScreen ? *bareScreen : screens().binding(route.routeName());
    page->m_component = binding.component;
    try {
        if (binding.build) {
            PageBuildContext ctx{page->m_route, *page->m_scope, *this, *page};
            page->m_properties = binding.build(ctx);
        }
    } catch (const NavigationError&) {
        page->dispose({});
        delete page;
        throw;
    } catch (const std::exception& e) {
        page->dispose({});
        delete page;
        throw NavigationError(NavigationError::Kind::pageBuildFailed, route.routeName(), QString::fromUtf8(e.what()));
    }
    return page;
}

void RouterBase::notifyObservers(const std::function<void(RouteObserver&)>& call) {
    // Iterates a copy of the root's list, so an observer that changes the list during a call
    // cannot upset the loop; null entries are skipped.
    for (const auto& o : observers())
        if (o) call(*o);
}

void RouterBase::reportFailure(const QString& target, const QString& message) {
    // Failures from any nested router surface on the root router's signal.
    emit rootRouter()->navigationFailed(target, message);
}

void RouterBase::release(RoutePage* page, const QVariant& result) {
    if (!page) return;
    page->dispose(result);
    // The page is deleted on a later event-loop turn, so a screen or handler still holding it this
    // turn stays valid.
    page->deleteLater();
}

#include "moc_router_base.cpp"
