import QtQuick
import QtQuick.Window
import Marlevo

// One sheet or dialog of the overlay: a dimmed backdrop that takes every touch (an outside tap
// dismisses only a dismissible modal) and the frame holding the content. The content is created
// from the entry's Component or URL with the entry's properties, and gets `modal` (the handle)
// when it declares it. Closing only ends the entry; the page beneath is never touched.
FocusScope {
    id: host
    required property ModalHandle entry
    property bool shown: false
    readonly property bool visibleState: shown && !entry.closing
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height / Screen.devicePixelRatio : 0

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
        color: "black"
        opacity: host.visibleState ? 0.54 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
    MouseArea {
        objectName: "modalBackdrop"
        anchors.fill: parent
        enabled: !host.entry.closing
        onClicked: host.entry.tapOutside()
    }

    Loader {
        anchors.fill: parent
        sourceComponent: host.entry.kind === ModalHandle.BottomSheet ? sheetFrame : dialogFrame
    }

    Component {
        id: sheetFrame
        Item {
            id: area
            readonly property real maxHeight: height - ScreenAdaptation.topInset
            readonly property bool bare: host.entry.bare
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
                radius: AppScale.r(20)
                Rectangle { // the bottom corners stay square
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: Math.min(parent.radius, parent.height)
                    color: AppTheme.white
                }
                MouseArea { anchors.fill: parent } // touches on the sheet never reach the backdrop

                Column {
                    id: column
                    width: parent.width
                    topPadding: area.bare ? 0 : AppScale.h(8)
                    leftPadding: area.bare ? 0 : AppScale.w(16)
                    rightPadding: area.bare ? 0 : AppScale.w(16)
                    bottomPadding: host.keyboardHeight
                    Behavior on bottomPadding { NumberAnimation { duration: 100 } }

                    Item {
                        id: strip
                        visible: !area.bare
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
                            MouseArea {
                                anchors.fill: parent
                                onClicked: host.entry.dismiss()
                            }
                        }
                    }
                    Item {
                        id: holder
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
            property Item content: null
            Component.onCompleted: {
                content = host.createContent(holder)
                if (content) content.width = Qt.binding(() => holder.width)
            }

            Item {
                id: holder
                objectName: "dialog"
                anchors.centerIn: parent
                width: area.content ? Math.min(area.content.implicitWidth > 0 ? area.content.implicitWidth : 280,
                                               area.width - 48) : 0
                height: area.content ? area.content.height : 0
                opacity: host.visibleState ? 1 : 0
                scale: host.visibleState ? 1 : 0.95
                Behavior on opacity { NumberAnimation { duration: 150 } }
                Behavior on scale { NumberAnimation { duration: 150 } }
                MouseArea { anchors.fill: parent } // touches on the dialog never reach the backdrop
            }
        }
    }
}
