import QtQuick
import Marlevo

// The birth-date card of one insured person in the number-and-age step: the numbered heading, the
// date field (at most 10 characters, no date after today) and the basket that removes the card.
Rectangle {
    id: root
    property int position: 0
    property string initialText
    // Every field shows its message (the step's button was refused).
    property bool showErrors: false
    signal removeRequested()
    signal edited(string text)

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: column.implicitHeight + 32
    radius: 8 * AppScale.radiusFactor
    color: AppTheme.pageBackground

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32 - basket.width - 8
        spacing: 8
        AppText {
            objectName: "insuredCardTitle"
            width: parent.width
            text: Loc.revision >= 0 ? Loc.plural("product_insured", root.position + 1, [String(root.position + 1)]).toUpperCase() : ""
            textStyle: AppTextStyle.body3Caps
            color: AppTheme.lineDark
        }
        FormEntryField {
            id: field
            objectName: "insuredBirthDate"
            width: parent.width
            label: qsTr("date_of_birth")
            isDate: true
            maxLength: 10
            initialValue: root.initialText
            externalError: ProductFields.birthdayMessage(field.text)
            keyboardType: Qt.ImhPreferNumbers
            forcedValidation: root.showErrors
            onTextChanged: root.edited(field.text)
        }
    }
    Item {
        id: basket
        anchors.right: parent.right
        anchors.top: parent.top
        width: 48
        height: 48
        AppSvg {
            anchors.centerIn: parent
            image: Assets.icBasket
            color: AppTheme.brand
        }
        AppTapArea {
            accessibleName: qsTr("delete")
            anchors.fill: parent
            onClicked: root.removeRequested()
        }
    }
}
