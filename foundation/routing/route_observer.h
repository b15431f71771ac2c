#pragma once
// Told about every change of the page stacks of the root router and of the routers inside it.

class RoutePage;

class RouteObserver {
public:
    virtual ~RouteObserver() = default;
    virtual void didPush(const RoutePage& page, const RoutePage* previous) { (void)page; (void)previous; }
    virtual void didPop(const RoutePage& page, const RoutePage* previous) { (void)page; (void)previous; }
    virtual void didReplace(const RoutePage& newPage, const RoutePage& oldPage) { (void)newPage; (void)oldPage; }
    virtual void didRemove(const RoutePage& page) { (void)page; }
    virtual void didChangeTab(const RoutePage& page, const RoutePage* previous) { (void)page; (void)previous; }
};
