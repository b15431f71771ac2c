import QtQuick
import Marlevo

// The map itself: raster tiles of the camera's view (those of the previous level stay under the
// new ones while they load), the markers (bubbles where they crowd), drag to pan (also from a
// marker) and flick, pinch and wheel to zoom at the focal point, and the attribution the tile data
// asks for.
// `camera` and `markerModel` come from the screen's C++ side; `mapReady` fires once the view has
// its size.
Item {
    id: root
    required property MapCamera camera
    property MarkerModel markerModel: null
    signal mapReady()

    clip: true
    objectName: "appMapWrapper"

    Rectangle { anchors.fill: parent; color: AppTheme.mapBackground }

    function syncViewport() {
        if (width <= 0 || height <= 0) return
        camera.setViewportSize(width, height)
        if (!camera.ready) root.mapReady()
    }
    onWidthChanged: syncViewport()
    onHeightChanged: syncViewport()
    Component.onCompleted: {
        if (root.markerModel) root.markerModel.camera = root.camera
        syncViewport()
    }
    onMarkerModelChanged: if (root.markerModel) root.markerModel.camera = root.camera

    TileGridModel { id: tiles; objectName: "mapTiles"; camera: root.camera }

    Item {
        id: tileLayer
        objectName: "mapTileLayer"
        x: root.camera.layerX
        y: root.camera.layerY
        scale: root.camera.layerScale
        transformOrigin: Item.TopLeft
        Repeater {
            model: tiles
            Image {
                id: tile
                required property int index
                required property real tileX
                required property real tileY
                required property real tileSize
                required property bool underlay
                required property string tileSource
                required property TileGridModel grid
                x: tileX
                y: tileY
                // Pictures of another level lie under those of the current one until these show.
                z: underlay ? 0 : 1
                // A hair of overlap hides seams at fractional zoom.
                width: tileSize + 0.5
                height: tileSize + 0.5
                sourceSize.width: 256
                sourceSize.height: 256
                asynchronous: true
                cache: true
                smooth: true
                source: tileSource
                function report(): void {
                    if (status === Image.Ready) tile.grid.tileShown(tile.index)
                    else if (status === Image.Error) tile.grid.tileFailed(tile.index)
                }
                onStatusChanged: report()
                Component.onCompleted: report()
            }
        }
    }

    // Pinch under the markers and the drag surface, which pass it on.
    PinchHandler {
        id: pinch
        target: null
        property real startZoom: 0
        onActiveChanged: if (active) startZoom = root.camera.zoom
        onActiveScaleChanged: {
            if (!active) return
            root.camera.zoomAt(startZoom + Math.log2(activeScale), centroid.position.x, centroid.position.y)
        }
    }

    Item {
        id: markerLayer
        objectName: "mapMarkerLayer"
        x: root.camera.layerX
        y: root.camera.layerY
        Repeater {
            model: root.markerModel
            delegate: Item {
                id: marker
                required property int index
                required property real layerX
                required property real layerY
                required property url icon
                required property int count
                required property bool picked
                required property bool cluster
                required property string label
                objectName: cluster ? "mapCluster" : (picked ? "mapPickedMarker" : "mapMarker")
                width: 30
                height: 30
                // layerScale changes with the zoom only: a pan moves the layer, not each marker.
                x: layerX * root.camera.layerScale - width / 2
                y: layerY * root.camera.layerScale - height / 2
                z: picked ? 2 : (cluster ? 1 : 0)

                Image {
                    anchors.fill: parent
                    visible: !marker.cluster && String(marker.icon) !== ""
                    source: marker.cluster ? "" : marker.icon
                    fillMode: Image.PreserveAspectFit
                    // Loaded at the size it is drawn in this screen's pixels: a frame then copies
                    // it, where a larger picture would be scaled down again in every frame.
                    sourceSize: Qt.size(marker.width * Screen.devicePixelRatio, marker.height * Screen.devicePixelRatio)
                }
                // The default marker for a place without an icon.
                Rectangle {
                    anchors.centerIn: parent
                    visible: !marker.cluster && String(marker.icon) === ""
                    width: 18; height: 18; radius: 9
                    color: AppTheme.brand
                    border.color: AppTheme.white
                    border.width: 3
                }
                Rectangle {
                    anchors.centerIn: parent
                    visible: marker.cluster
                    width: marker.count >= 100 ? 40 : 34
                    height: width
                    radius: width / 2
                    color: AppTheme.brand
                    border.color: AppTheme.white
                    border.width: 2
                    Text {
                        anchors.centerIn: parent
                        text: marker.count
                        color: AppTheme.white
                        font.pixelSize: 13
                        font.bold: true
                    }
                }
                AppTapArea {
                    // A single marker is named by its place, as the list names it.
                    accessibleName: marker.cluster ? marker.count + " " + qsTr("map_places")
                                                   : (marker.label !== "" ? marker.label : qsTr("map_marker"))
                    anchors.fill: parent
                    onClicked: root.markerModel.tap(marker.index)
                }
            }
        }
    }

    // Above the markers, so that a drag that starts on one pans the map; a tap that did not move
    // goes on to the marker or bubble under it.
    // not a tappable: the map's drag, flick, double-tap and wheel gesture surface
    MouseArea {
        id: dragArea
        objectName: "mapDragArea"
        anchors.fill: parent
        propagateComposedEvents: true
        property point last
        property point start
        property bool dragged: false
        onPressed: (mouse) => {
            root.camera.holdPan()
            last = Qt.point(mouse.x, mouse.y)
            start = last
            dragged = false
        }
        onPositionChanged: (mouse) => {
            if (!dragged && Math.hypot(mouse.x - start.x, mouse.y - start.y) < Qt.styleHints.startDragDistance) return
            dragged = true
            root.camera.panBy(mouse.x - last.x, mouse.y - last.y)
            last = Qt.point(mouse.x, mouse.y)
        }
        onReleased: if (dragged) root.camera.releasePan()
        // Unmoved, the tap belongs to what lies under it.
        onClicked: (mouse) => { mouse.accepted = dragged }
        onDoubleClicked: (mouse) => root.camera.zoomBy(1, mouse.x, mouse.y)
        onWheel: (wheel) => {
            const steps = wheel.angleDelta.y / 120
            if (steps !== 0) root.camera.zoomBy(steps * 0.5, wheel.x, wheel.y)
        }
    }

    // Inert, as the tile data's licence asks it to be shown.
    Rectangle {
        objectName: "mapAttribution"
        anchors { right: parent.right; bottom: parent.bottom }
        width: attribution.implicitWidth + 8
        height: attribution.implicitHeight + 4
        color: AppTheme.mapAttributionBackground
        Text {
            id: attribution
            anchors.centerIn: parent
            text: "\u00A9 OpenStreetMap contributors"
            font.pixelSize: 11
            font.underline: true
            color: AppTheme.black
        }
    }
}
