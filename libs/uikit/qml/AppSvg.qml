import QtQuick
import Marlevo

// A vector asset drawn inside its box, keeping its aspect ratio, centred. With `color` every
// painted pixel takes that colour (with `multiplyTint`, each colour is multiplied by it instead).
// `image` is an Assets reference or an asset path.
// Give boxWidth and/or boxHeight (pixels); a missing side follows the aspect ratio.
Item {
    id: root
    property var image
    property color color: "transparent"
    property bool multiplyTint: false
    property real boxWidth: -1
    property real boxHeight: -1

    readonly property string path: image === undefined || image === null ? ""
                                   : (typeof image === "string" ? image : image.path)
    readonly property size naturalSize: path.length > 0 ? UiKit.svgSize(path) : Qt.size(0, 0)
    readonly property real aspect: naturalSize.height > 0 ? naturalSize.width / naturalSize.height : 1

    implicitWidth: boxWidth >= 0 ? boxWidth : (boxHeight >= 0 ? boxHeight * aspect : naturalSize.width)
    implicitHeight: boxHeight >= 0 ? boxHeight : (boxWidth >= 0 ? boxWidth / aspect : naturalSize.height)

    Image {
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
        asynchronous: false
        smooth: true
        sourceSize.width: Math.max(1, Math.ceil(root.width))
        sourceSize.height: Math.max(1, Math.ceil(root.height))
        source: root.path.length > 0 && root.width > 0 && root.height > 0
                ? (root.color.a > 0 ? UiKit.svgUrl(root.path, root.color, root.multiplyTint) : UiKit.svgUrl(root.path)) : ""
    }
}
