#pragma once
// A router holding a stack of pages: the root router and the routers of the flows. Every push
// goes through the guards of its route and completes with the value its page pops with.

#include "foundation/routing/route_guard.h"
#include "foundation/routing/router_base.h"
#include "foundation/routing/tabs_router.h"

#include <qcoro/qcorotask.h>

#include <QElapsedTimer>
#include <QJSValue>
#include <QList>
#include <QQmlListProperty>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class RoutePage;
Q_MOC_INCLUDE("foundation/routing/route_page.h")

class StackRouter : public RouterBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Routers are made by the app router")
    Q_PROPERTY(QQmlListProperty<RoutePage> pages READ pageList NOTIFY pagesChanged)
    Q_PROPERTY(int depth READ depth NOTIFY pagesChanged)
    Q_PROPERTY(RoutePage* topPage READ topPage NOTIFY pagesChanged)
public:
    using PagePredicate = std::function<bool(const RoutePage&)>;

    StackRouter(QList<RouteEntry> routes, RouterBase* parentRouter = nullptr, RoutePage* hostPage = nullptr,
                QObject* parent = nullptr);
    ~StackRouter() override;

    const QList<RoutePage*>& pages() const { return m_pages; }
    // QML: the pages, read-only.
    QQmlListProperty<RoutePage> pageList();
    int depth() const { return int(m_pages.size()); }
    RoutePage* topPage() const { return m_pages.isEmpty() ? nullptr : m_pages.last(); }
    // The innermost stack router along the top pages (this one when its top page hosts none).
    StackRouter* topMostRouter();

    // ---- navigation (C++) ----
    // Completes with the value the page pops with (empty when it is removed otherwise, when a
    // guard aborts, or for a tab route, which only switches the tab). Errors: NavigationError.
    QCoro::Task<QVariant> push(PageRouteInfo route);
    // A screen outside the route table, as an unnamed page.
    QCoro::Task<QVariant> pushScreen(QUrl component, PageBuilder build = {});
    // Paths of the table ("/login-route"); a flow's child may follow its wrapper's path
    // ("/kbm_flow_wrapper/k-bm-request-success-route"). Only routes without arguments or with a
    // default instance can be opened so.
    QCoro::Task<QVariant> pushPath(QString path);
    // Starts a path navigation without waiting for the page's result; a path that cannot be
    // opened throws NavigationError here, later failures go to navigationFailed.
    void openPath(const QString& path);
    // Replaces the top page.
    QCoro::Task<QVariant> replace(PageRouteInfo route);
    // Pops the top page with result, then pushes the route.
    QCoro::Task<QVariant> popAndPush(PageRouteInfo route, QVariant result = {});
    // Removes every page and shows the route alone.
    QCoro::Task<QVariant> replaceAll(PageRouteInfo route);
    // A page a button of a page model opens: as with pushNamed from QML, a second tap on the same
    // button while the first one's page is being opened opens nothing more, and a refused
    // navigation is reported. False when nothing was started.
    bool pushTapped(const PageRouteInfo& route);

    bool canPop() const override;
    RouterBase* routerForDown(const QString& routeName) override;
    bool pop(const QVariant& result = QVariant()) override;
    // Pops the top page of the innermost router.
    Q_INVOKABLE bool popTop(const QVariant& result = QVariant());
    // Pops until the predicate holds for the top page; the first page always stays.
    void popUntil(const PagePredicate& predicate);
    Q_INVOKABLE void popUntilRoot();
    Q_INVOKABLE void popUntilRouteWithName(const QString& name);
    // Removes every page matching the predicate, except that the stack never becomes empty (the
    // bottom page stays then). Returns whether a page was removed.
    bool removeWhere(const PagePredicate& predicate);

    // ---- navigation (QML) ----
    // Return false and emit navigationFailed on the root router when the navigation cannot be
    // made; onResult is called with the value the page pops with.
    Q_INVOKABLE bool pushNamed(const QString& routeName, const QVariantMap& args = {}, const QJSValue& onResult = {}) override;
    Q_INVOKABLE bool replaceNamed(const QString& routeName, const QVariantMap& args = {});
    Q_INVOKABLE bool replaceAllNamed(const QString& routeName, const QVariantMap& args = {});
    Q_INVOKABLE bool popAndPushNamed(const QString& routeName, const QVariantMap& args = {}, const QVariant& result = {});
    Q_INVOKABLE bool navigatePath(const QString& path, const QJSValue& onResult = {}) override;
    Q_INVOKABLE bool pushScreenUrl(const QUrl& component, const QVariantMap& properties = {}, const QJSValue& onResult = {});
    Q_INVOKABLE bool removeNamed(const QString& routeName);

    void dispose() override;

signals:
    void pagesChanged();

protected:
    enum class Mode { push, replace, replaceAll };
    struct Prepared {
        QPointer<StackRouter> target;
        const RouteEntry* entry = nullptr;
        PageRouteInfo route;
        // A flow's first child, or a tab, named by a path.
        std::optional<PageRouteInfo> child;
        // A tab route: pushing it switches the tab.
        bool tabSwitch = false;
        QPointer<TabsRouter> tabs;
    };

    // Checks a navigation without changing anything; throws NavigationError.
    Prepared prepare(const PageRouteInfo& route);
    Prepared preparePath(const QString& path);
    static QCoro::Task<QVariant> run(Prepared nav, Mode mode, int redirects = 0);
    // Places the page (guards passed); returns it.
    RoutePage* commit(const Prepared& nav, Mode mode);
    RoutePage* place(RoutePage* page, Mode mode);
    // Shows the first page of the router of a page that hosts one.
    void startNested(RoutePage* page, const std::optional<PageRouteInfo>& child);
    void removeTop(const QVariant& result);
    static PageRouteInfo routeFromMap(const QString& routeName, const QVariantMap& args);
    bool runFromQml(const std::function<Prepared()>& prepareNav, Mode mode, const QJSValue& onResult);
    // A push from QML equal to one started moments ago that still runs is a second tap on the
    // same button: it opens nothing more. Returns the flag to clear when the push completes.
    std::shared_ptr<bool> startTapPush(const QString& key);

    QList<RoutePage*> m_pages;
    struct TapPush {
        QString key;
        QElapsedTimer started;
        std::shared_ptr<bool> running;
    };
    std::optional<TapPush> m_lastTapPush;
};
