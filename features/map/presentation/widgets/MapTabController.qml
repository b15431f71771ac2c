import QtQuick
import QtQuick.Layouts
import Marlevo

// The map and list tabs with the picked place's card. A tap on a tab closes the card (and so
// clears the pick); a pick brings the map tab forward. Tabs change only by the bar or by code.
Item {
    id: root
    required property MapScreenController controller
    readonly property MapActionCubit actions: controller.mapActionCubit
    property int currentIndex: 0

    Connections {
        target: root.actions
        function onCurrentEntityChanged() {
            if (root.actions.hasCurrentEntity) root.currentIndex = 0
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: root.currentIndex
        AppMap {
            objectName: "mapTab"
            controller: root.controller.map
        }
        Item {
            objectName: "listTab"
            MapList {
                anchors { fill: parent; topMargin: 60; bottomMargin: 20 }
                model: root.controller.filteredPlaces
                onPicked: (row) => {
                    root.currentIndex = 0
                    root.actions.pickFilteredAt(row)
                }
            }
        }
    }

    // The tab bar over the tabs.
    Rectangle {
        id: tabBar
        objectName: "mapTabBar"
        x: 16; y: 16
        width: parent.width - 32
        height: 32 * AppScale.heightFactor
        radius: 8
        color: AppTheme.pageBackground
        Row {
            anchors.fill: parent
            Repeater {
                model: [qsTr("map"), qsTr("list")]
                Rectangle {
                    id: tab
                    required property int index
                    required property string modelData
                    readonly property bool selected: root.currentIndex === index
                    objectName: index === 0 ? "mapTabButton" : "listTabButton"
                    width: tabBar.width / 2
                    height: tabBar.height
                    radius: 8
                    color: tab.selected ? AppTheme.brand : "transparent"
                    AppText {
                        Accessible.ignored: true
                        anchors.centerIn: parent
                        text: tab.modelData
                        wrapMode: Text.NoWrap
                        textStyle: MapTextStyles.title
                        color: tab.selected ? AppTheme.white : AppTheme.black
                    }
                    AppTapArea {
                        accessibleName: tab.modelData
                        accessibleRole: Accessible.PageTab
                        Accessible.selected: tab.selected
                        anchors.fill: parent
                        onClicked: {
                            root.actions.clearCurrentEntity()
                            root.currentIndex = tab.index
                        }
                    }
                }
            }
        }
    }

    // The picked place's card: a sheet inside the page that leaves the map usable above it.
    Rectangle {
        id: card
        objectName: "placeCard"
        visible: root.actions.hasCurrentEntity
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.min(cardContent.implicitHeight + 32 + 16, parent.height * 0.7)
        radius: 8 * AppScale.radiusFactor
        color: AppTheme.white
        // Square the bottom corners.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.radius
            color: parent.color
        }
        // not a tappable: taps on the card stay on it and do not reach the map under it
        MouseArea { anchors.fill: parent }
        AppSvg {
            id: handle
            objectName: "placeCardHandle"
            y: 16
            anchors.horizontalCenter: parent.horizontalCenter
            image: "res/assets/svg/ic_home_indicator.svg"
            boxHeight: 5
            // Dragging the handle down or tapping it closes the card; so does its press action,
            // which comes without a pointer.
            AppTapArea {
                accessibleName: qsTr("a11y.close")
                anchors.fill: parent
                anchors.margins: -12
                property real startY: 0
                onPressed: (mouse) => startY = mouse.y
                onReleased: (mouse) => { if (mouse.y - startY > 20) root.actions.clearCurrentEntity() }
                onClicked: (mouse) => { if (!mouse || Math.abs(mouse.y - startY) < 4) root.actions.clearCurrentEntity() }
            }
        }
        Flickable {
            anchors { fill: parent; topMargin: 32; leftMargin: 16; rightMargin: 16; bottomMargin: 0 }
            contentHeight: cardContent.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            InfoMapEntityItem {
                id: cardContent
                width: parent.width
                card: root.controller.currentCard
            }
        }
    }
}
