import QtQuick
import Marlevo

// A pale red plate with the red warning sign and a text.
Rectangle {
    id: root
    property string text

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(sign.height + 4 * AppScale.heightFactor, body.implicitHeight) + 32 * AppScale.heightFactor
    radius: 8 * AppScale.radiusFactor
    color: AppTheme.brandLight

    AppSvg {
        id: sign
        x: 12 * AppScale.widthFactor
        y: 20 * AppScale.heightFactor
        image: Assets.icWarning
        color: AppTheme.brand
        boxWidth: 20 * AppScale.widthFactor
        boxHeight: 20 * AppScale.heightFactor
    }
    AppText {
        id: body
        anchors.left: sign.right
        anchors.leftMargin: 10 * AppScale.widthFactor
        anchors.right: parent.right
        anchors.rightMargin: 10 * AppScale.widthFactor
        y: 16 * AppScale.heightFactor
        text: root.text
        wrapMode: Text.Wrap
    }
}
