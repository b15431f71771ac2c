import QtQuick
import Marlevo

// The program step: the catalogue's cards (a tap chooses, the information button shows the cover
// lines), the note on COVID-19 cover and the step's button. The holder and the button decide.
Item {
    id: screen
    objectName: "ProductInsuranceProgramScreen"

    required property ProductInsuranceProgramCubit cubit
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

    AppProgressIndicator {
        anchors.centerIn: parent
        visible: screen.cubit.loading
    }

    Flickable {
        id: list
        objectName: "programList"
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
            bottomPadding: 70 * AppScale.heightFactor + 54 * AppScale.heightFactor
            spacing: 12 * AppScale.heightFactor

            AppText {
                width: parent.width
                text: qsTr("insurance_program").toUpperCase()
                textStyle: AppTextStyle.headline4Medium
            }
            Repeater {
                model: screen.cubit.rows
                // The cards know only their rows; their taps are joined to the holder here.
                onItemAdded: (index, item) => {
                    const card = item
                    if (!card) return
                    card.tapped.connect(() => screen.cubit.tapCard(card.index))
                    card.info.connect(() => Overlays.showBareSheet(Qt.resolvedUrl("ProductProgramDetailsSheet.qml"),
                                                                  { heading: card.title, lines: card.description }))
                }
                delegate: ProgramRow {}
            }
            Item {
                width: 1
                height: 12 * AppScale.heightFactor
            }
            AppText {
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                text: screen.page.inRussia
                      ? qsTr("pmf_covid_russian.programs_one") + "<b>" + qsTr("pmf_covid_russian.programs_two") + "</b>"
                      : qsTr("pmf_covid_abroad.programs_one") + "<b>" + qsTr("pmf_covid_abroad.programs_two") + "</b>"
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

    component ProgramRow: ProductProgramCard {
        required property int index
        required property string title
        required property string subtitle
        required property list<string> description
        required property bool isSelected
        objectName: "programCard" + index
        width: parent ? parent.width : 0
        cardTitle: title
        cardSubtitle: subtitle
        selected: isSelected
    }
}
