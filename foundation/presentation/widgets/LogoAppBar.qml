import QtQuick
import Marlevo

// A brand-red bar with a picture centred as its title.
Rectangle {
    id: root
    property var image: Assets.icLogo
    property real toolbarHeight: 56
    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: toolbarHeight
    color: AppTheme.brand

    AppSvg {
        anchors.centerIn: parent
        image: root.image
        boxHeight: Math.min(28, root.toolbarHeight * 0.5)
    }
}
