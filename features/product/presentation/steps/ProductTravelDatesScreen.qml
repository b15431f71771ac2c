import QtQuick
import Marlevo

// The dates step: the kind tabs (not for a trip in Russia), for several trips the number of days,
// the start and end dates under their masks, and the step's button. The form holds the texts and
// decides the messages, the end field's presence and what the button does.
Item {
    id: screen
    objectName: "ProductTravelDatesScreen"

    required property ProductTravelDatesForm form
    required property ProductDraftCubit drafts
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null
    readonly property list<string> greyTerms: ["Д", "М", "Г", ".", "D", "M", "Y"]

    function sync(): void {
        if (days.text !== screen.form.textOf(ProductTravelDatesForm.Days)) days.text = screen.form.textOf(ProductTravelDatesForm.Days)
        if (start.text !== screen.form.textOf(ProductTravelDatesForm.Start)) start.text = screen.form.textOf(ProductTravelDatesForm.Start)
        if (end.text !== screen.form.textOf(ProductTravelDatesForm.End)) end.text = screen.form.textOf(ProductTravelDatesForm.End)
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    ProductAppBar {
        id: bar
        width: parent.width
        drafts: screen.drafts
        router: screen.router
    }

    Connections {
        target: screen.form
        function onChanged() { screen.sync() }
    }
    Component.onCompleted: screen.sync()

    Flickable {
        id: list
        objectName: "datesList"
        anchors.top: bar.bottom
        anchors.bottom: button.top
        width: parent.width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 16 * AppScale.widthFactor
            width: list.width - 2 * 16 * AppScale.widthFactor
            topPadding: 20 * AppScale.heightFactor
            bottomPadding: 24 * AppScale.heightFactor
            spacing: 12 * AppScale.heightFactor

            AppText {
                width: parent.width
                text: qsTr("policy_parameters").toUpperCase()
                textStyle: AppTextStyle.headline4Medium
            }
            AppText {
                visible: screen.form.inRussia
                width: parent.width
                text: qsTr("are_you_already_abroad.info_russian")
                wrapMode: Text.Wrap
            }
            Rectangle {
                objectName: "kindTabs"
                visible: !screen.form.inRussia
                width: parent.width
                height: 32 * AppScale.heightFactor
                radius: 8 * AppScale.radiusFactor
                color: AppTheme.pageBackground
                Row {
                    anchors.fill: parent
                    Rectangle {
                        readonly property bool current: screen.form.cubit.kindIndex === 0
                        width: parent.width / 2
                        height: parent.height
                        radius: 8 * AppScale.radiusFactor
                        color: current ? AppTheme.brand : "transparent"
                        AppText {
                            Accessible.ignored: true
                            anchors.centerIn: parent
                            text: qsTr("policy_parameters_type.single")
                            color: parent.current ? AppTheme.white : AppTheme.black
                        }
                        AppTapArea {
                            objectName: "kindTab0"
                            anchors.fill: parent
                            accessibleName: qsTr("policy_parameters_type.single")
                            onClicked: screen.form.setKind(0)
                        }
                    }
                    Rectangle {
                        readonly property bool current: screen.form.cubit.kindIndex === 1
                        width: parent.width / 2
                        height: parent.height
                        radius: 8 * AppScale.radiusFactor
                        color: current ? AppTheme.brand : "transparent"
                        AppText {
                            Accessible.ignored: true
                            anchors.centerIn: parent
                            text: qsTr("policy_parameters_type.multiple")
                            color: parent.current ? AppTheme.white : AppTheme.black
                        }
                        AppTapArea {
                            objectName: "kindTab1"
                            anchors.fill: parent
                            accessibleName: qsTr("policy_parameters_type.multiple")
                            onClicked: screen.form.setKind(1)
                        }
                    }
                }
            }
            FormEntryField {
                id: days
                objectName: "daysField"
                visible: screen.form.cubit.multiple
                width: parent.width
                label: qsTr("number_of_insured_days")
                formatters: [AppFormatters.DaysInYear]
                keyboardType: Qt.ImhDigitsOnly
                externalError: screen.form.revision >= 0 ? screen.form.errorOf(ProductTravelDatesForm.Days) : ""
                forcedValidation: screen.form.showErrors
                onEdited: value => screen.form.setText(ProductTravelDatesForm.Days, days.text)
            }
            AppText {
                visible: screen.form.cubit.multiple
                width: parent.width
                text: qsTr("are_you_already_abroad.info_foreign")
                color: AppTheme.inactive
                wrapMode: Text.Wrap
            }
            MaskTextFormField {
                id: start
                objectName: "startField"
                width: parent.width
                label: qsTr("contract_start_date")
                mask: qsTr("enter_date.full")
                highlightedTerms: screen.greyTerms
                formatters: [AppFormatters.BirthDateFormatter]
                inputMethodHints: Qt.ImhDate
                externalError: screen.form.revision >= 0 ? screen.form.errorOf(ProductTravelDatesForm.Start) : ""
                forcedValidation: screen.form.showErrors
                onEdited: value => screen.form.setText(ProductTravelDatesForm.Start, start.text)
            }
            MaskTextFormField {
                id: end
                objectName: "endField"
                visible: screen.form.endVisible
                width: parent.width
                label: qsTr("contract_expiration_date")
                mask: qsTr("enter_date.full")
                highlightedTerms: screen.greyTerms
                formatters: [AppFormatters.BirthDateFormatter]
                inputMethodHints: Qt.ImhDate
                externalError: screen.form.revision >= 0 ? screen.form.errorOf(ProductTravelDatesForm.End) : ""
                forcedValidation: screen.form.showErrors
                onEdited: value => screen.form.setText(ProductTravelDatesForm.End, end.text)
            }
            ProductNameplateWarning {
                visible: screen.form.inRussia
                width: parent.width
                text: qsTr("pmf_covid_russian.info")
            }
        }
    }

    AppLargeButton {
        id: button
        objectName: "furtherButton"
        fillWidth: false
        width: parent.width - 2 * 16 * AppScale.widthFactor
        x: 16 * AppScale.widthFactor
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 * AppScale.heightFactor
        text: screen.form.buttonText
        onClicked: screen.form.further()
    }
}
