import QtQuick
import Marlevo

// The cabinet policy's details: name, policy number, end date and policyholder; an absent value
// reads "not_found".
Rectangle {
    id: screen
    objectName: "DmsProfileDetailsScreen"
    property RoutePage routePage
    required property DmsLkGlobalCubit cabinet
    required property DmsAuthGlobalCubit session
    color: AppTheme.pageBackground

    function valueOrNotFound(value: string): string { return value === "" ? qsTr("not_found") : value }

    component DetailsListTile: Column {
        property string label
        property string value
        width: parent ? parent.width : 0
        spacing: 4
        AppText { width: parent.width; text: parent.label; textStyle: DMSStyleText.labelTextStyle }
        AppText { width: parent.width; text: parent.value; textStyle: DMSStyleText.largeTextStyle }
    }

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("policy") + " №" + screen.session.agrId
        backArrow: true
        router: screen.routePage ? screen.routePage.router : null
    }

    Flickable {
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: card.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Rectangle {
            id: card
            objectName: "dmsPolicyDetails"
            x: 16
            y: 16
            width: parent.width - 32
            height: details.implicitHeight + 32
            radius: 8 * AppScale.radiusFactor
            color: AppTheme.white
            Column {
                id: details
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16
                AppText { text: qsTr("policy_data").toUpperCase(); textStyle: DMSStyleText.labelCapsTextStyle }
                DetailsListTile {
                    objectName: "detailsFullName"
                    label: qsTr("full_name").toUpperCase() + ":"
                    value: screen.valueOrNotFound(screen.cabinet.policyFullName)
                }
                DetailsListTile {
                    objectName: "detailsPolicy"
                    label: qsTr("policy") + ":"
                    value: screen.session.agrId.length > 0 ? screen.session.agrId : qsTr("not_found")
                }
                DetailsListTile {
                    objectName: "detailsValidUntil"
                    label: qsTr("valid_until") + ":"
                    value: screen.valueOrNotFound(screen.cabinet.policyDateEnd)
                }
                DetailsListTile {
                    objectName: "detailsInsured"
                    label: qsTr("insured") + ":"
                    value: screen.valueOrNotFound(screen.cabinet.policyClientName)
                }
            }
        }
    }
}
