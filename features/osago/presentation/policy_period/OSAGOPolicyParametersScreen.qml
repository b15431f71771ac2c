import QtQuick
import Marlevo

// The policy period step: how long the policy runs, from which day, and the end that follows.
// The values, checks and the save are the form's; the page only shows and forwards them.
Item {
    id: screen
    objectName: "OSAGOPolicyParametersScreen"

    required property OSAGOPolicyParametersForm form
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null

    Connections {
        target: screen.form
        function onPeriodPicked() { periodField.interacted = true }
    }

    function save() {
        periodField.validate()
        startField.validate()
        if (endField.visible) endField.validate()
        screen.form.save()
    }

    OSAGOScaffold {
        anchors.fill: parent
        router: screen.router
        outHidden: false
        titleShown: true
        implyLeading: true

        Flickable {
            id: list
            anchors.fill: parent
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                x: 16 * AppScale.widthFactor
                width: list.width - 2 * 16 * AppScale.widthFactor
                topPadding: 24 * AppScale.heightFactor
                bottomPadding: 24 * AppScale.heightFactor
                spacing: 16 * AppScale.heightFactor

                AppText {
                    width: parent.width
                    text: qsTr("policy_parameters").toUpperCase()
                    textStyle: OSAGOTextStyles.policyParametersTitleTextStyle
                }

                FormTextField {
                    id: periodField
                    objectName: "periodField"
                    width: parent.width
                    label: qsTr("insurance_period")
                    text: screen.form.period
                    readOnly: true
                    dropdown: true
                    externalError: screen.form.periodError
                    onTapped: screen.form.openPeriodPicker(screen)
                }

                FormTextField {
                    id: startField
                    objectName: "startField"
                    width: parent.width
                    label: qsTr("insurance_period_start_date")
                    text: screen.form.start
                    formatters: [AppFormatters.BirthDateFormatter]
                    keyboardType: Qt.ImhDate | Qt.ImhDigitsOnly
                    externalError: screen.form.startError
                    onEdited: value => screen.form.start = value
                    // The form may empty the start (a date it cannot use): the field follows.
                    Connections {
                        target: screen.form
                        function onChanged() {
                            if (startField.text !== screen.form.start) startField.text = screen.form.start
                        }
                    }
                }

                FormTextField {
                    id: endField
                    objectName: "endField"
                    width: parent.width
                    visible: screen.form.endVisible
                    label: qsTr("insurance_period_end_date")
                    text: screen.form.end
                    readOnly: true
                    externalError: screen.form.endError
                }

                AppLargeButton {
                    objectName: "saveButton"
                    text: screen.form.isDraft ? qsTr("save") : qsTr("further")
                    buttonHeight: 54
                    onClicked: screen.save()
                }
            }
        }
    }
}
