import QtQuick
import Marlevo

// One slide's bar at the top of the viewer: a faint track, filled in white as the slide plays.
Rectangle {
    id: bar
    property real fill: 0
    height: 2
    radius: 1
    color: Qt.rgba(AppTheme.white.r, AppTheme.white.g, AppTheme.white.b, 0.4)
    Rectangle {
        height: parent.height
        radius: 1
        color: AppTheme.white
        width: bar.width * Math.max(0, Math.min(1, bar.fill))
    }
}
