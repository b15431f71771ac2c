import QtQuick
import Marlevo

// One traveller: the numbered heading, the switch that makes the traveller the policyholder
// (where offered), the name, the birth date, the gender and "save". The form object decides.
Item {
    id: screen
    objectName: "ProductTravelerScreen"

    required property ProductTravelerForm form
    required property ProductDraftCubit drafts
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null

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

    Flickable {
        id: list
        objectName: "travelerList"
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
            spacing: 16 * AppScale.heightFactor

            AppText {
                width: parent.width
                text: (qsTr("is_insured") + " " + screen.form.number).toUpperCase()
                textStyle: AppTextStyle.headline4Medium
            }
            AppSwitchTile {
                objectName: "insuredSwitch"
                visible: screen.form.showSwitch
                width: parent.width
                label: qsTr("the_insured_is_the_insured")
                value: screen.form.isInsured
                onToggled: on => screen.form.setInsured(on)
            }
            ProductTravelerField {
                objectName: "travelerFullName"
                width: parent.width
                form: screen.form
                fieldId: ProductTravelerForm.Name
                label: screen.form.inRussia ? qsTr("full_name") : qsTr("surname_and_name_in_latin")
                textCapitalization: "words"
            }
            ProductTravelerField {
                objectName: "travelerBirthDate"
                width: parent.width
                form: screen.form
                fieldId: ProductTravelerForm.BirthDate
                label: qsTr("date_of_birth")
                isDate: true
                maxLength: 10
                keyboardType: Qt.ImhPreferNumbers
            }
            ProductSwitchGender {
                objectName: "travelerGender"
                width: parent.width
                male: screen.form.male
                female: screen.form.female
                invalid: screen.form.genderError
                isDisabled: screen.form.isInsured
                onChosen: isMale => screen.form.chooseGender(isMale)
            }
        }
    }

    AppLargeButton {
        id: button
        objectName: "travelerSave"
        fillWidth: false
        width: parent.width - 2 * 16 * AppScale.widthFactor
        x: 16 * AppScale.widthFactor
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 * AppScale.heightFactor
        text: qsTr("save")
        onClicked: screen.form.save()
    }
}
