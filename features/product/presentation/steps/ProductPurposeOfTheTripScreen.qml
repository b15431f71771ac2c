import QtQuick
import Marlevo

// The purpose step: four radio rows, for a working trip the profession field (a tap opens the
// searchable picker), and the step's button. The form decides the class and what the button does.
Item {
    id: screen
    objectName: "ProductPurposeOfTheTripScreen"

    required property ProductPurposeOfTheTripForm form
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

    Column {
        id: content
        anchors.top: bar.bottom
        x: 16 * AppScale.widthFactor
        width: parent.width - 2 * 16 * AppScale.widthFactor
        topPadding: 20 * AppScale.heightFactor

        AppText {
            width: parent.width
            bottomPadding: 8 * AppScale.heightFactor
            text: qsTr("purpose_of_the_trip_title").toUpperCase()
            textStyle: AppTextStyle.headline4Medium
        }
        ProductRadioBox {
            objectName: "purposeRow0"
            width: parent.width
            title: screen.form.labels[0]
            index: 0
            isSelected: screen.form.cubit.selectedIndex === 0
            onTapped: i => screen.form.tapRow(i)
        }
        AppDivider {
            width: parent.width
            dividerHeight: 1
        }
        ProductRadioBox {
            objectName: "purposeRow1"
            width: parent.width
            title: screen.form.labels[1]
            index: 1
            isSelected: screen.form.cubit.selectedIndex === 1
            onTapped: i => screen.form.tapRow(i)
        }
        AppDivider {
            width: parent.width
            dividerHeight: 1
        }
        ProductRadioBox {
            objectName: "purposeRow2"
            width: parent.width
            title: screen.form.labels[2]
            index: 2
            isSelected: screen.form.cubit.selectedIndex === 2
            onTapped: i => screen.form.tapRow(i)
        }
        AppDivider {
            width: parent.width
            dividerHeight: 1
        }
        ProductRadioBox {
            objectName: "purposeRow3"
            width: parent.width
            title: screen.form.labels[3]
            index: 3
            isSelected: screen.form.cubit.selectedIndex === 3
            onTapped: i => screen.form.tapRow(i)
        }
        AppDivider {
            width: parent.width
            dividerHeight: 1
        }
        Item {
            width: 1
            height: 12 * AppScale.heightFactor
        }
        FormEntryField {
            id: profession
            objectName: "professionField"
            visible: screen.form.cubit.showTextForm
            width: parent.width
            label: qsTr("profession")
            readOnly: true
            dropdown: true
            text: screen.form.profession
            onTapped: screen.form.openProfessionPicker()
        }
    }

    AppLargeButton {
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
