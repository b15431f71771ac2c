import QtQuick
import Marlevo

// The banner's look: a rounded box in `background` with the icon, the title and an optional
// subtitle (each limited to `maxlines` lines) and the close mark, all in `accent`. Texts are
// shown as plain text (they are often server messages).
Rectangle {
    id: root
    property color background: AppTheme.brandLight
    property color accent: AppTheme.brand
    property string title
    property string subtitle
    property bool hasSubtitle: subtitle.length > 0
    property var icon: Assets.icErrorWhite
    property int maxlines: 4
    // Set where a control over the banner is named by the title: the title is then read once.
    property bool titleReadByControl: false
    readonly property alias titleItem: titleText
    readonly property alias subtitleItem: subtitleText

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(texts.implicitHeight, 24 * AppScale.heightFactor) + 2 * 14 * AppScale.heightFactor
    radius: 8 * AppScale.radiusFactor
    color: background

    AppSvg {
        id: iconItem
        x: 14 * AppScale.widthFactor
        y: 14 * AppScale.heightFactor
        image: root.icon
        color: root.accent
        boxWidth: 24 * AppScale.widthFactor
        boxHeight: 24 * AppScale.widthFactor
    }
    Column {
        id: texts
        anchors.left: iconItem.right
        anchors.leftMargin: 12 * AppScale.widthFactor
        anchors.right: closeMark.left
        anchors.rightMargin: 8 * AppScale.widthFactor
        y: 14 * AppScale.heightFactor
        spacing: 2 * AppScale.heightFactor
        AppText {
            id: titleText
            objectName: "snackTitle"
            Accessible.ignored: root.titleReadByControl
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            textStyle: AppTextStyle.make(14 * AppScale.textFactor, 700, 1.4285714285714286)
            color: root.accent
            maximumLineCount: root.maxlines
        }
        AppText {
            id: subtitleText
            objectName: "snackSubtitle"
            width: parent.width
            visible: root.hasSubtitle
            text: root.subtitle
            textFormat: Text.PlainText
            textStyle: AppTextStyle.make(12 * AppScale.textFactor, 400, 1.3333333333333333)
            color: root.accent
            maximumLineCount: root.maxlines
        }
    }
    AppSvg {
        id: closeMark
        anchors.right: parent.right
        anchors.rightMargin: 14 * AppScale.widthFactor
        y: 16 * AppScale.heightFactor
        image: Assets.icClose
        color: root.accent
        boxWidth: 20 * AppScale.widthFactor
        boxHeight: 20 * AppScale.widthFactor
    }
}
