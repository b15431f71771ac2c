import QtQuick
import Marlevo

// The card of one unfinished travel draft in the home screen's drafts list. A tap reopens the
// draft on its price page; swiped aside it reveals "delete", which asks first. Both act on this
// card's draft id.
AppSwipeToDelete {
    id: root
    required property string draftId
    required property string productType
    required property string dateTimeCreate
    // The page's router (the app's when not given).
    property var router: null

    objectName: "productDraft_" + draftId
    Accessible.name: content.spokenText
    onDeleteRequested: ProductDraftActions.removeDraft(root.draftId)
    onClicked: ProductDraftActions.openDraft(root.router, root.draftId)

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
            // Re-read when the interface language changes.
            title: Loc.revision >= 0 ? ProductDraftActions.title(root.productType) : ""
            dateText: Loc.revision >= 0 ? ProductDraftActions.draftDateText(root.dateTimeCreate) : ""
        }
    }
}
