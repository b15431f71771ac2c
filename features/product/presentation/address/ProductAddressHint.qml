import QtQuick
import Marlevo

// One hint of the address picker: its title over a separator; a tap reports the hint's position.
Item {
    id: row
    required property string title
    required property int index
    signal tapped(int index)

    objectName: "addressHint" + index
    width: parent ? parent.width : 0
    height: hint.implicitHeight + 24 * AppScale.heightFactor
    AppText {
        Accessible.ignored: true
        id: hint
        x: 16 * AppScale.widthFactor
        width: parent.width - 2 * x
        anchors.verticalCenter: parent.verticalCenter
        text: row.title
        textStyle: AppTextStyle.body2Regular
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: 16 * AppScale.widthFactor
        width: parent.width - 2 * x
        height: 1
        color: AppTheme.separator
    }
    AppTapArea {
        accessibleName: row.title
        anchors.fill: parent
        onClicked: row.tapped(row.index)
    }
}
