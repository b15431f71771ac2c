import QtQuick
import Marlevo

// The plate above the lists of the vehicle steps: the category's title and the choices made so
// far (empty ones left out) joined by " • ".
Item {
    id: root
    property var texts: []
    // The vehicle category identifier (a number); unknown ones and none read as special equipment.
    property var categoryId: null

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: plate.height + 28

    Rectangle {
        id: plate
        x: 16
        y: 14
        width: root.width - 32
        height: column.implicitHeight + 32
        radius: 8
        color: AppTheme.tint

        Column {
            id: column
            x: 12
            y: 16
            width: plate.width - 24

            AppText {
                objectName: "nameplateTitle"
                width: parent.width
                text: qsTr(OSAGOKit.vehicleCategoryTitleKey(root.categoryId))
                textStyle: OSAGOTextStyles.modelNameplateTitleTextStyle
            }
            Item {
                width: 1
                height: 4
            }
            AppText {
                objectName: "nameplateText"
                width: parent.width
                text: OSAGOKit.nameplateText(root.texts ? root.texts : [])
                textStyle: OSAGOTextStyles.modelNameplateTextStyle
            }
        }
    }
}
