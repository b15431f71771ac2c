import QtQuick
import Marlevo

// The picker of Overlays.showItemPicker: a tap closes the sheet with the item, "close" ends it
// as cancelled (distinct from a choice, so the caller keeps its value).
AppItemPickerBottomSheet {
    id: sheet
    property var modal: null
    // The caller's items, in the order of the rows: a choice closes with the item itself.
    property var values: []
    onItemSelected: index => { if (sheet.modal) sheet.modal.close(sheet.values[index]) }
    onCancelled: if (sheet.modal) sheet.modal.dismiss()
}
