/*
 * Keeps one page slot per tab route. A slot is filled the first time its tab is activated and is
 * then kept. setActiveIndex is the only path that builds pages, moves the active index and
 * notifies observers and QML; start only picks the index. Once m_disposed is set, every later
 * activation is ignored.
 */
#include "foundation/routing/tabs_router.h"

#include "foundation/routing/route_catalog.h"
#include "foundation/routing/route_page.h"

TabsRouter::TabsRouter(QList<RouteEntry> routes, RouterBase* parentRouter, RoutePage* hostPage, QObject* parent)
    : RouterBase(std::move(routes), parentRouter, hostPage, parent), m_pages(m_routes.size(), nullptr) {}

TabsRouter::~TabsRouter() {
    m_disposed = true;
    disposePages();
}

RoutePage* TabsRouter::pageAt(int index) const {
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

QQmlListProperty<RoutePage> TabsRouter::pageList() {
    return QQmlListProperty<RoutePage>(
        this, &m_pages, [](QQmlListProperty<RoutePage>* list) { return static_cast<QList<RoutePage*>*>(list->data)->size(); },
        [](QQmlListProperty<RoutePage>* list, qsizetype i) { return static_cast<QList<RoutePage*>*>(list->data)->at(i); });
}

int TabsRouter::indexOf(const QString& routeName) const {
    for (int i = 0; i < m_routes.size(); ++i)
        if (m_routes[i].name == routeName) return i;
    return -1;
}

void TabsRouter::setActiveIndex(int index) {
    if (m_disposed || index < 0 || index >= m_routes.size()) return;
    // Reselecting the active tab does nothing, unless its slot is still null.
    if (index == m_activeIndex && m_pages[index]) return;
    RoutePage* previous = activePage();
    const bool shownBefore = m_pages[index] != nullptr;
    if (!m_pages[index]) {
        const RouteEntry& entry = m_routes[index];
        // If the build fails, the failure is reported and the index stays where it was. The slot
        // stays null, so the next activation tries to build it again.
        try {
            m_pages[index] = createPage(&entry, completeRouteArgs(PageRouteInfo(entry.name)));
        } catch (const NavigationError& e) {
            reportFailure(e.target(), e.userMessage());
            return;
        }
        emit pagesChanged();
    }
    m_activeIndex = index;
    RoutePage* page = m_pages[index];
    notifyObservers([&](RouteObserver& o) { o.didChangeTab(*page, previous); });
    emit activeIndexChanged();
    // Only a revisit emits shownAgain. For example, start(0) builds tab 0, switching to 1 builds
    // tab 1, and switching back to 0 emits shownAgain on page 0.
    if (shownBefore) emit page->shownAgain();
}

void TabsRouter::start(int index) {
    setActiveIndex(index >= 0 ? index : 0);
}

RouterBase* TabsRouter::routerForDown(const QString& routeName) {
    // The active tab's nested router is asked first, so the deepest router that knows the name
    // wins.
    if (RoutePage* page = activePage(); page && page->nestedRouter())
        if (RouterBase* r = page->nestedRouter()->routerForDown(routeName)) return r;
    return RouterBase::routerForDown(routeName);
}

void TabsRouter::dispose() {
    if (m_disposed) return;
    RouterBase::dispose();
    disposePages();
    emit pagesChanged();
}

void TabsRouter::disposePages() {
    // Releases the last tab first and nulls each slot, so pageAt gives null afterwards.
    for (int i = int(m_pages.size()) - 1; i >= 0; --i) {
        if (m_pages[i]) release(m_pages[i], {});
        m_pages[i] = nullptr;
    }
}

#include "moc_tabs_router.cpp"
