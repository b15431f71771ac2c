/*
 * Moves RoutePage pointers on and off a stack in two phases. prepare or preparePath resolves a
 * route name or path to the router that holds it, throwing NavigationError before anything
 * changes. The static run coroutine then awaits each guard of the entry, follows redirects,
 * commits the page and awaits its result. place changes m_pages, notifies observers, emits
 * pagesChanged and only then releases removed pages, and startNested opens the first page of a
 * router the new page hosts. The QML entry points go through runFromQml, which reports failures
 * with reportFailure and refuses repeated taps through startTapPush.
 */
#include "foundation/routing/stack_router.h"

#include "foundation/routing/route_catalog.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/tabs_router.h"
#include "foundation/utils/detach.h"

#include <QJSEngine>
#include <QtDebug>

namespace {
// Guards that keep redirecting are a bug; stop rather than loop.
constexpr int kMaxRedirects = 8;

// The path without query and fragment: routes take no path or query parameters.
QString bareRoutePath(const QString& path) {
    // Cuts at the earlier of '?' and '#'. For "/a#x?y", '?' sets end to 4, then '#' lowers it to
    // 2, giving "/a". A path with neither keeps its full size.
    qsizetype end = path.size();
    for (QChar stop : {QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype i = path.indexOf(stop);
        if (i >= 0 && i < end) end = i;
    }
    return path.left(end);
}

struct PathMatch {
    const RouteEntry* entry = nullptr;
    const RouteEntry* child = nullptr;
};

// An entry's own path, or a nested list's entry after its host's path ("/" hosts "main-route" as
// "/main-route").
std::optional<PathMatch> matchPath(const QList<RouteEntry>& entries, const QString& path) {
    // Exact matches over all entries are tried first, so an entry whose own path is the whole path
    // wins over a child reached through a host.
    for (const RouteEntry& e : entries)
        if (e.path == path) return PathMatch{&e, nullptr};
    for (const RouteEntry& e : entries) {
        if (e.children.isEmpty()) continue;
        QString rest;
        // The root host "/" needs its own case because its path plus '/' would be "//".
        // "/main-route" under "/" gives rest "main-route", and "/flow/step" under "/flow" gives
        // "step".
        if (e.path == QLatin1String("/") && path.startsWith(QLatin1Char('/')))
            rest = path.mid(1);
        else if (!e.path.isEmpty() && path.startsWith(e.path + QLatin1Char('/')))
            rest = path.mid(e.path.size() + 1);
        else
            continue;
        // A trailing slash such as "/flow/" leaves rest empty, and it matches no child.
        if (rest.isEmpty()) continue;
        for (const RouteEntry& c : e.children)
            if (c.path == rest) return PathMatch{&e, &c};
    }
    return std::nullopt;
}
} // namespace

StackRouter::StackRouter(QList<RouteEntry> routes, RouterBase* parentRouter, RoutePage* hostPage, QObject* parent)
    : RouterBase(std::move(routes), parentRouter, hostPage, parent) {
    // Every change of the stack recomputes canGoBack.
    connect(this, &StackRouter::pagesChanged, this, &StackRouter::updateCanGoBack);
}

StackRouter::~StackRouter() {
    // Set first so that pop refuses anything triggered while the pages are released.
    m_disposed = true;
    // m_pages is emptied before any release, so code reached from a release sees an empty stack.
    // Pages are released top first with an empty result.
    const auto pages = std::exchange(m_pages, {});
    for (auto it = pages.crbegin(); it != pages.crend(); ++it) release(*it, {});
}

QQmlListProperty<RoutePage> StackRouter::pageList() {
    // The list reads m_pages through a pointer, so QML always sees the current stack. Only count
    // and at are given, which makes it read-only.
    return QQmlListProperty<RoutePage>(
        this, &m_pages, [](QQmlListProperty<RoutePage>* list) { return static_cast<QList<RoutePage*>*>(list->data)->size(); },
        [](QQmlListProperty<RoutePage>* list, qsizetype i) { return static_cast<QList<RoutePage*>*>(list->data)->at(i); });
}

StackRouter* StackRouter::topMostRouter() {
    StackRouter* r = this;
    // Descends while the top page hosts a stack router that has pages. A tabs router or an empty
    // nested stack ends the walk at the current router.
    while (RoutePage* top = r->topPage()) {
        auto* nested = qobject_cast<StackRouter*>(top->nestedRouter());
        if (!nested || nested->m_pages.isEmpty()) break;
        r = nested;
    }
    return r;
}

// ---- preparing -----------------------------------------------------------------------------------

StackRouter::Prepared StackRouter::prepare(const PageRouteInfo& route) {
    // Arguments are completed and the holder looked up before anything is changed, so a failure
    // here leaves every stack as it was.
    const PageRouteInfo completed = completeRouteArgs(route);
    RouterBase* holder = routerFor(route.routeName());
    if (!holder) throw NavigationError(NavigationError::Kind::unknownRoute, route.routeName());
    Prepared nav;
    nav.route = completed;
    // A route held by a tabs router needs no entry or target: run only switches the active tab.
    if (auto* tabs = qobject_cast<TabsRouter*>(holder)) {
        nav.tabSwitch = true;
        nav.tabs = tabs;
        return nav;
    }
    auto* target = qobject_cast<StackRouter*>(holder);
    nav.target = target;
    // The entry is searched in the holder's table, which may belong to a parent or nested router
    // rather than this one.
    nav.entry = findRouteEntry(target->m_routes, route.routeName());
    return nav;
}

StackRouter::Prepared StackRouter::preparePath(const QString& rawPath) {
    const QString path = bareRoutePath(rawPath);
    std::optional<PathMatch> match;
    StackRouter* target = nullptr;
    // An absolute path is matched only against the root router's table. A relative path is tried
    // on this router, then on each parent in turn, up to the first match. Routers that are not
    // stack routers are skipped.
    if (path.startsWith(QLatin1Char('/'))) {
        target = qobject_cast<StackRouter*>(rootRouter());
        if (target) match = matchPath(target->m_routes, path);
    } else {
        for (RouterBase* r = this; r && !match; r = r->parentRouter()) {
            target = qobject_cast<StackRouter*>(r);
            if (target) match = matchPath(target->m_routes, path);
        }
    }
    if (!match || !target) throw NavigationError(NavigationError::Kind::unknownPath, rawPath);

    Prepared nav;
    nav.target = target;
    nav.entry = match->entry;
    // A path carries no arguments, so the route and its child get only what completeRouteArgs
    // fills in from an empty route.
    nav.route = completeRouteArgs(PageRouteInfo(match->entry->name));
    if (match->child) nav.child = completeRouteArgs(PageRouteInfo(match->child->name));
    return nav;
}

// ---- running -------------------------------------------------------------------------------------

QCoro::Task<QVariant> StackRouter::run(Prepared nav, Mode mode, int redirects) {
    // A tab switch ends at once with an empty value. nav.tabs is a QPointer, so a destroyed tabs
    // router is skipped.
    if (nav.tabSwitch) {
        if (nav.tabs) nav.tabs->setActiveIndex(nav.tabs->indexOf(nav.route.routeName()));
        co_return QVariant();
    }
    // The guard list is copied by value, so the loop keeps its own list across the awaits.
    const auto guards = nav.entry->guards;
    for (const auto& guard : guards) {
        NavigationRequest request;
        request.route = nav.route;
        request.entry = nav.entry;
        request.router = nav.target.data();
        // Guards run one at a time in order; a later guard runs only if the earlier ones let the
        // navigation through.
        const GuardDecision decision = co_await guard->onNavigation(std::move(request));
        // The target router may be destroyed or disposed while a guard is awaited. The navigation
        // then ends with an empty value instead of committing to it.
        if (!nav.target || nav.target->isDisposed()) co_return QVariant();
        if (decision.kind == GuardDecision::Kind::abort) co_return QVariant();
        // A redirect keeps the mode, so a replace that redirects still replaces. The first run
        // starts at 0, eight redirects reach run with 8, and a redirect from there throws
        // redirectLoop. A redirect decision without a target falls through to the next guard.
        if (decision.kind == GuardDecision::Kind::redirect && decision.redirectTo) {
            if (redirects >= kMaxRedirects)
                throw NavigationError(NavigationError::Kind::redirectLoop, nav.route.routeName());
            Prepared next = nav.target->prepare(*decision.redirectTo);
            QVariant redirected = co_await run(std::move(next), mode, redirects + 1);
            co_return redirected;
        }
    }
    // The page is created and placed only after every guard has passed. The task then waits on the
    // page's shared result.
    RoutePage* page = nav.target->commit(nav, mode);
    const std::shared_ptr<PageResult> result = page->result();
    QVariant value = co_await PageResult::wait(result);
    co_return value;
}

RoutePage* StackRouter::commit(const Prepared& nav, Mode mode) {
    // The nested router's first page is opened only once the host page is on the stack.
    RoutePage* page = createPage(nav.entry, nav.route);
    place(page, mode);
    startNested(page, nav.child);
    return page;
}

RoutePage* StackRouter::place(RoutePage* page, Mode mode) {
    RoutePage* previous = topPage();
    // Collected top first; observers hear of removals and pages are released in this order.
    QList<RoutePage*> removed; // top first
    switch (mode) {
    case Mode::push:
        m_pages.append(page);
        break;
    case Mode::replace:
        // A replace on an empty stack removes nothing and acts as a push.
        if (previous) removed.append(m_pages.takeLast());
        m_pages.append(page);
        break;
    case Mode::replaceAll:
        for (auto it = m_pages.crbegin(); it != m_pages.crend(); ++it) removed.append(*it);
        m_pages = {page};
        break;
    }
    // A real replace is one didReplace. A push, a replaceAll or a replace on an empty stack
    // reports each removed page, then a didPush whose previous page is given only for a push.
    if (mode == Mode::replace && previous) {
        notifyObservers([&](RouteObserver& o) { o.didReplace(*page, *previous); });
    } else {
        for (RoutePage* r : removed) notifyObservers([&](RouteObserver& o) { o.didRemove(*r); });
        notifyObservers([&](RouteObserver& o) { o.didPush(*page, mode == Mode::push ? previous : nullptr); });
    }
    // Observers and QML see the new stack before removed pages are released.
    emit pagesChanged();
    for (RoutePage* r : removed) release(r, {});
    return page;
}

namespace {
// The navigation's own failures, for the ones that run on their own.
DetachedError onNavigationError(std::function<void(const NavigationError&)> report) {
    // Only NavigationError is reported; any other exception from a detached navigation is
    // swallowed.
    return [report](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const NavigationError& e) {
            report(e);
        } catch (...) {
        }
    };
}
} // namespace

