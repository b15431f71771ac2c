import QtQuick
import Marlevo

// The cover lines of one program in a sheet: the handle, the title, one red bullet per line.
Rectangle {
    id: root
    objectName: "programDetails"
    property string heading
    property list<string> lines

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: column.implicitHeight + 50 * AppScale.heightFactor
    color: AppTheme.white
    radius: 20 * AppScale.radiusFactor

    Column {
        id: column
        x: 16 * AppScale.widthFactor
        width: parent.width - 2 * 16 * AppScale.widthFactor
        topPadding: 8 * AppScale.heightFactor
        spacing: 12 * AppScale.heightFactor
        AppSvg {
            anchors.horizontalCenter: parent.horizontalCenter
            image: Assets.icHomeIndicator
        }
        AppText {
            width: parent.width
            topPadding: 12 * AppScale.heightFactor
            text: root.heading
            textStyle: AppTextStyle.headline4Medium
        }
        Repeater {
            model: root.lines
            // The lines come with the app, not from the server.
            delegate: AppText {
                required property string modelData
                width: parent ? parent.width : 0
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                text: "<font color=\"" + AppTheme.brand + "\">●</font>&nbsp;&nbsp;" + modelData
            }
        }
    }
}
