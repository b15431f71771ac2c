import QtQuick
import QtQuick.Controls
import Marlevo

// The log viewer: the log's history, newest at the bottom, on the dark theme (background #212121,
// cards #313131, white text). Entries are shown as plain text.
Page {
    id: screen
    objectName: "TalkerScreen"

    // The TalkerService whose history is shown.
    required property TalkerService talker
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null

    background: Rectangle { color: AppTheme.logBackground }

    header: PageAppBar {
        title: qsTr("debug_tools.log_title")
        backgroundColor: AppTheme.logBackground
        whiteContent: true
        alwaysStyled: true
        router: screen.router
        leading: screen.router ? backButton : null
    }

    // The app's arrow, white on the dark bar.
    Component {
        id: backButton
        Item {
            objectName: "talkerBackButton"
            width: 48
            height: 48
            AppSvg {
                anchors.centerIn: parent
                image: Assets.icArrowBack
                color: AppTheme.white
                boxWidth: 7.78
                boxHeight: 12.73
            }
            AppTapArea {
                accessibleName: qsTr("a11y.back")
                anchors.fill: parent
                onClicked: screen.router.pop()
            }
        }
    }

    AppText {
        objectName: "talkerEmpty"
        anchors.centerIn: parent
        visible: entries.count === 0
        text: qsTr("debug_tools.log_empty")
        color: AppTheme.white
    }

    ListView {
        id: entries
        objectName: "talkerEntries"
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        clip: true
        model: screen.talker
        Component.onCompleted: positionViewAtEnd()
        onCountChanged: if (atYEnd || count <= 1) positionViewAtEnd()

        delegate: Rectangle {
            id: card
            required property string level
            required property date time
            required property string message
            required property string error
            required property string stack
            width: ListView.view.width
            implicitHeight: content.implicitHeight + 16
            radius: 8
            color: AppTheme.logCard

            Column {
                id: content
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 4
                AppText {
                    width: parent.width
                    text: "[" + card.level + "] " + Qt.formatDateTime(card.time, "HH:mm:ss.zzz")
                    color: card.level === "error" ? AppTheme.logError : card.level === "http" ? AppTheme.logHttp : AppTheme.inactive
                    textStyle: AppTextStyle.body2Regular.withSize(12)
                }
                AppText {
                    objectName: "talkerMessage"
                    width: parent.width
                    text: card.message
                    color: AppTheme.white
                    elide: Text.ElideNone
                }
                AppText {
                    width: parent.width
                    visible: card.error !== ""
                    text: card.error
                    color: AppTheme.logError
                    elide: Text.ElideNone
                }
                AppText {
                    width: parent.width
                    visible: card.stack !== ""
                    text: card.stack
                    color: AppTheme.white
                    opacity: 0.7
                    textStyle: AppTextStyle.body2Regular.withSize(11)
                    elide: Text.ElideNone
                }
            }
        }
    }
}