void StackRouter::startNested(RoutePage* page, const std::optional<PageRouteInfo>& child) {
    // A tabs router starts at the tab the path named, or at index 0.
    if (auto* tabs = qobject_cast<TabsRouter*>(page->nestedRouter())) {
        tabs->start(child ? tabs->indexOf(child->routeName()) : 0);
        return;
    }
    auto* nested = qobject_cast<StackRouter*>(page->nestedRouter());
    if (!nested) return;
    PageRouteInfo first;
    if (child) {
        first = *child;
    } else if (const RouteEntry* initial = page->entry() ? page->entry()->initialChild() : nullptr) {
        first = PageRouteInfo(initial->name);
    } else {
        return;
    }
    // The report reaches this router through a QPointer, so a failure after it is destroyed is
    // only logged.
    QPointer<StackRouter> self(this);
    auto report = [self](const NavigationError& e) {
        qWarning("Cannot open the first page of a flow: %s", e.what());
        if (self) self->reportFailure(e.target(), e.userMessage());
    };
    try {
        // Not awaited: the flow's first page lives as long as the flow.
        detach(run(nested->prepare(first), Mode::push), onNavigationError(report));
    } catch (const NavigationError& e) {
        report(e);
    }
}

// ---- C++ operations ------------------------------------------------------------------------------

