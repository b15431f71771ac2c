import QtQuick
import Marlevo

// The address picker: the field searches the server's hints as it is edited, a tapped hint fills
// the field, "save" chooses. The page object decides what a choice or an error does.
Item {
    id: screen
    objectName: "ProductEnteringAnAddressScreen"

    required property ProductEnteringAnAddressPage page
    property RoutePage routePage: null
    readonly property ProductEnteringAnAddressCubit cubit: page.cubit

    function connectHint(hint: ProductAddressHint) {
        hint.tapped.connect(index => screen.page.tapHint(index))
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    ProductAppBar {
        id: bar
        width: parent.width
        isPlain: true
        router: screen.routePage ? screen.routePage.router : null
    }

    FormEntryField {
        id: field
        objectName: "addressField"
        anchors.top: bar.bottom
        anchors.topMargin: 8 * AppScale.heightFactor
        x: 16 * AppScale.widthFactor
        width: parent.width - 2 * 16 * AppScale.widthFactor
        label: qsTr("address")
        autofocus: true
        onEdited: value => {
            screen.page.edit(value)
            field.field.cursorPosition = field.text.length
        }
        Component.onCompleted: field.text = screen.page.text
    }
    Connections {
        target: screen.page
        function onTextChanged() {
            if (field.text === screen.page.text) return
            field.text = screen.page.text
            field.field.cursorPosition = field.text.length
        }
    }

    Item {
        id: area
        anchors.top: field.bottom
        anchors.topMargin: 8 * AppScale.heightFactor
        anchors.bottom: parent.bottom
        width: parent.width

        AppProgressIndicator {
            objectName: "addressProgress"
            anchors.centerIn: parent
            visible: screen.cubit.loading
        }
        // A few hints at most: a plain column, whose rows are wired here where the page is in scope.
        Flickable {
            id: list
            objectName: "addressList"
            anchors.fill: parent
            visible: screen.cubit.hasHints
            contentHeight: hints.implicitHeight + 96 * AppScale.heightFactor
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: hints
                width: list.width
                Repeater {
                    model: screen.cubit.addresses
                    delegate: ProductAddressHint {}
                    onItemAdded: (index, item) => screen.connectHint(item)
                }
            }
        }
        Column {
            objectName: "addressNotFound"
            anchors.centerIn: parent
            visible: screen.cubit.notFound
            spacing: 16 * AppScale.heightFactor
            AppSvg {
                anchors.horizontalCenter: parent.horizontalCenter
                image: Assets.icNotFound
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("not_everything_found")
                textStyle: AppTextStyle.body2Regular
                color: AppTheme.lineDark
            }
        }
        AppLargeButton {
            objectName: "saveAddress"
            visible: screen.cubit.hasHints
            fillWidth: false
            width: parent.width - 2 * 16 * AppScale.widthFactor
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24 * AppScale.heightFactor
            text: qsTr("save")
            onClicked: screen.page.save()
        }
    }
}
