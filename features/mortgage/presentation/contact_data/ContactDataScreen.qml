import QtQuick
import Marlevo

// The contact step: e-mail, phone, "further", and the note with the links to the insurance rules
// and the key-information documents of the chosen insurances.
Item {
    id: screen
    objectName: "ContactDataScreen"
    required property ContactDataPage page
    property RoutePage routePage: null

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    MortgageAppBar {
        id: bar
        width: parent.width
        router: screen.routePage ? screen.routePage.router : null
    }

    Flickable {
        id: flick
        objectName: "contactDataForm"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 16 * AppScale.widthFactor
            width: flick.width - 32 * AppScale.widthFactor
            topPadding: 16 * AppScale.heightFactor
            bottomPadding: 24 * AppScale.heightFactor
            spacing: 12 * AppScale.heightFactor

            AppText {
                width: parent.width
                text: qsTr("contact_data").toUpperCase()
                textStyle: AppTextStyle.headline4Medium
            }
            ContactDataField {
                objectName: "emailField"
                page: screen.page
                fieldId: ContactDataPage.Email
                label: qsTr("user_email")
                keyboardType: Qt.ImhEmailCharactersOnly
            }
            ContactDataField {
                objectName: "phoneField"
                page: screen.page
                fieldId: ContactDataPage.Phone
                label: qsTr("phone_number")
                keyboardType: Qt.ImhDialableCharactersOnly
            }
            AppLargeButton {
                objectName: "furtherButton"
                width: parent.width
                buttonHeight: 54
                text: qsTr("onboarding_further_button")
                onClicked: screen.page.further()
            }
            // The rules and KID note; a link without a usable address shows as plain text.
            AppLinkedText {
                id: _KidWidget
                objectName: "kidWidget"
                width: parent.width
                font: AppTextStyle.body3Regular.font
                color: AppTheme.titleText
                linkColor: AppTheme.brand
                readonly property string acquaintance: qsTr("mortgage_insurance_rule.confirm_acquaintance") + " "
                text: qsTr("mortgage_insurance_rule.part_one") + " "
                      + "<a href=\"rules\">" + qsTr("mortgage_insurance_rule.link")
                      + (screen.page.rulesCaption.length > 0 ? " " + screen.page.rulesCaption : "") + "</a> "
                      + (screen.page.showsHealthKid
                         ? _KidWidget.acquaintance + (screen.page.healthKidAvailable
                                                      ? "<a href=\"kid_ns\">" + qsTr("mortgage_insurance_rule.kid_ns") + "</a> "
                                                      : qsTr("mortgage_insurance_rule.kid_ns") + " ")
                         : "")
                      + (screen.page.showsPropertyKid
                         ? _KidWidget.acquaintance + "<a href=\"kid_ipoter\">" + qsTr("mortgage_insurance_rule.kid_ipoter") + "</a> "
                         : "")
                      + qsTr("mortgage_insurance_rule.part_two") + " "
                onLinkActivated: link => {
                    if (link === "rules") screen.page.openRules()
                    else if (link === "kid_ns") screen.page.openHealthKid()
                    else if (link === "kid_ipoter") screen.page.openPropertyKid()
                }
            }
        }
    }
}
