import QtQuick
import Marlevo

// The remove row at the foot of the timeline. After confirmation it removes the draft the
// timeline shows (`draftId`, or the current draft when empty) and returns to the root page.
Item {
    id: root
    property var router: null
    property var drafts: null
    property string draftId

    objectName: "osagoRemoveDraft"
    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(icon.height, label.implicitHeight) + 32

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        spacing: 8
        AppSvg {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            image: Assets.icBasket
            color: AppTheme.brand
        }
        AppText {
            Accessible.ignored: true
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("remove_draft_text")
            textStyle: OSAGOTextStyles.removeDraftTextStyle
            wrapMode: Text.NoWrap
        }
    }
    AppTapArea {
        accessibleName: qsTr("remove_draft_text")
        anchors.fill: parent
        onClicked: OSAGODraftActions.removeShownDraft(root.router, root.drafts, root.draftId)
    }
}
