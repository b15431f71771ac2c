import QtQuick
import Marlevo

// The home card of one mortgage draft. A tap reopens the mortgage flow on the draft (its stored
// page); swiped aside it reveals "delete", which asks first. Both act on this card's draft id.
AppSwipeToDelete {
    id: root
    required property string draftId
    required property string dateTimeCreate
    // The page's router (the app's when not given).
    property var router: null

    objectName: "mortgageDraft_" + draftId
    Accessible.name: title.text + " " + date.text
    onDeleteRequested: MortgageDraftActions.removeDraft(root.draftId)
    onClicked: MortgageDraftActions.openDraft(root.router, root.draftId)

    Rectangle {
        objectName: "draftCard"
        width: root.width
        height: column.implicitHeight + 32
        radius: 8 * AppScale.radiusFactor
        color: AppTheme.white

        Column {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 4

            Item {
                width: parent.width
                height: Math.max(title.implicitHeight, arrow.height)
                AppText {
                    id: title
                    objectName: "draftTitle"
                    width: parent.width - arrow.width - 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("policyholder_form.caption")
                    textStyle: OSAGOTextStyles.draftTitleTextStyle
                }
                AppSvg {
                    id: arrow
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    image: Assets.icForward
                }
            }
            AppText {
                width: parent.width
                text: qsTr("date_of_application") + ":"
                textStyle: OSAGOTextStyles.draftTaglineTextStyle
            }
            Item {
                width: parent.width
                height: Math.max(date.implicitHeight, proceed.implicitHeight)
                AppText {
                    id: date
                    objectName: "draftDate"
                    width: parent.width - proceed.implicitWidth - 8
                    text: Loc.revision >= 0 ? MortgageDraftActions.draftDateText(root.dateTimeCreate) : ""
                    textStyle: OSAGOTextStyles.draftDateTextStyle
                    maximumLineCount: 1
                    wrapMode: Text.NoWrap
                }
                AppText {
                    id: proceed
                    anchors.right: parent.right
                    text: qsTr("proceed")
                    textStyle: OSAGOTextStyles.draftProcessedTextStyle
                    wrapMode: Text.NoWrap
                }
            }
        }
    }
}
