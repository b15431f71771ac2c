import QtQuick
import QtQuick.Dialogs
import Marlevo

// The gallery of this platform: a file dialog over the pictures folder. Closes its overlay entry
// with the chosen file's URL, or dismisses it when cancelled.
Item {
    id: root
    property ModalHandle modal: null
    property url folder
    implicitWidth: 1
    implicitHeight: 1

    FileDialog {
        id: dialog
        title: qsTr("selected_from_gallery")
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("osago_image_files") + " (*.jpg *.jpeg *.png *.bmp *.webp)"]
        currentFolder: root.folder
        onAccepted: if (root.modal) root.modal.close(String(dialog.selectedFile))
        onRejected: if (root.modal) root.modal.dismiss()
    }
    Component.onCompleted: dialog.open()
}
