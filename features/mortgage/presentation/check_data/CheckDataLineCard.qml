import QtQuick
import Marlevo

// One numbered line of the check list: the number badge with a connector down to the next line,
// beside it a card with the title, the description (two lines at most) and a forward arrow.
Item {
    id: line
    required property int index
    required property int number
    required property string titleKey
    required property string description
    required property bool hasLine
    required property bool tappable
    signal tapped(int index)

    objectName: "checkLine" + number
    width: parent ? parent.width : 0
    height: card.height + (hasLine ? 12 * AppScale.heightFactor : 0)

    AppSvg {
        id: badge
        // Drawn in the brand red already: a tint would paint over the number.
        image: "res/assets/svg/ic_timeline_number_" + (line.number >= 1 && line.number <= 6 ? line.number : 1) + ".svg"
        boxWidth: 24 * AppScale.radiusFactor
        boxHeight: 24 * AppScale.radiusFactor
    }
    Rectangle {
        objectName: "checkLineConnector"
        visible: line.hasLine
        anchors.horizontalCenter: badge.horizontalCenter
        y: badge.height + 4 * AppScale.heightFactor
        width: 1 * AppScale.widthFactor
        height: Math.max(0, line.height - y - 4 * AppScale.heightFactor)
        color: AppTheme.brand
    }
    Rectangle {
        id: card
        x: badge.width + 12 * AppScale.widthFactor
        width: line.width - x
        height: texts.implicitHeight + 24 * AppScale.heightFactor
        radius: 12 * AppScale.radiusFactor
        color: AppTheme.tint

        Column {
            id: texts
            x: 16 * AppScale.widthFactor
            y: 12 * AppScale.heightFactor
            width: card.width - x - arrow.width - 24 * AppScale.widthFactor
            spacing: 4 * AppScale.heightFactor
            AppText {
                Accessible.ignored: true
                width: parent.width
                text: qsTr(line.titleKey).toUpperCase()
                textStyle: AppTextStyle.body3Caps
                color: AppTheme.inactive
            }
            AppText {
                objectName: "checkLineDescription"
                width: parent.width
                text: line.description
                textFormat: Text.PlainText
                textStyle: AppTextStyle.body2Regular
                maximumLineCount: 2
                elide: Text.ElideRight
                wrapMode: Text.Wrap
            }
        }
        AppSvg {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: 12 * AppScale.widthFactor
            anchors.verticalCenter: parent.verticalCenter
            image: Assets.icForward
            color: AppTheme.lineDark
        }
        AppTapArea {
            accessibleName: qsTr(line.titleKey)
            accessibleLines: [line.description]
            anchors.fill: parent
            enabled: line.tappable
            onClicked: line.tapped(line.index)
        }
    }
}
