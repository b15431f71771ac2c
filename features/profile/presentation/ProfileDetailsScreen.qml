import QtQuick
import Marlevo

// The customer's data as the back office knows them; loaded once when the page is built.
Rectangle {
    id: screen
    property RoutePage routePage
    required property ProfileDetailsCubit cubit
    readonly property var snapshot: cubit.state
    readonly property var entity: snapshot.hasData ? snapshot.data : null
    readonly property string manText: qsTr("man")
    readonly property string womenText: qsTr("women")
    color: AppTheme.white

    Connections {
        target: screen.cubit
        function onStateChanged() {
            if (screen.cubit.state.hasError) Overlays.showError(screen.cubit.state.error.message)
        }
    }

    component Title: Rectangle {
        property alias text: label.text
        width: parent ? parent.width : 0
        height: 40
        color: "#F5F5F6"
        AppText { id: label; x: 16; anchors.verticalCenter: parent.verticalCenter; textStyle: AppTextStyle.body3Light.withColor("#58595B") }
    }
    component Field: Column {
        property string label
        property string value
        width: parent ? parent.width : 0
        AppText { x: 16; width: parent.width - 16; text: parent.label; textStyle: AppTextStyle.body3Regular.withColor("#58595B") }
        AppText {
            x: 16; width: parent.width - 16; bottomPadding: 16
            text: parent.value; textFormat: Text.PlainText; wrapMode: Text.WordWrap
            textStyle: AppTextStyle.body1Regular.withColor("black")
        }
        Rectangle { x: 16; width: parent.width - 32; height: 1; color: "#E6E7E8" }
    }

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("more_profile_tagline")
        router: screen.routePage ? screen.routePage.router : null
    }

    AppProgressIndicator { anchors.centerIn: parent; visible: screen.snapshot.waiting }

    // A failed load: what went wrong, and another try where one can help.
    Column {
        objectName: "profileError"
        z: 1 // above the (empty) details list, which would take the taps
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 24
        visible: screen.snapshot.hasError
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: screen.snapshot.hasError ? screen.snapshot.error.message : ""
            textStyle: AppTextStyle.body1Regular.withColor("#58595B")
        }
        AppLargeButton {
            objectName: "profileRetryButton"
            width: parent.width
            visible: screen.cubit.canRetry
            text: qsTr("retry")
            onClicked: screen.cubit.retry()
        }
    }

    Flickable {
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: details.implicitHeight
        clip: true
        Column {
            id: details
            objectName: "profileDetails"
            width: parent.width
            visible: screen.entity !== null
            Title { visible: !!screen.entity && screen.entity.fullName !== ""; text: qsTr("personal_data") }
            Field {
                objectName: "fullNameField"
                visible: !!screen.entity && screen.entity.fullName !== ""
                label: qsTr("full_name"); value: screen.entity ? screen.entity.fullName : ""
            }
            Field {
                visible: !!screen.entity && screen.entity.birthday !== ""
                label: qsTr("date_of_birth"); value: screen.entity ? screen.entity.birthday : ""
            }
            Column {
                visible: !!screen.entity && screen.entity.gender !== "none"
                width: parent.width
                AppText { x: 16; text: qsTr("gender"); textStyle: AppTextStyle.body3Regular.withColor("#58595B") }
                Row {
                    x: 16; height: 32; spacing: 15
                    AppChip { width: 164; label: screen.manText; selected: !!screen.entity && screen.entity.gender === "male" }
                    AppChip { width: 164; label: screen.womenText; selected: !!screen.entity && screen.entity.gender === "female" }
                }
            }
            Item { width: 1; height: 32 }
            Title {
                visible: !!screen.entity && (screen.entity.phone !== "" || screen.entity.email !== "")
                text: qsTr("contact_data")
            }
            Field {
                visible: !!screen.entity && screen.entity.phone !== ""
                label: qsTr("phone_number"); value: screen.entity ? screen.entity.phone : ""
            }
            Field {
                visible: !!screen.entity && screen.entity.email !== ""
                label: qsTr("email"); value: screen.entity ? screen.entity.email : ""
            }
        }
    }
}