QCoro::Task<QVariant> StackRouter::push(PageRouteInfo route) {
    QVariant value = co_await run(prepare(route), Mode::push);
    co_return value;
}

QCoro::Task<QVariant> StackRouter::pushScreen(QUrl component, PageBuilder build) {
    const ScreenBinding binding{std::move(component), std::move(build)};
    // No route entry and an empty route: it bypasses prepare and run, so no guard runs and no
    // nested router is started.
    RoutePage* page = createPage(nullptr, PageRouteInfo(), &binding);
    place(page, Mode::push);
    const std::shared_ptr<PageResult> result = page->result();
    QVariant value = co_await PageResult::wait(result);
    co_return value;
}

QCoro::Task<QVariant> StackRouter::pushPath(QString path) {
    QVariant value = co_await run(preparePath(path), Mode::push);
    co_return value;
}

QCoro::Task<QVariant> StackRouter::replace(PageRouteInfo route) {
    QVariant value = co_await run(prepare(route), Mode::replace);
    co_return value;
}

QCoro::Task<QVariant> StackRouter::replaceAll(PageRouteInfo route) {
    QVariant value = co_await run(prepare(route), Mode::replaceAll);
    co_return value;
}

QCoro::Task<QVariant> StackRouter::popAndPush(PageRouteInfo route, QVariant result) {
    Prepared nav = prepare(route); // fails before anything is popped
    // Taken before the pop, which may close this router's flow.
    RouterBase* root = rootRouter();
    pop(result);
    if (!nav.tabSwitch && (!nav.target || nav.target->isDisposed())) {
        // The pop closed the flow that would have held the page: go on from the root.
        auto* rootStack = qobject_cast<StackRouter*>(root);
        // With the root gone as well, the task ends with an empty value.
        if (!rootStack || rootStack->isDisposed()) co_return QVariant();
        nav = rootStack->prepare(route);
    }
    QVariant value = co_await run(std::move(nav), Mode::push);
    co_return value;
}

