import QtQuick
import Marlevo

// The travellers list: one card per traveller (a tap opens the traveller's screen), the add row
// while fewer than five, and the step's button once anyone is listed.
Item {
    id: screen
    objectName: "ProductTravelersScreen"

    required property ProductTravelersCubit cubit
    required property ProductStepPage page
    required property ProductDraftCubit drafts
    property ProductInsuredCubit insured: null
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    ProductAppBar {
        id: bar
        width: parent.width
        drafts: screen.drafts
        router: screen.router
    }

    Flickable {
        id: list
        objectName: "travelersList"
        anchors.top: bar.bottom
        anchors.bottom: button.top
        width: parent.width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 16 * AppScale.widthFactor
            width: list.width - 2 * 16 * AppScale.widthFactor
            topPadding: 20 * AppScale.heightFactor
            bottomPadding: 24 * AppScale.heightFactor
            spacing: 12 * AppScale.heightFactor

            AppText {
                width: parent.width
                text: qsTr("travelers").toUpperCase()
                textStyle: AppTextStyle.headline4Medium
            }
            Repeater {
                model: screen.cubit.rows
                // The cards know only their rows; the holder and the page are joined here.
                onItemAdded: (index, item) => {
                    const card = item
                    if (!card) return
                    card.tapped.connect(() => screen.page.open(card.index))
                    card.removeRequested.connect(() => screen.page.confirmRemoval(card.index))
                }
                delegate: TravelerRow {}
            }
            Item {
                objectName: "addTraveler"
                visible: screen.cubit.canAdd
                width: parent.width
                height: 40 * AppScale.heightFactor
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8 * AppScale.widthFactor
                    AppSvg {
                        anchors.verticalCenter: parent.verticalCenter
                        image: Assets.icAdd
                        color: AppTheme.brand
                    }
                    AppText {
                        Accessible.ignored: true
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("add_traveler")
                        color: AppTheme.brand
                        textStyle: AppTextStyle.body1Bold
                    }
                }
                AppTapArea {
                    anchors.fill: parent
                    accessibleName: qsTr("add_traveler")
                    onClicked: screen.page.open(-1)
                }
            }
        }
    }

    AppLargeButton {
        id: button
        objectName: "furtherButton"
        visible: screen.cubit.count > 0
        fillWidth: false
        width: parent.width - 2 * 16 * AppScale.widthFactor
        x: 16 * AppScale.widthFactor
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 * AppScale.heightFactor
        text: screen.page.buttonText
        onClicked: screen.page.further()
    }

    component TravelerRow: ProductTravelerCard {
        required property int index
        required property string name
        required property string birthDate
        required property bool error
        objectName: "travelerCard" + index
        width: parent ? parent.width : 0
        position: index
        travelerName: name
        travelerBirthDate: birthDate
        marked: error
    }
}
