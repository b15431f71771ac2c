import QtQuick
import Marlevo

// The pager of the introduction with its dots and the current page's button. The last page's
// button emits finished(); the others move on to the next page.
Item {
    id: home

    property var pages: []
    readonly property int count: pages ? pages.length : 0
    // Follows swipes as well as button presses: the page nearest to the view's position.
    readonly property int currentIndex: pager.width > 0 && count > 0
        ? Math.max(0, Math.min(count - 1, Math.round((pager.contentX - pager.originX) / pager.width)))
        : 0
    readonly property bool moving: pageAnimation.running
    signal finished()

    function pressButton(index) {
        if (index + 1 === home.count) home.finished()
        else home.showPage(index + 1)
    }

    function showPage(index) {
        pageAnimation.stop()
        pageAnimation.to = pager.originX + index * pager.width
        pageAnimation.start()
    }

    NumberAnimation {
        id: pageAnimation
        target: pager
        property: "contentX"
        duration: 400
        // Ease-in: cubic-bezier(0.42, 0, 1, 1).
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0, 1, 1, 1, 1]
    }

    ListView {
        id: pager
        objectName: "onboardingPager"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttonArea.top }
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: home.pages
        delegate: OnBoardingPage {
            required property var modelData
            width: pager.width
            height: pager.height
            title: modelData.title
            text: modelData.text
            imageUrl: modelData.imageUrl
        }
    }

    OnBoardingDotsRow {
        objectName: "onboardingDots"
        anchors { horizontalCenter: pager.horizontalCenter; bottom: pager.bottom }
        count: home.count
        currentIndex: home.currentIndex
    }

    Item {
        id: buttonArea
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: home.count > 0 ? AppScale.h(40) + button.height + AppScale.h(50) : 0

        AppLargeButton {
            id: button
            objectName: "onboardingButton"
            visible: home.count > 0
            fillWidth: false
            x: AppScale.w(32)
            y: AppScale.h(40)
            width: parent.width - 2 * AppScale.w(32)
            text: home.count > 0 ? home.pages[home.currentIndex].textButton : ""
            onClicked: home.pressButton(home.currentIndex)
        }
    }
}
