import QtQuick
import Marlevo

// A place as the list, the search and the picked place's card show it. `card` holds the lines
// already decided (placeCard): an empty text is a line not shown.
Column {
    id: root
    required property mapPlaceCard card
    width: parent ? parent.width : 0

    function htmlEscaped(s) { return String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;") }

    component RowItem: Row {
        property string icon
        property string label
        spacing: 8
        AppSvg {
            anchors.verticalCenter: parent.verticalCenter
            image: parent.icon
            boxWidth: 20 * AppScale.widthFactor
            boxHeight: 20 * AppScale.widthFactor
        }
        AppText { anchors.verticalCenter: parent.verticalCenter; text: parent.label; textStyle: MapTextStyles.choicerInActive; wrapMode: Text.NoWrap }
    }
    component ItemContacts: Column {
        property string title
        property string hours
        property string phone
        width: root.width
        Item { width: 1; height: 8 }
        AppText {
            width: parent.width
            textFormat: Text.StyledText
            // Both parts are escaped: hours come from the server.
            text: "<b>" + root.htmlEscaped(parent.title) + ": </b>" + root.htmlEscaped(parent.hours)
            textStyle: MapTextStyles.itemSubtitle
        }
        Item { width: 1; height: 8; visible: parent.phone !== "" }
        AppText { width: parent.width; visible: parent.phone !== ""; text: parent.phone; textStyle: MapTextStyles.bottomPhones }
    }

    AppText {
        objectName: "placeTitle"
        width: parent.width
        text: root.card.title
        textStyle: MapTextStyles.bottomTitle
        maximumLineCount: 3
    }
    Item { width: 1; height: 16 }
    Row {
        visible: root.card.isOffice && (root.card.salesBadge || root.card.settlementBadge)
        spacing: 8
        RowItem { visible: root.card.salesBadge; icon: "res/assets/svg/ic_offices.svg"; label: qsTr("sales_offices") }
        RowItem { visible: root.card.settlementBadge; icon: "res/assets/svg/ic_purse.svg"; label: qsTr("settlement_offices") }
    }
    ItemContacts {
        visible: root.card.isOffice && root.card.clientsHours !== ""
        title: qsTr("receiving_clients"); hours: root.card.clientsHours; phone: root.card.clientsPhone
    }
    ItemContacts {
        visible: root.card.isOffice && root.card.ubitkiHours !== ""
        title: qsTr("settlement_of_losses"); hours: root.card.ubitkiHours; phone: root.card.ubitkiPhone
    }
    Item { width: 1; height: 10; visible: root.card.address !== "" }
    AppText { objectName: "placeAddress"; width: parent.width; visible: root.card.address !== ""; text: root.card.address; textStyle: MapTextStyles.bottomSubTitle; maximumLineCount: 2 }
    Item { width: 1; height: 10; visible: root.card.phone !== "" }
    AppText { width: parent.width; visible: root.card.phone !== ""; text: root.card.phone; textStyle: MapTextStyles.bottomPhones; maximumLineCount: 2 }
    Item { width: 1; height: 8 * AppScale.heightFactor; visible: root.card.description !== "" }
    AppText { width: parent.width; visible: root.card.description !== ""; text: root.card.description; textStyle: MapTextStyles.bottomSubTitle }
    Item { width: 1; height: 10; visible: root.card.appointmentUrl !== "" }
    AppLargeButton {
        objectName: "appointmentButton"
        visible: root.card.appointmentUrl !== ""
        fillWidth: false
        buttonHeight: 32
        textStyle: AppTextStyle.body2Regular
        text: qsTr("make_an_appointment")
        Accessible.name: qsTr("make_an_appointment")
        onClicked: RoutingUtils.openUrl(root.card.appointmentUrl, root)
    }
    Item { width: 1; height: 30 }
}
