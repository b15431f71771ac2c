import QtQuick
import Marlevo

// The banner's look: a rounded box in `background` with the icon, the title and an optional
// subtitle (each limited to `maxlines` lines) and the close mark, all in `accent`. Texts are
// shown as plain text (they are often server messages).
Rectangle {
    id: root
    property color background: "#FEF2EF"
    property color accent: AppTheme.brand
    property string title
    property string subtitle
    property bool hasSubtitle: subtitle.length > 0
    property var icon: Assets.icErrorWhite
    property int maxlines: 4
    readonly property alias titleItem: titleText
    readonly property alias subtitleItem: subtitleText

    implicitWidth: parent ? parent.width : AppScale.w(343)
    implicitHeight: Math.max(texts.implicitHeight, AppScale.h(24)) + 2 * AppScale.h(14)
    radius: AppScale.r(8)
    color: background

    AppSvg {
        id: iconItem
        x: AppScale.w(14)
        y: AppScale.h(14)
        image: root.icon
        color: root.accent
        boxWidth: AppScale.w(24)
        boxHeight: AppScale.w(24)
    }
    Column {
        id: texts
        anchors.left: iconItem.right
        anchors.leftMargin: AppScale.w(12)
        anchors.right: closeMark.left
        anchors.rightMargin: AppScale.w(8)
        y: AppScale.h(14)
        spacing: AppScale.h(2)
        AppText {
            id: titleText
            objectName: "snackTitle"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            textStyle: AppTextStyle.make(AppScale.sp(14), 700, 1.4285714285714286)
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
            textStyle: AppTextStyle.make(AppScale.sp(12), 400, 1.3333333333333333)
            color: root.accent
            maximumLineCount: root.maxlines
        }
    }
    AppSvg {
        id: closeMark
        anchors.right: parent.right
        anchors.rightMargin: AppScale.w(14)
        y: AppScale.h(16)
        image: Assets.icClose
        color: root.accent
        boxWidth: AppScale.w(20)
        boxHeight: AppScale.w(20)
    }
}
