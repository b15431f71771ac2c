import QtQuick
import Marlevo

// One coefficient of the list (a row of KBMOptionList): its value, a thin line under all but the
// last; a tap reports chosen().
Column {
    id: option
    required property string text
    required property bool divider
    required property int index
    signal chosen()

    width: parent ? parent.width : implicitWidth

    Item {
        width: parent.width
        height: 48 * AppScale.heightFactor
        AppText {
            Accessible.ignored: true
            anchors.left: parent.left
            anchors.leftMargin: 16 * AppScale.widthFactor
            anchors.verticalCenter: parent.verticalCenter
            text: option.text
            textStyle: AppTextStyle.body1Regular.withColor(AppTheme.black)
        }
        AppTapArea {
            objectName: "kbmOption" + option.index
            accessibleName: option.text
            anchors.fill: parent
            onClicked: option.chosen()
        }
    }
    AppDivider {
        width: parent.width
        visible: option.divider
        dividerHeight: 1
        thickness: 1
    }
}
