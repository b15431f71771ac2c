import QtQuick
import Marlevo

// A group that opens and closes. While `loading` it ignores touches, stays closed and shows a
// shimmer bar instead of its title. The arrow turns half a turn in 300 ms; the divider under a
// closed tile goes only once the opening turn has finished and comes back after the closing one.
Item {
    id: root
    property bool initiallyExpanded: false
    property string title
    property Component titleComponent: null
    property bool loading: false
    default property alias children: body.data

    // Shown content follows `expanded` at once; `open` follows the arrow's animation.
    property bool expanded: initiallyExpanded && !loading
    property bool open: false
    Component.onCompleted: open = expanded
    readonly property bool showsOpen: expanded && !loading

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: column.implicitHeight

    function toggle() {
        if (loading) return
        expanded = !expanded
        turn.to = expanded ? 180 : 0
        turn.restart()
    }

    Rectangle {
        anchors.fill: parent
        color: root.showsOpen ? AppTheme.tint : AppTheme.white
    }

    Column {
        id: column
        width: root.width

        Item {
            id: header
            width: parent.width
            height: Math.max(56 * AppScale.heightFactor, titleLoader.implicitHeight + 16 * AppScale.heightFactor)

            Loader {
                id: titleLoader
                anchors.left: parent.left
                anchors.leftMargin: 16 * AppScale.widthFactor
                anchors.right: arrow.left
                anchors.rightMargin: 8 * AppScale.widthFactor
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: root.loading ? shimmerTitle : (root.titleComponent ? root.titleComponent : plainTitle)
            }
            AppSvg {
                id: arrow
                anchors.right: parent.right
                anchors.rightMargin: 16 * AppScale.widthFactor
                anchors.verticalCenter: parent.verticalCenter
                image: Assets.icNotExpanded
                color: root.loading ? AppTheme.lineLight : AppTheme.lineDark
                rotation: root.initiallyExpanded && !root.loading ? 180 : 0
                RotationAnimation on rotation {
                    id: turn
                    running: false
                    duration: 300
                    easing.type: Easing.InCubic
                    direction: RotationAnimation.Shortest
                    onFinished: root.open = root.expanded
                }
            }
            AppTapArea {
                accessibleName: root.title
                objectName: "expansionHeader"
                anchors.fill: parent
                enabled: !root.loading
                onClicked: root.toggle()
            }
        }
        Column {
            id: body
            objectName: "expansionBody"
            visible: root.showsOpen
            x: 16 * AppScale.widthFactor
            width: parent.width - 2 * 16 * AppScale.widthFactor
            bottomPadding: 6 * AppScale.heightFactor
        }
        AppDivider {
            objectName: "expansionDivider"
            width: parent.width
            visible: !root.open || root.loading
            dividerHeight: 0
            thickness: 1
            color: AppTheme.separator
            indent: 16
            endIndent: 16
        }
    }

    Component {
        id: plainTitle
        AppText {
            Accessible.ignored: true
            text: root.title
            textStyle: AppTextStyle.body1Regular
            color: AppTheme.black
        }
    }
    Component {
        id: shimmerTitle
        Item {
            implicitHeight: 16 * AppScale.heightFactor
            AppShimmer {
                width: 170 * AppScale.heightFactor
                height: 16 * AppScale.heightFactor
            }
        }
    }
}