RouterBase* StackRouter::routerForDown(const QString& routeName) {
    // The top page's nested router is searched first, so the innermost router that knows the name
    // is the one returned.
    if (RoutePage* top = topPage(); top && top->nestedRouter())
        if (RouterBase* r = top->nestedRouter()->routerForDown(routeName)) return r;
    return RouterBase::routerForDown(routeName);
}

bool StackRouter::canPop() const {
    // With one page left, only the base can allow a pop.
    return m_pages.size() > 1 || RouterBase::canPop();
}

bool StackRouter::pop(const QVariant& result) {
    // A disposed router refuses every pop.
    if (m_disposed) return false;
    // The bottom page is never removed here; that case goes to the base.
    if (m_pages.size() > 1) {
        removeTop(result);
        return true;
    }
    return RouterBase::pop(result);
}

bool StackRouter::popTop(const QVariant& result) {
    return topMostRouter()->pop(result);
}

void StackRouter::popUntil(const PagePredicate& predicate) {
    while (m_pages.size() > 1 && !predicate(*m_pages.last())) removeTop({});
}

void StackRouter::popUntilRoot() {
    popUntil([](const RoutePage&) { return false; });
}

void StackRouter::popUntilRouteWithName(const QString& name) {
    popUntil([&name](const RoutePage& p) { return p.routeName() == name; });
}

bool StackRouter::removeWhere(const PagePredicate& predicate) {
    QList<RoutePage*> keep;
    QList<RoutePage*> removed;
    // Keeps the stack order in both lists.
    for (RoutePage* p : std::as_const(m_pages)) (predicate(*p) ? removed : keep).append(p);
    // If every page matched, the bottom one is kept so the stack never empties: [A, B, C] all
    // matching leave [A] and remove B and C.
    if (keep.isEmpty() && !removed.isEmpty()) keep.append(removed.takeFirst());
    // Nothing matched: no signal, false.
    if (removed.isEmpty()) return false;
    m_pages = keep;
    for (RoutePage* r : removed) notifyObservers([&](RouteObserver& o) { o.didRemove(*r); });
    emit pagesChanged();
    // Released in reverse, top first: C, then B.
    for (auto it = removed.crbegin(); it != removed.crend(); ++it) release(*it, {});
    return true;
}

