import QtQuick
import Marlevo

// The coefficient step: the current and the right coefficient (each picked from the list) and
// the recalculation date; "complete" checks the date first, then the fields, and opens the
// contact step.
Rectangle {
    id: screen
    objectName: "KBMRequestFormKBMInfoScreen"
    property RoutePage routePage: null
    required property KBMRequestFormKBMInfo form
    readonly property var router: routePage ? routePage.router : null
    color: AppTheme.white

    KBMFormAppBar {
        id: appBar
        router: screen.router
    }

    Flickable {
        id: page
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: button.top }
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 16 * AppScale.widthFactor
            width: page.width - 32 * AppScale.widthFactor
            topPadding: 24 * AppScale.heightFactor
            bottomPadding: 24 * AppScale.heightFactor
            spacing: 8 * AppScale.heightFactor

            AppText {
                width: parent.width
                text: qsTr("kbm_information").toUpperCase() + ":"
                textStyle: AppTextStyle.body3Caps.withColor(AppTheme.lineDark)
            }
            KBMTextFormField {
                objectName: "currentKbmField"
                width: parent.width
                label: qsTr("current_kbm")
                value: screen.form.kbmOld
                readOnly: true
                pickerArrow: true
                validatorKind: AppValidators.EmptyFieldValidator
                forcedValidation: screen.form.validated
                onTapped: screen.form.openOptions(KBMRequestFormKBMInfo.CurrentKbm)
            }
            KBMTextFormField {
                objectName: "realKbmField"
                width: parent.width
                label: qsTr("real_kbm")
                value: screen.form.kbmNew
                readOnly: true
                pickerArrow: true
                validatorKind: AppValidators.EmptyFieldValidator
                forcedValidation: screen.form.validated
                onTapped: screen.form.openOptions(KBMRequestFormKBMInfo.RealKbm)
            }
            KBMTextFormField {
                objectName: "kbmDateField"
                width: parent.width
                label: qsTr("kbm_recalculation_date")
                value: screen.form.kbmDate
                formatters: [AppFormatters.BirthDateFormatter]
                keyboardType: Qt.ImhDigitsOnly
                externalError: screen.form.kbmDateError
                forcedValidation: screen.form.validated
                onEdited: text => screen.form.setDate(text)
            }
        }
    }

    AppLargeButton {
        id: button
        objectName: "completeButton"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 * AppScale.widthFactor }
        fillWidth: false
        text: qsTr("complete")
        onClicked: screen.form.complete()
    }
}
