import QtQuick
import Marlevo

// Two texts side by side, top-aligned, sharing the width equally with 8 (w) between them.
// `leftComponent`/`rightComponent` replace the texts when given.
Item {
    id: root
    property string leftText
    property string rightText
    property textStyle textStyle: AppTextStyle.body2Regular
    property Component leftComponent: null
    property Component rightComponent: null

    readonly property real half: (width - 8 * AppScale.widthFactor) / 2
    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(leftLoader.implicitHeight, rightLoader.implicitHeight)

    Loader {
        id: leftLoader
        width: root.half
        sourceComponent: root.leftComponent ? root.leftComponent : leftDefault
    }
    Loader {
        id: rightLoader
        x: root.half + 8 * AppScale.widthFactor
        width: root.half
        sourceComponent: root.rightComponent ? root.rightComponent : rightDefault
    }
    Component {
        id: leftDefault
        AppText { text: root.leftText; textFormat: Text.PlainText; textStyle: root.textStyle }
    }
    Component {
        id: rightDefault
        AppText { text: root.rightText; textFormat: Text.PlainText; textStyle: root.textStyle }
    }
}
