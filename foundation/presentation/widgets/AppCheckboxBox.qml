import QtQuick
import Marlevo

// A checkbox with a tappable label. Controlled: it shows `checked` as the caller holds it; a
// tap on the box or the label reports the other value through `toggled`, and the caller passes
// it back in. So a rebuilt box never shows "unticked" while the caller holds "ticked".
Item {
    id: root
    property bool checked: false
    property string text
    // Where the text alone would name two boxes alike.
    property string accessibleName: text
    property textStyle textStyle: AppTextStyle.body2Regular
    property Component label: null
    signal toggled(bool value)

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(box.height, labelLoader.implicitHeight)

    Rectangle {
        id: box
        objectName: "checkboxBox"
        width: 18 * AppScale.widthFactor
        height: 18 * AppScale.heightFactor
        anchors.verticalCenter: parent.verticalCenter
        radius: 2
        color: root.checked ? AppTheme.brand : AppTheme.white
        border.width: root.checked ? 0 : 2
        border.color: AppTheme.lineDark
        AppSvg {
            anchors.centerIn: parent
            visible: root.checked
            image: Assets.icCheck
            color: AppTheme.white
            boxWidth: parent.width - 2
            boxHeight: parent.height - 2
        }
    }
    Loader {
        id: labelLoader
        objectName: "checkboxLabel"
        anchors.left: box.right
        anchors.leftMargin: 11 * AppScale.widthFactor
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.label ? root.label : defaultLabel
    }
    // One check box for the box and its label, named by the text: a screen reader meets it once.
    // It reaches 8 beyond the box, as a finger does.
    AppCheckTapArea {
        accessibleName: root.accessibleName
        checked: root.checked
        anchors.fill: parent
        anchors.leftMargin: -8
        anchors.topMargin: -8
        anchors.bottomMargin: -8
        onClicked: root.toggled(!root.checked)
    }
    Component {
        id: defaultLabel
        AppText {
            Accessible.ignored: true
            text: root.text
            textStyle: root.textStyle
        }
    }
}
