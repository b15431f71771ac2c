import QtQuick
import Marlevo

// The title of an OSAGO step across the full width.
Item {
    id: root
    property string text

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: label.implicitHeight + 36

    AppText {
        id: label
        objectName: "osagoStepTitle"
        x: 16
        y: 18
        width: root.width - 32
        text: root.text
        textStyle: OSAGOTextStyles.screenTitleTextStyle
    }
}
