import QtQuick
import Marlevo

// The sheet of OSAGOKit.showAppealTypePicker: a choice first calls the caller's callback with the
// value, then closes the sheet with it (with the row's position when `closeWithIndex`); "close"
// closes it without a call.
OSAGOItemPickerBottomSheet {
    id: root
    property var modal: null
    property var onSelectedCallback: null
    property bool closeWithIndex: false

    margin: AppEdgeInsets.all(16)
    onSelected: value => {
        if (typeof root.onSelectedCallback === "function") root.onSelectedCallback(value)
        if (root.modal) root.modal.close(root.closeWithIndex ? root.selectedIndex : value)
    }
    onCloseRequested: if (root.modal) root.modal.dismiss()
}
