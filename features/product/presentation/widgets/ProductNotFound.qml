import QtQuick
import Marlevo

// The empty-search view: the picture and "not_everything_found", centred.
Column {
    id: root
    objectName: "productNotFound"
    width: parent ? parent.width : 343 * AppScale.widthFactor
    spacing: 16 * AppScale.heightFactor

    AppSvg {
        anchors.horizontalCenter: parent.horizontalCenter
        image: Assets.icNotFoundItemMap
    }
    AppText {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("not_everything_found")
        textStyle: AppTextStyle.headline3Medium
        color: AppTheme.black
        wrapMode: Text.Wrap
    }
}
