import QtQuick
import Marlevo

// The card of one unfinished OSAGO draft on the main screen, a delegate of the drafts holder's
// `drafts` model (draftId, dateTimeCreate roles). A tap opens its timeline; slid aside it reveals
// "delete", which asks first. Both act on this card's draft id.
Item {
    id: root
    property string draftId
    property string dateTimeCreate
    // The drafts holder and the page's router (the app's when not given).
    property OSAGODraftCubit drafts: null
    property var router: null
    readonly property real actionWidth: Math.max(96 * AppScale.widthFactor, caption.implicitWidth + 32 * AppScale.widthFactor)
    readonly property bool actionsOpen: card.x < 0

    function openActions() { card.x = -actionWidth }
    function closeActions() { card.x = 0 }

    objectName: "osagoDraft_" + draftId
    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: card.implicitHeight
    clip: true

    Rectangle {
        objectName: "draftDeleteAction"
        visible: root.actionsOpen
        anchors.right: parent.right
        width: root.actionWidth
        height: root.height
        radius: 8 * AppScale.radiusFactor
        color: AppTheme.brand
        AppText {
            Accessible.ignored: true
            id: caption
            anchors.centerIn: parent
            text: qsTr("delete")
            textStyle: OSAGOTextStyles.draftDeleteTextStyle
            wrapMode: Text.NoWrap
        }
        AppTapArea {
            accessibleName: qsTr("delete")
            anchors.fill: parent
            onClicked: {
                root.closeActions()
                OSAGODraftActions.removeDraft(root.drafts, root.draftId)
            }
        }
    }

    Rectangle {
        id: card
        objectName: "draftCard"
        Accessible.role: Accessible.Button
        Accessible.name: content.spokenText
        Accessible.onPressAction: OSAGODraftActions.openDraft(root.router, root.drafts, root.draftId)
        width: root.width
        implicitHeight: content.implicitHeight + 32
        height: root.height
        radius: 8 * AppScale.radiusFactor
        color: AppTheme.white
        Behavior on x {
            enabled: !slide.active
            NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
        }

        DragHandler {
            id: slide
            target: card
            yAxis.enabled: false
            xAxis.minimum: -root.actionWidth
            xAxis.maximum: 0
            onActiveChanged: if (!active) card.x = card.x < -root.actionWidth / 2 ? -root.actionWidth : 0
        }
        TapHandler {
            onTapped: {
                if (root.actionsOpen) root.closeActions()
                else OSAGODraftActions.openDraft(root.router, root.drafts, root.draftId)
            }
        }

        DraftCardContent {
            id: content
            x: 16
            y: 16
            width: parent.width - 32
            title: qsTr("registration_of_osago")
            // Re-read when the interface language changes.
            dateText: Loc.revision >= 0 ? OSAGODraftActions.draftDateText(root.dateTimeCreate) : ""
        }
    }
}
