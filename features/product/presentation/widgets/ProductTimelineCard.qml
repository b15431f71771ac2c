import QtQuick
import Marlevo

// One step of the travel timeline: the caption, the answer (or a no-data text) with its suffix,
// and a forward arrow. A card that is not enabled ignores taps, hides the arrow and is dimmed.
Item {
    id: root
    property string title
    property string value
    property string suffix
    property real bottomPadding: 0
    signal tapped()

    implicitWidth: parent ? parent.width : 311 * AppScale.widthFactor
    implicitHeight: card.height + bottomPadding * AppScale.heightFactor

    Rectangle {
        id: card
        objectName: "timelineCard"
        Accessible.role: Accessible.Button
        Accessible.name: root.title
        Accessible.onPressAction: if (root.enabled) root.tapped()
        width: root.width
        height: column.implicitHeight + 24 * AppScale.heightFactor
        radius: 8 * AppScale.radiusFactor
        color: AppTheme.pageBackground

        Column {
            id: column
            x: 16 * AppScale.widthFactor
            y: 12 * AppScale.heightFactor
            width: parent.width - x - arrow.width - 24 * AppScale.widthFactor
            spacing: 4 * AppScale.heightFactor
            opacity: root.enabled ? 1 : 0.7
            AppText {
                Accessible.ignored: true
                objectName: "timelineCardTitle"
                width: parent.width
                text: root.title
                textStyle: AppTextStyle.body3Caps
                color: AppTheme.lineDark
            }
            Row {
                width: parent.width
                AppText {
                    objectName: "timelineCardValue"
                    width: Math.min(implicitWidth, parent.width - suffixText.implicitWidth)
                    text: root.value
                    textStyle: AppTextStyle.body2Regular
                }
                AppText {
                    id: suffixText
                    text: root.suffix
                    font.family: "Roboto"
                    textStyle: AppTextStyle.body2Regular
                    wrapMode: Text.NoWrap
                }
            }
        }
        AppSvg {
            id: arrow
            visible: root.enabled
            anchors.right: parent.right
            anchors.rightMargin: 16 * AppScale.widthFactor
            anchors.verticalCenter: parent.verticalCenter
            image: Assets.icForward
            color: AppTheme.lineDark
        }
        TapHandler {
            enabled: root.enabled
            onTapped: root.tapped()
        }
    }
}
