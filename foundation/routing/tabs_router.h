#pragma once
// The router of the root page's tabs: one page per tab route, built when the tab is first shown
// and kept (with its holders) while other tabs are shown. It has no stack: pop and can-pop go to
// the router above.

#include "foundation/routing/router_base.h"

#include <QList>
#include <QQmlListProperty>
#include <QVector>

class TabsRouter : public RouterBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Routers are made by the app router")
    Q_PROPERTY(int activeIndex READ activeIndex WRITE setActiveIndex NOTIFY activeIndexChanged)
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(RoutePage* activePage READ activePage NOTIFY activeIndexChanged)
    Q_PROPERTY(QQmlListProperty<RoutePage> pages READ pageList NOTIFY pagesChanged)
public:
    TabsRouter(QList<RouteEntry> routes, RouterBase* parentRouter, RoutePage* hostPage, QObject* parent = nullptr);
    ~TabsRouter() override;

    int activeIndex() const { return m_activeIndex; }
    int count() const { return int(m_routes.size()); }
    RoutePage* activePage() const { return pageAt(m_activeIndex); }
    // Null for a tab not shown yet.
    Q_INVOKABLE RoutePage* pageAt(int index) const;
    // QML: the pages, read-only.
    QQmlListProperty<RoutePage> pageList();
    Q_INVOKABLE int indexOf(const QString& routeName) const;

    // Makes the tab active, building its page the first time. Out-of-range indexes are ignored.
    Q_INVOKABLE void setActiveIndex(int index);
    // Shows the first tab (or the given one) when the root page is placed.
    void start(int index = 0);

    RouterBase* routerForDown(const QString& routeName) override;
    void dispose() override;

signals:
    void activeIndexChanged();
    void pagesChanged();

private:
    void disposePages();

    QVector<RoutePage*> m_pages;
    int m_activeIndex = -1;
};
