import QtQuick
import Marlevo

// The timeline's bottom button: an optional price line (title and sum with the rouble sign), the
// large button, always enabled, and an optional line below (`bottomWidget`, else `bottomText`).
Column {
    id: root
    property string text
    property string bottomText
    property Component bottomWidget: null
    property string title
    property string sum
    signal pressed()

    width: parent ? parent.width : 343 * AppScale.widthFactor
    spacing: 12 * AppScale.heightFactor

    Item {
        objectName: "priceLine"
        visible: root.title.length > 0 || root.sum.length > 0
        width: parent.width
        height: visible ? Math.max(priceTitle.implicitHeight, sumRow.height) : 0
        AppText {
            id: priceTitle
            objectName: "priceTitle"
            anchors.left: parent.left
            anchors.right: sumRow.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textStyle: OSAGOTextStyles.timelineTopButtonTextStyle
        }
        Row {
            id: sumRow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4 * AppScale.widthFactor
            AppText {
                objectName: "priceSum"
                anchors.verticalCenter: parent.verticalCenter
                text: root.sum
                textStyle: OSAGOTextStyles.timelineSumButtonTextStyle
                wrapMode: Text.NoWrap
            }
            AppSvg {
                anchors.verticalCenter: parent.verticalCenter
                image: Assets.icRub
                color: AppTheme.black
            }
        }
    }
    AppLargeButton {
        objectName: "timelineButton"
        text: root.text
        buttonHeight: 54
        textStyle: OSAGOTextStyles.timelineButtonTextStyle
        onClicked: root.pressed()
    }
    Loader {
        objectName: "bottomLine"
        width: parent.width
        active: root.bottomWidget !== null || root.bottomText.length > 0
        visible: active
        sourceComponent: root.bottomWidget !== null ? root.bottomWidget : bottomTextComponent
    }
    Component {
        id: bottomTextComponent
        AppText {
            objectName: "bottomText"
            text: root.bottomText
            horizontalAlignment: Text.AlignHCenter
            textStyle: OSAGOTextStyles.privacyPolicyTitleTextStyle
        }
    }
}
