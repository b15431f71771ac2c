import QtQuick
import Marlevo

// The page's top bar, 56 high. On a page that cannot go back (and unless `alwaysStyled`) it is
// the plain themed bar with the title and `leading`. Otherwise the styled bar: the given
// background, title in body2Regular (white with `whiteContent`), actions at the right and, with
// `backArrow`, the back arrow that asks the page's router to pop (`router.pop()`; a router whose
// stack has one page hands the pop to its parent). `canGoBack` defaults to the router's own
// `canGoBack`, which follows its stack and, for a stack of one page, the routers above it.
// `implyLeading` (on unless a page turns it off) lets the bar add the toolkit's plain back button
// where it has no leading of its own (no `leading`, no arrow) and the page can go back; it pops
// the same way. A pushed page thus always shows a way back, on every platform. `titleStyle`
// replaces the title's style in both bars (its colour, if it has one, wins over the bar's).
Rectangle {
    id: root
    property string title
    property color backgroundColor: AppTheme.pageBackground
    property Component leading: null
    property bool whiteContent: false
    property bool implyLeading: true
    property bool backArrow: false
    property bool alwaysStyled: false
    property var titleStyle: null
    property var router: null
    property bool canGoBack: router ? !!router.canGoBack : false
    default property alias actions: actionsRow.data
    readonly property bool styled: canGoBack || alwaysStyled
    readonly property color contentColor: styled && whiteContent ? AppTheme.white : AppTheme.black
    readonly property bool showsBackArrow: styled && backArrow
    readonly property bool showsPlatformBack: implyLeading && !backArrow && leading === null && canGoBack
    signal backClicked()

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: 56
    color: styled ? backgroundColor : AppTheme.appBar.background

    function goBack() {
        root.backClicked()
        if (root.router && typeof root.router.pop === "function") root.router.pop()
    }

    Item {
        id: leadingArea
        width: backButton.visible || platformBack.visible || leadingLoader.item ? 56 : 0
        height: parent.height
        Item {
            id: backButton
            objectName: "backArrow"
            anchors.fill: parent
            visible: root.showsBackArrow
            AppSvg {
                anchors.centerIn: parent
                image: Assets.icArrowBack
                boxWidth: 7.78
                boxHeight: 12.73
            }
            AppTapArea {
                accessibleName: qsTr("a11y.back")
                anchors.fill: parent
                onClicked: root.goBack()
            }
        }
        Item {
            id: platformBack
            objectName: "platformBack"
            anchors.fill: parent
            visible: root.showsPlatformBack
            Text {
                anchors.centerIn: parent
                text: "\u2190"
                font.pixelSize: 24
                color: root.contentColor
            }
            AppTapArea {
                accessibleName: qsTr("a11y.back")
                anchors.fill: parent
                onClicked: root.goBack()
            }
        }
        Loader {
            id: leadingLoader
            anchors.centerIn: parent
            active: !root.showsBackArrow && root.leading !== null
            sourceComponent: root.leading
        }
    }
    AppText {
        objectName: "appBarTitle"
        anchors.left: leadingArea.right
        anchors.leftMargin: root.showsBackArrow ? 0 : 16
        anchors.right: actionsRow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textStyle: root.titleStyle ? root.titleStyle
                   : root.styled ? AppTextStyle.body2Regular : AppTheme.appBar.titleStyle
        color: root.titleStyle && root.titleStyle.hasColor ? root.titleStyle.color : root.contentColor
        maximumLineCount: 1
        wrapMode: Text.NoWrap
    }
    Row {
        id: actionsRow
        visible: root.styled
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
}
