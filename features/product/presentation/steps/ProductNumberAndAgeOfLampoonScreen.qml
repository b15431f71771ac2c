import QtQuick
import Marlevo

// The ages step: one birth-date card per traveller (cards follow their rows, so a removal keeps
// the other cards and their texts), the add row while fewer than five, the hint at five, and the
// step's button. A card stores its date only when it is a complete, real date.
Item {
    id: screen
    objectName: "ProductNumberAndAgeOfLampoonScreen"

    required property ProductNumberAndAgeOfLampoonCubit cubit
    required property ProductStepPage page
    required property ProductDraftCubit drafts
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
        objectName: "agesList"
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
                text: qsTr("travelers_dates_of_birth").toUpperCase()
                textStyle: AppTextStyle.headline4Medium
            }
            AppText {
                objectName: "agesLimitHint"
                visible: !screen.cubit.canAdd
                width: parent.width
                text: Loc.revision >= 0 ? Loc.plural("product_discovery_of_the_insured", 5, ["5"]) : ""
                color: AppTheme.inactive
                wrapMode: Text.Wrap
            }
            Repeater {
                model: screen.cubit.rows
                // The cards know only their rows; the holder is joined here.
                onItemAdded: (index, item) => {
                    const card = item
                    if (!card) return
                    card.showErrors = Qt.binding(() => screen.page.showErrors)
                    card.edited.connect(text => screen.cubit.editInsured(card.index, text))
                    card.removeRequested.connect(() => screen.page.confirmRemoval(card.index))
                }
                delegate: InsuredRow {}
            }
            Item {
                objectName: "addInsured"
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
                        text: qsTr("add_insured")
                        color: AppTheme.brand
                        textStyle: AppTextStyle.body1Bold
                    }
                }
                AppTapArea {
                    anchors.fill: parent
                    accessibleName: qsTr("add_insured")
                    onClicked: screen.cubit.addInsured()
                }
            }
        }
    }

    AppLargeButton {
        id: button
        objectName: "furtherButton"
        fillWidth: false
        width: parent.width - 2 * 16 * AppScale.widthFactor
        x: 16 * AppScale.widthFactor
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 * AppScale.heightFactor
        text: screen.page.buttonText
        onClicked: screen.page.further()
    }

    component InsuredRow: ProductInsuredCard {
        required property int index
        required property int rowId
        required property string date
        objectName: "insuredCard" + index
        width: parent ? parent.width : 0
        position: index
        initialText: date
    }
}
