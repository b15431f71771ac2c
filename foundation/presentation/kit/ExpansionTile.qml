import QtQuick
import Marlevo

// A block that opens and closes (the home tab's drafts): a title, the red counter badge (none at 0)
// and an arrow that turns half a turn in 300 ms. Open, it shows its children, or the invitation to
// buy when it has none (its button reports buyTapped). `expanded` follows the arrow: it changes
// once the turn has finished, and the divider under the block shows only while it is false.
// Assistive technology reads the header by `accessibleName`, the title's text.
Item {
    id: root
    property bool initiallyExpanded: false
    property Component title: null
    required property string accessibleName
    property int count: 0
    default property alias content: body.data
    // The empty state's button: the user opens the store.
    signal buyTapped()

    // The tile's own state (children and background follow it at once) and the flag after the turn.
    property bool open: initiallyExpanded
    property bool expanded: initiallyExpanded
    readonly property bool hasChildren: {
        for (let i = 0; i < body.children.length; ++i) {
            const c = body.children[i]
            if (c.implicitHeight > 0 || c.height > 0) return true
        }
        return false
    }

    function toggle() {
        open = !open
    }
    // A tap, or the initial rule while the customer has not chosen (the block's rows change in
    // place), turns the arrow; once tapped, the customer's choice stands.
    onOpenChanged: {
        turn.stop()
        turn.from = arrow.rotation
        turn.to = open ? 180 : 0
        turn.duration = 300 * Math.abs(turn.to - turn.from) / 180
        turn.start()
    }

    Component.onCompleted: {
        // Opened from the start: the arrow runs from the middle of its course.
        if (initiallyExpanded) {
            arrow.rotation = 90
            turn.from = 90
            turn.to = 180
            turn.duration = 150
            turn.start()
        }
    }

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: column.implicitHeight

    Rectangle {
        anchors.fill: parent
        color: root.open ? AppTheme.tint : AppTheme.white
    }

    Column {
        id: column
        width: root.width

        Item {
            id: header
            width: parent.width
            height: Math.max(56 * AppScale.heightFactor, titleLoader.implicitHeight + 16)

            Loader {
                id: titleLoader
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: trailing.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: root.title
            }
            Row {
                id: trailing
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                Rectangle {
                    objectName: "osagoCountBadge"
                    visible: root.count !== 0
                    width: 24 * AppScale.widthFactor
                    height: 22 * AppScale.heightFactor
                    anchors.verticalCenter: parent.verticalCenter
                    radius: Math.min(30 * AppScale.radiusFactor, height / 2)
                    color: AppTheme.brand
                    AppText {
                        objectName: "osagoCountText"
                        anchors.centerIn: parent
                        text: String(root.count)
                        textStyle: KitTextStyles.countTextStyle
                        wrapMode: Text.NoWrap
                    }
                }
                Item {
                    visible: root.count !== 0
                    width: 14
                    height: 1
                }
                AppSvg {
                    id: arrow
                    objectName: "osagoExpansionArrow"
                    anchors.verticalCenter: parent.verticalCenter
                    image: Assets.icNotExpanded
                    NumberAnimation on rotation {
                        id: turn
                        running: false
                        easing.type: Easing.InCubic
                        onFinished: root.expanded = root.open
                    }
                }
            }
            AppTapArea {
                accessibleName: root.accessibleName
                objectName: "osagoExpansionHeader"
                anchors.fill: parent
                onClicked: root.toggle()
            }
        }
        Item {
            objectName: "osagoExpansionBody"
            visible: root.open
            x: 16
            width: parent.width - 32
            height: visible ? (root.hasChildren ? body.implicitHeight : empty.implicitHeight) + 6 : 0

            Column {
                id: body
                width: parent.width
                visible: root.hasChildren
            }
            Column {
                id: empty
                objectName: "osagoEmptyDraft"
                width: parent.width
                visible: !root.hasChildren
                AppText {
                    width: parent.width
                    text: qsTr("empty_draft_text")
                    textStyle: AppTextStyle.body2Regular
                    color: AppTheme.lineDark
                }
                Item { width: 1; height: 8 }
                AppSmallButton {
                    objectName: "osagoBuyPolicyButton"
                    text: qsTr("card_buy_police_title")
                    textStyle: MainScreenTextStyles.smallButtonTextStyle
                    onClicked: root.buyTapped()
                }
                Item { width: 1; height: 20 }
            }
        }
        AppDivider {
            objectName: "osagoExpansionDivider"
            visible: !root.expanded
            width: parent.width
            dividerHeight: 0
            thickness: 1
            color: AppTheme.separator
            indent: 16
            endIndent: 16
        }
    }
}
