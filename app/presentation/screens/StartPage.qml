import QtQuick
import Marlevo

// On screen from the first moment while the start sequence runs; the root screen replaces it.
Window {
    width: 375
    height: 812
    visible: true
    title: "Марлево"
    color: AppTheme.pageBackground

    Text {
        anchors.centerIn: parent
        text: "Марлево"
        color: AppTheme.brand
        font.pixelSize: 32
        font.weight: Font.Bold
    }
}
