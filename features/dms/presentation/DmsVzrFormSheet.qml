import QtQuick
import Marlevo

// The travel-policy form in a bottom sheet: the insured's name in Latin letters, checked while
// typing; the button is enabled only for a valid name. The sheet closes itself when the order
// has its answer (ordered or refused); a transport failure leaves it open.
Column {
    id: sheet
    objectName: "DmsVzrFormSheet"
    property ModalHandle modal
    required property LKDmsViewModel viewModel
    width: parent ? parent.width : 343
    spacing: 16

    Connections {
        target: sheet.viewModel
        function onVzrOrderAnswered() { if (sheet.modal) sheet.modal.close(true) }
    }

    AppText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("get_a_travel_policy")
        textStyle: DMSStyleText.modalBottomTileTextStyle
    }
    AppTextField {
        id: nameField
        objectName: "latinNameField"
        width: parent.width
        label: qsTr("latin_full_name")
        textStyle: AppTextStyle.body2Regular
        validatorKind: AppValidators.LatinFullName
    }
    AppLargeButton {
        objectName: "getPolicyButton"
        width: parent.width
        buttonHeight: 54
        text: qsTr("get_a_policy")
        enabled: sheet.viewModel.isLatinName(nameField.text) && !sheet.viewModel.vzrOrderWaiting
        onClicked: if (nameField.validate()) sheet.viewModel.orderTravelPolicy(nameField.text)
    }
    Item { width: 1; height: 16 }
}
