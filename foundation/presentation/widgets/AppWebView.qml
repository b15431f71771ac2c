import QtQuick
import QtQuick.Controls
import Marlevo

// A web page inside the app under the page app bar. The caller watches `pageStarted` (e.g. the
// end of a payment) and `loadFailed` (shows an error and may close the page).
Page {
    id: page
    objectName: "AppWebView"

    required property AppWebViewController controller
    property RoutePage routePage: null
    // The engine view; tests replace it.
    property url engineView: Qt.resolvedUrl("WebEngineBackendView.qml")
    // The page has left its router. Its screen is deleted only on a later turn, and its engine
    // would load on meanwhile (a bank's page on to the shop's): the engine stops and goes now.
    readonly property bool leftRouter: page.routePage !== null && page.routePage.disposed
    onLeftRouterChanged: if (page.leftRouter && page.controller) page.controller.stop()
    // Whether an engine runs under the page. The route page goes before its screen, and with it
    // `leftRouter` turns false again: the controller's latch keeps a left page from making a new
    // engine that would load the address once more.
    readonly property bool runsEngine: !page.leftRouter && page.controller !== null && !page.controller.stopped

    background: Rectangle { color: AppTheme.white }

    header: PageAppBar {
        title: page.controller ? page.controller.title : ""
        backgroundColor: AppTheme.pageBackground
        implyLeading: true
        backArrow: false
        router: page.routePage ? page.routePage.router : null
    }

    Loader {
        id: engine
        objectName: "engine"
        anchors.fill: parent
        active: page.runsEngine
        source: page.engineView
        // The loaded view is known by its file only: reach its backend through a var.
        onLoaded: {
            const view = engine.loadedView
            if (view && view.backend) page.controller.attachEngine(view.backend)
        }
        readonly property var loadedView: item
    }
}
