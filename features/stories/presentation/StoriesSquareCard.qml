import QtQuick
import Marlevo

// One story of the strip: its picture with the caption at the bottom left; a red frame marks a
// story not watched to its end yet.
Item {
    id: card
    property string image
    property string text
    property bool isShown: false
    property real size: 108 * AppScale.textFactor
    signal tapped()

    width: size
    height: size

    RoundedImage {
        objectName: "storyCardImage"
        anchors.fill: parent
        source: card.image
        radius: 8
        cover: true
    }
    AppText {
        Accessible.ignored: true
        objectName: "storyCardText"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        text: card.text
        textStyle: AppTextStyle.body3Regular
        color: AppTheme.white
        maximumLineCount: 3
    }
    Rectangle {
        objectName: "storyCardFrame"
        anchors.fill: parent
        visible: !card.isShown
        color: "transparent"
        radius: 10
        border.width: 1 * AppScale.widthFactor
        border.color: AppTheme.brand
    }
    AppTapArea {
        anchors.fill: parent
        accessibleName: card.text.length > 0 ? card.text : qsTr("a11y.story")
        onClicked: card.tapped()
    }
}
