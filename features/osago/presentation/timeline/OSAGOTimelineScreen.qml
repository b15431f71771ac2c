import QtQuick
import Marlevo

// The hub of one OSAGO draft: the numbered steps with their summaries, the remove row, the
// payment method once a price exists, and the bottom button. All decisions are the view model's.
Item {
    id: screen
    objectName: "OSAGOTimelineScreen"

    required property OSAGOTimelineViewModel viewModel
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null

    focus: true
    Keys.onBackPressed: (event) => { screen.viewModel.back(); event.accepted = true }

    // The back arrow ends the loading; "out" does so only when the customer confirms (the exit dialog).
    OSAGOScaffold {
        id: scaffold
        anchors.fill: parent
        router: screen.router
        outHidden: false
        titleShown: true
        implyLeading: screen.viewModel.implyLeading

        Item {
            anchors.fill: parent

            AppProgressIndicator {
                objectName: "timelineProgress"
                anchors.centerIn: parent
                visible: screen.viewModel.waiting
            }

            Flickable {
                id: list
                objectName: "timelineList"
                anchors.fill: parent
                visible: !screen.viewModel.waiting
                contentHeight: content.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: content
                    x: 16 * AppScale.widthFactor
                    width: list.width - 2 * 16 * AppScale.widthFactor
                    topPadding: 24 * AppScale.heightFactor
                    bottomPadding: 24 * AppScale.heightFactor
                    spacing: 16 * AppScale.heightFactor

                    Column {
                        objectName: "timelineItems"
                        width: parent.width
                        opacity: screen.viewModel.stepsLocked ? 0.6 : 1
                        enabled: !screen.viewModel.stepsLocked
                        Repeater {
                            model: screen.viewModel.items
                            delegate: OSAGOTimelineItem {
                                id: item
                                required property int step
                                required property bool filled
                                required hasLine
                                required property list<osagoTimelinePlate> nameplates
                                objectName: "timelineItem" + step
                                width: parent ? parent.width : 0
                                index: step
                                isFilled: filled
                                Repeater {
                                    model: item.nameplates
                                    delegate: OSAGODraftNameplate {
                                        required property osagoTimelinePlate modelData
                                        required property int index
                                        objectName: "nameplate" + item.step + "_" + index
                                        width: parent ? parent.width : 0
                                        title: modelData.title
                                        text: modelData.text
                                        isTitleOnly: modelData.titleOnly
                                        tappable: modelData.tappable
                                        onTapped: screen.viewModel.tapNameplate(item.step, index)
                                    }
                                }
                            }
                        }
                    }

                    OSAGORemoveDraft {
                        objectName: "removeDraft"
                        width: parent.width
                        router: screen.router
                        drafts: screen.viewModel.drafts
                        draftId: screen.viewModel.draftId
                    }

                    OSAGOMethodPayment {
                        id: methodPayment
                        objectName: "methodPayment"
                        width: parent.width
                        visible: screen.viewModel.showPaymentMethod
                        selected: screen.viewModel.selectedPayment
                        onPickerRequested: screen.viewModel.openPaymentMethodPicker(methodPayment)
                    }

                    OSAGOTimelineButton {
                        objectName: "bottomButton"
                        width: parent.width
                        text: screen.viewModel.button.label
                        title: screen.viewModel.button.title
                        sum: screen.viewModel.button.sum
                        bottomText: screen.viewModel.button.bottomText
                        bottomWidget: screen.viewModel.button.privacyLine ? privacyLine : null
                        onPressed: screen.viewModel.pressButton()
                    }
                }
            }
        }
    }
    Connections {
        target: scaffold.appBar
        function onBackClicked() { screen.viewModel.leaving() }
    }

    Component {
        id: privacyLine
        AppText {
            objectName: "privacyLine"
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.StyledText
            text: qsTr("osago_privacy_policy_part_1") + " <u>" + qsTr("osago_privacy_policy_part_2") + "</u>"
            textStyle: OSAGOTextStyles.privacyPolicyTitleTextStyle
            AppTapArea {
                accessibleName: qsTr("osago_privacy_policy_part_2")
                accessibleRole: Accessible.Link
                anchors.fill: parent
                onClicked: screen.viewModel.openPrivacyPolicy()
            }
        }
    }

    // Scroll rule: a complete draft or a calculated one shows the end of the list. It applies when
    // the page opens, while the list is still being laid out, and when the draft becomes complete;
    // a later change of one step keeps the place the customer scrolled to.
    property bool _endShown: false
    property bool _userScrolled: false
    function applyScroll() {
        if (!screen.viewModel.scrollToEnd) {
            screen._endShown = false
            return
        }
        if (list.contentHeight > list.height)
            list.contentY = list.contentHeight - list.height
        screen._endShown = true
    }
    Component.onCompleted: Qt.callLater(applyScroll)
    Connections {
        target: screen.viewModel
        function onChanged() {
            if (!screen._endShown || !screen.viewModel.scrollToEnd) Qt.callLater(screen.applyScroll)
        }
    }
    // The list is laid out later than the page is built: apply the rule once it has its size.
    Connections {
        target: list
        function onMovementStarted() { screen._userScrolled = true }
        function onContentHeightChanged() { if (!screen._userScrolled) Qt.callLater(screen.applyScroll) }
        function onHeightChanged() { if (!screen._userScrolled) Qt.callLater(screen.applyScroll) }
    }
}
