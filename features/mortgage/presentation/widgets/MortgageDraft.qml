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
    Accessible.name: content.spokenText
    onDeleteRequested: MortgageDraftActions.removeDraft(root.draftId)
    onClicked: MortgageDraftActions.openDraft(root.router, root.draftId)

    Rectangle {
        objectName: "draftCard"
        width: root.width
        height: content.implicitHeight + 32
        radius: 8 * AppScale.radiusFactor
        color: AppTheme.white

        DraftCardContent {
            id: content
            x: 16
            y: 16
            width: parent.width - 32
            title: qsTr("policyholder_form.caption")
            // Re-read when the interface language changes.
            dateText: Loc.revision >= 0 ? MortgageDraftActions.draftDateText(root.dateTimeCreate) : ""
        }
    }
}
