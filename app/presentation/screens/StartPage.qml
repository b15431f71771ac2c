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
        id: name
        anchors.centerIn: parent
        Accessible.role: Accessible.StaticText
        Accessible.name: name.text
        text: "Марлево"
        color: AppTheme.brand
        font.pixelSize: 32
        font.weight: Font.Bold
    }
}
