import QtQuick
import QtQuick.Controls.Basic
import Marlevo

// The search over the screen's places: the chips as on the screen, the search field in the app
// bar, the results; a tapped result goes back with that place.
Rectangle {
    id: screen
    objectName: "mapSearchScreen"
    property RoutePage routePage
    required property MapSearchController controller
    readonly property MapCubit places: controller.mapCubit
    color: AppTheme.white

    PageAppBar {
        id: appBar
        width: parent.width
        backArrow: true
        alwaysStyled: true
        backgroundColor: AppTheme.white
        router: screen.routePage ? screen.routePage.router : null
    }
    TextField {
        id: field
        objectName: "mapSearchField"
        anchors { left: parent.left; leftMargin: 56; right: parent.right; rightMargin: 16; verticalCenter: appBar.verticalCenter }
        placeholderText: qsTr("enter_your_request")
        placeholderTextColor: AppTheme.inactive
        font: AppTextStyle.body1Regular.font
        color: AppTheme.black
        background: Item {}
        focus: true
        Accessible.name: qsTr("enter_your_request")
        // Typed or set by assistive technology or voice input alike.
        onTextChanged: screen.places.updateRequestText(text)
        Component.onCompleted: forceActiveFocus()
    }

    FilterBar {
        id: chips
        anchors { left: parent.left; right: parent.right; top: appBar.bottom }
        visible: screen.controller.filterCubit.ready
        height: visible ? 45 * AppScale.heightFactor : 0
        filterCubit: screen.controller.filterCubit
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: chips.bottom; bottom: parent.bottom }
        AppProgressIndicator { anchors.centerIn: parent; visible: screen.places.loading }

        Column {
            objectName: "notFound"
            anchors.centerIn: parent
            spacing: 16
            visible: !screen.places.loading && screen.controller.searchedPlaces.count === 0
            AppSvg { anchors.horizontalCenter: parent.horizontalCenter; image: "res/assets/svg/ic_not_found_item_map.svg" }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("not_everything_found"); textStyle: MapTextStyles.notFoundText }
        }

        ListView {
            objectName: "searchResults"
            anchors.fill: parent
            visible: !screen.places.loading && count > 0
            clip: true
            model: screen.controller.searchedPlaces
            delegate: Item {
                id: result
                required property int index
                required property mapPlaceCard card
                width: ListView.view.width
                height: info.implicitHeight + 16
                InfoMapEntityItem { id: info; x: 16; y: 16; width: parent.width - 32; card: result.card }
                AppTapArea { accessibleName: qsTr("a11y.show_on_map") + " " + result.card.title; anchors.fill: parent; onClicked: screen.controller.choose(result.index) }
            }
        }
    }
}
