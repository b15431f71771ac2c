import QtQuick
import Marlevo

// The app bar of the travel screens: light grey, black icons, the back arrow where the page can go
// back. Unless `isPlain`, the title is "traveler" for a travel draft (nothing for other products)
// and the "out" action opens the leave dialog. `drafts`: the app-wide travel drafts.
PageAppBar {
    id: bar
    property bool isPlain: false
    property var drafts: null
    signal outTapped()

    function tapOut() {
        ProductExit.show(bar.router)
        bar.outTapped()
    }

    title: !isPlain && drafts && drafts.currentDraftIsTravel ? qsTr("traveler") : ""
    titleStyle: AppTextStyle.body1Bold
    backgroundColor: AppTheme.pageBackground
    whiteContent: false
    backArrow: true
    alwaysStyled: true
    implicitHeight: 56 * AppScale.heightFactor

    AppSmallButton {
        objectName: "productOutAction"
        visible: !bar.isPlain
        height: bar.height
        text: qsTr("out")
        textStyle: KitTextStyles.scaffoldActionsTextStyle
        color: AppTheme.black
        onClicked: bar.tapOut()
    }
    Item {
        width: 16
        height: 1
    }
}
