import QtQuick
import Marlevo

// The first page: a spinner while the first-start flag is read, then the onboarding pages or the
// shell with the five tabs, the bottom bar and the SOS button.
Item {
    id: screen
    objectName: "RootScreen"

    required property RootScreenController controller
    required property FirstStartFlag firstStart
    property RoutePage routePage: null

    readonly property TabsRouter tabs: routePage ? routePage.nestedTabs : null
    readonly property int phase: controller ? controller.phase : RootScreenController.Reading

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    Item {
        objectName: "readingPage"
        anchors.fill: parent
        visible: screen.phase === RootScreenController.Reading
        AppProgressIndicator { anchors.centerIn: parent }
    }

    Loader {
        id: onboarding
        objectName: "onboardingPage"
        anchors.fill: parent
        active: screen.phase === RootScreenController.Onboarding
        // Finishing, and pages that cannot be had, switch to the shell in place.
        sourceComponent: OnBoardingScreen {
            cubit: Providers.onboardingCubit
            firstStart: screen.firstStart
            onFinished: screen.controller.onboardingFinished()
        }
    }

    Item {
        id: shell
        objectName: "shell"
        anchors.fill: parent
        visible: screen.phase === RootScreenController.Shell

        // Tab pages: each built when first shown as the active tab, then kept.
        Item {
            id: tabArea
            objectName: "tabArea"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }

            Repeater {
                id: tabHosts
                model: screen.tabs ? screen.tabs.count : 0
                delegate: Item {
                    id: host
                    required property int index
                    readonly property bool active: screen.tabs && screen.tabs.activeIndex === index
                    property Item content: null
                    objectName: "tabHost" + index
                    anchors.fill: parent
                    visible: opacity > 0
                    // A tab left may still be fading out above the one shown: it takes no taps.
                    enabled: host.active
                    opacity: active ? 1 : 0
                    Behavior on opacity {
                        enabled: host.active
                        NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
                    }

                    function build() {
                        if (content || !active || !shell.visible || !screen.tabs) return;
                        const page = screen.tabs.pageAt(index);
                        if (!page) return;
                        content = page.createItem(host);
                        if (content) {
                            content.parent = host;
                            content.anchors.fill = host;
                        }
                    }
                    onActiveChanged: build()
                    Component.onCompleted: build()
                    // The page's screen goes with its host: left to the garbage collector it would
                    // outlive the holders it shows.
                    Component.onDestruction: if (content) content.destroy()
                    Connections {
                        target: shell
                        function onVisibleChanged() { host.build(); }
                    }
                    Connections {
                        target: screen.tabs
                        function onPagesChanged() { host.build(); }
                    }
                }
            }
        }

        Rectangle {
            id: bar
            objectName: "bottomBar"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 64 * AppScale.heightFactor
            color: AppTheme.white
            Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: 1; color: AppTheme.separator }

            // Placed by index: a Row skips its children while the shell is still hidden.
            Item {
                anchors.fill: parent
                Repeater {
                    model: [
                        { icon: Assets.bnbMainIcon, label: "bnb_item_main" },
                        { icon: Assets.bnbStoreIcon, label: "bnb_item_buy" },
                        { icon: null, label: "" },
                        { icon: Assets.bnbChatIcon, label: "bnb_item_support" },
                        { icon: Assets.bnbMoreIcon, label: "bnb_item_yet" }
                    ]
                    delegate: Item {
                        id: item
                        required property int index
                        required property var modelData
                        readonly property bool current: screen.tabs && screen.tabs.activeIndex === index
                        objectName: "barItem" + index
                        x: index * width
                        width: bar.width / 5
                        height: bar.height

                        Column {
                            anchors.centerIn: parent
                            spacing: 4 * AppScale.heightFactor
                            AppSvg {
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: item.modelData.icon !== null
                                image: item.modelData.icon
                                boxHeight: item.modelData.icon !== null ? 24 * AppScale.heightFactor : 0
                                color: item.current ? AppTheme.brand : "transparent"
                            }
                            AppText {
                                Accessible.ignored: true
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: text.length > 0
                                text: Loc.revision >= 0 && item.modelData.label.length > 0 ? Loc.text(item.modelData.label) : ""
                                textStyle: AppTextStyle.body3Regular.withColor(item.current ? AppTheme.brand : AppTheme.inactive)
                            }
                        }
                        AppTapArea {
                            accessibleName: item.modelData.label.length > 0 ? qsTr(item.modelData.label) : "SOS"
                            accessibleRole: Accessible.PageTab
                            anchors.fill: parent
                            onClicked: if (screen.tabs) screen.tabs.setActiveIndex(item.index)
                        }
                    }
                }
            }
        }

        // Docked in the centre of the bar: the button with its top padding of 35 is centred on the
        // bar's top edge, so the circle sits mostly inside the bar.
        Rectangle {
            id: sos
            objectName: "sosButton"
            width: 56 * AppScale.radiusFactor
            height: width
            radius: width / 2
            color: AppTheme.brand
            anchors.horizontalCenter: parent.horizontalCenter
            y: bar.y + (35 * AppScale.heightFactor - height) / 2
            AppText {
                Accessible.ignored: true
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 0
                text: "SOS"
                textStyle: AppTextStyle.body1Regular.withColor(AppTheme.white)
            }
            AppTapArea {
                accessibleName: "SOS"
                anchors.fill: parent
                onClicked: screen.controller.openSos()
            }
        }
    }

    // Once per root page, after its first frame, over whichever page is shown.
    // Once the page is up; a timer goes with the page, so a page closed first warns nothing.
    Timer {
        running: true
        interval: 0
        onTriggered: if (screen.controller) screen.controller.warnIfRooted()
    }
}
