import QtQuick
import Marlevo

// A vertical gap of `gap` design units (scaled by the height factor), no width.
Item {
    property real gap: 0
    implicitWidth: 0
    implicitHeight: gap * AppScale.heightFactor
}
