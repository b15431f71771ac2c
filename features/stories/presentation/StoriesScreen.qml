import QtQuick
import Marlevo

// The stories viewer: one story's slides, three seconds each, with progress bars at the top.
// A tap on the left steps back, elsewhere forward; holding pauses; a horizontal drag moves to
// the story beside, a swipe up or down closes the viewers. The slide's texts and button show
// once its picture has loaded.
Rectangle {
    id: screen
    objectName: "StoriesScreen"
    required property StoriesScreenModel model
    property RoutePage routePage
    readonly property StoryPlayer player: model.player
    property real slideProgress: 0

    color: AppTheme.black
    focus: true
    Keys.onBackPressed: event => {
        event.accepted = true
        screen.model.systemBack()
    }
    Component.onCompleted: screen.restartProgress()

    function restartProgress() {
        progressRun.stop()
        screen.slideProgress = screen.player.runFrom
        if (!screen.player.playing) return
        progressRun.from = screen.player.runFrom
        progressRun.duration = screen.player.runMs
        progressRun.start()
    }
    NumberAnimation {
        id: progressRun
        target: screen
        property: "slideProgress"
        to: 1
    }
    Connections {
        target: screen.player
        function onChanged() { screen.restartProgress() }
    }

    Image {
        id: picture
        objectName: "storySlideImage"
        anchors.fill: parent
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        source: screen.model.image.length > 0 ? UiKit.cachedUrl(screen.model.image) : ""
        onStatusChanged: {
            if (status === Image.Loading) {
                screen.player.setLoading(true)
                return
            }
            screen.player.setLoading(false)
            if (status === Image.Ready) screen.model.setImageLoaded(true)
            else if (status === Image.Error) screen.model.setImageLoaded(false)
        }
    }

    // The gestures of the viewer; a tap's side picks the direction.
    AppTapArea {
        id: gestures
        objectName: "storyGestures"
        anchors.fill: parent
        accessibleName: qsTr("a11y.next_slide")
        pressAndHoldInterval: 300
        property point start
        property double startedAt: 0
        property bool swiped: false
        onPressed: mouse => {
            start = Qt.point(mouse.x, mouse.y)
            startedAt = Date.now()
            swiped = false
        }
        onPressAndHold: screen.player.setHeld(true)
        onReleased: mouse => {
            screen.player.setHeld(false)
            const dx = mouse.x - start.x
            const dy = mouse.y - start.y
            const seconds = Math.max(0.001, (Date.now() - startedAt) / 1000)
            if (Math.abs(dx) > 24 && Math.abs(dx) >= Math.abs(dy)) {
                swiped = true
                screen.model.horizontalDragEnd(dx / seconds)
            } else if (Math.abs(dy) > 24) {
                swiped = true
                screen.model.verticalSwipeEnd()
            }
        }
        onClicked: mouse => {
            if (swiped) return
            if (mouse && mouse.x < width / 3) screen.player.previous()
            else screen.player.next()
        }
    }

    Row {
        id: progress
        objectName: "storyProgress"
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 40 * AppScale.heightFactor; leftMargin: 8; rightMargin: 8 }
        spacing: 4
        readonly property real barWidth: screen.player.count > 0 ? (width - spacing * (screen.player.count - 1)) / screen.player.count : 0
        Repeater {
            model: screen.player.count
            // Bound here, where the player is in scope: slides before the shown one are full.
            onItemAdded: (index, item) => {
                const bar = item as StoryProgressBar
                if (!bar) return
                bar.width = Qt.binding(() => progress.barWidth)
                bar.fill = Qt.binding(() => index < screen.player.currentIndex ? 1
                                             : index > screen.player.currentIndex ? 0 : screen.slideProgress)
            }
            delegate: StoryProgressBar {}
        }
    }

    // The slide's overlay.
    Column {
        objectName: "viewStoryItem"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: screen.model.imageLoaded
        AppText {
            objectName: "storyTitle"
            x: 16
            width: parent.width - 32
            topPadding: 16
            bottomPadding: 16
            text: screen.model.title
            textStyle: AppTextStyle.headline1Bold
            color: AppTheme.white
        }
        AppText {
            objectName: "storyText"
            x: 16
            width: parent.width - 32
            topPadding: 16
            bottomPadding: 16
            visible: screen.model.text.length > 0
            text: screen.model.text
            textStyle: AppTextStyle.headline4Medium
            color: AppTheme.white
        }
        Item {
            width: parent.width
            height: button.height
            visible: screen.model.hasButton
            AppLargeButton {
                id: button
                objectName: "storyButton"
                x: 16
                fillWidth: false
                width: parent.width - 32
                buttonHeight: 54
                text: screen.model.buttonText
                onClicked: screen.model.openButton()
            }
        }
        Item { width: 1; height: 50 }
    }

    AppSvg {
        objectName: "storyClose"
        anchors { top: parent.top; right: parent.right; topMargin: 64 * AppScale.heightFactor; rightMargin: 16 * AppScale.widthFactor }
        image: Assets.icCrossClose
        color: AppTheme.white
        AppTapArea {
            anchors.fill: parent
            anchors.margins: -8
            accessibleName: qsTr("a11y.close")
            onClicked: screen.model.close()
        }
    }
}
