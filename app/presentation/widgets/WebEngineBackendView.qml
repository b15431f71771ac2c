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
        anchors.fill: parent
        url: root.backend.requestedUrl
        onLoadingChanged: function(info) {
            if (info.status === WebEngineView.LoadStartedStatus)
                root.backend.started(info.url);
            else if (info.status === WebEngineView.LoadFailedStatus)
                root.backend.failed(info.errorString);
        }
        onCertificateError: function(error) {
            // The chain is read in C++ (QML sees no certificates).
            if (root.backend.acceptsEngineCertificateError(error))
                error.acceptCertificate();
            else
                error.rejectCertificate();
        }
    }
}
