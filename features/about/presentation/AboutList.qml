import QtQuick
import Marlevo

// The licence and the insurer's site, each a row with a divider under it.
Column {
    id: list
    required property ContentPageTools tools
    // The item the links are opened from.
    property Item linkItem: null

    readonly property var rowPadding: ({ left: 16 * AppScale.widthFactor, top: 20 * AppScale.heightFactor,
                                         right: 16 * AppScale.widthFactor, bottom: 20 * AppScale.heightFactor })
    readonly property textStyle rowStyle: AppTextStyle.body1Regular.withColor(AppTheme.black)

    AppForwardTile {
        objectName: "licenseTile"
        width: parent.width
        title: qsTr("license")
        padding: list.rowPadding
        titleMargin: AppEdgeInsets.zero
        titleStyle: list.rowStyle
        onClicked: RoutingUtils.openUrl(list.tools.licenseUrl, list.linkItem)
    }
    AppDivider { width: parent.width; dividerHeight: 1; indent: 16; endIndent: 16 }
    AppForwardTile {
        objectName: "siteTile"
        width: parent.width
        title: qsTr("go_to_the_site")
        padding: list.rowPadding
        titleMargin: AppEdgeInsets.zero
        titleStyle: list.rowStyle
        onClicked: RoutingUtils.openUrl(list.tools.siteUrl, list.linkItem)
    }
    AppDivider { width: parent.width; dividerHeight: 1; indent: 16; endIndent: 16 }
}
