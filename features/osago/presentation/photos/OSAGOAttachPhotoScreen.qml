import QtQuick
import Marlevo

// The document photos: one slot per document the back office asks for; a tap on a slot offers
// the camera or the gallery, the cross empties it, and the button confirms the photos.
Item {
    id: screen
    objectName: "OSAGOAttachPhotoScreen"

    required property OSAGOAttachPhotoController controller
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null
    readonly property var photos: controller.cubit ? controller.cubit.state : null
    readonly property bool waiting: photos !== null && photos.asyncSnapshot !== null && photos.asyncSnapshot.waiting
    readonly property var documents: photos ? photos.documents : []
    readonly property var slots: photos ? photos.addedDocuments : []

    function chooseSource(position) {
        const items = screen.controller.sourceChoices.map(v => ({ value: v }))
        OSAGOKit.showAppealTypePicker(items, function (value) { screen.controller.addPhoto(String(value), position) },
                                      qsTr("choose_a_method"), null, screen)
    }

    OSAGOScaffold {
        anchors.fill: parent
        router: screen.router
        outHidden: false
        titleShown: true
        implyLeading: true

        Item {
            anchors.fill: parent

            AppProgressIndicator {
                objectName: "photosProgress"
                anchors.centerIn: parent
                visible: screen.waiting
            }

            Flickable {
                id: list
                objectName: "photosList"
                anchors.fill: parent
                visible: !screen.waiting && screen.documents.length > 0
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: column
                    x: AppScale.w(16)
                    width: list.width - 2 * AppScale.w(16)
                    topPadding: AppScale.h(24)
                    bottomPadding: AppScale.h(24)

                    AppText {
                        width: parent.width
                        text: qsTr("attach_photo_of_documents").toUpperCase()
                        textStyle: OSAGOTextStyles.attachDocumentTitle
                    }
                    HBox { gap: 24 }
                    Column {
                        width: parent.width
                        spacing: AppScale.h(24)
                        Repeater {
                            model: screen.documents
                            delegate: Column {
                                id: row
                                required property var modelData
                                required property int index
                                readonly property string imagePath: index < screen.slots.length ? screen.slots[index].imagePath : ""
                                objectName: "documentRow" + index
                                width: parent ? parent.width : 0
                                spacing: AppScale.h(16)
                                AppText {
                                    objectName: "documentName"
                                    width: parent.width
                                    text: row.modelData.docName !== null && row.modelData.docName !== undefined ? row.modelData.docName : ""
                                    textStyle: OSAGOTextStyles.attachDocumentHeadLine
                                }
                                // _DocumentBox
                                Rectangle {
                                    objectName: "documentBox" + row.index
                                    width: parent.width
                                    height: AppScale.h(72)
                                    color: AppTheme.pageBackground
                                    clip: true
                                    readonly property bool hasPhoto: row.imagePath.length > 0
                                    MouseArea {
                                        objectName: "documentBoxArea"
                                        anchors.fill: parent
                                        onClicked: screen.chooseSource(row.index)
                                    }
                                    AppSvg {
                                        objectName: "cameraIcon"
                                        anchors.centerIn: parent
                                        visible: !parent.hasPhoto
                                        image: Assets.icCamera
                                    }
                                    Image {
                                        objectName: "documentImage"
                                        anchors.fill: parent
                                        visible: parent.hasPhoto && status === Image.Ready
                                        source: parent.hasPhoto ? screen.controller.imageUrl(row.imagePath) : ""
                                        fillMode: Image.PreserveAspectCrop
                                        asynchronous: true
                                    }
                                    AppSvg {
                                        id: removeIcon
                                        objectName: "removeIcon"
                                        visible: parent.hasPhoto
                                        anchors.top: parent.top
                                        anchors.right: parent.right
                                        anchors.margins: AppScale.w(4)
                                        image: Assets.icCartCircle
                                    }
                                    MouseArea {
                                        objectName: "removeButton"
                                        visible: parent.hasPhoto
                                        anchors.fill: removeIcon
                                        anchors.margins: -8
                                        onClicked: screen.controller.removePhoto(row.index)
                                    }
                                }
                            }
                        }
                    }
                    HBox { gap: 40 }
                    AppLargeButton {
                        objectName: "confirmButton"
                        text: screen.controller.isDraft ? qsTr("save") : qsTr("complete")
                        buttonHeight: 54
                        onClicked: screen.controller.confirm()
                    }
                    HBox { gap: 16 }
                    AppText {
                        width: parent.width
                        text: qsTr("attach_document_agreement")
                        textStyle: OSAGOTextStyles.attachDocumentAgreement
                    }
                }
            }
        }
    }
}