void StackRouter::removeTop(const QVariant& result) {
    // Callers reach this only with more than one page. didPop gets the page below, and release
    // comes last with the pop's result.
    RoutePage* page = m_pages.takeLast();
    RoutePage* below = topPage();
    notifyObservers([&](RouteObserver& o) { o.didPop(*page, below); });
    emit pagesChanged();
    release(page, result);
}

void StackRouter::dispose() {
    // A second dispose does nothing.
    if (m_disposed) return;
    RouterBase::dispose();
    // The stack is emptied and announced before the pages are released top first.
    const auto pages = std::exchange(m_pages, {});
    emit pagesChanged();
    for (auto it = pages.crbegin(); it != pages.crend(); ++it) release(*it, {});
}

// ---- QML operations ------------------------------------------------------------------------------

namespace {
// How close a second tap follows the first one on the same button.
constexpr qint64 kDoubleTapMs = 700;

// A tap's push counts as running while the page on top is the one it left there (or, for a push
// still waiting on a guard, the page it was started from): closing or covering it ends it.
void endTapPushWhenTopChanges(StackRouter* router, std::shared_ptr<bool> running) {
    // If the stack is empty or the watched page is destroyed, the QPointer is null and the first
    // change clears the flag. The helper object parented to the router carries the connection, so
    // deleting it disconnects it.
    QPointer<RoutePage> top = router->topPage();
    auto* context = new QObject(router);
    QObject::connect(router, &StackRouter::pagesChanged, context, [router, top, running, context] {
        if (top && router->topPage() == top.data()) return;
        *running = false;
        context->deleteLater();
    });
}

QCoro::Task<> deliverToQml(QPointer<StackRouter> router, QCoro::Task<QVariant> task, QJSValue onResult,
                           std::function<void(const NavigationError&)> onError,
                           std::shared_ptr<bool> running = {}) {
    // Only NavigationError is caught here.
    QVariant value;
    std::optional<NavigationError> failure;
    try {
        value = co_await task;
    } catch (const NavigationError& e) {
        failure = e;
    }
    // Cleared on success and on failure, before any handler runs.
    if (running) *running = false;
    if (failure) {
        onError(*failure);
        co_return;
    }
    // The result is dropped when the router is gone or no callable handler was given.
    if (!router || !onResult.isCallable()) co_return;
    QJSValueList args;
    // Converted with the router's engine; without one, the handler is called with no arguments.
    if (QJSEngine* engine = qjsEngine(router.data())) args << engine->toScriptValue(value);
    const QJSValue outcome = onResult.call(args);
    // A handler that throws is logged, not rethrown.
    if (outcome.isError()) qWarning("A navigation result handler failed: %s", qPrintable(outcome.toString()));
}
} // namespace

bool StackRouter::runFromQml(const std::function<Prepared()>& prepareNav, Mode mode, const QJSValue& onResult) {
    Prepared nav;
    try {
        // A refusal is reported synchronously and nothing starts.
        nav = prepareNav();
    } catch (const NavigationError& e) {
        reportFailure(e.target(), e.userMessage());
        return false;
    }
    std::shared_ptr<bool> running;
    // Only pushes that are not tab switches are checked for a double tap. The key joins the route
    // name and argument text with the 0x1F separator, so name "a" with "bc" differs from "ab" with
    // "c".
    if (mode == Mode::push && !nav.tabSwitch) {
        running = startTapPush(nav.route.routeName() + QChar(u'\x1f') + nav.route.argsText());
        // A refused second tap returns false without a report.
        if (!running) return false;
    }
    QPointer<StackRouter> self(this);
    auto onError = [self](const NavigationError& e) {
        if (self) self->reportFailure(e.target(), e.userMessage());
    };
    // The delivery task is not kept; self is checked because the run may already have destroyed
    // this router.
    deliverToQml(self, run(std::move(nav), mode), onResult, onError, running);
    if (running && self) endTapPushWhenTopChanges(this, running);
    return true;
}

