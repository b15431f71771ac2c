import QtQuick
import Marlevo

// The customer's data as the back office knows them; loaded once when the page is built.
Rectangle {
    id: screen
    property RoutePage routePage
    required property ProfileDetailsCubit cubit
    readonly property profileDetails details: cubit.details
    readonly property bool loaded: cubit.status.hasData
    color: AppTheme.white

    Connections {
        target: screen.cubit
        function onStatusChanged() {
            if (screen.cubit.status.hasError) Overlays.showError(screen.cubit.status.error.message)
        }
    }

    component Title: Rectangle {
        property alias text: label.text
        width: parent ? parent.width : 0
        height: 40
        color: AppTheme.pageBackground
        AppText { id: label; x: 16; anchors.verticalCenter: parent.verticalCenter; textStyle: AppTextStyle.body3Light.withColor(AppTheme.lineDark) }
    }
    component Field: Column {
        id: field
        property string label
        property string value
        width: parent ? parent.width : 0
        visible: value !== ""
        AppText { x: 16; width: parent.width - 16; text: field.label; textStyle: AppTextStyle.body3Regular.withColor(AppTheme.lineDark) }
        AppText {
            x: 16; width: parent.width - 16; bottomPadding: 16
            text: field.value; textFormat: Text.PlainText; wrapMode: Text.WordWrap
            textStyle: AppTextStyle.body1Regular.withColor(AppTheme.black)
        }
        Rectangle { x: 16; width: parent.width - 32; height: 1; color: AppTheme.separator }
    }

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("more_profile_tagline")
        router: screen.routePage ? screen.routePage.router : null
    }

    AppProgressIndicator { anchors.centerIn: parent; visible: screen.cubit.status.waiting }

    // A failed load: what went wrong, and another try where one can help.
    Column {
        objectName: "profileError"
        z: 1 // above the (empty) details list, which would take the taps
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 24
        visible: screen.cubit.status.hasError
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: screen.cubit.status.error.message
            textStyle: AppTextStyle.body1Regular.withColor(AppTheme.lineDark)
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
            visible: screen.loaded
            Title { visible: screen.details.fullName !== ""; text: qsTr("personal_data") }
            Field { objectName: "fullNameField"; label: qsTr("full_name"); value: screen.details.fullName }
            Field { label: qsTr("date_of_birth"); value: screen.details.birthday }
            Column {
                visible: screen.details.male || screen.details.female
                width: parent.width
                AppText { x: 16; text: qsTr("gender"); textStyle: AppTextStyle.body3Regular.withColor(AppTheme.lineDark) }
                Row {
                    x: 16; height: 32; spacing: 15
                    AppChip { width: 164; label: qsTr("man"); selected: screen.details.male }
                    AppChip { width: 164; label: qsTr("women"); selected: screen.details.female }
                }
            }
            Item { width: 1; height: 32 }
            Title {
                visible: screen.details.phone !== "" || screen.details.email !== ""
                text: qsTr("contact_data")
            }
            Field { label: qsTr("phone_number"); value: screen.details.phone }
            Field { label: qsTr("email"); value: screen.details.email }
        }
    }
}
