import QtQuick
import Marlevo

// One traveller on the list: the numbered heading, the name (or its placeholder) with the birth
// date, red while the name is missing after a refused press; the basket asks before removing.
Rectangle {
    id: root
    property int position: 0
    property string travelerName
    property string travelerBirthDate
    property bool marked: false
    signal tapped()
    signal removeRequested()

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: column.implicitHeight + 32 * AppScale.heightFactor
    radius: 8 * AppScale.radiusFactor
    color: AppTheme.pageBackground

    AppTapArea {
        anchors.fill: parent
        accessibleName: root.travelerName
        accessibleLines: [heading.text, root.travelerBirthDate]
        onClicked: root.tapped()
    }
    Column {
        id: column
        x: 16 * AppScale.widthFactor
        y: 16 * AppScale.heightFactor
        width: parent.width - 2 * 16 * AppScale.widthFactor - basket.width
        spacing: 8 * AppScale.heightFactor
        AppText {
            id: heading
            width: parent.width
            text: (qsTr("is_insured") + " " + (root.position + 1)).toUpperCase()
            textStyle: AppTextStyle.body3Caps
            color: AppTheme.lineDark
        }
        AppText {
            objectName: "travelerName"
            width: parent.width
            text: root.travelerName + " • " + root.travelerBirthDate
            textFormat: Text.PlainText
            color: root.marked ? AppTheme.brand : AppTheme.lineDark
            wrapMode: Text.Wrap
        }
    }
    Item {
        id: basket
        objectName: "travelerRemove"
        anchors.right: parent.right
        anchors.top: parent.top
        width: 48
        height: 48
        AppSvg {
            anchors.centerIn: parent
            image: Assets.icBasket
            color: AppTheme.brand
        }
        AppTapArea {
            accessibleName: qsTr("delete")
            anchors.fill: parent
            onClicked: root.removeRequested()
        }
    }
}
