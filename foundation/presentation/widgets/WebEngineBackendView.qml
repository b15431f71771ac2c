import QtQuick
import QtWebEngine
import Marlevo

// QtWebEngine behind AppWebView: reports started and failed loads, and lets certificate errors
// through only when the backend's trust decision accepts them.
Item {
    id: root
    readonly property WebEngineBackend backend: WebEngineBackend {}

    WebEngineView {
        id: view
        objectName: "webEngineView"
        anchors.fill: parent
        url: root.backend.requestedUrl
        // A server redirect starts no load of its own: its target shows up only as the new
        // address (the backend drops an address equal to the last one reported).
        onUrlChanged: root.backend.started(view.url)
        onLoadingChanged: function(info) {
            if (info.status === WebEngineView.LoadStartedStatus)
                root.backend.started(info.url);
            else if (info.status === WebEngineView.LoadFailedStatus)
                root.backend.failed(info.errorString);
        }
        // A page's own console (a bank's or shop's scripts) is no warning of the app's.
        onJavaScriptConsoleMessage: function(level, message, lineNumber, sourceId) {
            console.debug("web page console:", message, sourceId + ":" + lineNumber)
        }
        // Certificate errors are answered in C++, which reads the chain (QML sees no certificates);
        // unanswered, the engine refuses them.
        Component.onCompleted: root.backend.watchCertificateErrors(view)
    }

    Connections {
        target: root.backend
        function onStopRequested() { view.stop() }
    }
}
