import QtQuick
import Marlevo

// The placeholder of an AppListTile while its data loads.
Rectangle {
    id: root
    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: 70 * AppScale.heightFactor
    radius: 8 * AppScale.radiusFactor
    color: AppTheme.white

    Row {
        x: 16 * AppScale.widthFactor
        width: root.width - 2 * 16 * AppScale.widthFactor
        height: root.height

        AppShimmer {
            anchors.verticalCenter: parent.verticalCenter
            width: 24 * AppScale.widthFactor
            height: 24 * AppScale.heightFactor
        }
        WBox { gap: 8 }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2 * AppScale.heightFactor
            AppShimmer { width: 124 * AppScale.widthFactor; height: 20 * AppScale.heightFactor }
            AppShimmer { width: 170 * AppScale.widthFactor; height: 16 * AppScale.heightFactor }
        }
    }
    AppSvg {
        image: Assets.icForward
        anchors.right: parent.right
        anchors.rightMargin: 16 * AppScale.widthFactor
        y: 19 * AppScale.heightFactor
    }
}
