import QtQuick
import Marlevo
import QtQuick.Controls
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

    Text {
        objectName: "updateTitle"
        Layout.fillWidth: true
        Layout.leftMargin: card.titleInset
        Layout.rightMargin: card.titleInset
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.RichText
        // The version comes from the server: escaped, so it can only ever be shown as text.
        text: "<span style=\"font-size:%1px; font-weight:500; color:%2\">%3</span><span style=\"font-size:%4px; font-weight:500; color:%5\">%6</span>"
            .arg(AppUpdateTextStyle.titleTextStyle.pixelSize).arg(AppUpdateTextStyle.titleColor)
            .arg(card.escapeHtml(Loc.revision >= 0 ? Loc.text("update_available_up_to_version") : ""))
            .arg(AppUpdateTextStyle.versionTextStyle.pixelSize).arg(AppUpdateTextStyle.versionColor)
            .arg(card.escapeHtml(card.appVersion))
        font.family: AppUpdateTextStyle.family
    }

    Item { Layout.preferredHeight: 8 }

    Text {
        objectName: "updateText"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: Loc.revision >= 0 ? Loc.text(card.textKey) : ""
        font: AppUpdateTextStyle.textStyle
        color: AppUpdateTextStyle.textColor
    }

    Item { Layout.preferredHeight: 16 }

    Button {
        objectName: "updateButton"
        Layout.fillWidth: true
        Layout.preferredHeight: 54
        text: Loc.revision >= 0 ? Loc.text("update_app") : ""
        font.family: AppUpdateTextStyle.family
        font.pixelSize: 16
        font.weight: Font.Medium
        palette.buttonText: AppTheme.white
        background: Rectangle { radius: 8; color: AppTheme.brand }
        onClicked: card.updateClicked()
    }

    Item { Layout.preferredHeight: 16; visible: card.showLater }

    Button {
        objectName: "laterButton"
        visible: card.showLater
        Layout.fillWidth: true
        Layout.preferredHeight: 54
        text: Loc.revision >= 0 ? Loc.text("update_later") : ""
        font.family: AppUpdateTextStyle.family
        font.pixelSize: 16
        font.weight: Font.Medium
        palette.buttonText: AppTheme.brand
        background: Rectangle { radius: 8; color: AppTheme.white; border.color: AppTheme.brand; border.width: 1 }
        onClicked: card.laterClicked()
    }
}
