import QtQuick
import Marlevo

// A navigation row: optional leading picture, title, optional counter pill, forward arrow.
// `padding` and `titleMargin` are {left, top, right, bottom} pixels (AppEdgeInsets); the title
// is bold with a leading picture and regular without one unless `titleStyle` is given.
Item {
    id: root
    property string title
    property var leading
    property var padding: null
    property var titleMargin: null
    property var titleStyle: undefined
    property var counter: null
    signal clicked()

    readonly property var effectivePadding: padding ? padding : AppEdgeInsets.symmetric({ horizontal: 16, vertical: 16 })
    readonly property var effectiveTitleMargin: titleMargin ? titleMargin : AppEdgeInsets.only({ left: 8 })
    readonly property bool hasLeading: leadingIcon.path.length > 0
    readonly property textStyle effectiveTitleStyle: titleStyle !== undefined && titleStyle !== null
        ? titleStyle : AppTextStyle.make(14 * AppScale.textFactor, hasLeading ? 700 : 400, 0, AppTheme.black)
    readonly property bool hasCounter: counter !== null && counter !== undefined

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: Math.max(56 * AppScale.heightFactor, effectivePadding.top + effectivePadding.bottom
                             + Math.max(titleText.implicitHeight, leadingIcon.height, arrow.height))

    AppSvg {
        id: leadingIcon
        image: root.leading
        visible: root.hasLeading
        x: root.effectivePadding.left
        anchors.verticalCenter: parent.verticalCenter
    }
    AppText {
        Accessible.ignored: true
        id: titleText
        objectName: "forwardTitle"
        x: (root.hasLeading ? leadingIcon.x + leadingIcon.width : root.effectivePadding.left) + root.effectiveTitleMargin.left
        width: Math.max(0, counterPill.x - 10 * AppScale.widthFactor - x - root.effectiveTitleMargin.right)
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: (root.effectiveTitleMargin.top - root.effectiveTitleMargin.bottom) / 2
        text: root.title
        textStyle: root.effectiveTitleStyle
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
    Rectangle {
        id: counterPill
        objectName: "counterPill"
        visible: root.hasCounter
        x: root.hasCounter ? arrow.x - 8 * AppScale.widthFactor - width : arrow.x
        width: root.hasCounter ? counterText.implicitWidth + 2 * 8 * AppScale.widthFactor : 0
        height: counterText.implicitHeight + 2 * 2 * AppScale.heightFactor
        anchors.verticalCenter: parent.verticalCenter
        radius: Math.min(30 * AppScale.radiusFactor, height / 2)
        color: AppTheme.brand
        AppText {
            id: counterText
            anchors.centerIn: parent
            text: root.hasCounter ? String(root.counter) : ""
            textStyle: root.effectiveTitleStyle
            color: AppTheme.white
            wrapMode: Text.NoWrap
        }
    }
    AppSvg {
        id: arrow
        image: Assets.icForward
        x: root.width - root.effectivePadding.right - width
        anchors.verticalCenter: parent.verticalCenter
    }
    AppTapArea {
        accessibleName: root.title
        accessibleLines: [root.hasCounter ? String(root.counter) : ""]
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
