import QtQuick
import Marlevo

// One earlier request: its status and numbers, its dates, the coefficients and who filed it; a
// tap anywhere opens its details.
Rectangle {
    id: card
    property kbmRequestCard entry
    signal opened(string requestNumber)

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: column.implicitHeight + 32 * AppScale.heightFactor
    radius: 12 * AppScale.radiusFactor
    color: AppTheme.white

    readonly property textStyle greyStyle: AppTextStyle.body2Regular.withColor(AppTheme.lineDark)
    readonly property textStyle blackStyle: AppTextStyle.body2Regular.withColor(AppTheme.black)

    Column {
        id: column
        x: 16 * AppScale.widthFactor
        y: 16 * AppScale.heightFactor
        width: card.width - 32 * AppScale.widthFactor
        spacing: 12 * AppScale.heightFactor

        // Header: the status and the numbers, the forward arrow at the right.
        Item {
            width: parent.width
            height: Math.max(numbers.implicitHeight, arrow.implicitHeight)
            Column {
                id: numbers
                anchors.left: parent.left
                anchors.right: arrow.left
                anchors.rightMargin: 8 * AppScale.widthFactor
                spacing: 8 * AppScale.heightFactor
                RequestStatusLabel {
                    objectName: "statusLabel"
                    status: card.entry.status
                    kind: card.entry.statusKind
                }
                AppText {
                    Accessible.ignored: true
                    objectName: "requestNumberText"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: qsTr("request_number") + " " + card.entry.requestNumber
                    textStyle: AppTextStyle.body2Bold.withColor(AppTheme.black)
                }
                AppText {
                    id: rsaNumber
                    objectName: "rsaRequestNumberText"
                    width: parent.width
                    visible: card.entry.hasRsaRequestNumber
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: qsTr("rsa_request_number") + " " + card.entry.rsaRequestNumber
                    textStyle: AppTextStyle.body3Regular.withColor(AppTheme.inactive)
                }
            }
            AppSvg {
                id: arrow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                image: Assets.icForward
            }
        }

        // Dates: the request's and, when closed, the closing one beside it.
        Row {
            width: parent.width
            spacing: 12 * AppScale.widthFactor
            Row {
                id: requestDate
                AppText {
                    id: dateLabel
                    text: qsTr("date_of_request").toLowerCase() + " "
                    textStyle: card.greyStyle
                }
                AppText {
                    id: applicationDate
                    objectName: "applicationDateText"
                    textFormat: Text.PlainText
                    text: card.entry.applicationDate
                    textStyle: card.blackStyle
                }
            }
            AppText {
                id: closingDate
                objectName: "closingDateText"
                width: parent.width - requestDate.width - parent.spacing
                visible: card.entry.hasClosingDate
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: qsTr("closing_date").toLowerCase() + " " + card.entry.closingDate
                textStyle: card.greyStyle
            }
        }

        // The coefficients, two columns.
        Row {
            width: parent.width
            spacing: 8 * AppScale.widthFactor
            Column {
                width: (parent.width - parent.spacing) / 2
                spacing: 4 * AppScale.heightFactor
                AppText {
                    id: kbmDate
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: qsTr("kbm_date") + ": " + card.entry.kbmDate
                    textStyle: card.blackStyle
                }
                AppText {
                    id: disputedKbm
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: qsTr("diputed_kbm") + " " + card.entry.disputedKbm
                    textStyle: card.blackStyle
                }
            }
            Column {
                width: (parent.width - parent.spacing) / 2
                spacing: 4 * AppScale.heightFactor
                AppText {
                    id: expectedKbm
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: qsTr("expected_kbm") + " " + card.entry.expectedKbm
                    textStyle: card.blackStyle
                }
                AppText {
                    id: kbmRsa
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: qsTr("kbm_rsa") + " " + card.entry.kbmRsa
                    textStyle: card.blackStyle
                }
            }
        }

        AppText {
            id: user
            objectName: "userText"
            width: parent.width
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: qsTr("user") + ": " + card.entry.user
            textStyle: card.greyStyle
        }
    }

    AppTapArea {
        objectName: "cardTapArea"
        accessibleName: qsTr("request_number") + " " + card.entry.requestNumber
        accessibleLines: [card.entry.status, card.entry.hasRsaRequestNumber ? rsaNumber.text : "",
            dateLabel.text + applicationDate.text, card.entry.hasClosingDate ? closingDate.text : "",
            kbmDate.text, disputedKbm.text, expectedKbm.text, kbmRsa.text, user.text]
        anchors.fill: parent
        onClicked: card.opened(card.entry.requestNumber)
    }
}
