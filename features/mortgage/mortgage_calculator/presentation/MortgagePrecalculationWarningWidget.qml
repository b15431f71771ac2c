import QtQuick
import Marlevo

// The plate that says what the insurer will check before issuing: a medical examination, a
// property inspection or both. With neither it takes no space.
Rectangle {
    id: root
    property bool propertyInspection: false
    property bool medicalExamination: false
    readonly property string textKey: root.propertyInspection && root.medicalExamination
        ? "mortgage_precalculation_warning.health_and_property"
        : (root.propertyInspection ? "mortgage_precalculation_warning.property"
           : (root.medicalExamination ? "mortgage_precalculation_warning.health" : ""))

    objectName: "precalculationWarning"
    visible: root.textKey.length > 0
    width: parent ? parent.width : 343 * AppScale.widthFactor
    height: root.visible ? row.implicitHeight + 32 : 0
    radius: 6
    color: AppTheme.brandLight

    Row {
        id: row
        x: 10
        y: 16
        width: parent.width - 20
        spacing: 8
        AppSvg {
            image: Assets.icInfo
            color: AppTheme.brand
        }
        AppText {
            objectName: "precalculationWarningText"
            width: row.width - 32
            text: root.textKey.length > 0 ? qsTr(root.textKey) : ""
            textStyle: AppTextStyle.body2Regular
            color: AppTheme.black
            wrapMode: Text.WordWrap
        }
    }
}
