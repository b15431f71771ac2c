import QtQuick
import Marlevo

// The information icon of the calculator's pages; a tap asks for the explanation.
Item {
    id: root
    signal tapped()
    implicitWidth: 24
    implicitHeight: 24
    AppSvg {
        anchors.centerIn: parent
        image: Assets.icInfo
    }
    AppTapArea {
        anchors.fill: parent
        accessibleName: qsTr("a11y.more_info")
        onClicked: root.tapped()
    }
}
