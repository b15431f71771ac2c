import QtQuick
import Marlevo

// The results page: the contact form, then the preliminary prices with their total and what the
// insurer will check (or the spinner while they run, or the notice when there are none), and the
// button that sends the calculation request. The button rests while the request is on its way.
Item {
    id: screen
    objectName: "MortageCalculatorContactInfoScreen"
    required property MortgageResultsPage page
    property RoutePage routePage: null
    property bool showErrors: false

    Connections {
        target: screen.page
        function onShowFieldErrors() { screen.showErrors = true }
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    MortgageAppBar {
        id: bar
        width: parent.width
        titleKey: "cost_calculation"
        router: screen.routePage ? screen.routePage.router : null
    }

    Flickable {
        id: flick
        objectName: "resultsForm"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: content.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 16 * AppScale.widthFactor
            y: 16
            width: flick.width - 32 * AppScale.widthFactor
            spacing: 12 * AppScale.heightFactor

            MortgageResultsField {
                objectName: "fullNameField"
                page: screen.page
                valueField: MortgageResultsPage.FullName
                label: qsTr("full_name") + "*"
                textCapitalization: "sentences"
                showErrors: screen.showErrors
            }
            MortgageResultsField {
                objectName: "emailField"
                page: screen.page
                valueField: MortgageResultsPage.Email
                label: qsTr("email") + "*"
                keyboardType: Qt.ImhEmailCharactersOnly
                showErrors: screen.showErrors
            }
            MortgageResultsField {
                objectName: "phoneField"
                page: screen.page
                valueField: MortgageResultsPage.Phone
                label: qsTr("phone_number") + "*"
                keyboardType: Qt.ImhDialableCharactersOnly
                formatters: [AppFormatters.PhoneNumberFormatter]
                showErrors: screen.showErrors
            }
            MortgageResultsField {
                objectName: "commentField"
                page: screen.page
                valueField: MortgageResultsPage.Comment
                label: qsTr("comment")
                showErrors: screen.showErrors
            }

            Item { width: 1; height: 20 * AppScale.heightFactor }

            // The prices.
            Column {
                objectName: "prices"
                width: parent.width
                visible: screen.page.block === MortgageResultsPage.Prices
                Repeater {
                    model: screen.page.rows
                    delegate: Item {
                        id: priceRow
                        required property string labelKey
                        required property string price
                        objectName: "priceRow"
                        width: parent ? parent.width : 0
                        height: Math.max(rowLabel.implicitHeight, rowPrice.implicitHeight) + 12
                        AppText {
                            id: rowLabel
                            width: parent.width - rowPrice.implicitWidth - 8
                            text: qsTr(priceRow.labelKey)
                            textStyle: AppTextStyle.body2Regular
                            color: AppTheme.inactive
                            wrapMode: Text.WordWrap
                        }
                        AppText {
                            id: rowPrice
                            objectName: "priceValue"
                            anchors.right: parent.right
                            text: priceRow.price + " " + qsTr("rub").toLowerCase()
                            textStyle: AppTextStyle.body2Bold
                            color: AppTheme.inactive
                        }
                    }
                }
                Item {
                    width: parent.width
                    height: totalText.implicitHeight
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("cost").toUpperCase()
                        textStyle: AppTextStyle.body2Caps
                    }
                    Row {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        AppText {
                            id: totalText
                            objectName: "totalValue"
                            text: screen.page.total
                            textStyle: AppTextStyle.headline2Caps
                        }
                        AppSvg {
                            anchors.verticalCenter: parent.verticalCenter
                            image: Assets.icRub
                            color: AppTheme.black
                        }
                    }
                }
                Item { width: 1; height: 24 * AppScale.heightFactor }
                AppText {
                    width: parent.width
                    text: qsTr("preliminary_calculation_warning")
                    textStyle: AppTextStyle.body2Regular
                    color: AppTheme.inactive
                    wrapMode: Text.WordWrap
                }
                Item { width: 1; height: 24 * AppScale.heightFactor }
                MortgagePrecalculationWarningWidget {
                    propertyInspection: screen.page.propertyInspection
                    medicalExamination: screen.page.needMedical
                }
                Item { width: 1; height: 20 * AppScale.heightFactor }
            }

            AppCircleProgressIndicator {
                objectName: "pricesWaiting"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: screen.page.block === MortgageResultsPage.Waiting
                color: AppTheme.brand
            }

            AppText {
                objectName: "resultsNotice"
                width: parent.width
                visible: screen.page.block === MortgageResultsPage.Notice
                text: qsTr("mortgage_results_notice")
                textStyle: AppTextStyle.body1Regular
                color: AppTheme.inactive
                wrapMode: Text.WordWrap
            }

            AppLargeButton {
                objectName: "drawUpOnlineButton"
                width: parent.width
                visible: screen.page.canDrawUpOnline
                text: qsTr("draw_up_online")
                onClicked: screen.page.drawUpOnline()
            }
            AppLargeButton {
                objectName: "submitButton"
                width: parent.width
                visible: screen.page.block !== MortgageResultsPage.Waiting
                enabled: !screen.page.sending
                text: qsTr("submit_an_application")
                onClicked: screen.page.submit()
            }
        }
    }
}
