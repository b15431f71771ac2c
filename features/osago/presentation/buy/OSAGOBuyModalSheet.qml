import QtQuick
import Marlevo

// The buy sheet as the overlay shows it: a white panel with rounded top corners holding the body.
// The cross dismisses it; the button closes it with "buy" (OSAGOBuyModal carries on from there).
Item {
    id: root
    property var modal: null

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: body.implicitHeight

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
        radius: 16 * AppScale.radiusFactor
        Rectangle { // the bottom corners stay square
            anchors.bottom: parent.bottom
            width: parent.width
            height: Math.min(parent.radius, parent.height)
            color: AppTheme.white
        }
    }
    OSAGOBuyModalBody {
        id: body
        anchors.fill: parent
        onCloseClicked: if (root.modal) root.modal.dismiss()
        onBuyClicked: if (root.modal) root.modal.close("buy")
    }
}
