import QtQuick
import Marlevo

// A bill's tile: white and clipped to its radius, the title row with a turning arrow, the
// subtitle under it, and the children shown while it is open. Starts closed.
Rectangle {
    id: root
    property string title
    property Component subtitle: null
    property real cornerRadius: 8
    property bool open: false
    default property alias children_: body.data

    implicitWidth: parent ? parent.width : 343
    implicitHeight: header.height + (root.open ? body.implicitHeight + 16 : 0)
    radius: cornerRadius * AppScale.radiusFactor
    color: AppTheme.white
    clip: true

    Column {
        id: header
        width: parent.width
        topPadding: 16
        bottomPadding: 16
        Item {
            objectName: "billHeader"
            x: 16
            width: parent.width - 32
            height: titleText.implicitHeight
            AppText {
                id: titleText
                width: parent.width - 32
                text: root.title
                textStyle: DMSStyleText.scoreTitleTextStyle
            }
            AppSvg {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                image: Assets.icNotExpanded
                rotation: root.open ? 180 : 0
                Behavior on rotation { NumberAnimation { duration: 300; easing.type: Easing.InCubic } }
            }
            AppTapArea {
                accessibleName: (root.open ? qsTr("a11y.collapse") : qsTr("a11y.expand")) + " " + root.title
                anchors.fill: parent
                onClicked: root.open = !root.open
            }
        }
        Loader {
            x: 16
            width: parent.width - 32
            sourceComponent: root.subtitle
        }
    }
    Column {
        id: body
        objectName: "billBody"
        anchors.top: header.bottom
        x: 16
        width: parent.width - 32
        spacing: 8
        visible: root.open
    }
}
