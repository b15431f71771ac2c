import QtQuick
import Marlevo

// The insurer's offices on the map and in a list.
Rectangle {
    id: screen
    objectName: "officesScreen"
    property RoutePage routePage
    required property MapScreenController controller
    color: AppTheme.white
    focus: true
    Keys.onBackPressed: (event) => { screen.controller.systemBack(); event.accepted = true }

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("offices")
        titleStyle: AppTextStyle.body1Bold.withColor(AppTheme.black)
        backArrow: true
        router: screen.routePage ? screen.routePage.router : null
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
