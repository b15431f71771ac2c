import QtQuick
import Marlevo

// The data-change request before a prolongation: what must be changed (up to 300 characters),
// sent with the logged-in user's details. The spinner stands in while it is sent.
Rectangle {
    id: screen
    objectName: "PolicyMakeChangesScreen"
    property RoutePage routePage
    required property PolicyMakeChangesForm form
    color: AppTheme.white

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("data_change_request")
        backArrow: true
        router: screen.routePage ? screen.routePage.router : null
    }

    AppProgressIndicator {
        anchors.centerIn: parent
        visible: screen.form.waiting
    }

    Flickable {
        id: page
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: !screen.form.waiting
        contentHeight: Math.max(content.implicitHeight, height - 32 * AppScale.heightFactor) + 32 * AppScale.heightFactor
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Item {
            id: content
            x: 16 * AppScale.widthFactor
            y: 24 * AppScale.heightFactor
            width: page.width - 32 * AppScale.widthFactor
            height: Math.max(implicitHeight, page.height - 32 * AppScale.heightFactor)
            implicitHeight: topPart.implicitHeight + bottomPart.implicitHeight + 24 * AppScale.heightFactor

            Column {
                id: topPart
                width: parent.width
                spacing: 16 * AppScale.heightFactor
                AppText {
                    width: parent.width
                    text: qsTr("write_what_data_you_need_to_change")
                    textStyle: AppTextStyle.headline4Medium
                }
                PolicyTextArea {
                    id: comment
                    objectName: "commentField"
                    width: parent.width
                    label: qsTr("comment")
                    text: screen.form.comment
                    maxLength: screen.form.maxLength
                    onEdited: (value) => screen.form.setComment(value)
                    Component.onCompleted: comment.field.forceActiveFocus()
                }
            }
            Column {
                id: bottomPart
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8 * AppScale.heightFactor
                width: parent.width
                spacing: 12 * AppScale.heightFactor
                AppLargeButton {
                    objectName: "sendButton"
                    text: qsTr("send")
                    enabled: screen.form.canSend
                    onClicked: screen.form.send()
                }
                AppPersonalDataLabel { width: parent.width }
            }
        }
    }
}
