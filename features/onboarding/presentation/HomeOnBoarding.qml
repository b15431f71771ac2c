import QtQuick
import Marlevo

// The pager of the introduction with its dots and the current page's button. The last page's
// button emits finished(); the others move on to the next page. `pages`: OnboardingEntity rows;
// `buttonText`: the text of the page at currentIndex.
Item {
    id: home

    property ValueListModel pages: null
    property string buttonText
    readonly property int count: pages ? pages.count : 0
    // Follows swipes as well as button presses: the page nearest to the view's position.
    readonly property int currentIndex: pager.width > 0 && count > 0
        ? Math.max(0, Math.min(count - 1, Math.round((pager.contentX - pager.originX) / pager.width)))
        : 0
    readonly property bool moving: pageAnimation.running
    signal finished()

    function pressButton(index: int) {
        if (index + 1 === home.count) home.finished()
        else home.showPage(index + 1)
    }

    function showPage(index: int) {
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
            required title
            required text
            required imageUrl
            width: pager.width
            height: pager.height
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
        height: home.count > 0 ? 40 * AppScale.heightFactor + button.height + 50 * AppScale.heightFactor : 0

        AppLargeButton {
            id: button
            objectName: "onboardingButton"
            visible: home.count > 0
            fillWidth: false
            x: 32 * AppScale.widthFactor
            y: 40 * AppScale.heightFactor
            width: parent.width - 2 * 32 * AppScale.widthFactor
            text: home.buttonText
            onClicked: home.pressButton(home.currentIndex)
        }
    }
}
