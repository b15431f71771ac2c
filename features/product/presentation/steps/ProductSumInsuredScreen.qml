import QtQuick
import Marlevo

// The sum step: abroad the euro and dollar tabs, then the offered sums as radio rows with the
// currency icon, and the step's button. The holder keeps the choice; the button decides.
Item {
    id: screen
    objectName: "ProductSumInsuredScreen"

    required property ProductSumInsuredCubit cubit
    required property ProductStepPage page
    required property ProductDraftCubit drafts
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null
    readonly property var currencyIcon: screen.cubit.inRussia ? Assets.icNewRub
                                       : screen.cubit.selectedTabIndex === 1 ? Assets.icDollar : Assets.icEuro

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

    AppProgressIndicator {
        anchors.centerIn: parent
        visible: screen.cubit.loading
    }

    Flickable {
        id: list
        objectName: "sumList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: screen.cubit.hasData
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 16 * AppScale.widthFactor
            width: list.width - 2 * 16 * AppScale.widthFactor
            topPadding: 20 * AppScale.heightFactor
            bottomPadding: 96 * AppScale.heightFactor
            spacing: 8 * AppScale.heightFactor

            AppText {
                width: parent.width
                text: qsTr("sum_insured").toUpperCase()
                textStyle: AppTextStyle.headline4Medium
            }
            AppText {
                width: parent.width
                text: qsTr("sum_insured_text")
                color: AppTheme.inactive
                wrapMode: Text.Wrap
            }
            Rectangle {
                objectName: "currencyTabs"
                visible: !screen.cubit.inRussia
                width: parent.width
                height: 32 * AppScale.heightFactor
                radius: 8 * AppScale.radiusFactor
                color: AppTheme.pageBackground
                Row {
                    anchors.fill: parent
                    Rectangle {
                        readonly property bool current: screen.cubit.selectedTabIndex === 0
                        width: parent.width / 2
                        height: parent.height
                        radius: 8 * AppScale.radiusFactor
                        color: current ? AppTheme.brand : "transparent"
                        AppSvg {
                            anchors.centerIn: parent
                            image: Assets.icEuro
                            color: parent.current ? AppTheme.white : AppTheme.black
                            boxWidth: 20 * AppScale.widthFactor
                            boxHeight: 20 * AppScale.heightFactor
                        }
                        AppTapArea {
                            objectName: "currencyTab0"
                            anchors.fill: parent
                            accessibleName: "EUR"
                            onClicked: screen.cubit.tabHandler(0)
                        }
                    }
                    Rectangle {
                        readonly property bool current: screen.cubit.selectedTabIndex === 1
                        width: parent.width / 2
                        height: parent.height
                        radius: 8 * AppScale.radiusFactor
                        color: current ? AppTheme.brand : "transparent"
                        AppSvg {
                            anchors.centerIn: parent
                            image: Assets.icDollar
                            color: parent.current ? AppTheme.white : AppTheme.black
                            boxWidth: 20 * AppScale.widthFactor
                            boxHeight: 20 * AppScale.heightFactor
                        }
                        AppTapArea {
                            objectName: "currencyTab1"
                            anchors.fill: parent
                            accessibleName: "USD"
                            onClicked: screen.cubit.tabHandler(1)
                        }
                    }
                }
            }
            Repeater {
                model: screen.cubit.rows
                // The rows know only their sums; the holder and the icon are joined here.
                onItemAdded: (index, item) => {
                    const row = item
                    if (!row) return
                    row.icon = Qt.binding(() => screen.currencyIcon)
                    row.tapped.connect(i => screen.cubit.tapRow(i))
                }
                delegate: SumRow {}
            }
        }
    }

    AppLargeButton {
        objectName: "furtherButton"
        visible: screen.cubit.hasData
        fillWidth: false
        width: parent.width - 2 * 16 * AppScale.widthFactor
        x: 16 * AppScale.widthFactor
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 * AppScale.heightFactor
        text: screen.page.buttonText
        onClicked: screen.page.further()
    }

    component SumRow: Column {
        id: row
        required property int index
        required property string title
        required property bool isSelected
        property var icon: null
        signal tapped(int index)
        width: parent ? parent.width : 0
        ProductRadioBox {
            objectName: "sumRow" + row.index
            width: parent.width
            title: row.title
            titleIcon: row.icon
            isSelected: row.isSelected
            index: row.index
            onTapped: i => row.tapped(i)
        }
        AppDivider {
            width: parent.width
            dividerHeight: 1
        }
    }
}
