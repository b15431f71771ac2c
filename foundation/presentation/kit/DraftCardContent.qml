import QtQuick
import Marlevo

// What every product's draft card shows: its title with the forward arrow, "date_of_application:",
// and the creation date beside "proceed". The card around it (tap, slide to delete) is the
// product's own.
Column {
    id: root
    required property string title
    required property string dateText
    // The texts as read aloud, for the card's own name.
    readonly property string spokenText: titleText.text + " " + date.text

    spacing: 4

    Item {
        width: parent.width
        height: Math.max(titleText.implicitHeight, arrow.height)
        AppText {
            id: titleText
            objectName: "draftTitle"
            width: parent.width - arrow.width - 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textStyle: KitTextStyles.draftTitleTextStyle
        }
        AppSvg {
            id: arrow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            image: Assets.icForward
        }
    }
    AppText {
        width: parent.width
        text: qsTr("date_of_application") + ":"
        textStyle: KitTextStyles.draftTaglineTextStyle
    }
    Item {
        width: parent.width
        height: Math.max(date.implicitHeight, proceed.implicitHeight)
        AppText {
            id: date
            objectName: "draftDate"
            width: parent.width - proceed.implicitWidth - 8
            text: root.dateText
            textStyle: KitTextStyles.draftDateTextStyle
            maximumLineCount: 1
            wrapMode: Text.NoWrap
        }
        AppText {
            id: proceed
            anchors.right: parent.right
            text: qsTr("proceed")
            textStyle: KitTextStyles.draftProcessedTextStyle
            wrapMode: Text.NoWrap
        }
    }
}
