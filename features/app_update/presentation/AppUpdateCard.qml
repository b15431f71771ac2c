import QtQuick
import Marlevo
import QtQuick.Layouts

// The content of both update dialogs: title with the new version, text, "update" and, for the
// optional dialog, "later".
ColumnLayout {
    id: card

    property string appVersion
    property string textKey
    property bool showLater: false
    // Room kept free at both ends of the title (the optional dialog's close cross sits there).
    property real titleInset: 0

    signal updateClicked()
    signal laterClicked()

    spacing: 0

    function escapeHtml(s) {
        return String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    AppText {
        objectName: "updateTitle"
        Layout.fillWidth: true
        Layout.leftMargin: card.titleInset
        Layout.rightMargin: card.titleInset
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        textFormat: Text.RichText
        textStyle: AppUpdateTextStyle.titleTextStyle
        // The version comes from the server: escaped, so it can only ever be shown as text.
        text: "<span style=\"color:%1\">%2</span><span style=\"font-size:%3px; font-weight:%4; color:%5\">%6</span>"
            .arg(AppUpdateTextStyle.titleTextStyle.color)
            .arg(card.escapeHtml(Loc.revision >= 0 ? Loc.text("update_available_up_to_version") : ""))
            .arg(Math.round(AppUpdateTextStyle.versionTextStyle.fontSize)).arg(AppUpdateTextStyle.versionTextStyle.weight)
            .arg(AppUpdateTextStyle.versionTextStyle.color)
            .arg(card.escapeHtml(card.appVersion))
    }

    Item { Layout.preferredHeight: 8 * AppScale.heightFactor }

    AppText {
        objectName: "updateText"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        text: Loc.revision >= 0 ? Loc.text(card.textKey) : ""
        textStyle: AppUpdateTextStyle.textStyle
    }

    Item { Layout.preferredHeight: 16 * AppScale.heightFactor }

    // The kit's buttons: the large one to update, the bordered one for "later".
    AppLargeButton {
        objectName: "updateButton"
        Layout.fillWidth: true
        text: Loc.revision >= 0 ? Loc.text("update_app") : ""
        onClicked: card.updateClicked()
    }

    Item { Layout.preferredHeight: 16 * AppScale.heightFactor; visible: card.showLater }

    AppBorderButton {
        objectName: "laterButton"
        visible: card.showLater
        Layout.fillWidth: true
        color: AppTheme.brand
        text: Loc.revision >= 0 ? Loc.text("update_later") : ""
        onClicked: card.laterClicked()
    }
}
