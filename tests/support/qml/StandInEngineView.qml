import QtQuick
import MarlevoTestEngine

// The tests' engine view under a web page: its engine answers a load at once (StandInEngine).
Item {
    objectName: "standInEngineView"
    readonly property StandInEngine backend: StandInEngine {}
}
