import QtQuick
import Marlevo
import QtQuick.Controls

// The optional update: closes by "later", the cross or a tap outside.
Popup {
    id: dialog

    property string appVersion
    property string storeUrl

    signal updateRequested(string storeUrl)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? parent.width - 32 : 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    leftPadding: 16
    rightPadding: 16
    topPadding: 28
    bottomPadding: 12
    background: Rectangle { color: AppTheme.white; radius: 8 }

    contentItem: Item {
        implicitWidth: card.implicitWidth
        implicitHeight: card.implicitHeight

        AppUpdateCard {
            id: card
            width: parent.width
            appVersion: dialog.appVersion
            textKey: "soft_update_text"
            showLater: true
            titleInset: 44
            onUpdateClicked: dialog.updateRequested(dialog.storeUrl)
            onLaterClicked: dialog.close()
        }

        // The close cross: 34 from the dialog's top and 30 from its right edge.
        AbstractButton {
            id: cross
            objectName: "closeCross"
            x: parent.width + dialog.rightPadding - 30 * AppScale.widthFactor - width
            y: 34 * AppScale.heightFactor - dialog.topPadding
            width: 24
            height: 24
            Accessible.name: qsTr("a11y.close")
            // Qt's button ignores the press of assistive technology.
            Accessible.onPressAction: cross.clicked()
            onClicked: dialog.close()
            background: null
            contentItem: AppSvg {
                image: Assets.icCrossClose
                color: AppTheme.black
            }
        }
    }
}
