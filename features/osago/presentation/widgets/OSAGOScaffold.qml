import QtQuick
import Marlevo

// The frame of every OSAGO page: the app bar with the title "calculation_osago" and the "out"
// action, the page content (the children), and an optional floating part at the bottom right.
// "out" opens the exit dialog (`outDialog`, shown with {router}) and at once, without waiting
// for it, emits outTapped(). On a page that cannot go back the bar is the plain one.
Item {
    id: root
    default property alias body: bodyArea.data
    property bool outHidden: false
    property bool titleShown: true
    property Component floatingPart: null
    property bool implyLeading: true
    property var router: null
    // A Component or the URL of a QML file with `property var modal` and `property var router`.
    property var outDialog: Qt.resolvedUrl("../timeline/OSAGOOutDialog.qml")
    readonly property alias appBar: bar
    readonly property alias bodyItem: bodyArea
    signal outTapped()

    function tapOut() {
        Overlays.showDialog(root.outDialog, { router: root.router })
        root.outTapped()
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    PageAppBar {
        id: bar
        width: parent.width
        title: ""
        backgroundColor: AppTheme.pageBackground
        whiteContent: false
        backArrow: true
        alwaysStyled: false
        implyLeading: root.implyLeading
        router: root.router

        AppSmallButton {
            id: outButton
            objectName: "osagoOutAction"
            visible: !root.outHidden
            height: bar.height
            text: qsTr("out")
            textStyle: KitTextStyles.scaffoldActionsTextStyle
            color: AppTheme.appBar.titleStyle.color
            onClicked: root.tapOut()
        }
        Item {
            objectName: "osagoActionsGap"
            width: 16
            height: 1
        }
    }
    // The bar's title in the page's own style (the bar keeps its title empty).
    AppText {
        objectName: "osagoTitle"
        visible: root.titleShown
        x: bar.showsBackArrow ? 56 : 16
        // Clear of the actions: the gap of 16 and "out" when shown, and the bar's own margins.
        width: Math.max(0, bar.width - x - 28 - (root.outHidden ? 0 : outButton.implicitWidth + 4))
        height: bar.height
        verticalAlignment: Text.AlignVCenter
        text: root.titleShown ? qsTr("calculation_osago") : ""
        textStyle: AppTextStyle.body1Bold
        color: bar.contentColor
        maximumLineCount: 1
        wrapMode: Text.NoWrap
    }

    Item {
        id: bodyArea
        objectName: "osagoBody"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    Loader {
        objectName: "osagoFloatingPart"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        sourceComponent: root.floatingPart
    }
}
