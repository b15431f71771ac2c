import QtQuick
import Marlevo

// The franchise consent: the warning picture, the terms line with its link, and "proceed", which
// records the consent on this login.
Item {
    id: root
    objectName: "ConfirmServicePage"
    required property ServiceLauncherViewModel viewModel

    AppProgressIndicator {
        anchors.centerIn: parent
        visible: root.viewModel.consentWaiting
    }
    Column {
        visible: !root.viewModel.consentWaiting
        x: 16
        width: parent.width - 32
        topPadding: 48
        spacing: 32
        AppSvg { anchors.horizontalCenter: parent.horizontalCenter; image: Assets.warningLabel }
        // The public offer line: its middle part opens the franchise contract's terms.
        AppLinkedText {
            objectName: "publicOfferLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 235 * AppScale.widthFactor
            horizontalAlignment: Text.AlignHCenter
            font: DMSStyleText.phoneTitleTextStyle.font
            color: DMSStyleText.phoneTitleTextStyle.color
            linkColor: DMSStyleText.hyperlinkTextStyle.color
            text: qsTr("dms_public_offer_label_1") + "<a href=\"terms\">" + qsTr("dms_public_offer_label_2") + "</a>"
                  + qsTr("dms_public_offer_label_3")
            onLinkActivated: root.viewModel.openFranchiseTerms()
        }
        AppLargeButton {
            objectName: "proceedButton"
            width: parent.width
            buttonHeight: 54
            text: qsTr("proceed")
            onClicked: root.viewModel.acceptConsent()
        }
    }
}
