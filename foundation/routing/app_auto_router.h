#pragma once
// The app's root router: the table of every route of the app, the root page stack, and the
// routers nested in it (the tabs of the root page and the features' flows).

#include "foundation/routing/stack_router.h"

class AppAutoRouter : public StackRouter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app router is a singleton of the service locator")
public:
    // Uses the app's screen table.
    explicit AppAutoRouter(QObject* parent = nullptr);
    // Uses the given screen table (tests, previews).
    explicit AppAutoRouter(ScreenRegistry* screens, QObject* parent = nullptr);

    // The top-level route list in its fixed order, paths assigned (appRouteTable()).
    static QList<RouteEntry> appRoutes();

    // Shows the first page: the route of the platform's initial path ("/" unless the platform
    // starts the app with another). A path that cannot be opened falls back to "/".
    void start(const QString& initialPath = QStringLiteral("/"));
};

// The app's route table, built from the feature modules (defined by the composition root).
QList<RouteEntry> appRouteTable();
