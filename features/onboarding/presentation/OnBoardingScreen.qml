import QtQuick
import QtQuick.Controls
import Marlevo

// The introduction pages of the first start. `finished()` is the root screen's finish callback:
// emitted by the last page's button, and also when the pages cannot be had (an error or an
// empty list), so the user reaches the app without the introduction.
Page {
    id: screen
    objectName: "OnBoardingScreen"

    required property OnboardingCubit cubit
    required property FirstStartFlag firstStart
    signal finished()

    background: Rectangle { color: AppTheme.white }

    function leaveWhenNothingToShow() {
        if (screen.cubit && screen.cubit.nothingToShow) screen.finished()
    }

    Connections {
        target: screen.cubit
        function onStateChanged() { screen.leaveWhenNothingToShow() }
    }

    Component.onCompleted: {
        screen.firstStart.storeShown()
        // A holder that already ended without pages would otherwise leave a page with no way on.
        Qt.callLater(screen.leaveWhenNothingToShow)
    }

    AppProgressIndicator {
        objectName: "onboardingProgress"
        anchors.centerIn: parent
        visible: !screen.cubit || screen.cubit.loading
    }

    HomeOnBoarding {
        id: home
        objectName: "homeOnBoarding"
        anchors.fill: parent
        visible: !!screen.cubit && !screen.cubit.loading
        pages: screen.cubit ? screen.cubit.pages : null
        buttonText: screen.cubit && home.count > 0 ? screen.cubit.pageAt(home.currentIndex).textButton : ""
        onFinished: screen.finished()
    }
}
