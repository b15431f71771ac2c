import QtQuick
import QtQuick.Controls
import Marlevo

// The policy period step: how long the policy runs, from which day, and the end that follows.
// The values, checks and the save are the form's; the page only shows and forwards them.
Page {
    id: screen
    objectName: "OSAGOPolicyParametersScreen"

    required property OSAGOPolicyParametersForm form
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null

    background: Rectangle { color: AppTheme.white }

    header: PageAppBar {
        title: qsTr("calculation_osago")
        backgroundColor: AppTheme.pageBackground
        alwaysStyled: true
        backArrow: true
        implyLeading: true
        router: screen.router
        AppText {
            objectName: "outAction"
            text: qsTr("out")
            textStyle: AppTextStyle.make(AppScale.sp(14), 400, 0, "black")
            wrapMode: Text.NoWrap
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: OSAGOExit.show(screen.router)
            }
        }
        Item { width: 16; height: 1 }
    }

    function openPeriodPicker() {
        const handle = Overlays.showItemPicker({ title: qsTr("insurance_period"), items: screen.form.pickerValues,
                                                 initialItem: screen.form.pickerInitialValue() })
        handle.finished.connect(function (cancelled, result) {
            if (cancelled) return
            periodField.interacted = true
            screen.form.period = String(result)
        })
    }

    function save() {
        periodField.validate()
        startField.validate()
        if (endField.visible) endField.validate()
        screen.form.save()
    }

    Flickable {
        id: list
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: AppScale.w(16)
            width: list.width - 2 * AppScale.w(16)
            topPadding: AppScale.h(24)
            bottomPadding: AppScale.h(24)
            spacing: AppScale.h(16)

            AppText {
                width: parent.width
                text: qsTr("policy_parameters").toUpperCase()
                textStyle: AppTextStyle.make(AppScale.sp(14), 700, 0, "black")
            }

            Item {
                width: parent.width
                height: periodField.height
                AppTextField {
                    id: periodField
                    objectName: "periodField"
                    width: parent.width
                    label: qsTr("insurance_period")
                    text: screen.form.period
                    field.readOnly: true
                    validator: function (value) { return screen.form.periodError() }
                    trailing: Component {
                        AppSvg { image: Assets.icDropdown; color: AppTheme.lineDark }
                    }
                }
                MouseArea {
                    objectName: "periodArea"
                    anchors.fill: parent
                    onClicked: screen.openPeriodPicker()
                }
            }

            AppTextField {
                id: startField
                objectName: "startField"
                width: parent.width
                label: qsTr("insurance_period_start_date")
                text: screen.form.start
                inputMethodHints: Qt.ImhDate | Qt.ImhDigitsOnly
                property string previous: screen.form.start
                validator: function (value) { return screen.form.startError() }
                onEdited: value => {
                    const masked = AppFormatters.format("birthDateFormatter", previous, value, field.cursorPosition)
                    if (masked.text !== field.text) {
                        field.text = masked.text
                        field.cursorPosition = masked.cursor
                    }
                    previous = masked.text
                    screen.form.start = masked.text
                }
                // The form may empty the start (a date it cannot use): the field follows.
                Connections {
                    target: screen.form
                    function onChanged() {
                        if (startField.text !== screen.form.start) {
                            startField.text = screen.form.start
                            startField.previous = screen.form.start
                        }
                    }
                }
            }

            AppTextField {
                id: endField
                objectName: "endField"
                width: parent.width
                visible: screen.form.endVisible
                label: qsTr("insurance_period_end_date")
                text: screen.form.end
                field.readOnly: true
                validator: function (value) { return screen.form.endError() }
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