std::shared_ptr<bool> StackRouter::startTapPush(const QString& key) {
    // A push is refused only if all three hold: the same key, the earlier push still running, and
    // less than 700 ms since it began. The same button 300 ms later while its page is still
    // opening is refused; 800 ms later it opens again.
    if (m_lastTapPush && m_lastTapPush->key == key && *m_lastTapPush->running
        && m_lastTapPush->started.elapsed() < kDoubleTapMs) {
        return nullptr;
    }
    auto running = std::make_shared<bool>(true);
    // Each accepted push replaces the record, so only the latest one is compared.
    m_lastTapPush = TapPush{key, {}, running};
    m_lastTapPush->started.start();
    return running;
}

bool StackRouter::pushTapped(const PageRouteInfo& route) {
    return runFromQml([&] { return prepare(route); }, Mode::push, {});
}

bool StackRouter::pushNamed(const QString& routeName, const QVariantMap& args, const QJSValue& onResult) {
    return runFromQml([&] { return prepare(routeFromMap(routeName, args)); }, Mode::push, onResult);
}

bool StackRouter::replaceNamed(const QString& routeName, const QVariantMap& args) {
    return runFromQml([&] { return prepare(routeFromMap(routeName, args)); }, Mode::replace, {});
}

bool StackRouter::replaceAllNamed(const QString& routeName, const QVariantMap& args) {
    return runFromQml([&] { return prepare(routeFromMap(routeName, args)); }, Mode::replaceAll, {});
}

bool StackRouter::popAndPushNamed(const QString& routeName, const QVariantMap& args, const QVariant& result) {
    PageRouteInfo route;
    try {
        route = routeFromMap(routeName, args);
        // Called only to check the route; popAndPush prepares it again and pops only after that
        // succeeds.
        prepare(route);
    } catch (const NavigationError& e) {
        reportFailure(e.target(), e.userMessage());
        return false;
    }
    QPointer<StackRouter> self(this);
    deliverToQml(self, popAndPush(route, result), {}, [self](const NavigationError& e) {
        if (self) self->reportFailure(e.target(), e.userMessage());
    });
    return true;
}

bool StackRouter::navigatePath(const QString& path, const QJSValue& onResult) {
    return runFromQml([&] { return preparePath(path); }, Mode::push, onResult);
}

void StackRouter::openPath(const QString& path) {
    // No double-tap check and no result handler, and errors from preparePath go to the caller.
    Prepared nav = preparePath(path);
    QPointer<StackRouter> self(this);
    deliverToQml(self, run(std::move(nav), Mode::push), {}, [self](const NavigationError& e) {
        if (self) self->reportFailure(e.target(), e.userMessage());
    });
}

bool StackRouter::pushScreenUrl(const QUrl& component, const QVariantMap& properties, const QJSValue& onResult) {
    // The key is the URL plus each property as key=value in the map's key order. A QObject value
    // also adds its address in hex, so two objects with the same text give different keys.
    QString key = component.toString();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        key += QChar(u'\x1f') + it.key() + QLatin1Char('=') + it.value().toString();
        if (auto* object = it.value().value<QObject*>()) key += QString::number(quintptr(object), 16);
    }
    std::shared_ptr<bool> running = startTapPush(key);
    if (!running) return false;
    QPointer<StackRouter> self(this);
    // The builder hands back the properties from QML unchanged as the screen's initial properties.
    deliverToQml(self, pushScreen(component, [properties](PageBuildContext&) { return properties; }), onResult, [self](const NavigationError& e) {
        if (self) self->reportFailure(e.target(), e.userMessage());
    }, running);
    if (self) endTapPushWhenTopChanges(this, running);
    return true;
}

bool StackRouter::removeNamed(const QString& routeName) {
    return removeWhere([&routeName](const RoutePage& p) { return p.routeName() == routeName; });
}

PageRouteInfo StackRouter::routeFromMap(const QString& routeName, const QVariantMap& args) {
    const RouteMeta* meta = findRouteMeta(routeName);
    // The route's meta converts the QML map into its arguments.
    if (!meta) throw NavigationError(NavigationError::Kind::unknownRoute, routeName);
    return meta->fromMap(args);
}

#include "moc_stack_router.cpp"
