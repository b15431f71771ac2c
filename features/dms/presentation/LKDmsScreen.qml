import QtQuick
import Marlevo

// The medical cabinet: the insured's name and policy, the documents (Android and iOS), clinics,
// bills (franchise policies), the curator, the travel-policy offer, the service phones and the
// log-out. Everything it shows and does goes through its glue in C++ (LKDmsViewModel).
Rectangle {
    id: screen
    objectName: "LKDmsScreen"
    property RoutePage routePage
    required property LKDmsViewModel viewModel
    color: AppTheme.pageBackground

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("lk_dms")
        alwaysStyled: true
        leading: Component {
            Item {
                objectName: "homeButton"
                width: 56; height: 56
                AppSvg { anchors.centerIn: parent; image: Assets.icHome; boxHeight: 24 }
                // The tap area is the button assistive technology sees, named for what it does.
                AppTapArea { objectName: "homeTap"; accessibleName: qsTr("bnb_item_main"); anchors.fill: parent; onClicked: screen.viewModel.goHome() }
            }
        }
        Item {
            objectName: "infoButton"
            width: 56; height: 56
            AppSvg { anchors.centerIn: parent; image: Assets.icInfo; boxWidth: 24; boxHeight: 24 }
            AppTapArea { objectName: "infoTap"; accessibleName: qsTr("a11y.information"); anchors.fill: parent; onClicked: screen.viewModel.openInfo() }
        }
    }

    AppProgressIndicator {
        anchors.centerIn: parent
        visible: screen.viewModel.loading
    }

    Flickable {
        id: body
        objectName: "lkDmsBody"
        visible: !screen.viewModel.loading
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: column.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: body.width
            topPadding: 16

            // The name card; a tap opens the policy's details.
            Rectangle {
                objectName: "profileInfo"
                x: 16
                width: parent.width - 32
                height: profile.implicitHeight + 32
                radius: 8 * AppScale.radiusFactor
                color: AppTheme.white
                Column {
                    id: profile
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 4
                    Item {
                        width: parent.width
                        height: nameText.implicitHeight
                        AppText {
                            id: nameText
                            objectName: "fullNameText"
                            width: parent.width - 24
                            text: screen.viewModel.fullName
                            textStyle: DMSStyleText.titleTextStyle
                        }
                        AppSvg { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; image: Assets.icForward }
                    }
                    AppText {
                        id: policyNumberText
                        objectName: "policyNumberText"
                        width: parent.width
                        text: qsTr("policy") + " № " + screen.viewModel.policyNumber
                        textStyle: AppTextStyle.body2Regular
                        color: AppTheme.lineDark
                    }
                }
                AppTapArea {
                    accessibleName: qsTr("a11y.policy_details")
                    accessibleLines: [nameText.text, policyNumberText.text]
                    anchors.fill: parent
                    onClicked: screen.viewModel.openDetails()
                }
            }
            Item { width: 1; height: 16 }

            // The documents card (Android and iOS only).
            Rectangle {
                objectName: "documentsCard"
                visible: screen.viewModel.showDocuments
                x: 16
                width: parent.width - 32
                height: visible ? documents.implicitHeight + 32 : 0
                radius: 8 * AppScale.radiusFactor
                color: AppTheme.white
                Column {
                    id: documents
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 8
                    AppText { text: qsTr("documents"); textStyle: DMSStyleText.documentsTitleTextStyle }
                    Repeater {
                        model: screen.viewModel.documents
                        delegate: AppFileCard {
                            required property string titleKey
                            required subtitle
                            required property int index
                            objectName: "documentCard_" + titleKey
                            width: documents.width
                            title: qsTr(titleKey)
                            onClicked: screen.viewModel.openDocument(index)
                        }
                    }
                }
            }
            Item { width: 1; height: screen.viewModel.showDocuments ? 16 : 0 }

            AppForwardTile {
                objectName: "clinicsTile"
                width: parent.width
                title: qsTr("list_of_clinics")
                leading: Assets.icHouse
                onClicked: screen.viewModel.openClinics()
            }
            AppDivider { width: parent.width; indent: 16; endIndent: 16 }
            AppForwardTile {
                objectName: "billsTile"
                visible: screen.viewModel.showBillsTile
                width: parent.width
                title: qsTr("accounts_and_services")
                leading: Assets.icPurse
                counter: screen.viewModel.billsCount >= 0 ? screen.viewModel.billsCount : null
                onClicked: screen.viewModel.openBills()
            }
            AppDivider { width: parent.width; indent: 16; endIndent: 16 }
            Item { width: 1; height: 16 }

            CuratorInfoField { width: parent.width; viewModel: screen.viewModel }
            Item { width: 1; height: 16 }

            // The travel-policy offer; its form opens in a bottom sheet.
            AppOfferCard {
                objectName: "vzrOffer"
                visible: screen.viewModel.vzrAvailable
                x: 16
                width: parent.width - 32
                height: visible ? implicitHeight : 0
                image: Assets.mediumBgCard1
                title: qsTr("vzr_title_1")
                subtitle: qsTr("vzr_subtitle_1")
                onClicked: Overlays.showAppModalBottom(Qt.resolvedUrl("DmsVzrFormSheet.qml"), { viewModel: screen.viewModel })
            }
            Item { width: 1; height: screen.viewModel.vzrAvailable ? 16 : 0 }

            PhoneTile {
                objectName: "servPhoneTile"
                width: parent.width
                number: screen.viewModel.servPhone
                title: qsTr("medical_panel")
                onClicked: screen.viewModel.dial(screen.viewModel.servPhone)
            }
            PhoneTile {
                objectName: "federalPhoneTile"
                width: parent.width
                number: screen.viewModel.federalPhone
                title: qsTr("federal_number")
                onClicked: screen.viewModel.dial(screen.viewModel.federalPhone)
            }
            AppSmallButton {
                objectName: "logOutButton"
                x: 16
                text: qsTr("out")
                textStyle: DMSStyleText.phoneTextStyle
                onClicked: screen.viewModel.logOut()
            }
        }
    }
}
