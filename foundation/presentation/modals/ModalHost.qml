import QtQuick
import QtQuick.Window
import Marlevo

// One sheet or dialog of the overlay: a dimmed backdrop that takes every touch (an outside tap
// dismisses only a dismissible modal) and the frame holding the content. The content is created
// from the entry's Component or URL with the entry's properties, and gets `modal` (the handle)
// when it declares it. Closing only ends the entry; the page beneath is never touched. A modal on
// its way out keeps swallowing every touch until the overlay removes it (a quick second tap on its
// button must not reach the page or the tab bar beneath); only its content stops taking input.
FocusScope {
    id: host
    required property ModalHandle entry
    property bool shown: false
    readonly property bool visibleState: shown && !entry.closing
    // The tools type Qt.inputMethod as a plain QObject: read it through a var.
    readonly property var inputMethod: Qt.inputMethod
    readonly property real keyboardHeight: inputMethod.visible ? inputMethod.keyboardRectangle.height / Screen.devicePixelRatio : 0

    anchors.fill: parent
    focus: true

    Component.onCompleted: {
        shown = true
        forceActiveFocus()
    }
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
            event.accepted = true
            host.entry.dismiss()
        }
    }

    function createContent(holder) {
        const c = host.entry.content
        const component = (c !== null && typeof c === "object" && typeof c.createObject === "function")
                          ? c : Qt.createComponent(String(c))
        if (component.status !== Component.Ready) {
            console.warn("Overlay content cannot be created:", component.errorString())
            return null
        }
        const item = component.createObject(holder, host.entry.properties)
        if (item && ("modal" in item)) item.modal = host.entry
        return item
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.black
        opacity: host.visibleState ? 0.54 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
    // not a tappable: the dimmed area outside; assistive technology uses the modal's own close
    MouseArea {
        objectName: "modalBackdrop"
        anchors.fill: parent
        onClicked: host.entry.tapOutside()
    }

    Loader {
        id: frameLoader
        anchors.fill: parent
        sourceComponent: host.entry.kind === ModalHandle.BottomSheet ? sheetFrame : dialogFrame
    }
    // The frame's content stops taking input once the modal is on its way out.
    Binding {
        target: frameLoader.item
        property: "closing"
        value: host.entry.closing
        when: frameLoader.item !== null
    }

    Component {
        id: sheetFrame
        Item {
            id: area
            readonly property real maxHeight: height - ScreenAdaptation.topInset
            readonly property bool bare: host.entry.bare
            property bool closing: false
            property Item content: null
            Component.onCompleted: {
                content = host.createContent(holder)
                if (content) {
                    content.width = Qt.binding(() => holder.width)
                    content.height = Qt.binding(() => holder.height)
                }
            }

            Rectangle {
                id: sheet
                objectName: "sheet"
                width: parent.width
                height: Math.min(column.implicitHeight, area.maxHeight)
                y: host.visibleState ? area.height - height : area.height
                Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
                color: AppTheme.white
                radius: 20 * AppScale.radiusFactor
                Rectangle { // the bottom corners stay square
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: Math.min(parent.radius, parent.height)
                    color: AppTheme.white
                }
                // not a tappable: keeps touches on the sheet from the backdrop
                MouseArea { anchors.fill: parent }

                Column {
                    id: column
                    width: parent.width
                    topPadding: area.bare ? 0 : 8 * AppScale.heightFactor
                    leftPadding: area.bare ? 0 : 16 * AppScale.widthFactor
                    rightPadding: area.bare ? 0 : 16 * AppScale.widthFactor
                    bottomPadding: host.keyboardHeight
                    Behavior on bottomPadding { NumberAnimation { duration: 100 } }

                    Item {
                        id: strip
                        visible: !area.bare
                        enabled: !area.closing
                        width: column.width - column.leftPadding - column.rightPadding
                        height: visible ? 32 : 0
                        AppSvg {
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.top: parent.top
                            image: Assets.icHomeIndicator
                        }
                        Item {
                            objectName: "sheetCloseIcon"
                            anchors.right: parent.right
                            anchors.rightMargin: -8
                            width: 40
                            height: 32
                            AppSvg {
                                anchors.centerIn: parent
                                image: Assets.icClose
                                boxWidth: 20
                                boxHeight: 20
                            }
                            AppTapArea {
                                accessibleName: qsTr("a11y.close")
                                anchors.fill: parent
                                onClicked: host.entry.dismiss()
                            }
                        }
                    }
                    Item {
                        id: holder
                        enabled: !area.closing
                        width: column.width - column.leftPadding - column.rightPadding
                        height: area.content ? Math.min(area.content.implicitHeight,
                                                        area.maxHeight - strip.height - column.topPadding - column.bottomPadding)
                                             : 0
                    }
                }
            }
        }
    }

    Component {
        id: dialogFrame
        Item {
            id: area
            property bool closing: false
            property Item content: null
            Component.onCompleted: {
                content = host.createContent(holder)
                if (content) content.width = Qt.binding(() => holder.width)
            }

            Item {
                id: holder
                objectName: "dialog"
                enabled: !area.closing
                anchors.centerIn: parent
                width: area.content ? Math.min(area.content.implicitWidth > 0 ? area.content.implicitWidth : 280,
                                               area.width - 48) : 0
                height: area.content ? area.content.height : 0
                opacity: host.visibleState ? 1 : 0
                scale: host.visibleState ? 1 : 0.95
                Behavior on opacity { NumberAnimation { duration: 150 } }
                Behavior on scale { NumberAnimation { duration: 150 } }
                // not a tappable: keeps touches on the dialog from the backdrop
                MouseArea { anchors.fill: parent }
            }
        }
    }
}
