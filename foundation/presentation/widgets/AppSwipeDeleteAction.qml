import QtQuick
import QtQuick.Controls
import Marlevo

// The action a row of AppSwipeToDelete reveals when swiped: the caption on a full-height
// brand-red background. `activated` reports a tap.
Rectangle {
    id: action
    property string text: qsTr("delete")
    signal activated()

    width: Math.max(96 * AppScale.widthFactor, caption.implicitWidth + 32 * AppScale.widthFactor)
    height: parent ? parent.height : 0
    anchors.right: parent ? parent.right : undefined
    color: AppTheme.brand
    // A swiped-open delegate keeps the touches on its revealed item for itself (it may be swiped
    // closed again): a tap reaches the item only through the attached signal.
    SwipeDelegate.onClicked: action.activated()
    AppText {
        Accessible.ignored: true
        id: caption
        anchors.centerIn: parent
        text: action.text
        textStyle: AppTextStyle.body2Bold
        color: AppTheme.white
        wrapMode: Text.NoWrap
    }
    AppTapArea {
        accessibleName: action.text
        anchors.fill: parent
        // Assistive technology only: touches go to the attached signal above.
        acceptedButtons: Qt.NoButton
        onClicked: action.activated()
    }
}
