import QtQuick
import Marlevo

// A network picture through the disk cache: fetched once, then read from disk. Shows a shimmer
// while loading and a neutral placeholder when the picture cannot be had.
Item {
    id: root
    property string url
    property int fillMode: Image.PreserveAspectCrop
    property real radius: 0
    readonly property int status: image.status

    clip: true

    Image {
        id: image
        anchors.fill: parent
        asynchronous: true
        fillMode: root.fillMode
        sourceSize.width: Math.max(1, Math.ceil(root.width))
        sourceSize.height: Math.max(1, Math.ceil(root.height))
        source: root.url.length > 0 ? UiKit.cachedUrl(root.url) : ""
    }
    AppShimmer {
        anchors.fill: parent
        visible: image.status === Image.Loading
    }
    Rectangle {
        anchors.fill: parent
        visible: image.status === Image.Error || (image.status === Image.Null && root.url.length > 0)
        color: AppTheme.shimmerBase
    }
}
