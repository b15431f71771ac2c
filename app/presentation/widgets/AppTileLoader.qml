import QtQuick
import Marlevo

// The placeholder of an AppListTile while its data loads.
Rectangle {
    id: root
    implicitWidth: parent ? parent.width : AppScale.w(343)
    implicitHeight: AppScale.h(70)
    radius: AppScale.r(8)
    color: AppTheme.white

    Row {
        x: AppScale.w(16)
        width: root.width - 2 * AppScale.w(16)
        height: root.height

        AppShimmer {
            anchors.verticalCenter: parent.verticalCenter
            width: AppScale.w(24)
            height: AppScale.h(24)
        }
        WBox { gap: 8 }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: AppScale.h(2)
            AppShimmer { width: AppScale.w(124); height: AppScale.h(20) }
            AppShimmer { width: AppScale.w(170); height: AppScale.h(16) }
        }
    }
    AppSvg {
        image: Assets.icForward
        anchors.right: parent.right
        anchors.rightMargin: AppScale.w(16)
        y: AppScale.h(19)
    }
}
