import QtQuick
import Marlevo

// A horizontal gap of `gap` design units (scaled by the width factor), no height.
Item {
    property real gap: 0
    implicitWidth: gap * AppScale.widthFactor
    implicitHeight: 0
}
