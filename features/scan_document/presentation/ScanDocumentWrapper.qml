import QtQuick
import Marlevo

// Wraps a form that offers scanning: opens the camera page when asked, hands the recognised
// document to the form (scanned), shows errors, and shows the waiting view meanwhile.
Item {
    id: root
    property ScanDocumentCubit cubit: null
    // Kinds asked for: "passp", "vu".
    property var types: []
    // The router the camera page is pushed on.
    property var router: null
    default property alias content: body.data
    signal scanned(scanDocument scanDocument)

    readonly property bool waiting: cubit !== null && cubit.isWaiting

    Item {
        id: body
        anchors.fill: parent
        visible: !root.waiting
    }
    Loader {
        anchors.fill: parent
        active: root.waiting
        sourceComponent: ScanDocumentWaiting { cubit: root.cubit }
    }

    Connections {
        target: root.cubit
        function onCameraRequested() {
            if (root.router)
                root.router.pushScreenUrl(Qt.resolvedUrl("ScanDocumentCamera.qml"),
                                          { cubit: root.cubit, types: root.types })
        }
        function onScanned(scanDocument) { root.scanned(scanDocument) }
        function onFailed(message) { Overlays.showTopSnackBar({ kind: "error", title: message }) }
    }
}
