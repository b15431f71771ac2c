import QtQuick
import Marlevo

// The clinics of the medical policy on the map and in a list; back leads to the cabinet screen.
Rectangle {
    id: screen
    objectName: "clinicsScreen"
    property RoutePage routePage
    required property MapScreenController controller
    color: AppTheme.white
    focus: true
    Keys.onBackPressed: (event) => { screen.controller.systemBack(); event.accepted = true }

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("list_of_clinics")
        router: screen.routePage ? screen.routePage.router : null
        leading: Component {
            Item {
                objectName: "clinicsBack"
                width: 56; height: 56
                AppSvg { anchors.centerIn: parent; image: Assets.icArrowBack; boxWidth: 7.78; boxHeight: 12.73 }
                AppTapArea { accessibleName: qsTr("a11y.back"); anchors.fill: parent; onClicked: screen.controller.goBack() }
            }
        }
        Item {
            objectName: "searchAction"
            width: 48; height: 56
            AppSvg { anchors.centerIn: parent; image: "res/assets/svg/ic_search.svg"; boxWidth: 18 * AppScale.widthFactor; boxHeight: 18 * AppScale.widthFactor }
            AppTapArea { accessibleName: qsTr("search"); anchors.fill: parent; onClicked: screen.controller.openSearch() }
        }
    }

    MapScreenBody {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        controller: screen.controller
    }
}
