import QtQuick
import Marlevo

// Data of the home tab that did not come (a failure or the time limit, not a refused token): the
// customer can load it again and, where a session of its own is kept, leave that session, so the
// tab is never without a way on. `name` prefixes the buttons' object names.
Rectangle {
    id: root
    property string name
    property var icon
    property string text
    // Empty: no way out is offered.
    property string leaveText
    signal retry()
    signal leave()

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: content.implicitHeight + 2 * 16 * AppScale.heightFactor
    radius: 8 * AppScale.radiusFactor
    color: AppTheme.white

    Row {
        id: content
        x: 16 * AppScale.widthFactor
        y: 16 * AppScale.heightFactor
        width: root.width - 2 * 16 * AppScale.widthFactor
        spacing: 16 * AppScale.widthFactor

        AppSvg {
            id: picture
            image: root.icon
        }
        Column {
            width: content.width - picture.width - content.spacing
            spacing: 8 * AppScale.heightFactor
            AppText {
                width: parent.width
                text: root.text
                textStyle: MainScreenTextStyles.listTileTitleTextStyle
            }
            AppSmallButton {
                objectName: root.name + "RetryButton"
                text: qsTr("retry")
                // Two tiles may show at once: the reader says which data loads again.
                Accessible.description: root.text
                textStyle: MainScreenTextStyles.smallButtonTextStyle
                onClicked: root.retry()
            }
            AppSmallButton {
                objectName: root.name + "LeaveButton"
                visible: root.leaveText.length > 0
                text: root.leaveText
                textStyle: MainScreenTextStyles.smallButtonTextStyle
                onClicked: root.leave()
            }
        }
    }
}
