import QtQuick
import Marlevo

// The support tab: the written appeal and, on Android and iOS, a call to the call centre.
Rectangle {
    id: screen
    objectName: "SupportScreen"
    property RoutePage routePage
    required property ContentPageTools tools
    required property SupportPageActions actions
    readonly property var router: screen.routePage ? screen.routePage.router : null
    color: AppTheme.pageBackground

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("bnb_item_support")
        router: screen.router
    }

    Rectangle {
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; margins: 16 }
        height: tiles.implicitHeight
        radius: 8
        color: AppTheme.white
        Column {
            id: tiles
            width: parent.width
            AppForwardTile {
                objectName: "feedbackTile"
                width: parent.width
                title: qsTr("feedback")
                titleStyle: AppTextStyle.body1Regular.withColor(AppTheme.black)
                onClicked: {
                    screen.tools.sendEvent("Пользователь перешел в Поддержка - Обратная связь")
                    screen.actions.openFeedback(screen.router)
                }
            }
            AppDivider { width: parent.width; dividerHeight: 1; indent: 16; endIndent: 16; visible: screen.tools.mobile }
            AppForwardTile {
                objectName: "callCenterTile"
                width: parent.width
                visible: screen.tools.mobile
                title: qsTr("call_the_call_center")
                leading: Assets.icPhone
                titleStyle: AppTextStyle.body1Regular.withColor(AppTheme.black)
                onClicked: {
                    screen.tools.sendEvent("Пользователь Позвонил в Call-центр Марлево")
                    RoutingUtils.openUrl(screen.tools.callCenterLink, screen)
                }
            }
        }
    }
}
